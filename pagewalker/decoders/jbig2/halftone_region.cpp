// Pattern dictionaries and halftone regions.
#include "pagewalker/decoders/jbig2/halftone_region.h"

#include <algorithm>
#include <bit>

#include "pagewalker/decoders/jbig2/generic_region.h"

namespace jbig2 {
namespace {

using tabulon::ByteCursor;

// Decodes consecutive generic regions that share their coded data and statistics.
class PlaneDecoder {
public:
    // Both segments keep MMR in bit 0 of their flags and the template in bits 1 and 2.
    PlaneDecoder(unsigned flags, ByteCursor data, Budget& budget)
        : coding(Jbig2GenericRegion::withTemplate(flags >> 1 & 3)),
          mmr_((flags & 1) != 0),
          data_(data),
          decoder_(data.rest()),
          statistics_(freshStatistics(coding.contextBits(), budget)) {}

    // Successive calls continue the same coded data: the MMR path moves data_ forward, and the
    // arithmetic path carries on with decoder_ and the adapted statistics_. Planes must therefore
    // be decoded in the order in which they were coded.
    void decode(Jbig2Bitmap& plane) {
        if (mmr_) {
            decodeMmr(plane, data_);
        } else {
            coding.decode(plane, decoder_, statistics_);
        }
    }

    // Open to callers, who set adaptive pixels or `skip` before the first decode(). The template
    // must stay as constructed, because statistics_ was sized from it. MMR decoding ignores all of
    // this.
    Jbig2GenericRegion coding;

private:
    bool mmr_;
    ByteCursor data_;
    Jbig2ArithDecoder decoder_;
    // Declared after `coding`, since its initialiser calls coding.contextBits() and members are
    // initialised in declaration order.
    Statistics statistics_;
};

// The cells of a halftone. Origin and vector are in 1/256 pixel.
struct Grid {
    explicit Grid(ByteCursor& data)
        : columns(data.big<std::uint32_t>()),
          rows(data.big<std::uint32_t>()),
          originX(data.big<std::int32_t>()),
          originY(data.big<std::int32_t>()),
          vectorX(data.big<std::uint16_t>()),
          vectorY(data.big<std::uint16_t>()) {}

    // Calls `visit(column, row, x, y)` row by row, with the cell's position in pixels.
    template <class Visit>
    void forEachCell(Visit visit) const {
        // With originX 512, vectorX 1024 and vectorY 0, column 3 lies at x = (512 + 3072) >> 8 =
        // 14. A nonzero vectorY slants the grid. The shift rounds down, so -1 becomes pixel -1,
        // not 0.
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                visit(column, row, (originX + row * vectorY + column * vectorX) >> 8,
                      (originY + row * vectorX - column * vectorY) >> 8);
    }

