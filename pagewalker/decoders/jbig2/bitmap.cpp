// Creating and combining bilevel bitmaps.
#include "pagewalker/decoders/jbig2/bitmap.h"

#include <algorithm>

namespace jbig2 {
namespace {

// Sizes bilevel bitmaps and merges one into another a byte of pixels at a time. Combining clips
// the source to the target, then goes row by row, fetching source pixels at any bit offset and
// changing only the target bits inside the clipped range. Cutting is the same operation into a new
// white bitmap with the offset negated. Sides are checked and the budget is charged before rows
// are allocated.
int checkedSide(std::int64_t pixels) {
    require(pixels >= 0);
    require(pixels <= Jbig2Bitmap::kMaxSide, JBIG2_RESULT::TooLarge);
    return static_cast<int>(pixels);
}

unsigned combined(unsigned target, unsigned source, Combination operation) {
    switch (operation) {
    case Combination::Or: return target | source;
    case Combination::And: return target & source;
    case Combination::Xor: return target ^ source;
    // Also sets the bits above the low eight; the mask in `combineRow` drops them.
    case Combination::Xnor: return ~(target ^ source);
    case Combination::Replace: break;
    }
    return source;
}

// The eight pixels from `x` on, which may start up to seven before the row.
unsigned eightPixels(ByteView row, int x) {
    const auto byteAt = [&](int index) -> unsigned {
        // A negative index turns into a huge unsigned one, so bytes on either side of the row read
        // as white.
        return static_cast<std::size_t>(index) < row.size() ? row[index] : 0;
    };
    // The shift rounds down: for x = -3 it gives byte -1 and x & 7 is 5, so three white pixels
    // come before the row's first five.
    const int first = x >> 3;
    return (byteAt(first) << 8 | byteAt(first + 1)) >> (8 - (x & 7));
}

// Pixels `from` to `to` of the target take those `shift` further left in the source.
void combineRow(std::span<std::uint8_t> target, int from, int to, ByteView source, int shift,
                Combination operation) {
    for (int x = from / 8 * 8; x < to; x += 8) {
        // Selects pixels `from` to `to` - 1 within this byte. For 3 to 6 in the first byte, 0x1F &
        // 0x3FC leaves 0x1C, which is pixels 3, 4 and 5.
        const unsigned mask = 0xFFU >> std::max(from - x, 0) & 0xFF00U >> std::min(to - x, 8);
        std::uint8_t& byte = target[x / 8];
        const unsigned result = combined(byte, eightPixels(source, x - shift), operation);
        byte = static_cast<std::uint8_t>((byte & ~mask) | (result & mask));
    }
}

}  // namespace

Jbig2Bitmap::Jbig2Bitmap(std::int64_t width, std::int64_t height, Budget& budget, bool fill)
    : width_(checkedSide(width)), stride_((static_cast<std::size_t>(width_) + 7) / 8) {
    // A flat charge, so that even bitmaps without pixels cost something.
    budget.spend(sizeof(Jbig2Bitmap), 2 * 8);
    setHeight(height, fill, budget);
}

void Jbig2Bitmap::setHeight(std::int64_t height, bool fill, Budget& budget) {
    const int rows = checkedSide(height);
    // A row without pixels still takes a step to pass.
    budget.spend(std::max(rows - height_, 0), 8 * std::max<std::size_t>(stride_, 1));
    height_ = rows;
    // The stride never changes, so the rows that remain keep their pixels and only new ones get
    // the fill.
    bytes_.resize(stride_ * rows, fill ? 0xFF : 0x00);
}

void Jbig2Bitmap::combine(std::int64_t x, std::int64_t y, const Jbig2Bitmap& source,
                          Combination operation) {
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right = std::min<std::int64_t>(x + source.width_, width_);
    const std::int64_t bottom = std::min<std::int64_t>(y + source.height_, height_);
    // Past this check `x` lies between -source.width_ and width_, so the narrowing casts below
    // lose nothing.
    if (left >= right) return;
    for (std::int64_t line = std::max<std::int64_t>(y, 0); line < bottom; ++line)
        combineRow(row(static_cast<int>(line)), static_cast<int>(left), static_cast<int>(right),
                   source.row(static_cast<int>(line - y)), static_cast<int>(x), operation);
}

Jbig2Bitmap Jbig2Bitmap::cut(std::int64_t x, std::int64_t y, std::int64_t width,
                             std::int64_t height, Budget& budget) const {
    Jbig2Bitmap piece(width, height, budget);
    // Pixel (x, y) of this bitmap lands at (0, 0) of the piece. Whatever the source does not reach
    // keeps the white that the piece started with.
    piece.combine(-x, -y, *this, Combination::Replace);
    return piece;
}

}  // namespace jbig2
