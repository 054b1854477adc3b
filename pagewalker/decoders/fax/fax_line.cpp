// A row of a bilevel image, to and from its packed bits.
#include "pagewalker/decoders/fax/fax_line.h"

#include <algorithm>
#include <bit>

namespace VELLUM::fax {
namespace {

// Converts between packed rows and lists of change positions. Scanning finds where neighbouring
// pixels differ; painting sets the bits of every second span between changes, and relies on the
// row starting out as zeros. Spans are half-open, and an empty one sets nothing.
void setBits(std::span<std::uint8_t> row, int from, int to) {
    if (from >= to) return;
    const auto first = static_cast<std::size_t>(from / 8);
    const auto last = static_cast<std::size_t>((to - 1) / 8);
    const auto head = static_cast<std::uint8_t>(0xFF >> (from % 8));
    const auto tail = static_cast<std::uint8_t>(0xFF00 >> ((to - 1) % 8 + 1));
    if (first == last) {
        row[first] |= head & tail;
        return;
    }
    row[first] |= head;
    std::ranges::fill(row.subspan(first + 1, last - first - 1), 0xFF);
    row[last] |= tail;
}

}  // namespace

void Line::scan(ByteView row) {
    clear();
    unsigned previousPixel = 1;
    int start = 0;
    for (const unsigned byte : row) {
        // Each bit is compared with the pixel to its left. After a white pixel, 0xF0 ^ 0xF8 gives
        // 0x08, a change at bit 4.
        auto flips = static_cast<std::uint8_t>(byte ^ (previousPixel << 7 | byte >> 1));
        while (flips != 0) {
            const int bit = std::countl_zero(flips);
            // Padding bits past the width add no changes.
            if (start + bit < width_) changes_.push_back(start + bit);
            flips ^= 0x80 >> bit;
        }
        previousPixel = byte & 1;
        start += 8;
    }
}

void Line::paint(std::span<std::uint8_t> row, Colour colour) const {
    if (colour == White) setBits(row, 0, change(0));
    // Black spans start at even indices, white ones at odd.
    for (std::size_t i = opposite(colour); i < changes_.size(); i += 2)
        setBits(row, change(i), change(i + 1));
}

}  // namespace VELLUM::fax