    // The declaration order is the order of the fields in the data, because each initialiser reads
    // the next one. The 64-bit types keep the products in forEachCell() from overflowing.
    std::int64_t columns;
    std::int64_t rows;
    std::int64_t originX;
    std::int64_t originY;
    std::int64_t vectorX;
    std::int64_t vectorY;
};

// 6.6.5.1.
Jbig2Bitmap cellsOutside(const Jbig2Bitmap& region, const Grid& grid, const Jbig2Bitmap& pattern,
                         Budget& budget) {
    // One pixel per cell, black where the cell's pattern would not touch the region at all.
    Jbig2Bitmap outside(grid.columns, grid.rows, budget);
    grid.forEachCell([&](int column, int row, std::int64_t x, std::int64_t y) {
        // A pattern 8 wide at x = -8 covers columns -8 to -1 and is outside, while at x = -7 it
        // reaches column 0 and counts as inside.
        if (x + pattern.width() <= 0 || x >= region.width() || y + pattern.height() <= 0 ||
            y >= region.height())
            outside.blacken(column, row);
    });
    return outside;
}

// Annex C.5: the bit planes of a Gray code, the highest first.
std::vector<std::uint32_t> decodeGrayValues(PlaneDecoder& planes, const Grid& grid,
                                            std::size_t patternCount, Budget& budget) {
    // Pays for 32 bits per cell before allocating. Once this has passed, the product of rows and
    // columns below cannot overflow either.
    budget.spend(grid.rows, grid.columns * 32);
    std::vector<std::uint32_t> values(static_cast<std::size_t>(grid.rows * grid.columns));
    // Just enough planes to number the patterns: 17 patterns need bit_width(16) = 5. A single
    // pattern needs none, and all values stay 0.
    for (auto left = std::bit_width(patternCount - 1); left > 0; --left) {
        Jbig2Bitmap plane(grid.columns, grid.rows, budget);
        planes.decode(plane);
        auto value = values.begin();
        // Each new bit is the plane's pixel XORed with the bit decoded before it. Plane pixels 1,
        // 1, 0 turn a value into 1, then 2, then 4. Values are stored in the visiting order of
        // forEachCell(), on which the drawing loop relies too.
        grid.forEachCell([&](int column, int row, std::int64_t, std::int64_t) {
            *value = *value << 1 | ((*value & 1) ^ plane.pixel(column, row));
            ++value;
        });
    }
    return values;
}

}  // namespace

Jbig2PatternDictionary decodePatternDictionary(ByteCursor data, Budget& budget) {
    const unsigned flags = data.u8();
    const int width = data.u8();
    const int height = data.u8();
    // Widened before the addition, so that a stored 0xFFFFFFFF gives 2^32 and does not wrap to 0.
    // The count is thus at least 1.
    const std::int64_t count = std::int64_t{data.big<std::uint32_t>()} + 1;
    require(width > 0 && height > 0);

    // All patterns are coded as one bitmap, side by side, and cut apart below.
    Jbig2Bitmap collective(count * width, height, budget);
    PlaneDecoder planes(flags, data, budget);
    // Points one pattern to the left, at the same spot of the preceding gray value's pattern.
    planes.coding.adaptivePixels[0] = {-width, 0};
    planes.decode(collective);

    Jbig2PatternDictionary dictionary;
    for (std::int64_t gray = 0; gray < count; ++gray)
        dictionary.patterns.push_back(collective.cut(gray * width, 0, width, height, budget));
    return dictionary;
}

Jbig2Bitmap decodeHalftoneRegionSegment(ByteCursor data, std::int64_t width, std::int64_t height,
                                        const Jbig2PatternDictionary& dictionary, Budget& budget) {
    const unsigned flags = data.u8();
    const bool skipsOutside = (flags >> 3 & 1) != 0;
    const Combination combination = toCombination(flags >> 4 & 7);
    const bool startsBlack = (flags >> 7) != 0;
    // Moves `data` past the grid, so that the PlaneDecoder below starts at the coded planes.
    const Grid grid(data);
    const std::vector<Jbig2Bitmap>& patterns = dictionary.patterns;

    Jbig2Bitmap region(width, height, budget, startsBlack);
    // Must outlive the decoding of the planes, which may hold a pointer to it.
    const Jbig2Bitmap outside = cellsOutside(region, grid, patterns[0], budget);
    PlaneDecoder planes(flags, data, budget);
    if (skipsOutside) planes.coding.skip = &outside;
    const auto values = decodeGrayValues(planes, grid, patterns.size(), budget);

    // Pays for drawing every cell in advance. The first pattern's size serves for all, as they are
    // of one size.
    budget.spend(values.size(), patterns[0].height() * patterns[0].stride());
    auto value = values.begin();
    grid.forEachCell([&](int, int, std::int64_t x, std::int64_t y) {
        // The planes can express more values than there are patterns: 5 patterns take 3 planes,
        // and the values 5 to 7 then use pattern 4.
        const std::size_t gray = std::min<std::size_t>(*value++, patterns.size() - 1);
        region.combine(x, y, patterns[gray], combination);
    });
    return region;
}

}  // namespace jbig2
