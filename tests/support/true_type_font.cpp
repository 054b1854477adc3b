// Small TrueType font programs for tests.
#include "tests/support/true_type_font.h"

#include <algorithm>
#include <map>

namespace tabulon::test {
namespace {

// Assembles a TrueType font from strings of big-endian fields, one for each table, then joins them
// behind a directory. The character maps come first, because numbering their codes decides how
// many glyphs the other tables must describe. The glyphs have widths but no outlines.
class BigEndian {
public:
    BigEndian& u16(unsigned value) {
        // Just the low 16 bits are kept, which lets callers write negative values as 0x10000 minus
        // the amount.
        bytes += static_cast<char>(value >> 8 & 0xFF);
        bytes += static_cast<char>(value & 0xFF);
        return *this;
    }
    BigEndian& u32(std::uint32_t value) { return u16(value >> 16).u16(value & 0xFFFF); }
    BigEndian& zeros(std::size_t count) {
        bytes.append(count, '\0');
        return *this;
    }
    std::string bytes;
};

// Also serves as the advance width of each glyph, so every character is one em wide.
constexpr unsigned kUnitsPerEm = 1000;

/// Format 4: a segment for each code, and the closing one. Glyphs are numbered from `first`.
std::string subtable(std::vector<std::uint16_t> codes, unsigned first) {
    // The format wants segments in ascending order. Glyphs are therefore numbered by code, not in
    // the order the caller listed them.
    std::sort(codes.begin(), codes.end());
    const auto segments = static_cast<unsigned>(codes.size() + 1);
    BigEndian subtable;
    // The length is 16 bytes of fixed fields plus four 2-byte values for each segment.
    subtable.u16(4).u16(16 + segments * 8).u16(0).u16(segments * 2);
    // Finds the largest power of two within the segment count for the search fields: 5 segments
    // give 4 and 2, written as 8, 2 and 2.
    unsigned power = 1, log = 0;
    while (power * 2 <= segments) power *= 2, ++log;
    subtable.u16(power * 2).u16(log).u16(segments * 2 - power * 2);
    // End codes, a padding field, then start codes. Both lists are the same because a segment
    // spans one code.
    for (const std::uint16_t code : codes) subtable.u16(code);
    subtable.u16(0xFFFF).u16(0);
    for (const std::uint16_t code : codes) subtable.u16(code);
    subtable.u16(0xFFFF);
    // A reader adds this delta to the code, modulo 65536: code 65 for glyph 1 needs -64, stored as
    // FFC0.
    for (std::size_t i = 0; i < codes.size(); ++i) subtable.u16((first + i - codes[i]) & 0xFFFF);
    // Takes the closing code FFFF to glyph 0.
    subtable.u16(1);
    // Zero range offsets tell the reader to use the deltas.
    subtable.zeros(segments * 2);
    return subtable.bytes;
}

std::string characterMaps(const std::vector<CharacterMap>& maps, unsigned& glyphs) {
    BigEndian header;
    header.u16(0).u16(static_cast<unsigned>(maps.size()));
    std::string subtables;
    // Offsets count from the start of the table, past 4 bytes of header and 8 for each map.
    auto offset = static_cast<std::uint32_t>(4 + maps.size() * 8);
    // Glyph 0 is kept for missing characters. Maps of 3 and 2 codes get glyphs 1 to 3 and 4 to 5,
    // and the caller receives 6 as the count.
    glyphs = 1;
    for (const CharacterMap& map : maps) {
        header.u16(3)
            .u16(map.msEncoding)
            .u32(offset + static_cast<std::uint32_t>(subtables.size()));
        subtables += subtable(map.codes, glyphs);
        glyphs += static_cast<unsigned>(map.codes.size());
    }
    return header.bytes + subtables;
}

/// Format 2, every name its own: the names of the glyphs from 1 on.
std::string glyphNames(const std::vector<std::string>& names, unsigned glyphs) {
    // Lower indices mean the standard Macintosh names, so glyph 1 with a name of its own gets 258.
    constexpr unsigned kFirstOwnName = 258;
    BigEndian table;
    table.u32(0x00020000).zeros(28).u16(glyphs).u16(0);
    std::string strings;
    for (unsigned glyph = 1; glyph < glyphs; ++glyph) {
        const bool named = glyph <= names.size();
        // Glyphs beyond the list share index 0 with glyph 0.
        table.u16(named ? kFirstOwnName + glyph - 1 : 0);
        // A length byte precedes each name, so a name may have at most 255 bytes.
        if (named) strings += static_cast<char>(names[glyph - 1].size()) + names[glyph - 1];
    }
    return table.bytes + strings;
}

}  // namespace

std::string trueTypeFont(const std::vector<CharacterMap>& maps,
                         const std::vector<std::string>& names) {
    unsigned glyphs = 0;
    std::map<std::string, std::string> tables;
    tables["cmap"] = characterMaps(maps, glyphs);
    // More names than mapped codes add glyphs, so that each name has one besides glyph 0.
    glyphs = std::max(glyphs, static_cast<unsigned>(names.size() + 1));
    tables["head"] = BigEndian()
                         .u32(0x00010000)
                         .u32(0x00010000)
                         .u32(0)
                         .u32(0x5F0F3CF5)
                         .u16(0)
                         .u16(kUnitsPerEm)
                         .zeros(16)
                         .u16(0)
                         .u16(0)
                         .u16(kUnitsPerEm)
                         .u16(kUnitsPerEm)
                         .u16(0)
                         .u16(8)
                         .u16(2)
                         .u16(0)
                         .u16(0)
                         .bytes;
    // The descent of -200 is written in two's complement. The metrics count equals the glyph
    // count, so hmtx needs a full entry for each.
    tables["hhea"] = BigEndian()
                         .u32(0x00010000)
                         .u16(800)
                         .u16(0x10000 - 200)
                         .u16(0)
                         .u16(kUnitsPerEm)
                         .zeros(6)
                         .u16(1)
                         .zeros(14)
                         .u16(glyphs)
                         .bytes;
    tables["maxp"] = BigEndian().u32(0x00010000).u16(glyphs).zeros(26).bytes;
    BigEndian metrics, locations;
    for (unsigned i = 0; i < glyphs; ++i) metrics.u16(kUnitsPerEm).u16(0);
    // One more location than glyphs, since a glyph ends where the next begins. All being 0, each
    // outline is empty. The 16-bit form matches the format field near the end of "head".
    for (unsigned i = 0; i <= glyphs; ++i) locations.u16(0);
    tables["hmtx"] = metrics.bytes;
    tables["loca"] = locations.bytes;
    tables["glyf"] = std::string(4, '\0');
    tables["post"] =
        names.empty() ? BigEndian().u32(0x00030000).zeros(28).bytes : glyphNames(names, glyphs);

    BigEndian file;
    const auto count = static_cast<unsigned>(tables.size());
    // The search fields suit 8 to 15 tables. There are 8 now, so the last is 0.
    file.u32(0x00010000).u16(count).u16(128).u16(3).u16(count * 16 - 128);
    std::uint32_t offset = 12 + count * 16;
    std::string data;
    // The map yields the tags in sorted order, as the directory requires.
    for (const auto& [tag, table] : tables) {
        std::uint32_t sum = 0;
        // Tables start on multiples of 4 and are summed as 32-bit words: 54 bytes get 2 zeros.
        std::string padded = table + std::string((4 - table.size() % 4) % 4, '\0');
        for (std::size_t i = 0; i < padded.size(); i += 4)
            sum += static_cast<std::uint32_t>(static_cast<unsigned char>(padded[i]) << 24 |
                                              static_cast<unsigned char>(padded[i + 1]) << 16 |
                                              static_cast<unsigned char>(padded[i + 2]) << 8 |
                                              static_cast<unsigned char>(padded[i + 3]));
        file.bytes += tag;
        // The directory gives the length without padding, while the next offset includes it.
        file.u32(sum).u32(offset).u32(static_cast<std::uint32_t>(table.size()));
        offset += static_cast<std::uint32_t>(padded.size());
        data += padded;
    }
    return file.bytes + data;
}

}  // namespace tabulon::test
