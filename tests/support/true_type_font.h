// Small TrueType font programs for tests, written by hand: empty glyphs behind a character map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tabulon::test {

/// A font of empty glyphs, one for each code, in a single Microsoft character map of the given
/// encoding (1 Unicode, 3 PRC and so on). Codes of two bytes are written as one 16-bit value.
std::string trueTypeFont(std::uint16_t msEncoding, const std::vector<std::uint16_t>& codes);

}  // namespace tabulon::test
