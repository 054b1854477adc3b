// The cleaning of what fonts say.
#include "platform/contentex/fonts/glyph_text.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <algorithm>

#include "common/unicode.h"
#include "platform/cmap/standard_fonts.h"

namespace tabulon::platform {
namespace {

struct UnitRange {
    char16_t first;
    char16_t last;

    bool holds(char16_t unit) const { return unit >= first && unit <= last; }
};

/// Radicals that stand in for ideographs; ligatures and Hebrew and Arabic presentation forms.
constexpr std::array<UnitRange, 3> kFormsToExpand{
    {{0x2F00, 0x2FD5}, {0xFB00, 0xFDFB}, {0xFE70, 0xFEFC}}};
/// Adobe's small capitals and old-style figures, whose low byte is the plain character.
constexpr UnitRange kExpertForms{0xF721, 0xF7FF};
/// Where symbol fonts put their own codes.
constexpr UnitRange kSymbolCodes{0xF020, 0xF0FF};
constexpr char16_t kSoftHyphen = 0xAD;
constexpr char16_t kIdeographicSpace = 0x3000;
constexpr char16_t kByteOrderMark = 0xFEFF;

void appendExpanded(char16_t unit, std::u16string& out) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* compatible = icu::Normalizer2::getNFKCInstance(status);
    if (compatible == nullptr) return out.push_back(unit);
    const icu::UnicodeString text = compatible->normalize(icu::UnicodeString(unit), status).trim();
    out.append(text.getBuffer(), text.length());
}

char16_t plainUnit(char16_t unit, const FontTraits& font) {
    if (unit != kIdeographicSpace && u_isUWhiteSpace(unit)) return u' ';
    // It is drawn, so it is a hyphen, or the sign of a number.
    if (unit == kSoftHyphen) return u'-';
    if (kExpertForms.holds(unit)) return unit & 0xFF;
    if (kSymbolCodes.holds(unit) && !font.standardName.empty())
        if (const char16_t known = StandardFont::named(font.standardName)->character(unit & 0xFF))
            return known;
    return u_charType(unit) == U_CONTROL_CHAR || unit > kReplacementCharacter
               ? kReplacementCharacter
               : unit;
}

}  // namespace

bool isMeaningful(std::u16string_view text) {
    return std::ranges::any_of(text, [](char16_t unit) {
        return u_charType(unit) != U_CONTROL_CHAR && unit < kReplacementCharacter;
    });
}

std::u16string plainText(std::u16string_view text, const FontTraits& font) {
    if (text.empty()) return {kReplacementCharacter};
    std::u16string plain;
    // The round trip replaces lone surrogates.
    for (const char16_t unit : toUtf16(toUtf8(text))) {
        if (unit == kByteOrderMark || (unit == 0 && isMeaningful(text))) continue;
        if (std::ranges::any_of(kFormsToExpand, [&](UnitRange forms) { return forms.holds(unit); }))
            appendExpanded(unit, plain);
        else
            plain += plainUnit(unit, font);
    }
    const bool blank = !plain.empty() && plain.find_first_not_of(u' ') == plain.npos;
    return blank ? u" " : plain;
}

}  // namespace tabulon::platform
