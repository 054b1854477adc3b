// The last resort for fonts that give nothing but the glyph indexes of a well-known TrueType face.
#pragma once

#include <map>

#include "platform/contentex/fonts/font_traits.h"

namespace tabulon::platform {

/// The classic system fonts begin with printable ASCII, in the standard Macintosh order.
inline constexpr unsigned kFirstAsciiGlyph = 3;
inline constexpr unsigned kLastAsciiGlyph = 97;

/// Empty outside those glyphs.
std::u16string textInStandardOrder(unsigned glyph);

/// Whether the font is one of those and has kept its glyph indexes, which a subset may not have.
/// The evidence is `advances`, by glyph index, for a font size of 1.
bool keepsStandardOrder(const FontTraits& font, const std::map<unsigned, double>& advances);

}  // namespace tabulon::platform
