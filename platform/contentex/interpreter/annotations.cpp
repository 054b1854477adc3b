// Appearances of annotations, and labels for the fields that lack one.
#include "platform/contentex/interpreter/annotations.h"

#include <pagewalker/lexer.h>

#include <algorithm>

#include "common/pdf_text_encoding.h"
#include "platform/cmap/standard_fonts.h"
#include "platform/contentex/fonts/font.h"
#include "platform/contentex/page/coordinates.h"

namespace tabulon::platform {
namespace {

// Bits of /F; the standard counts from 1, so Hidden is bit 2 and NoView bit 6.
constexpr int kHiddenFlag = 1 << 1;
constexpr int kNoViewFlag = 1 << 5;
// Bits of a field's /Ff: Multiline is bit 13 and Password bit 14.
constexpr int kMultilineFlag = 1 << 12;
constexpr int kPasswordFlag = 1 << 13;

constexpr double kPadding = 2;
constexpr double kAutomaticSize = 10;
constexpr double kLineHeight = 1.15;
constexpr std::size_t kMaxLabelUnits = 32767;

RectTD boxOf(const CObj& array) {
    return toRect(VELLUM::readBox(array).value_or(VELLUM::PageBox{}));
}

// Long texts may be kept in a stream, whose data must be decoded first.
std::u16string textOf(const CObj& value) {
    return value.isStream() ? decodePdfTextString(resourceData(value)) : value.text();
}

/// A choice is stored by its export value, but shown by its label.
std::u16string labelOfChoice(const CObj& field, const CObj& value) {
    // Only entries that are pairs of export value and label can match. With [(US) (United States)]
    // in /Opt, the value US is shown as United States; a value that matches no pair is shown as it
    // is.
    const CObj& options = inherited(field, "Opt");
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].isArray() && options[i][0].string() == value.string())
            return options[i][1].text();
    return value.text();
}

std::u16string shownText(const CObj& annotation) {
    if (annotation["Subtype"].isName("FreeText")) return textOf(annotation["Contents"]);
    if (!annotation["Subtype"].isName("Widget")) return {};
    const CObj& type = inherited(annotation, "FT");
    const CObj& value = inherited(annotation, "V");
    // A password's value is never laid out.
    if (type.isName("Tx"))
        return (inherited(annotation, "Ff").integer() & kPasswordFlag) != 0 ? u"" : textOf(value);
    if (!type.isName("Ch") || value.isNull()) return {};
    if (!value.isArray()) return labelOfChoice(annotation, value);
    std::u16string choices;
    // The last choice added may overshoot the limit; linesOf cuts the text to length.
    for (std::size_t i = 0; i < value.size() && choices.size() < kMaxLabelUnits; ++i)
        choices += labelOfChoice(annotation, value[i]) + u'\n';
    return choices;
}

/// The operand of Tf in a default appearance string.
double fontSizeOf(std::string_view defaultAppearance) {
    // Remembers the number of the token before, so "/Helv 12 Tf" gives 12. A size of 0 asks for
    // automatic sizing, fails the test and ends in kAutomaticSize.
    VELLUM::TextScanner scanner(asBytes(defaultAppearance));
    double operand = 0;
    for (auto token = scanner.next(); token.kind != VELLUM::TokenKind::End;
         token = scanner.next()) {
        if (token.isKeyword("Tf") && operand > 0) return std::min(operand, kMaxCoordinate);
        operand = token.number;
    }
    return kAutomaticSize;
}

