// The bilevel bitmap that all JBIG2 procedures read and write.
#pragma once

#include <memory>

#include "common/bytes.h"
#include "pagewalker/decoders/jbig2/result.h"

namespace jbig2 {

using tabulon::Bytes;
using tabulon::ByteView;

enum class Combination { Or = 0, And = 1, Xor = 2, Xnor = 3, Replace = 4 };

// Unknown operators mean Or.
constexpr Combination toCombination(unsigned code) {
    return code <= 4 ? static_cast<Combination>(code) : Combination::Or;
}

// Rows of whole bytes, first pixel in the highest bit, 1 for black. The bits after a row's last
// pixel start as the fill and mean nothing.
class Jbig2Bitmap {
public:
    static constexpr int kMaxSide = 1 << 24;

    // Fails for a negative size, or one that the budget does not cover.
    Jbig2Bitmap(std::int64_t width, std::int64_t height, Budget& budget, bool fill = false);

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t stride() const { return stride_; }
    ByteView row(int y) const { return {bytes_.data() + y * stride_, stride_}; }
    std::span<std::uint8_t> row(int y) { return {bytes_.data() + y * stride_, stride_}; }
    Bytes takeBytes() && { return std::move(bytes_); }

    // 0 outside the bitmap.
    unsigned pixel(std::int64_t x, std::int64_t y) const {
        return contains(x, y) ? bytes_[y * stride_ + x / 8] >> (7 - x % 8) & 1U : 0;
    }

    // The pixel must be inside.
    void blacken(int x, int y) { bytes_[y * stride_ + x / 8] |= 0x80 >> (x % 8); }

    // Combines `source`, with its top left pixel at (x, y), into this bitmap.
    void combine(std::int64_t x, std::int64_t y, const Jbig2Bitmap& source, Combination operation);

    // A copy of a rectangle, white where it lies outside.
    Jbig2Bitmap cut(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                    Budget& budget) const;

    // Adds rows of `fill`, or drops rows, at the bottom.
    void setHeight(std::int64_t height, bool fill, Budget& budget);

private:
    bool contains(std::int64_t x, std::int64_t y) const {
        return x >= 0 && x < width_ && y >= 0 && y < height_;
    }

    int width_;
    int height_ = 0;
    std::size_t stride_;
    Bytes bytes_;
};

// Dictionaries share their symbols with those that export them again.
using Symbols = std::vector<std::shared_ptr<const Jbig2Bitmap>>;

}  // namespace jbig2
