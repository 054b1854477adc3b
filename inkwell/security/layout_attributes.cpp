// The entries of layout attribute objects.
#include "inkwell/security/layout_attributes.h"

#include <algorithm>
#include <functional>

#include "inkwell/core/name_table.h"

namespace inkwell {
namespace {

// Each starts with its default.
constexpr std::string_view kPlacements[] = {"Inline", "Block", "Before", "Start", "End"};
// In these tables a name's position is the API value that selects it, so reordering one changes
// what is written for existing callers.
constexpr std::string_view kWritingModes[] = {"LrTb", "RlTb", "TbRl"};
// Serves both the four sides of BorderStyle and the single TBorderStyle.
constexpr std::string_view kBorderStyles[] = {"None",   "Hidden", "Dotted", "Dashed", "Solid",
                                              "Double", "Groove", "Ridge",  "Inset",  "Outset"};
constexpr std::string_view kTextAligns[] = {"Start", "Center", "End", "Justify"};
constexpr std::string_view kBlockAligns[] = {"Before", "Middle", "After", "Justify"};
constexpr std::string_view kInlineAligns[] = {"Start", "Center", "End"};
// Indexed by the line height kind, for the kinds other than PL_LINE_HEIGHT_VALUE.
constexpr std::string_view kLineHeights[] = {"Normal", "Auto"};
constexpr std::string_view kTextDecorations[] = {"None", "Underline", "Overline", "LineThrough"};
constexpr std::string_view kRubyAligns[] = {"Distribute", "Start", "Center", "End", "Justify"};
constexpr std::string_view kRubyPositions[] = {"Before", "After", "Warichu", "Inline"};

// Adds entries to one attribute dictionary and holds the rules for leaving them out. It keeps
// references to the dictionary and the options, so it must not outlive either; both writers below
// create it as a local.
class LayoutEntries {
public:
    LayoutEntries(Dictionary& dictionary, const DocumentOptions& options)
        : dictionary_(dictionary), options_(options) {}

    // Value 0 is the default in each table and writes nothing. For TextAlign, 0 (Start) is left
    // out and 2 writes End.
    void choiceUnlessDefault(std::string_view key, std::span<const std::string_view> names,
                             int value) {
        if (value != 0) dictionary_.name(key, nameAt(names, value));
    }

    // Zero is judged at the document's precision, so a length too small to count there is left out
    // as well.
    void lengthUnlessZero(std::string_view key, float length) {
        if (!options_.precision.isZero(length)) dictionary_.real(key, length);
    }

    // When isAuto is set the number is ignored. Unlike lengthUnlessZero, this writes a number of
    // zero, so callers decide by a flag whether the entry belongs at all.
    void numberOrAuto(std::string_view key, float number, bool isAuto) {
        if (isAuto) {
            dictionary_.name(key, "Auto");
        } else {
            dictionary_.real(key, number);
        }
    }

    void color(std::string_view key, const PL_ColorTD& color) {
        dictionary_.color(key, PF_ColorTD::FromApiColor(color));
    }

    // Writes what block and inline attributes have in common, starting with the owner entry /O.
    // Placement needs both its flag and a value other than the default, whereas WritingMode has no
    // flag and depends on its value alone.
    void WriteCommonLayoutAttr(const CommonLayoutAttr& common) {
        dictionary_.name("O", "Layout");
        if (common.flags & PL_ATTR_PLACEMENT)
            choiceUnlessDefault("Placement", kPlacements, common.placement);
        choiceUnlessDefault("WritingMode", kWritingModes, common.writingMode);
        // The remaining entries are written only from PDF 1.5 on. This return ends just the common
        // part; the calling writer goes on with its own entries and tests the version again for
        // its newer ones.
        if (!options_.atLeast(PL_PDF_1_5)) return;

        const auto writeLength = [](TokenWriter& tokens, float length) {
            tokens.WriteReal(length);
        };
        const auto writeStyle = [](TokenWriter& tokens, int style) {
            tokens.WriteName(nameAt(kBorderStyles, style));
        };
        // From here the flag alone decides, so a flagged value is written even if it is zero or
        // the first name of its table, such as a padding of 0 or a border style of None.
        if (common.flags & PL_ATTR_BACKGROUND_COLOR)
            color("BackgroundColor", common.backgroundColor);
        if (common.flags & PL_ATTR_BORDER_COLOR) borderColors(common.borderColor);
        if (common.flags & PL_ATTR_BORDER_STYLE)
            sides("BorderStyle", common.borderStyle, writeStyle);
        if (common.flags & PL_ATTR_BORDER_THICKNESS)
            sides("BorderThickness", common.borderThickness, writeLength);
        if (common.flags & PL_ATTR_PADDING) sides("Padding", common.padding, writeLength);
        if (common.flags & PL_ATTR_COLOR) color("Color", common.color);
    }

private:
    /// One value if all four sides have it, else an array.
    template <class Value, class Write, class Same = std::equal_to<>>
    void sides(std::string_view key, const Value (&values)[4], Write write, Same same = {}) {
        // The key is written at once, so exactly one value has to follow it on either path below.
        TokenWriter& tokens = dictionary_.key(key);
        // Each side is compared with the first. Thicknesses 2, 2, 2, 2 give the single value 2,
        // while 2, 2, 2, 3 give an array of all four.
        if (std::ranges::all_of(values,
                                [&](const Value& value) { return same(values[0], value); })) {
            write(tokens, values[0]);
            return;
        }
        // The array stays open for as long as this object lives, so it has to be declared before
        // the loop and last until the values are written.
        const auto array = tokens.array();
        for (const Value& value : values) write(tokens, value);
    }

