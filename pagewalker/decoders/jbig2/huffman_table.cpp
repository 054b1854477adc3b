// Building Huffman tables and decoding with them.
#include "pagewalker/decoders/jbig2/huffman_table.h"

#include <algorithm>

namespace jbig2 {
namespace {

using Line = Jbig2HuffmanTable::Line;
constexpr unsigned kMaxBits = Jbig2HuffmanTable::kMaxBits;

// A table as B.2 lays it out: adjoining ranges from `low` up, then the prefix lengths of the lines
// for everything below, everything above and the out-of-band value.
struct TableLayout {
    struct Range {
        unsigned prefixLength;
        unsigned rangeLength;
    };

    std::int64_t low = 0;
    std::vector<Range> ranges;
    unsigned below = 0;
    unsigned above = 0;
    unsigned outOfBand = 0;
    std::optional<std::int64_t> high;  // where `above` starts, if not after the last range
};

// Turns the ranges into lines by adding up their sizes. For B.1 the bases are 0, 16 and 272, and
// the line for everything above starts at 65808. The order of the lines matters, because among
// equal prefix lengths it decides which line gets the lower code.
Jbig2HuffmanTable build(const TableLayout& layout) {
    std::vector<Line> lines;
    std::int64_t base = layout.low;
    for (const auto [prefixLength, rangeLength] : layout.ranges) {
        lines.push_back({prefixLength, rangeLength, base});
        base += std::int64_t{1} << rangeLength;
    }
    // Counts down from the value just under `low`, so the 32-bit offset is subtracted when
    // decoding.
    lines.push_back({layout.below, kMaxBits, layout.low - 1, Line::Kind::Downwards});
    // A table segment states its upper bound, which the last range may overshoot. The standard
    // layouts leave it out, apart from which `base` is already the right start.
    lines.push_back({layout.above, kMaxBits, layout.high.value_or(base)});
    lines.push_back({layout.outOfBand, 0, 0, Line::Kind::OutOfBand});
    return Jbig2HuffmanTable(std::move(lines));
}

// The order of the layouts is the numbering: standard() finds table B.n at index n - 1. A prefix
// length that is 0 or left out means that the table has no such line.
std::vector<Jbig2HuffmanTable> buildStandardTables() {
    // clang-format off
    const TableLayout layouts[] = {
        /* B.1 */ {0, {{1, 4}, {2, 8}, {3, 16}}, 0, 3},
        /* B.2 */ {0, {{1, 0}, {2, 0}, {3, 0}, {4, 3}, {5, 6}}, 0, 6, 6},
        /* B.3 */ {-256, {{8, 8}, {1, 0}, {2, 0}, {3, 0}, {4, 3}, {5, 6}}, 8, 7, 6},
        /* B.4 */ {1, {{1, 0}, {2, 0}, {3, 0}, {4, 3}, {5, 6}}, 0, 5},
        /* B.5 */ {-255, {{7, 8}, {1, 0}, {2, 0}, {3, 0}, {4, 3}, {5, 6}}, 7, 6},
        /* B.6 */ {-2048, {{5, 10}, {4, 9}, {4, 8}, {4, 7}, {5, 6}, {5, 5}, {4, 5}, {2, 7}, {3, 7},
                           {3, 8}, {4, 9}, {4, 10}}, 6, 6},
        /* B.7 */ {-1024, {{4, 9}, {3, 8}, {4, 7}, {5, 6}, {5, 5}, {4, 5}, {4, 5}, {5, 5}, {5, 6},
                           {4, 7}, {3, 8}, {3, 9}, {3, 10}}, 5, 5},
        /* B.8 */ {-15, {{9, 3}, {8, 1}, {8, 1}, {9, 0}, {7, 0}, {4, 0}, {2, 1}, {5, 0}, {6, 0},
                         {3, 4}, {6, 1}, {4, 4}, {4, 5}, {5, 6}, {5, 7}, {6, 7}, {7, 8}, {6, 10}},
                   9, 9, 2},
        /* B.9 */ {-31, {{8, 4}, {9, 2}, {8, 2}, {9, 1}, {7, 1}, {4, 1}, {3, 1}, {3, 1}, {5, 1},
                         {6, 1}, {3, 5}, {6, 2}, {4, 5}, {4, 6}, {5, 7}, {5, 8}, {6, 8}, {7, 9},
                         {6, 11}}, 9, 9, 2},
        /* B.10 */ {-21, {{7, 4}, {8, 0}, {7, 0}, {5, 0}, {2, 2}, {5, 0}, {6, 0}, {7, 0}, {8, 0},
                          {2, 6}, {5, 5}, {6, 5}, {6, 6}, {6, 7}, {6, 8}, {6, 9}, {6, 10}, {7, 11}},
                    8, 8, 2},
        /* B.11 */ {1, {{1, 0}, {2, 1}, {4, 0}, {4, 1}, {5, 1}, {5, 2}, {6, 2}, {7, 2}, {7, 3},
                        {7, 4}, {7, 5}, {7, 6}}, 0, 7},
        /* B.12 */ {1, {{1, 0}, {2, 0}, {3, 1}, {5, 0}, {5, 1}, {6, 1}, {7, 0}, {7, 1}, {7, 2},
                        {7, 3}, {7, 4}, {8, 5}}, 0, 8},
        /* B.13 */ {1, {{1, 0}, {3, 0}, {4, 0}, {5, 0}, {4, 1}, {3, 3}, {6, 1}, {6, 2}, {6, 3},
                        {6, 4}, {6, 5}, {7, 6}}, 0, 7},
        /* B.14 */ {-2, {{3, 0}, {3, 0}, {1, 0}, {3, 0}, {3, 0}}},
        /* B.15 */ {-24, {{7, 4}, {6, 2}, {5, 1}, {4, 0}, {3, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 1},
                          {6, 2}, {7, 4}}, 7, 7},
    };
    // clang-format on
    std::vector<Jbig2HuffmanTable> tables;
    for (const TableLayout& layout : layouts) tables.push_back(build(layout));
    return tables;
}

}  // namespace

Jbig2HuffmanTable::Jbig2HuffmanTable(std::vector<Line> lines) : lines_(std::move(lines)) {
    // Lines without a code must go before the counting, so that groups_[0] stays empty and the
    // codes of length 1 start at 0.
    std::erase_if(lines_, [](const Line& line) { return line.prefixLength == 0; });
    // Stable, because lines of equal length receive consecutive codes in their original order.
    std::ranges::stable_sort(lines_, {}, &Line::prefixLength);
    for (const Line& line : lines_) {
        // Checked before the length is used as an index into groups_.
        require(line.prefixLength <= kMaxBits);
        ++groups_[line.prefixLength].count;
    }
    // Stands for "longer than the lookup bits", and makes lineAt() begin its search at length 9.
    shortestCode_.fill(kLookupBits + 1);
    // Every length continues from the codes of the one before, with a bit appended. Lengths 1, 2,
    // 3, 3 give the codes 0, 10, 110 and 111, so firstCode is 0, 2 and 6.
    for (unsigned length = 1; length <= kMaxBits; ++length) {
        const LengthGroup& shorter = groups_[length - 1];
        LengthGroup& group = groups_[length];
        group.firstCode = 2 * (shorter.firstCode + shorter.count);
        group.firstLine = shorter.firstLine + shorter.count;
        // Rejects more codes than the length has room for. This also keeps the fill below inside
        // the lookup array.
        require(group.firstCode + group.count <= std::uint64_t{1} << length);
        // A short code owns all the lookup entries that begin with it: the code 10 fills the 64
        // entries from 128 to 191.
        if (length <= kLookupBits)
            std::fill_n(shortestCode_.begin() + (group.firstCode << (kLookupBits - length)),
                        group.count << (kLookupBits - length), length);
    }
}

const Jbig2HuffmanTable& Jbig2HuffmanTable::standard(int number) {
    // Built once, on first use, and constant from then on, so references and pointers to its
    // tables stay valid. A number outside 1 to 15 makes at() throw std::out_of_range, not a
    // Failure.
    static const std::vector<Jbig2HuffmanTable> tables = buildStandardTables();
    return tables.at(static_cast<std::size_t>(number - 1));
}

Jbig2HuffmanTable Jbig2HuffmanTable::fromSegment(ByteCursor data, Budget& budget) {
    const unsigned flags = data.u8();
    const bool hasOutOfBand = (flags & 1) != 0;
    // The widths of the two fields that describe each line, both from 1 to 8 bits.
    const unsigned prefixBits = (flags >> 1 & 7) + 1;
    const unsigned rangeBits = (flags >> 4 & 7) + 1;
    TableLayout layout;
    layout.low = data.big<std::int32_t>();
    layout.high = data.big<std::int32_t>();

    budget.spend(sizeof(Jbig2HuffmanTable), 8);
    BitCursor bits(data.rest());
    // Runs until the ranges reach `high`, and not at all if `low` is no smaller. Every range
    // advances `base` by at least 1, so the loop ends, and the budget limits how many lines it may
    // collect.
    for (std::int64_t base = layout.low; base < layout.high;) {
        // Braces evaluate from left to right, so the prefix length is read first.
        const TableLayout::Range range{bits.read(prefixBits), bits.read(rangeBits)};
        // Must precede the shift below, which an 8-bit length could otherwise push past 63.
        require(range.rangeLength <= kMaxBits);
        budget.spend(sizeof(Line), 8);
        layout.ranges.push_back(range);
        base += std::int64_t{1} << range.rangeLength;
    }
    // These lengths follow the ranges in this order, and the last is present only if the flags
    // announce it.
    layout.below = bits.read(prefixBits);
    layout.above = bits.read(prefixBits);
    if (hasOutOfBand) layout.outOfBand = bits.read(prefixBits);
    return build(layout);
}

Jbig2HuffmanTable Jbig2HuffmanTable::fromCodeLengths(std::span<const unsigned> lengths) {
    std::vector<Line> lines;
    lines.reserve(lengths.size());
    // The size before each push is the index. Unused indices count as well: the lengths 2, 0, 1
    // give index 2 the code 0, index 0 the code 10, and index 1 none.
    for (const unsigned length : lengths)
        lines.push_back({length, 0, static_cast<std::int64_t>(lines.size())});
    return Jbig2HuffmanTable(std::move(lines));
}

// Expects the next 32 bits of the data, the first one on top. The lookup gives the length at once
// for codes of up to 8 bits; longer ones are tried length by length from 9.
auto Jbig2HuffmanTable::lineAt(std::uint32_t window) const -> const Line& {
    for (unsigned length = shortestCode_[window >> (kMaxBits - kLookupBits)];; ++length) {
        require(length <= kMaxBits);
        const LengthGroup& group = groups_[length];
        // Unsigned, so a prefix below firstCode wraps to a huge index and fails the comparison
        // too.
        const std::uint64_t index = (window >> (kMaxBits - length)) - group.firstCode;
        if (index < group.count) return lines_[group.firstLine + index];
    }
}

std::optional<std::int64_t> Jbig2HuffmanTable::decode(BitCursor& bits) const {
    const Line& line = lineAt(bits.peek(kMaxBits));
    // Only the prefix is consumed here, not the whole window, so that the offset is read from
    // right behind it.
    bits.skip(line.prefixLength);
    if (line.kind == Line::Kind::OutOfBand) return std::nullopt;
    const std::int64_t offset = bits.read(line.rangeLength);
    // In B.3 the downward line has base -257, so an offset of 3 yields -260.
    return line.kind == Line::Kind::Downwards ? line.base - offset : line.base + offset;
}

const Jbig2HuffmanTable* TableChooser::choose(unsigned selector,
                                              const std::array<int, 4>& options) {
    // The selector must be below 4, as nothing here checks it.
    const int option = options[selector];
    require(option != kNone);
    if (option != kCustom) return &Jbig2HuffmanTable::standard(option);
    // Each custom table is handed out once, in order. Callers must therefore choose in the order
    // in which the segment's fields claim them.
    require(!custom_.empty());
    const Jbig2HuffmanTable* table = custom_.front();
    custom_ = custom_.subspan(1);
    return table;
}

}  // namespace jbig2
