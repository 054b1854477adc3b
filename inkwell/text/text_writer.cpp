// Showing text: measuring it, holding it back to join neighbours, and writing it.
#include "inkwell/text/text_writer.h"

#include <array>
#include <cmath>
#include <utility>

#include "common/unicode.h"

namespace inkwell {
namespace {

// Synthetic bold begins above this weight, and the extra stroke width is counted from it.
constexpr int kHeaviestRegularWeight = 500;
// Strings are cut after this many codes, and after a missing glyph up to PDF 1.4, for readers
// that handle no longer ones or lose the rest of a string at a missing glyph.
constexpr std::size_t kMostCodesPerString = 241;
// Compared with the document's VersionIndex when FlushTextBuffer cuts the text into groups.
constexpr int kLastVersionCuttingAtMissingGlyphs = 4;
constexpr float kBoldPerWeight = 0.005F;
constexpr char16_t kSpace = u' ';

// Decoration lines, as parts of the font size.
constexpr double kThinLine = 0.05, kThickLine = 0.1, kDoubleGap = 0.1, kDoubleShift = 0.05;

/// Fill then stroke; an invisible mode stays invisible, but outlines its clip.
int boldRenderMode(int mode) {
    // Modes 0 and 4 fill without stroking; 2 and 6 are the same modes with a stroke added. The
    // others pass through unchanged.
    if (mode == 0) return 2;
    if (mode == 4) return 6;
    return mode;
}

/// Where a line runs, across the text and in parts of the font size: its offset, the shift of the
/// first of a double line, and the step to the second.
struct DecorationPlace {
    // Positive values lie above a horizontal line of text, and to the right of a vertical one,
    // because DrawBufferDecorations measures them along y or x.
    double offset;
    double doubleShift;
    double secondStep;
};

struct Decoration {
    PL_FontStyleE bit;
    StrokeStyle PF_FontTD::*stroke;
    std::array<DecorationPlace, 3> places;  ///< By writing mode.
};

// A double line straddles the place of the single one. For a horizontal double underline the first
// line is at -0.125 + 0.05 = -0.075 and the second at -0.075 - 0.1 = -0.175, with -0.125 midway.
constexpr Decoration kDecorations[] = {
    {PL_FONT_UNDERLINE,
     &PF_FontTD::underline,
     {{{-0.125, kDoubleShift, -kDoubleGap},
       {-0.3, kDoubleShift, -kDoubleGap},
       {0.125, -kDoubleShift, kDoubleGap}}}},
    {PL_FONT_OVERLINE,
     &PF_FontTD::overline,
     {{{0.875, -kDoubleShift, kDoubleGap},
       {0.9, -kDoubleShift, kDoubleGap},
       {-1.125, kDoubleShift, -kDoubleGap}}}},
    {PL_FONT_STRIKE_THROUGH,
     &PF_FontTD::strikeThrough,
     {{{0.25, -kDoubleShift, kDoubleGap},
       {0.25, kDoubleShift, -kDoubleGap},
       {-0.25, -kDoubleShift, kDoubleGap}}}},
};

// Types not listed here, the double line among them, are drawn with the thin width.
bool isThick(PL_StrokeTypeE type) {
    return type == PL_STROKE_DOTTED_THICK || type == PL_STROKE_DASHED_THICK ||
           type == PL_STROKE_DASH_DOT_THICK || type == PL_STROKE_THICK;
}

/// Dashes and gaps in points, whatever the size.
DashPattern dashOf(PL_StrokeTypeE type) {
    constexpr float kDot = 1.5F, kDash = 3.75F;
    switch (type) {
    case PL_STROKE_DOTTED:
    case PL_STROKE_DOTTED_THICK: return {{kDot, kDot}, 0};
    case PL_STROKE_DASHED:
    case PL_STROKE_DASHED_THICK: return {{kDash, kDot}, 0};
    case PL_STROKE_DASH_DOT:
    case PL_STROKE_DASH_DOT_THICK: return {{kDash, kDot, kDot, kDot}, 0};
    default: return {};
    }
}

/// Whether the unit at `k` is half of a surrogate pair that the CMap takes as one code.
bool inMappedPair(const tabulon::platform::CMap& cmap, const std::vector<ShownUnit>& units,
                  std::size_t k) {
    // A low half looks back one unit for its partner, so both halves of a pair get the same
    // answer. A half without a partner fails the test below.
    std::size_t high = k;
    if (tabulon::isLowSurrogate(units[k].unit) && k > 0) high = k - 1;
    if (high + 1 >= units.size() || !tabulon::isHighSurrogate(units[high].unit) ||
        !tabulon::isLowSurrogate(units[high + 1].unit))
        return false;
    constexpr std::size_t kPairLength = 4;
    // The high half fills the upper 16 bits of the four-byte code: D840 DC0B becomes D840DC0B. CID
    // 0 counts as not mapped.
    return cmap.cid({units[high].unit << 16 | units[high + 1].unit, kPairLength}) != 0;
}

/// Whether the units at `i` are a surrogate pair that the CMap takes as no code.
bool unpairedForCMap(const tabulon::platform::CMap& cmap, std::u16string_view units,
                     std::size_t i) {
    constexpr std::size_t kPairLength = 4;
    // A lone half at the end of the text is no pair and gives false, so the caller keeps it as a
    // single unit.
    return i + 1 < units.size() && tabulon::isHighSurrogate(units[i]) &&
           tabulon::isLowSurrogate(units[i + 1]) &&
           cmap.cid({std::uint32_t{units[i]} << 16 | units[i + 1], kPairLength}) == 0;
}

/// Records what the code of the unit at `k` stands for, on a predefined CMap that has written it:
/// the text given for its character, or else the character. A surrogate pair is one code of four
/// bytes, recorded at its first unit.
void recordCMapText(FontEntry& entry, const std::vector<ShownUnit>& units, std::size_t k,
                    const TextMap& textMap) {
    const char32_t unit = units[k].unit;
    // The high half has already recorded the text of the whole pair.
    if (tabulon::isLowSurrogate(unit)) return;
    const auto textOf = [&](char32_t character) {
        const auto mapped = textMap.find(character);
        if (mapped != textMap.end()) return mapped->second;
        std::u16string text;
        tabulon::appendCodePoint(text, character);
        return text;
    };
    if (tabulon::isHighSurrogate(unit)) {
        const auto high = static_cast<char16_t>(unit);
        // The next unit exists: writeGroup comes here with a high surrogate only after
        // inMappedPair has found its low half.
        const auto low = static_cast<char16_t>(units[k + 1].unit);
        entry.recordFourByteText(std::uint32_t{high} << 16 | low,
                                 textOf(tabulon::codePointOf(high, low)));
        return;
    }
    entry.recordText(static_cast<std::uint16_t>(unit), textOf(unit));
}

/// The character at `i`, which moves past it; with `whole` set, a surrogate pair is one.
char32_t nextCharacter(std::u16string_view units, std::size_t& i, bool whole) {
    // Needs i to be within the text. A surrogate without its partner is returned as it is, so each
    // call moves on by at least one unit and the callers' loops end.
    const char16_t unit = units[i++];
    if (tabulon::isHighSurrogate(unit) && whole && i < units.size() &&
        tabulon::isLowSurrogate(units[i])) [[unlikely]]
        return tabulon::codePointOf(unit, units[i++]);
    return unit;
}

}  // namespace

// A run of neighbouring units, end excluded, that share one font entry and one orientation. It
// becomes one Tj or TJ operator.
struct TextWriter::Group {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool offsetAbsorbed = false;  ///< The first unit's offset went into the text matrix.
};

// Each pair opens a cluster that runs to the next pair, and the last one runs to the end of both
// strings. With text "fix", two glyphs and the pairs (0,0) and (2,1), the first glyph maps to "fi"
// and the second to "x".
TextMap textMapOf(std::u16string_view text, std::u16string_view shown, const PL_StrMapTD& map,
                  bool characters) {
    TextMap textMap;
    const auto textSize = static_cast<int>(text.size());
    const auto shownSize = static_cast<int>(shown.size());
    // A null pair array counts as an empty map, whatever its count says.
    for (int i = 0; i < map.count && map.pairs; ++i) {
        const PL_StrMapPairTD& pair = map.pairs[i];
        const PL_StrMapPairTD next =
            i + 1 < map.count ? map.pairs[i + 1] : PL_StrMapPairTD{textSize, shownSize};
        // Both checks come before any substr or index below, so a bad pair raises an error instead
        // of reading outside the strings. Equal neighbouring indices are allowed and give an empty
        // cluster.
        const bool inside = pair.textIndex >= 0 && pair.textIndex < textSize &&
                            pair.shownIndex >= 0 && pair.shownIndex < shownSize;
        const bool ascending = next.textIndex >= pair.textIndex &&
                               next.shownIndex >= pair.shownIndex && next.textIndex <= textSize &&
                               next.shownIndex <= shownSize;
        if (!inside || !ascending)
            throw WriteError::withMessage(
                PL_ERR_STRING_MAP,
                u"Invalid map between unicode and glyphindex or another unicode");
        const auto at = static_cast<std::size_t>(pair.shownIndex);
        const std::u16string_view cluster =
            text.substr(static_cast<std::size_t>(pair.textIndex),
                        static_cast<std::size_t>(next.textIndex - pair.textIndex));
        const int shownUnits = next.shownIndex - pair.shownIndex;
        // Clusters that show several units get no entry, because no single unit stands for their
        // text. If a unit occurs in several clusters, try_emplace keeps the first text.
        if (shownUnits == 1)
            textMap.try_emplace(shown[at], cluster);
        else if (characters && shownUnits == 2 && tabulon::isHighSurrogate(shown[at]) &&
                 tabulon::isLowSurrogate(shown[at + 1]))
            textMap.try_emplace(tabulon::codePointOf(shown[at], shown[at + 1]), cluster);
    }
    return textMap;
}

TextWriter::TextWriter(DocumentCore& core, FontStore& fonts) : core_(core), fonts_(fonts) {}

// The text state

void TextWriter::SelectFont(const PF_FontTD& font, FontUse use) {
    if (contents_.empty()) return;
    TextState& s = state();
    s.requested.font = font;
    // Clearing the record makes selectedFont ask the store again, and clearing the failure below
    // gives the new font a fresh start.
    s.requested.record = nullptr;
    s.use = use;
    s.selected = true;
    s.failure.reset();
    try {
        selectedFont(TextKind::Unicode);
    } catch (const WriteError& error) {
        // The error is kept as well as thrown: later calls that need the font raise it again
        // through selectedFont, until another font is selected.
        s.failure = error;
        throw;
    }
    writeFontColor();
}

void TextWriter::enterBase14Mode() {
    if (contents_.empty()) return;
    // The mode belongs to the current content, not to its saved states. The record is dropped so
    // that the next use fetches the base-14 one.
    contents_.back().base14Mode = true;
    state().requested.record = nullptr;
}

// Gives the record for the requested font and selects it when first needed. A stored failure comes
// before a missing selection, so the caller sees the reason why the font could not be had.
FontNameRecord& TextWriter::selectedFont(TextKind kind) {
    TextState& s = state();
    if (s.failure) throw *s.failure;
    if (!s.selected) throw WriteError(PL_ERR_EMPTY_FONT_NAME);
    const bool downward = s.requested.mode == PL_WRITE_DOWNWARD;
    FontNameRecord* record = s.requested.record;
    const bool base14 = contents_.back().base14Mode;
    // A record is tied to its text kind and to downward writing, so going from Unicode text to
    // glyph indices, or turning the text downward, selects again. In base-14 mode neither matters.
    if (record && (base14 || (record->kind() == kind && record->downward == downward)))
        return *record;
    record = base14 ? &fonts_.applyBase14Font()
                    : &fonts_.ApplyFont(s.requested.font, kind, s.use, downward);
    s.requested.record = record;
    return *record;
}

void TextWriter::writeFontColor() {
    const PF_FontTD& font = state().requested.font;
    if (font.has(PL_FONT_NO_COLOR) || font.color.mode == PL_CS_NONE) return;
    // Both sides are set, because the render modes can fill glyphs, stroke them or do both.
    core_.colors.WriteColorOperator(font.color, PaintSide::Fill);
    core_.colors.WriteColorOperator(font.color, PaintSide::Stroke);
}

void TextWriter::SetTextParameter(PL_OperatorE parameter, float value) {
    constexpr float kRenderModes = 8;
    if (contents_.empty()) return;
    TextParameters& p = state().requested.parameters;
    switch (parameter) {
    case PL_OP_Tc: p.charSpacing = value; break;
    case PL_OP_TL: p.leading = value; break;
    case PL_OP_Tr:
        // Readers know the modes 0 to 7 alone.
        if (!(value >= 0 && value < kRenderModes)) throw WriteError(PL_ERR_INVALID_PARAMETER);
        // The fraction is dropped, so 7.9 gives mode 7. The negated test above also turns away
        // NaN, for which both comparisons are false.
        p.renderMode = static_cast<int>(value);
        break;
    case PL_OP_Ts: p.rise = value; break;
    case PL_OP_Tw: p.wordSpacing = value; break;
    // A scaling that truncates to zero becomes 1 percent, so 0.4 gives 1 while 1.7 stays as it is.
    // This keeps text from collapsing to no width, and CanAppend divides by this value.
    case PL_OP_Tz: p.scaling = std::trunc(value) == 0 ? 1 : value; break;
    default: throw parameterError(PL_ERR_TEXT_PARAMETER, u"(Text Instruction)");
    }
}

void TextWriter::SetWriteDirect(PL_TxtWrtModeE mode, bool flip) {
    if (contents_.empty()) return;
    // The mode later serves as an index into the places of a Decoration, so values outside the
    // enumeration must not get through.
    if (mode < PL_WRITE_HORIZONTAL || mode > PL_WRITE_UPWARD)
        throw WriteError(PL_ERR_INVALID_PARAMETER);
    TextState& s = state();
    s.requested.mode = mode;
    // The matrix is replaced only when the flip changes. A matrix from SetTm therefore survives a
    // change of writing mode alone.
    if (flip != s.flipped) s.requested.matrix = flip ? CmTD::scaling(1, -1) : CmTD();
    s.flipped = flip;
}

void TextWriter::SetTm(const CmTD& matrix) {
    if (!contents_.empty()) state().requested.matrix = matrix;
}

void TextWriter::SetTextPosition(float x, float y) {
    if (contents_.empty()) return;
    // Nothing needs to be flushed here: when the next text is shown, CanAppend compares the new
    // pen with the end of the waiting text and decides whether the two can join.
    state().lineStart = contents_.back().pen = {x, y};
}

void TextWriter::NextLine() {
    if (contents_.empty()) return;
    core_.content.flushPendingText();
    TextState& s = state();
    const double leading = s.requested.parameters.leading;
    // Lines follow each other downwards in horizontal text, to the left in downward text and to
    // the right in upward text. With a leading of 12, a horizontal line at y = 700 is followed by
    // one at 688.
    switch (s.requested.mode) {
    case PL_WRITE_DOWNWARD: s.lineStart.x -= leading; break;
    case PL_WRITE_UPWARD: s.lineStart.x += leading; break;
    case PL_WRITE_HORIZONTAL: s.lineStart.y -= leading; break;
    }
    // The pen returns to the start of the line, however far the shown text had moved it.
    contents_.back().pen = s.lineStart;
}

// Records and entries belong to the font store, so no pointer to them may outlive its fonts. Saved
// states of all open contents are covered too, since a later restore would bring their pointers
// back.
void TextWriter::deselectFonts() {
    for (Content& content : contents_) {
        for (TextState& s : content.states) {
            s.requested.record = nullptr;
            s.selected = false;
            s.written.font = nullptr;
        }
    }
    // Waiting text points to the same records and is dropped, not written. Whoever wants it in the
    // output must flush it first.
    buffer_.clear();
}

// Showing and measuring

void TextWriter::MeasureTextWidth(std::u16string_view units, std::span<const PL_GlyphTD> widths,
                                  const TextMap& textMap) {
    // Fills measured_ with one entry for each character or glyph and adds up the length. The
    // caller must have run selectedFont, because the record is used without a check. Neither the
    // pen nor the waiting text changes.
    measured_.units.clear();
    measured_.length = 0;
    const TextRunState& text = state().requested;
    FontNameRecord& record = *text.record;
    const bool downward = text.mode == PL_WRITE_DOWNWARD;
    const double size = text.font.shownSize();
    const TextParameters& p = text.parameters;
    const bool glyphIndices = record.kind() == TextKind::GlyphIndices;
    const bool whole = record.takesWholeCharacters();
    const tabulon::platform::CMap* cmap = record.horizontal->cmap.get();
    for (std::size_t next = 0; next < units.size();) {
        const std::size_t i = next;
        char32_t unit = nextCharacter(units, next, whole);
        const GlyphChoice& choice = fonts_.ClassifyGlyph(record, unit);
        // A surrogate pair that the CMap takes as no code is one missing character, which is
        // measured and shown as the missing glyph of its first unit.
        if (cmap && unpairedForCMap(*cmap, units, i)) unit = nextCharacter(units, --next, true);
        // Upright is provisional here: the record may have a vertical glyph, but for glyph indices
        // the text map has the last word below.
        ShownUnit shown{&choice, 0, 0, unit, false, downward && choice.vertical};
        if (glyphIndices) {
            // A glyph is known by the one character that it stands for, if the text says so.
            const auto mapped = textMap.find(units[i]);
            // A glyph that stands for several characters, or for none that is known, counts
            // neither as a space by its text nor as upright.
            const bool single = mapped != textMap.end() && mapped->second.size() == 1;
            if (!choice.horizontal->hasTwoByteCodes() && record.face) {
                // Readers space the one-byte code 32, whatever glyph it shows.
                const qlf::Type1Code code =
                    record.face->GetGlyphIndex(unit, TextKind::GlyphIndices, false).type1;
                shown.space = code == qlf::Type1Code{0, kSpace};
            } else {
                shown.space = single && mapped->second[0] == kSpace;
            }
            // A glyph mapped to "A" (0x41) stays turned because it lies below 0x2000, while one
            // mapped to the ideograph 0x4E00 may stand upright.
            shown.upright = shown.upright && single && IsVerticalUnit(mapped->second[0]);
        } else {
            shown.space = unit == kSpace;
        }
        // Widths from the caller take precedence over the font's, except for upright glyphs, which
        // advance by their height. They are looked up by the unit's index, and a list that is too
        // short leaves the rest to the font.
        shown.advance = shown.upright       ? choice.verticalAdvance
                        : i < widths.size() ? widths[i].width
                                            : choice.width;
        // An advance of 500 at size 12 with a character spacing of 0.5 gives 500 * 12 / 1000 + 0.5
        // = 6.5, and 3.25 at a scaling of 50. FlushTextBuffer uses the same sum to follow the
        // position, so both must change together.
        measured_.length += (shown.advance * size / kGlyphUnitsPerEm + p.charSpacing +
                             (shown.space ? p.wordSpacing : 0)) *
                            text.advanceScale(shown.upright);
        measured_.units.push_back(shown);
    }
}

// Text goes first into measured_ and then into the buffer; nothing is written until a flush. An
// error while selecting or measuring leaves the pen where it was.
void TextWriter::ShowTextCommon(std::u16string_view units, TextKind kind, TextMap textMap,
                                std::span<const PL_GlyphTD> widths) {
    if (contents_.empty()) return;
    // Must come before measuring, which relies on the record that this stores in the state.
    selectedFont(kind);
    writeFontColor();
    MeasureTextWidth(units, widths, textMap);
    if (measured_.units.empty()) return;
    measured_.textMap = std::move(textMap);

    Content& content = contents_.back();
    const TextRunState& requested = state().requested;
    const double length = measured_.length;
    const tabulon::Point pen = content.pen;
    if (const auto offset = buffer_.CanAppend(requested, measured_, pen, core_.options.precision)) {
        buffer_.append(measured_, *offset);
    } else {
        // The old text has to be written before CommitTextBuffer replaces the state and start that
        // it was shown with.
        core_.content.flushPendingText();
        buffer_.CommitTextBuffer(requested, pen, measured_);
    }
    // The pen moves by the unrounded length from where the caller put it. The whole-number offset
    // of a joined run affects the buffer alone, so its truncation does not build up in the pen.
    content.pen = pen + requested.direction() * length;
}

void TextWriter::ShowTextUnicode(std::u16string_view text) {
    ShowTextCommon(text, TextKind::Unicode, {});
}

void TextWriter::ShowTextU2(std::u16string_view text, std::u16string_view display,
                            const PL_StrMapTD& map) {
    // The display string is what gets measured and shown; the original text serves to tell what
    // its units stand for.
    ShowTextCommon(display, TextKind::Display, textMapOf(text, display, map, true));
}

void TextWriter::ShowTextGI(std::u16string_view text, const PL_GStrTD& glyphs,
                            const PL_StrMapTD& map) {
    if (glyphs.count < 0) throw WriteError(PL_ERR_INVALID_PARAMETER);
    std::u16string indices;
    // A null glyph array is taken as empty, even with a positive count.
    const std::span<const PL_GlyphTD> list(
        glyphs.glyphs, glyphs.glyphs ? static_cast<std::size_t>(glyphs.count) : 0);
    for (const PL_GlyphTD& glyph : list) indices += glyph.index;
    // The widths in the glyph list count only when text comes with the glyphs. Without text, the
    // font's own widths apply.
    ShowTextCommon(indices, TextKind::GlyphIndices, textMapOf(text, indices, map),
                   text.empty() ? std::span<const PL_GlyphTD>() : list);
}

void TextWriter::ShowTextGIString(std::u16string_view glyphs) {
    ShowTextCommon(glyphs, TextKind::GlyphIndices, {});
}

// Measures without showing, so spacing and scaling are included and the pen stays. No text map is
// given: glyph indices are measured as turned glyphs, even in downward text.
float TextWriter::GetStringWidth(std::u16string_view text, TextKind kind) {
    if (contents_.empty()) return 0;
    selectedFont(kind);
    MeasureTextWidth(text, {}, {});
    return static_cast<float>(measured_.length);
}

// Encodes characters and records their text without showing them. Nothing is added to the content
// and the pen stays.
void TextWriter::IncludeCharacters(std::u16string_view text) {
    if (contents_.empty()) return;
    FontNameRecord& record = selectedFont(TextKind::Unicode);
    if (!record.face) return;
    bool& failOnMissing = fonts_.options.MissingGlyphOption;
    // A missing character is skipped here instead of being an error. The caller's setting is put
    // back on both ways out, including when something else throws.
    const bool given = std::exchange(failOnMissing, false);
    try {
        for (std::size_t next = 0; next < text.size();) {
            const char32_t unit = nextCharacter(text, next, record.takesWholeCharacters());
            const GlyphChoice& choice = fonts_.ClassifyGlyph(record, unit);
            // Only the font itself counts, not one that would stand in for it.
            if (!choice.found || choice.horizontal != record.horizontal) continue;
            FontEntry& entry = *choice.horizontal;
            // A predefined CMap takes a surrogate only as half of a pair, once it is shown.
            if (entry.cmap && (tabulon::isHighSurrogate(unit) || tabulon::isLowSurrogate(unit)))
                continue;
            const EncodedCharacter& encoded = entry.EncodeCharacter(unit, choice.width);
            if (encoded.found) entry.recordText(encoded.code, unit);
        }
    } catch (...) {
        failOnMissing = given;
        throw;
    }
    failOnMissing = given;
}

// Leaves out character and word spacing, unlike GetStringWidth. With a width of 500, size 12 and a
// scaling of 50, the result is 3.
float TextWriter::GetCharWidth(char16_t character) {
    if (contents_.empty()) return 0;
    const TextRunState& text = state().requested;
    FontNameRecord& record = selectedFont(TextKind::Unicode);
    const GlyphChoice& choice = fonts_.ClassifyGlyph(record, character);
    const bool upright = text.mode == PL_WRITE_DOWNWARD && choice.vertical;
    const int advance = upright ? choice.verticalAdvance : choice.width;
    return static_cast<float>(advance * text.font.shownSize() / kGlyphUnitsPerEm *
                              text.advanceScale(upright));
}

// Writing

bool TextWriter::needsSyntheticBold(const TextRunState& text) const {
    // A null face, as in base-14 mode, gives no style to judge by and is not emboldened.
    const FontNameRecord* record = text.record;
    return record && record->face && text.font.weight > kHeaviestRegularWeight &&
           !record->face->info->getFontStyle().isBold();
}

// Finds how far the line of a column must move so that upright glyphs are centred on it. It reads
// the face without a check; matrixAt calls it only for records with vertical glyphs.
double TextWriter::uprightShift(const TextRunState& text) const {
    constexpr double kWithoutBox = 0.3;
    const qlf::FS_NewTextMetricEx& metrics = text.record->face->info->getOutlineTextMetrics();
    const double bottom = metrics.box[1];
    const double top = metrics.box[3];
    const double height = top - bottom;
    const double tolerance = core_.options.precision.tolerance();
    // The height is a divisor below, so a font box without height gets a fixed share of the size
    // instead.
    if (std::abs(height) <= tolerance) return kWithoutBox * text.font.shownSize();
    // The box's height where the face's ascent and descent together make the em.
    const double cell = metrics.ascent + metrics.descent;
    double cellHeight = cell > 0 ? height * kGlyphUnitsPerEm / cell : height;
    if (std::abs(cellHeight) <= tolerance) cellHeight = kGlyphUnitsPerEm;
    // With a box from -200 to 800 and ascent and descent adding up to 1000, height and cellHeight
    // are both 1000. The second term vanishes and the middle is 600 / 1000 * 0.5 = 0.3, or 3 units
    // at size 10.
    const double middle =
        (top + bottom) / height * 0.5 - (height - cellHeight) / cellHeight * (bottom / height);
    return middle * text.font.shownSize();
}

// Builds the text matrix for a group that starts at the position. Upright and turned glyphs of the
// same line get different matrices, so FlushTextBuffer asks again at each change between them.
CmTD TextWriter::matrixAt(const TextRunState& text, tabulon::Point position, bool upright) const {
    CmTD turn;
    if (text.mode == PL_WRITE_DOWNWARD && !upright) {
        // Sends the x axis to (0, -1), so a glyph's own advance runs down the page. The upward
        // case below sends it to (0, 1).
        turn = {0, -1, 1, 0, 0, 0};
    } else if (text.mode == PL_WRITE_DOWNWARD && text.record && text.record->verticalLayout()) {
        // Turned glyphs stand on the line; upright ones are centred on their middle.
        position.x += uprightShift(text);
    } else if (text.mode == PL_WRITE_UPWARD) {
        turn = {0, 1, -1, 0, 0, 0};
    }
    CmTD slant;
    const PF_FontTD& font = text.font;
    // A face that is already italic is not slanted a second time, and without a face there is no
    // slant at all.
    const bool upright_face =
        text.record && text.record->face && !text.record->face->info->getFontStyle().italic;
    if (upright_face && font.has(PL_FONT_ITALIC | PL_FONT_OBLIQUE | PL_FONT_BACKSLANT)) {
        // Italic decides the amount when it is combined with oblique. Backslant turns the sign of
        // whichever amount was chosen.
        double skew = font.has(PL_FONT_ITALIC) ? kItalicSkew : fonts_.options.ObliqueSkew;
        if (font.has(PL_FONT_BACKSLANT)) skew = -skew;
        // Turned glyphs lean along their baseline, with x growing by skew * y. Upright glyphs lean
        // along the column instead, with y shrinking by skew * x.
        slant = upright ? CmTD{1, -skew, 0, 1, 0, 0} : CmTD{1, 0, skew, 1, 0, 0};
    }
    // The factors apply from left to right: the slant acts on the untouched glyph, then come the
    // turn and the move, and the caller's matrix acts on the result. Another order would slant or
    // turn about the wrong point.
    return slant * turn * CmTD::translation(position.x, position.y) * text.matrix;
}

// Encodes the group's units, records their text, and writes one operator. A number still pending
// after the last unit goes out through carried, to be placed before the first code of the next
// group.
void TextWriter::writeGroup(const Group& group, int& carried) {
    const TextRunState& text = buffer_.state;
    const std::vector<ShownUnit>& units = buffer_.text.units;
    const ShownUnit& first = units[group.begin];
    FontEntry& entry = *entries_[group.begin];
    const bool twoByte = entry.hasTwoByteCodes();
    const float size = text.font.shownSize();
    const float wordSpacing = text.parameters.wordSpacing;
    // Readers apply word spacing only to the one-byte code 32, so two-byte fonts get numbers:
    // whole thousandths, truncated at the precision of the caller's float spacing.
    const int spaceNumber =
        twoByte && wordSpacing != 0 && size != 0
            ? static_cast<int>(wordSpacing * static_cast<float>(kGlyphUnitsPerEm) / size)
            : 0;
    // Readers subtract a TJ number from the position. Along a horizontal baseline a gap of 166 is
    // therefore written as -166, while in a column, which runs towards smaller y, it stays
    // positive.
    const int sign = first.upright ? 1 : -1;
    const TextKind kind = entry.variant.codeMode;
    const bool missingGlyphs = entry.variant.layout == FontLayout::MissingGlyphs;

    bool hasNumbers = false;
    std::u16string wide;
    codes_.clear();
    // A number together with the count of codes that come before it.
    struct Piece {
        int number;
        std::size_t end;
    };
    std::vector<Piece> pieces;
    int pendingNumber = std::exchange(carried, 0);
    for (std::size_t k = group.begin; k < group.end; ++k) {
        const ShownUnit& shown = units[k];
        // An offset that is already part of the text matrix must not be written again as a number.
        if (k != group.begin || !group.offsetAbsorbed) pendingNumber += sign * shown.offset;
        if (pendingNumber != 0) {
            pieces.push_back({pendingNumber, twoByte ? wide.size() : codes_.size()});
            hasNumbers = true;
            pendingNumber = 0;
        }
        // The advance of an upright unit is its height, so its width has to come from the choice.
        // For other units the advance is the width, including one given by the caller.
        const int width = shown.upright ? shown.choice->width : shown.advance;
        if (missingGlyphs) {
            writeMissingCharacter(entry, wide, shown, width);
            continue;
        }
        const EncodedCharacter& encoded =
            shown.upright ? entry.EncodeCharacter(shown.unit, width, shown.advance)
                          : entry.EncodeCharacter(shown.unit, width);
        // A unit that the CMap takes for no code at all would put readers out of step, and so
        // would a character that it takes as no code where the face may not be embedded.
        const bool surrogate =
            tabulon::isHighSurrogate(shown.unit) || tabulon::isLowSurrogate(shown.unit);
        const bool unencodable =
            entry.cmap && (tabulon::isBeyondBasicPlane(shown.unit) ||
                           (surrogate && !inMappedPair(*entry.cmap, units, k)));
        if (twoByte)
            wide += static_cast<char16_t>(unencodable ? 0 : encoded.code);
        else
            codes_ += static_cast<char>(encoded.code);
        const TextMap& textMap = buffer_.text.textMap;
        const auto mapped = textMap.find(shown.unit);
        // A predefined CMap records by its input code. Otherwise text from the map comes first,
        // and the unit itself is used only for Unicode text: a glyph index or display unit without
        // a mapping records nothing.
        if (entry.cmap) {
            // The missing glyph stands for no text.
            if (!unencodable) recordCMapText(entry, units, k, textMap);
        } else if (mapped != textMap.end())
            entry.recordText(encoded.code, mapped->second);
        else if (kind == TextKind::Unicode)
            entry.recordText(encoded.code, shown.unit);
        // The spacing waits for the next unit and is merged with its offset. At size 12, a word
        // spacing of 2 gives 166; if the next unit has an offset of 20, a single -186 is written.
        if (shown.space && spaceNumber != 0) pendingNumber += sign * spaceNumber;
    }
    carried = pendingNumber;

    const auto writeCodes = [&](std::size_t from, std::size_t to) {
        // When a number comes before the first code there is nothing to write yet, and an empty
        // string is avoided.
        if (to <= from) return;
        if (twoByte)
            core_.tokens.WriteHexTextString(std::u16string_view(wide).substr(from, to - from));
        else
            core_.tokens.WriteLiteralString(std::string_view(codes_).substr(from, to - from));
    };
    const std::size_t total = twoByte ? wide.size() : codes_.size();
    if (!hasNumbers) {
        core_.content.emit(PL_OP_Tj, [&] {
            core_.tokens.WriteSeparator();
            writeCodes(0, total);
        });
        return;
    }
    // Codes and numbers alternate: each piece writes the codes up to its end and then its number,
    // and the codes after the last number close the array.
    core_.content.emit(PL_OP_TJ, [&] {
        core_.tokens.WriteSeparator();
        core_.tokens.WriteRaw("[");
        std::size_t from = 0;
        for (const Piece& piece : pieces) {
            writeCodes(from, piece.end);
            core_.tokens.WriteInteger(piece.number);
            from = piece.end;
        }
        writeCodes(from, total);
        core_.tokens.WriteRaw("]");
    });
}

// Records the character for its code whatever the text kind, so that the text is kept although the
// glyph shown is the missing one.
void TextWriter::writeMissingCharacter(FontEntry& entry, std::u16string& codes,
                                       const ShownUnit& shown, int width) {
    const EncodedCharacter& encoded = shown.upright
                                          ? entry.EncodeCharacter(shown.unit, width, shown.advance)
                                          : entry.EncodeCharacter(shown.unit, width);
    codes += static_cast<char16_t>(encoded.code);
    const TextMap& textMap = buffer_.text.textMap;
    const auto mapped = textMap.find(shown.unit);
    if (mapped != textMap.end())
        entry.recordText(encoded.code, mapped->second);
    else
        entry.recordText(encoded.code, shown.unit);
}

void TextWriter::FlushTextBuffer() {
    if (buffer_.empty() || contents_.empty()) return;
    // The buffer is emptied on an error too, so a text that fails is not tried again at the next
    // flush. The references to it below stay valid until the function ends.
    struct ClearOnExit {
        TextBuffer& buffer;
        ~ClearOnExit() { buffer.clear(); }
    } clearOnExit{buffer_};

    // The lines are drawn before the text because path operators have no place inside a text
    // object.
    DrawBufferDecorations();

    const TextRunState& text = buffer_.state;
    const TextParameters& p = text.parameters;
    const std::vector<ShownUnit>& units = buffer_.text.units;
    TextState& s = state();
    TextOperators ops(core_, fonts_, s.written);
    const tabulon::Point direction = text.direction();
    const float size = text.font.shownSize();

    // Synthetic bold outlines the glyphs in the fill colour.
    GraphicsState* graphics = core_.content.graphicsState();
    // Without a graphics state there would be nothing to restore the stroke settings from, so the
    // text is then shown without the extra weight.
    const bool bold = needsSyntheticBold(text) && graphics;
    std::optional<Paint> savedStroke;
    std::optional<float> savedWidth;
    std::optional<DashPattern> savedDash;
    if (bold) {
        // These are copies, taken before the stroke is changed, and the end of the function writes
        // them back. Values that are not set stay empty and are skipped there.
        savedStroke = graphics->stroke;
        savedWidth = graphics->lineWidth;
        savedDash = graphics->dash;
        core_.colors.emitPaint(graphics->fill, PaintSide::Stroke);
        // Line widths do not follow the text matrix, so its scale is applied here. With a quarter
        // turn a is 0 and b holds the scale.
        const double scale =
            std::abs(text.matrix.a) > core_.options.precision.tolerance()   ? text.matrix.a
            : std::abs(text.matrix.b) > core_.options.precision.tolerance() ? text.matrix.b
                                                                            : 1.0;
        // Weight 700 gives 1 + 200 * 0.005 = 2, which is twice the stroke width of a weight just
        // above 500.
        const double emboldening =
            1 + std::max(0.0, (text.font.weight - kHeaviestRegularWeight) * double{kBoldPerWeight});
        core_.paths.EmitDashPattern({});
        core_.paths.SetLineWidthOp(
            static_cast<float>(std::abs(emboldening * fonts_.options.BoldRatio * scale * size)));
    }

    // Fills entries_ for all units; the grouping below compares these pointers.
    chooseEntries();
    tabulon::Point position = buffer_.start;
    bool positioned = false;
    bool lastUpright = false;
    int carried = 0;
    for (std::size_t i = 0; i < units.size();) {
        const ShownUnit& first = units[i];
        FontEntry& entry = *entries_[i];
        const bool cutAtMissing =
            core_.options.version.VersionIndex <= kLastVersionCuttingAtMissingGlyphs;
        // A group ends where the entry or the orientation changes, at the limit of codes, or, in
        // the older versions, right after a missing glyph. It holds at least one unit, so the loop
        // moves on.
        Group group{i, i + 1, false};
        while (group.end < units.size() && entries_[group.end] == &entry &&
               units[group.end].upright == first.upright &&
               group.end - group.begin < kMostCodesPerString &&
               !(cutAtMissing && !units[group.end - 1].choice->found))
            ++group.end;
        // Readers take each string's codes on their own: a cut never parts a four-byte code.
        if (group.end < units.size() && group.end - group.begin > 1 && entry.cmap &&
            entries_[group.end] == &entry && tabulon::isLowSurrogate(units[group.end].unit) &&
            inMappedPair(*entry.cmap, units, group.end))
            --group.end;

        ops.SetFontIfChanged(entry, size);
        // Character spacing follows every glyph, so a piece of one glyph needs none; the piece
        // after it is then put where it starts, rather than where another spacing would move it.
        const float charSpacing = first.upright ? -p.charSpacing : p.charSpacing;
        const bool single = group.end - group.begin == 1;
        // Upright groups get the spacing with its sign turned, because in vertical writing a
        // negative value moves glyphs apart.
        if (!single) ops.SetCharSpacingIfChanged(charSpacing);
        const bool staleSpacing = single && !ops.charSpacingIs(charSpacing);
        // For two-byte fonts the spacing is left to the numbers that writeGroup adds.
        if (!entry.hasTwoByteCodes()) ops.SetWordSpacingIfChanged(p.wordSpacing);
        ops.SetHorizScalingIfChanged(p.scaling);
        ops.SetLeadingIfChanged(p.leading);
        ops.SetRenderModeIfChanged(bold ? boldRenderMode(p.renderMode) : p.renderMode);
        ops.SetTextRiseIfChanged(p.rise + text.font.rise());
        // Groups that follow on need no new matrix, as readers have already moved to the right
        // place. The first group, a change of orientation, and a group after stale spacing do.
        if (!positioned || first.upright != lastUpright) {
            position = position + direction * (first.offset * text.glyphUnit(first.upright));
            ops.WritePendingTextMatrix(matrixAt(text, position, first.upright));
            group.offsetAbsorbed = true;
            positioned = true;
            lastUpright = first.upright;
            // The position already contains the word spacing that was carried, so writing it as a
            // number as well would count it twice.
            carried = 0;
        }
        writeGroup(group, carried);
        // The glyphs have moved the text matrix away from the line start, so the next positioning
        // must be written even if the move is zero.
        s.written.atLineStart = false;
        if (staleSpacing) positioned = false;

        // Follows the text in full precision, whether or not a matrix is needed next. An offset
        // that was absorbed above has already been added to the position.
        for (std::size_t k = group.begin; k < group.end; ++k) {
            const ShownUnit& shown = units[k];
            const double scale = text.advanceScale(shown.upright);
            double extent = (shown.advance * size / kGlyphUnitsPerEm + p.charSpacing +
                             (shown.space ? p.wordSpacing : 0)) *
                            scale;
            if (k != group.begin || !group.offsetAbsorbed)
                extent += shown.offset * text.glyphUnit(shown.upright);
            position = position + direction * extent;
        }
        i = group.end;
    }

    // Undone in the content stream itself, so that later strokes do not take on the fill colour,
    // the solid dash or the width of the bold outline.
    if (bold) {
        if (savedStroke) core_.colors.emitPaint(*savedStroke, PaintSide::Stroke);
        if (savedDash) core_.paths.EmitDashPattern(*savedDash);
        if (savedWidth) core_.paths.SetLineWidthOp(*savedWidth);
    }
}

// Picks the entry that writes each unit, which may differ from the one it was measured with.
// FlushTextBuffer must call this before it forms groups.
void TextWriter::chooseEntries() {
    const std::vector<ShownUnit>& units = buffer_.text.units;
    entries_.resize(units.size());
    const FontNameRecord* record = buffer_.state.record;
    // Once a character lies beyond a CJK font's CMap, the rest of the text goes by glyph id too.
    const bool persists = record && record->horizontal->cmap;
    // One slot each for turned and upright units. They are local, so the switch to glyph ids ends
    // with the buffer.
    FontEntry* uncovered[2] = {nullptr, nullptr};
    for (std::size_t k = 0; k < units.size(); ++k) {
        const ShownUnit& shown = units[k];
        FontEntry* entry = &shown.entry();
        // Units from a fallback face keep their own entry and do not trigger the switch. For four
        // units of which the third lies beyond the CMap, the first two use the record's entry and
        // the last two the variant.
        if (persists && !shown.choice->fallback) {
            const FontEntry* own = shown.upright ? record->vertical : record->horizontal;
            FontEntry*& variant = uncovered[shown.upright ? 1 : 0];
            if (entry != own)
                variant = entry;
            else if (variant)
                entry = variant;
        }
        // Such a character has no glyph to go by: it shows the missing glyph, in a font that
        // keeps its text where the face may be embedded.
        if (tabulon::isBeyondBasicPlane(shown.unit) && shown.entry().cmap) {
            entry = &shown.entry();
            // With no such entry the unit keeps the CMap font, where writeGroup gives it code 0.
            if (FontEntry* missing = fonts_.missingGlyphsOf(*entry)) entry = missing;
        }
        entries_[k] = entry;
    }
}

void TextWriter::DrawBufferDecorations() {
    const TextRunState& text = buffer_.state;
    const PF_FontTD& font = text.font;
    if (!font.has(PL_FONT_UNDERLINE | PL_FONT_OVERLINE | PL_FONT_STRIKE_THROUGH)) return;
    GraphicsState* graphics = core_.content.graphicsState();
    if (!graphics) return;
    const std::optional<DashPattern> savedDash = graphics->dash;
    const double size = font.shownSize();
    // The length includes the gaps between joined runs, so a line runs through them unbroken.
    const double length = buffer_.text.length;
    const tabulon::Point along = text.direction();
    const tabulon::Point across =
        text.mode == PL_WRITE_HORIZONTAL ? tabulon::Point{0, 1} : tabulon::Point{1, 0};
    for (const Decoration& decoration : kDecorations) {
        if (!font.has(decoration.bit)) continue;
        const StrokeStyle& stroke = font.*decoration.stroke;
        // Without a colour of its own, the line takes the stroke colour that is current.
        if (!font.has(PL_FONT_NO_COLOR) && stroke.color.mode != PL_CS_NONE)
            core_.colors.WriteColorOperator(stroke.color, PaintSide::Stroke);
        // At size 12 a thin line is 0.6 wide and a thick one 1.2.
        const auto width =
            static_cast<float>((isThick(stroke.type) ? kThickLine : kThinLine) * size);
        core_.paths.EmitDashPattern(dashOf(stroke.type));
        core_.paths.SetLineWidthOp(width);
        const DecorationPlace& place = decoration.places[static_cast<std::size_t>(text.mode)];
        const bool isDouble = stroke.type == PL_STROKE_DOUBLE;
        for (int line = 0; line < (isDouble ? 2 : 1); ++line) {
            const double shift =
                place.offset + (isDouble ? place.doubleShift + line * place.secondStep : 0);
            const tabulon::Point from = buffer_.start + across * (shift * size);
            // Paths do not go through the text matrix, so both ends are transformed here before
            // they are written.
            const tabulon::Point a = text.matrix.apply(from);
            const tabulon::Point b = text.matrix.apply(from + along * length);
            core_.paths.EmitPathOperator(PL_OP_m,
                                         {static_cast<float>(a.x), static_cast<float>(a.y)});
            core_.paths.EmitPathOperator(PL_OP_l,
                                         {static_cast<float>(b.x), static_cast<float>(b.y)});
        }
        // One stroke paints both halves of a double line, as they are parts of the same path.
        core_.paths.PaintPath(PL_OP_S);
    }
    if (savedDash) core_.paths.EmitDashPattern(*savedDash);
}

// PendingText

void TextWriter::textObjectBegan() {
    if (!contents_.empty()) state().written.textObjectBegan();
}

// Each content gets its own pen and stack of states, so nested content leaves the text state of
// the one around it alone. The first state stays until the content ends.
void TextWriter::contentBegan() {
    const ContentContext* context = core_.content.CurrentContext();
    Content& content = contents_.emplace_back();
    TextState& initial = content.states.emplace_back();
    initial.written = WrittenTextState::initial(context ? context->kind : ContentKind::Page);
}

void TextWriter::contentEnded() noexcept {
    // Whatever still waits is dropped, since this function must not throw and writing could. The
    // text must have been flushed by then.
    buffer_.clear();
    if (!contents_.empty()) contents_.pop_back();
}

void TextWriter::stateSaved() {
    if (contents_.empty()) return;
    auto& states = contents_.back().states;
    // The copy holds both the requested and the written state, in step with what saving does in
    // the content stream.
    states.push_back(states.back());
}

void TextWriter::stateRestored() {
    if (contents_.empty()) return;
    auto& states = contents_.back().states;
    // A restore without a matching save is ignored, because state() needs one entry. The pen
    // belongs to the content and does not move back.
    if (states.size() > 1) states.pop_back();
}

void TextWriter::matrixConcatenated() {
    if (contents_.empty()) return;
    // Positions given under the previous matrix would now mean other places, so the line start and
    // the pen go back to the origin.
    state().lineStart = contents_.back().pen = {};
}

}  // namespace inkwell
