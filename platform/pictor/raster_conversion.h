// New pictures from old: other colours, another size, turned or mirrored.
#pragma once

#include "common/matrix.h"
#include "platform/pictor/raster.h"

namespace tabulon::platform {

/// One of the eight ways to lay a picture down: first rows and columns are exchanged, then the
/// result is mirrored.
struct Orientation {
    bool transposed = false;
    bool mirroredX = false;  ///< left and right exchanged
    bool mirroredY = false;  ///< top and bottom exchanged

    auto operator<=>(const Orientation&) const = default;

    static Orientation clockwise(int quarterTurns);
    bool isUpright() const { return *this == Orientation{}; }
};

Raster oriented(Raster raster, Orientation orientation);

/// Which of `sourceCount` pixels in a row or column lies nearest to the centre of pixel `index` of
/// `count` that cover the same length.
inline std::size_t nearestSource(std::size_t index, std::size_t count, std::size_t sourceCount) {
    return (2 * index + 1) * sourceCount / (2 * count);
}

/// By nearest neighbour, which suits every colour model.
Raster resized(Raster raster, int width, int height);

/// What lies between `from` and `to`, in pixels that need not be whole and within the picture, as
/// `width` by `height` pixels by nearest neighbour.
Raster resizedPart(const Raster& raster, Point from, Point to, int width, int height);

/// The picture under any affine map, with transparent corners. Both pictures count as the unit
/// square with y running down; `toSource` leads from the result to the source.
Raster warped(const Raster& raster, const Matrix& toSource, int width, int height);

/// The colour of four 8-bit inks on white paper, rounded to the nearest level. Picture conversion
/// and colour keys use this one formula, so that a key still matches its converted pixels.
RgbColour rgbOfInks(std::uint8_t cyan, std::uint8_t magenta, std::uint8_t yellow,
                    std::uint8_t black);

/// As RGB of 8 bits; alpha and resolution are kept.
Raster toRgb(Raster raster);

/// Opaque, as it looks on white paper.
Raster flattened(Raster raster);

/// The pixels of `width` columns from `x` and `height` rows from `y`, which lie within the picture.
/// Unless the picture has whole bytes a pixel, the columns must be all of them.
Raster cropped(const Raster& raster, int x, int y, int width, int height);

}  // namespace tabulon::platform
