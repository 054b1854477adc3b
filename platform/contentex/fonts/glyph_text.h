// From what a font claims a glyph means to the text that a reader expects.
#pragma once

#include "common/unicode.h"
#include "platform/contentex/fonts/font.h"

namespace tabulon::platform {

/// Whether a source has really named the glyph: not empty, no control code, no U+FFFD.
bool isMeaningful(std::u16string_view text);

/// Expands ligatures and presentation forms, makes every blank U+0020 and brings back private
/// characters that have a usual meaning. What is not meaningful becomes U+FFFD.
std::u16string plainText(std::u16string_view text, const FontTraits& font);

/// The plain text of a glyph: `stated` by ToUnicode if that is meaningful, else what `derive`
/// works out from the font.
template <class Derive>
std::u16string glyphText(const std::optional<std::u16string>& stated, const FontTraits& font,
                         Derive derive) {
    if (stated && isMeaningful(*stated)) return plainText(*stated, font);
    const std::u16string derived = derive();
    if (!stated || isMeaningful(derived)) return plainText(derived, font);
    return stated->empty() ? std::u16string() : plainText(*stated, font);
}

/// Marks a glyph whose text is unknown, and gives it that of `guess` unless that is empty.
template <class Guess>
void guessIfUnknown(Glyph& glyph, Guess guess) {
    glyph.isUncertain = glyph.text.find(kReplacementCharacter) != std::u16string::npos;
    if (!glyph.isUncertain) return;
    if (std::u16string text = guess(); !text.empty()) glyph.text = std::move(text);
}

}  // namespace tabulon::platform
