// Huffman tables: standard ones, and those that segments carry (ITU-T T.88, Annex B).
#pragma once

#include <array>
#include <optional>

#include "common/bit_cursor.h"
#include "pagewalker/decoders/jbig2/bitmap.h"

namespace jbig2 {

using tabulon::BitCursor;
using tabulon::ByteCursor;

class Jbig2HuffmanTable {
public:
    static constexpr unsigned kMaxBits = 32;

    struct Line {
        enum class Kind : std::uint8_t { Upwards, Downwards, OutOfBand };

        unsigned prefixLength = 0;  // 0 for a line without a code
        unsigned rangeLength = 0;
        std::int64_t base = 0;
        Kind kind = Kind::Upwards;
    };

    // Assigns the codes as B.3 does. Fails when there are more than their lengths allow.
    explicit Jbig2HuffmanTable(std::vector<Line> lines);

    // Table B.1 to B.15.
    static const Jbig2HuffmanTable& standard(int number);
    // The data of a table segment (B.2).
    static Jbig2HuffmanTable fromSegment(ByteCursor data, Budget& budget);
    // The table that gives each index of `lengths` a code of that length.
    static Jbig2HuffmanTable fromCodeLengths(std::span<const unsigned> lengths);

    // Nothing for the out-of-band value. Fails for a code that no line owns.
    std::optional<std::int64_t> decode(BitCursor& bits) const;

private:
    static constexpr unsigned kLookupBits = 8;

    // The codes of one length, which are consecutive.
    struct LengthGroup {
        std::uint64_t firstCode = 0;
        std::size_t firstLine = 0;
        std::size_t count = 0;
    };

    const Line& lineAt(std::uint32_t window) const;

    std::vector<Line> lines_;  // by code
    std::array<LengthGroup, kMaxBits + 1> groups_;
    // The length of the shortest code that starts with these bits.
    std::array<std::uint8_t, 1U << kLookupBits> shortestCode_{};
};

// Hands out the tables that a segment's flags select.
class TableChooser {
public:
    // Stands for the next of the tables that the segment refers to.
    static constexpr int kCustom = 0;
    static constexpr int kNone = -1;

    explicit TableChooser(std::span<const Jbig2HuffmanTable* const> custom) : custom_(custom) {}

    // `options` holds, by selector, a standard table's number, kCustom or kNone.
    const Jbig2HuffmanTable* choose(unsigned selector, const std::array<int, 4>& options);

private:
    std::span<const Jbig2HuffmanTable* const> custom_;
};

}  // namespace jbig2