// Breaks text at CR and LF. Empty lines and leading blanks vanish, and control characters inside a
// line become spaces, so "  A\tB\r\n\r\nC" gives "A B" and "C". Empty text gives no lines.
std::vector<std::u16string> linesOf(std::u16string_view text) {
    std::vector<std::u16string> lines(1);
    for (const char16_t unit : text.substr(0, kMaxLabelUnits)) {
        if (unit == u'\r' || unit == u'\n') {
            if (!lines.back().empty()) lines.emplace_back();
        } else if (unit > u' ' || (unit != 0 && !lines.back().empty())) {
            lines.back() += std::max(unit, u' ');
        }
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

// Characters that Helvetica has no width for count as 1000 glyph units.
double widthOf(std::u16string_view text, double size) {
    constexpr int kFullWidth = 1000;
    const StandardFont& helvetica = *StandardFont::named("Helvetica");
    double width = 0;
    for (const char16_t unit : text) width += helvetica.widthOfCharacter(unit).value_or(kFullWidth);
    return width * size * kGlyphUnit;
}

}  // namespace

bool isShownAnnotation(const CObj& annotation) {
    const RectTD box = boxOf(annotation["Rect"]);
    return box.width() > 0 && box.height() > 0 &&
           (annotation["F"].integer() & (kHiddenFlag | kNoViewFlag)) == 0 &&
           !annotation["Subtype"].isName("Popup");
}

// /N is either the form itself or a dictionary of forms by state, from which /AS picks one.
const CObj& appearanceOf(const CObj& annotation) {
    const CObj& normal = annotation["AP"]["N"];
    const CObj& form = normal.isStream() ? normal : normal[annotation["AS"].name()];
    return form.isStream() ? form : CObj::null();
}

// The form's /Matrix serves only to find its bounds and is not part of the result. If these run
// from 0 to 50 and /Rect from 20 to 120, x = 10 is scaled by 2 and lands at 40. An empty side
// keeps scale 1, which avoids dividing by zero.
Matrix appearancePlacement(const CObj& annotation, const CObj& form) {
    const RectTD from = transformedBounds(boxOf(form["BBox"]), readMatrix(form["Matrix"]));
    const RectTD to = boxOf(annotation["Rect"]);
    return Matrix::translation(-from.left, -from.top) *
           Matrix::scaling(from.width() > 0 ? to.width() / from.width() : 1,
                           from.height() > 0 ? to.height() / from.height() : 1) *
           Matrix::translation(to.left, to.top);
}

std::vector<Label> labelsOf(const CObj& annotation, const CObj& acroForm) {
    // The field and its ancestors come first, then the form-wide default.
    const auto setting = [&](std::string_view key) -> const CObj& {
        const CObj& own = inherited(annotation, key);
        return own.isNull() ? acroForm[key] : own;
    };
    const auto box = VELLUM::readBox(annotation["Rect"]).value_or(VELLUM::PageBox{});
    std::vector<std::u16string> lines = linesOf(shownText(annotation));
    const double size = fontSizeOf(setting("DA").string());
    // 0 aligns left, 1 centres and 2 aligns right.
    const double alignment = std::clamp(setting("Q").integer(), 0, 2) / 2.0;
    // Only a single-line field is centred vertically; notes and multiline fields fill from the
    // top.
    const bool centred = lines.size() == 1 && annotation["Subtype"].isName("Widget") &&
                         (inherited(annotation, "Ff").integer() & kMultilineFlag) == 0;

    std::vector<Label> labels;
    // A third of the size below the middle puts the letters about halfway up: for a box from 100
    // to 120 and size 12, the baseline is 106. From the top it would be 108.
    double baseline = centred ? (box.lly + box.ury) / 2 - size / 3 : box.ury - size;
    for (std::u16string& line : lines) {
        // Measured before the text is moved into its label.
        const double width = widthOf(line, size);
        // Text too wide for the box has no slack and starts at the left padding, whatever its
        // alignment. A width of 56 in a box of 100 leaves 40, so centring shifts it by 20.
        const double slack = std::max(box.width() - 2 * kPadding - width, 0.0);
        labels.push_back(
            {std::move(line), {box.llx + kPadding + slack * alignment, baseline}, size, width});
        // Lines that run below the box are kept.
        baseline -= kLineHeight * size;
    }
    return labels;
}

}  // namespace tabulon::platform
