// Small TrueType font programs for tests, written by hand: empty glyphs behind a character map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tabulon::test {

/// One Microsoft character map: its encoding (1 Unicode, 3 PRC and so on) and its codes, those of
/// two bytes as one 16-bit value.
struct CharacterMap {
    std::uint16_t msEncoding;
    std::vector<std::uint16_t> codes;
};

/// A font of empty glyphs, one for each code of each map, numbered from 1 in their order. Names,
/// where given, are those of the glyphs from 1 on; names beyond the maps' codes add glyphs that no
/// map has.
std::string trueTypeFont(const std::vector<CharacterMap>& maps,
                         const std::vector<std::string>& names = {});

}  // namespace tabulon::test
