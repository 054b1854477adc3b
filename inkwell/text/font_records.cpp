// Conversion and comparison of font requests.
#include "inkwell/text/font_records.h"

#include <algorithm>

namespace inkwell {
namespace {

// Parts of the requested size.
constexpr float kScriptSize = 0.656F;
// At a size of 12, a superscript is drawn at 12 * 0.656 = 7.872 and raised by 12 * 0.74 = 8.88.
constexpr float kSuperscriptRise = 0.74F;
constexpr float kSubscriptRise = 0.056F;

}  // namespace

StrokeStyle StrokeStyle::FromApiRecord(const PL_StrokeStyleTD& stroke) {
    // The caller's record has no dash to copy, so the pattern starts out empty.
    return {stroke.type, stroke.width, PF_ColorTD::FromApiColor(stroke.color), {}};
}

// Widths that are equal at the given precision do not count as a change.
bool StrokeStyle::Differs(const StrokeStyle& other, PrecisionLevel precision) const {
    return type != other.type || !precision.equal(width, other.width) ||
           color.Differs(other.color, precision) || !dash.sameAs(other.dash);
}

// The values are matched to the members by position, so their order here must follow the
// declaration.
PF_FontTD PF_FontTD::FromApiFont(const PL_FontTD& font) {
    return {faceNameIn(font.faceName),
            font.style,
            font.weight,
            font.size,
            PF_ColorTD::FromApiColor(font.color),
            StrokeStyle::FromApiRecord(font.strikeThrough),
            StrokeStyle::FromApiRecord(font.underline),
            StrokeStyle::FromApiRecord(font.overline)};
}

// Testing only this font's decoration bits is enough: the styles have already compared equal by
// then, so both fonts have the same bits.
bool PF_FontTD::Differs(const PF_FontTD& other, PrecisionLevel precision) const {
    return faceName != other.faceName || style != other.style || weight != other.weight ||
           !precision.equal(size, other.size) || color.Differs(other.color, precision) ||
           (has(PL_FONT_STRIKE_THROUGH) && strikeThrough.Differs(other.strikeThrough, precision)) ||
           (has(PL_FONT_UNDERLINE) && underline.Differs(other.underline, precision)) ||
           (has(PL_FONT_OVERLINE) && overline.Differs(other.overline, precision));
}

float PF_FontTD::shownSize() const {
    return has(PL_FONT_SUPERSCRIPT | PL_FONT_SUBSCRIPT) ? size * kScriptSize : size;
}

// Superscript is tested first and wins when both bits are set; shownSize() scales only once in
// that case.
float PF_FontTD::rise() const {
    if (has(PL_FONT_SUPERSCRIPT)) return size * kSuperscriptRise;
    return has(PL_FONT_SUBSCRIPT) ? size * kSubscriptRise : 0;
}

// A colour that will not be written may hold unusable numbers without failing the font, but the
// size must hold in every case.
bool IsWritableFont(const PL_FontTD& font) {
    const auto writable = [](const PL_ColorTD& color, bool used) {
        return !used || color.mode == PL_CS_NONE ||
               AreWritableReals({color.c1, color.c2, color.c3, color.c4});
    };
    // The text colour's bit works the other way round from the decorations' bits: it turns the
    // colour off.
    return IsWritableReal(font.size) && writable(font.color, !(font.style & PL_FONT_NO_COLOR)) &&
           writable(font.underline.color, font.style & PL_FONT_UNDERLINE) &&
           writable(font.overline.color, font.style & PL_FONT_OVERLINE) &&
           writable(font.strikeThrough.color, font.style & PL_FONT_STRIKE_THROUGH);
}

// Without a terminator the search ends at the end of the span, and the whole array is the name.
std::u16string faceNameIn(std::span<const char16_t> units) {
    return {units.begin(), std::ranges::find(units, u'\0')};
}

}  // namespace inkwell
