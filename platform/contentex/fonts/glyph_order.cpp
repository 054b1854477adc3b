// Telling by its widths whether a font has the standard glyph order.
#include "platform/contentex/fonts/glyph_order.h"

#include <algorithm>
#include <array>

#include "platform/cmap/standard_fonts.h"
#include "platform/contentex/fonts/font.h"

namespace tabulon::platform {
namespace {

constexpr std::array kClassicFamilies{u"Arial",   u"Times",   u"Courier", u"Verdana",  u"Tahoma",
                                      u"Georgia", u"Century", u"Segoe",   u"Trebuchet"};
// With fewer tested glyphs than this, the answer is no.
constexpr std::size_t kLeastEvidence = 5;
/// How far a width may be from that of the nearest standard font, as a share of it.
constexpr double kSameDesign = 0.02;
// For a font that is no alias of a standard one, the metrics are only those of a substitute, hence
// the wide margin.
constexpr double kOtherDesign = 0.4;
constexpr double kLeastAgreement = 0.9;

}  // namespace

std::u16string textInStandardOrder(unsigned glyph) {
    if (glyph < kFirstAsciiGlyph || glyph > kLastAsciiGlyph) return {};
    // Glyph 3 is the space, 36 is "A" (32 + 33 = 65) and 97 is "~".
    return {static_cast<char16_t>(u' ' + glyph - kFirstAsciiGlyph)};
}

bool keepsStandardOrder(const FontTraits& font, const std::map<unsigned, double>& advances) {
    if (std::ranges::none_of(kClassicFamilies, [&](const char16_t* family) {
            return font.family.starts_with(family);
        }))
        return false;
    const StandardFont& metrics = *StandardFont::named(font.substituteName());
    const double tolerance = font.standardName.empty() ? kOtherDesign : kSameDesign;
    std::size_t tested = 0;
    std::size_t agreeing = 0;
    for (const auto& [glyph, advance] : advances) {
        const std::u16string text = textInStandardOrder(glyph);
        // Skipped glyphs count neither for nor against; among them is index 0, under which
        // SimpleFont files names that hold no index.
        if (text.empty() || advance == 0) continue;
        // A character without a standard width is expected to be 0 wide, so its advance counts as
        // disagreeing.
        const double expected = metrics.widthOfCharacter(text[0]).value_or(0) * kGlyphUnit;
        ++tested;
        if (std::abs(advance - expected) <= tolerance * expected) ++agreeing;
    }
    // Of 5 tested glyphs all must agree, as 4 is below 4.5; of 20, 18 are enough.
    return tested >= kLeastEvidence &&
           static_cast<double>(agreeing) >= kLeastAgreement * static_cast<double>(tested);
}

}  // namespace tabulon::platform