    // Each colour is itself written by WriteColorArray, so four differing sides become an array of
    // colour arrays, and four equal ones a single colour array.
    void borderColors(const PL_ColorTD (&colors)[4]) {
        const auto write = [](TokenWriter& tokens, const PL_ColorTD& color) {
            tokens.WriteColorArray(PF_ColorTD::FromApiColor(color));
        };
        // Colours are compared after conversion and at the document's precision, so sides that
        // differ by less than that still collapse into one value.
        const auto same = [&](const PL_ColorTD& a, const PL_ColorTD& b) {
            return !PF_ColorTD::FromApiColor(a).Differs(PF_ColorTD::FromApiColor(b),
                                                        options_.precision);
        };
        sides("BorderColor", colors, write, same);
    }

    Dictionary& dictionary_;
    const DocumentOptions& options_;
};

}  // namespace

// The common entries go first, then those for blocks. Lengths and choices are left out at their
// defaults without a flag, while the box, width and height depend on flags.
void WriteBlockLayoutAttr(Dictionary& dictionary, const PL_MK_StdLayoutAttr_BlseTD& block,
                          const DocumentOptions& options) {
    LayoutEntries entries(dictionary, options);
    entries.WriteCommonLayoutAttr(block.common);
    entries.lengthUnlessZero("SpaceBefore", block.spaceBefore);
    entries.lengthUnlessZero("SpaceAfter", block.spaceAfter);
    entries.lengthUnlessZero("StartIndent", block.startIndent);
    entries.lengthUnlessZero("EndIndent", block.endIndent);
    entries.lengthUnlessZero("TextIndent", block.textIndent);
    entries.choiceUnlessDefault("TextAlign", kTextAligns, block.textAlign);
    if (block.flags & PL_ATTR_BBOX)
        dictionary.rectangle("BBox", PF_RectangleTD::FromApiRectangle(block.boundingBox));
    if (block.flags & PL_ATTR_WIDTH) entries.numberOrAuto("Width", block.width, block.widthIsAuto);
    if (block.flags & PL_ATTR_HEIGHT)
        entries.numberOrAuto("Height", block.height, block.heightIsAuto);
    entries.choiceUnlessDefault("BlockAlign", kBlockAligns, block.blockAlign);
    entries.choiceUnlessDefault("InlineAlign", kInlineAligns, block.inlineAlign);
    // The table entries below need PDF 1.5, so anything added after this line is left out of older
    // files too.
    if (!options.atLeast(PL_PDF_1_5)) return;

    entries.choiceUnlessDefault("TBorderStyle", kBorderStyles, block.tableBorderStyle);
    entries.lengthUnlessZero("TPadding", block.tablePadding);
}

void WriteInlineLayoutAttr(Dictionary& dictionary, const PL_MK_StdLayoutAttr_IlseTD& inlined,
                           const DocumentOptions& options) {
    LayoutEntries entries(dictionary, options);
    entries.WriteCommonLayoutAttr(inlined.common);
    // LineHeight is written in either case, even as Normal, unlike the choices that are left out
    // at their default. The number in lineHeight counts only for PL_LINE_HEIGHT_VALUE.
    if (inlined.lineHeightKind == PL_LINE_HEIGHT_VALUE) {
        dictionary.real("LineHeight", inlined.lineHeight);
    } else {
        dictionary.name("LineHeight", nameAt(kLineHeights, inlined.lineHeightKind));
    }
    entries.lengthUnlessZero("BaselineShift", inlined.baselineShift);
    entries.choiceUnlessDefault("TextDecorationType", kTextDecorations, inlined.textDecorationType);
    // Everything below, including the ruby and glyph orientation entries, is dropped without an
    // error for versions before 1.5.
    if (!options.atLeast(PL_PDF_1_5)) return;

    if (inlined.flags & PL_ATTR_DECORATION_THICKNESS)
        dictionary.integer("TextDecorationThickness", inlined.textDecorationThickness);
    if (inlined.flags & PL_ATTR_DECORATION_COLOR)
        entries.color("TextDecorationColor", inlined.textDecorationColor);
    entries.choiceUnlessDefault("RubyAlign", kRubyAligns, inlined.rubyAlign);
    entries.choiceUnlessDefault("RubyPosition", kRubyPositions, inlined.rubyPosition);
    // The flag is needed because an orientation of 0 is a value in its own right and would be
    // written as such.
    if (inlined.flags & PL_ATTR_GLYPH_ORIENTATION) {
        entries.numberOrAuto("GlyphOrientationVertical", inlined.glyphOrientationVertical,
                             inlined.glyphOrientationIsAuto);
    }
}

}  // namespace inkwell
