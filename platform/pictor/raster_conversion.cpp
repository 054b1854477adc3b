// Pixel-by-pixel conversions of pictures.
#include "platform/pictor/raster_conversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "common/ink_light.h"

namespace tabulon::platform {
namespace {

// Builds each new picture by working out, for every result pixel, which source pixel it comes
// from. Turning, scaling and enlarging a part share one loop that takes a position function and
// copies samples and alpha without interpreting colours. The affine map has a loop of its own,
// because its positions may fall outside the source. Conversion to RGB does interpret the samples,
// by table or by component, and flattening onto white builds on its result. Cropping copies runs
// of bytes from rows instead of single pixels.
constexpr unsigned kFull = 255;

/// Copies whole pixels between rows of pictures of one colour model and depth.
class PixelCopy {
public:
    explicit PixelCopy(const Raster& source)
        : bits_(source.bitsPerComponent),
          components_(source.components()),
          wholeBytes_(bits_ >= 8 ? components_ * bits_ / 8 : 0) {}

    void operator()(std::span<std::uint8_t> out, std::size_t to, ByteView in,
                    std::size_t from) const {
        for (std::size_t i = 0; i < wholeBytes_; ++i)
            out[to * wholeBytes_ + i] = in[from * wholeBytes_ + i];
        // Runs only for samples smaller than a byte, where pixels may share bytes. Positions count
        // samples from the start of the row: with 3 components, pixel 5 begins at sample 15.
        for (std::size_t i = 0; wholeBytes_ == 0 && i < components_; ++i)
            packSample(out, to * components_ + i, bits_,
                       unpackSample(in, from * components_ + i, bits_));
    }

private:
    int bits_;
    std::size_t components_;
    // Bytes of one pixel, or 0 when a sample is smaller than a byte: 3 for 8-bit RGB, 8 for 16-bit
    // CMYK. The 0 selects the sample-wise loop.
    std::size_t wholeBytes_;
};

/// A blank picture of another size with the source's colours and resolution.
Raster blankLike(const Raster& source, int width, int height) {
    // Alpha is not carried over; callers that need it size it themselves.
    Raster result = Raster::blank(width, height, source.model, source.bitsPerComponent);
    result.palette = source.palette;
    result.resolution = source.resolution;
    return result;
}

/// A picture of another size whose pixel (x, y) is the source's pixel at `sourceOf(x, y)`.
template <class SourceOf>
Raster rearranged(const Raster& source, int width, int height, SourceOf sourceOf) {
    Raster result = blankLike(source, width, height);
    // Sized only when the source has alpha, since an empty alpha stands for an opaque picture.
    if (!source.alpha.empty()) result.alpha.resize(result.pixelCount());
    const PixelCopy copy(source);
    for (int y = 0; y < height; ++y) {
        const std::span<std::uint8_t> out = result.row(y);
        for (int x = 0; x < width; ++x) {
            // The position is used unchecked, so `sourceOf` must return one within the source.
            const auto [fromX, fromY] = sourceOf(x, y);
            copy(out, x, source.row(static_cast<int>(fromY)), fromX);
            if (!source.alpha.empty())
                result.alpha[static_cast<std::size_t>(y) * width + x] =
                    source.alpha[fromY * source.width + fromX];
        }
    }
    return result;
}

/// The pixel of `count` in a row or column that holds `place`, counted in pixels, or the nearest
/// one for a place outside them.
std::size_t nearestInside(double place, int count) {
    // Written as a negation so that NaN also ends at pixel 0.
    if (!(place >= 0)) return 0;
    // The comparison comes before the cast, because casting a double too large for the integer
    // type is undefined. `count` must be at least 1. With a count of 4, place 2.7 gives pixel 2
    // and place 4.0 gives pixel 3.
    return place < count ? static_cast<std::size_t>(place) : static_cast<std::size_t>(count - 1);
}

struct Position {
    std::size_t x;
    std::size_t y;
};

RgbColour directColour(const Raster& raster, ByteView row, std::size_t x) {
    // The largest sample value, which scales to 255. At 4 bits it is 15, so a sample of 7 becomes
    // 7 * 255 / 15 = 119.
    const unsigned maximum = (1U << raster.bitsPerComponent) - 1;
    const auto component = [&](int index) {
        const std::size_t sample = x * raster.components() + index;
        return static_cast<std::uint8_t>(unpackSample(row, sample, raster.bitsPerComponent) *
                                         kFull / maximum);
    };
    if (raster.model == ColourModel::Gray) return {component(0), component(0), component(0)};
    if (raster.model == ColourModel::Rgb) return {component(0), component(1), component(2)};
    return rgbOfInks(component(0), component(1), component(2), component(3));
}

}  // namespace

Orientation Orientation::clockwise(int quarterTurns) {
    constexpr std::array<Orientation, 4> kTurns{
        {{}, {true, true, false}, {false, true, true}, {true, false, true}}};
    // The remainder of a negative number is negative or zero in C++, so 4 is added before the
    // second remainder: -1 becomes 3, and 5 becomes 1.
    return kTurns[(quarterTurns % 4 + 4) % 4];
}

Raster oriented(Raster raster, Orientation orientation) {
    if (orientation.isUpright()) return raster;
    const int width = orientation.transposed ? raster.height : raster.width;
    const int height = orientation.transposed ? raster.width : raster.height;
    // Done before the pixels are rearranged, because the result copies its resolution from
    // `raster`.
    if (orientation.transposed && raster.resolution)
        std::swap(raster.resolution->x, raster.resolution->y);
    return rearranged(raster, width, height, [=](int x, int y) {
        // An orientation transposes first and mirrors second, so going back to the source undoes
        // the mirroring first. For a source 4 wide and 3 high turned clockwise, the result is 3
        // wide; its pixel (0, 0) has column 2 and row 0, which leads to source pixel (0, 2), the
        // bottom left.
        const std::size_t column = orientation.mirroredX ? width - 1 - x : x;
        const std::size_t row = orientation.mirroredY ? height - 1 - y : y;
        return orientation.transposed ? Position{row, column} : Position{column, row};
    });
}

Raster resized(Raster raster, int width, int height) {
    if (width == raster.width && height == raster.height) return raster;
    return rearranged(raster, width, height, [&](int x, int y) {
        // The index stays below the source count, since 2 * index + 1 is less than 2 * count. From
        // 5 pixels to 2, the indices are 5 / 4 = 1 and 15 / 4 = 3.
        return Position{nearestSource(x, width, raster.width),
                        nearestSource(y, height, raster.height)};
    });
}

Raster resizedPart(const Raster& raster, Point from, Point to, int width, int height) {
    const auto nearest = [](int index, int count, double start, double end, int sourceCount) {
        // The centre of the result pixel, carried into source pixels. From 10 to 14 in 8 pixels,
        // index 0 lies at 10.25 and index 7 at 13.75, giving source pixels 10 and 13. Places
        // outside the picture repeat its edge pixel.
        const double position = start + (index + 0.5) * (end - start) / count;
        return static_cast<std::size_t>(
            std::clamp(static_cast<int>(std::floor(position)), 0, sourceCount - 1));
    };
    return rearranged(raster, width, height, [&](int x, int y) {
        return Position{nearest(x, width, from.x, to.x, raster.width),
                        nearest(y, height, from.y, to.y, raster.height)};
    });
}

Raster warped(const Raster& raster, const Matrix& toSource, int width, int height) {
    Raster result = blankLike(raster, width, height);
    // Alpha starts at 0 even for an opaque source, so a pixel that the loop skips stays
    // see-through.
    result.alpha.resize(result.pixelCount());
    // In source pixels: the map of a result pixel's centre, and its steps along a result row.
    const Matrix toPixels = Matrix::scaling(1.0 / width, 1.0 / height) * toSource *
                            Matrix::scaling(raster.width, raster.height);
    // The map is affine, so one pixel to the right adds the same step everywhere. Each place is
    // computed as start + step * x, which does not pile up rounding errors along the row.
    const Point step{toPixels.a, toPixels.b};
    // See-through pixels farther than this from the picture, in source pixels, stay blank: no
    // smoothing reaches them, and a file of them is smaller for it.
    constexpr int kLeastBand = 8;
    // For a result of 640 by 480 the band is 640 / 32 = 20 result pixels. If a result pixel steps
    // half a source pixel, that makes 10 source pixels.
    constexpr int kBandsPerSide = 32;
    const double band = std::max(kLeastBand, std::max(width, height) / kBandsPerSide) *
                        std::max(std::hypot(step.x, step.y), std::hypot(toPixels.c, toPixels.d));
    const auto farOutside = [&](Point from) {
        // Each term is the distance beyond one side and is negative within it, so the largest
        // tells how far outside the place lies.
        return std::max({-from.x, from.x - raster.width, -from.y, from.y - raster.height}) > band;
    };
    const std::size_t sourceRowSize = raster.rowSize();
    const std::size_t wholeBytes = raster.bitsPerComponent >= 8 ? raster.bitsPerPixel() / 8 : 0;
    const auto warpRows = [&](auto copy) {
        // Moves with x in the loop header, so that skipped pixels keep it in step too.
        auto alpha = result.alpha.begin();
        for (int y = 0; y < height; ++y) {
            const std::span<std::uint8_t> out = result.row(y);
            const Point start = toPixels.apply({0.5, y + 0.5});
            for (int x = 0; x < width; ++x, ++alpha) {
                const Point from = start + step * x;
                if (farOutside(from)) continue;
                // A see-through pixel takes the colour of the picture's nearest pixel, so that a
                // smoothed edge shows no colour that the picture does not have there.
                const std::size_t column = nearestInside(from.x, raster.width);
                const std::size_t row = nearestInside(from.y, raster.height);
                copy(out, x, ByteView(raster.samples).subspan(row * sourceRowSize), column);
                // Beyond the picture only the colour is set and alpha stays 0. The upper bounds
                // are exclusive, in line with nearestInside, so a place that passes the test reads
                // the alpha of its own pixel.
                if (from.x >= 0 && from.x < raster.width && from.y >= 0 && from.y < raster.height)
                    *alpha =
                        raster.alpha.empty() ? kFull : raster.alpha[row * raster.width + column];
            }
        }
    };
    // The usual sizes of a pixel are copied by a fixed count of bytes.
    const auto wholePixels = [&]<std::size_t kBytes>() {
        warpRows([](std::span<std::uint8_t> out, std::size_t to, ByteView in, std::size_t from) {
            std::memcpy(&out[to * kBytes], &in[from * kBytes], kBytes);
        });
    };
    // Other sizes, such as 2 or 6 bytes, and the 0 of samples below a byte go through PixelCopy.
    switch (wholeBytes) {
    case 1: wholePixels.operator()<1>(); break;
    case 3: wholePixels.operator()<3>(); break;
    case 4: wholePixels.operator()<4>(); break;
    default: warpRows(PixelCopy(raster));
    }
    return result;
}

RgbColour rgbOfInks(std::uint8_t cyan, std::uint8_t magenta, std::uint8_t yellow,
                    std::uint8_t black) {
    // Cyan holds back red, magenta green and yellow blue, so each light depends on its own ink and
    // on black.
    return {lightOfInk(cyan, black), lightOfInk(magenta, black), lightOfInk(yellow, black)};
}

Raster toRgb(Raster raster) {
    if (raster.model == ColourModel::Rgb && raster.bitsPerComponent == 8) return raster;
    Raster result = Raster::blank(raster.width, raster.height, ColourModel::Rgb, 8);
    // One small sample is the whole pixel here, so its raw value serves as index into a table of
    // ready colours. The lookup is unchecked: the table needs an entry for each value that occurs.
    const bool byTable = raster.components() == 1 && raster.bitsPerComponent <= 8;
    const std::vector<RgbColour> table = byTable ? raster.colourTable() : raster.palette;
    auto out = result.samples.begin();
    for (int y = 0; y < raster.height; ++y) {
        const ByteView row = raster.row(y);
        for (int x = 0; x < raster.width; ++x) {
            const RgbColour colour = byTable ? table[unpackSample(row, x, raster.bitsPerComponent)]
                                             : directColour(raster, row, x);
            *out++ = colour.red;
            *out++ = colour.green;
            *out++ = colour.blue;
        }
    }
    result.alpha = std::move(raster.alpha);
    result.resolution = raster.resolution;
    return result;
}

Raster flattened(Raster raster) {
    if (raster.alpha.empty()) return raster;
    raster = toRgb(std::move(raster));
    // Dividing by 3 finds the pixel of a sample, which holds because toRgb has left 8-bit RGB
    // without gaps between rows.
    for (std::size_t i = 0; i < raster.samples.size(); ++i) {
        // Alpha scales the distance from white. Sample 55 with alpha 128 has darkness 200 * 128 /
        // 255 = 100 and becomes 155; alpha 0 gives white.
        const unsigned darkness = (kFull - raster.samples[i]) * raster.alpha[i / 3] / kFull;
        raster.samples[i] = static_cast<std::uint8_t>(kFull - darkness);
    }
    raster.alpha.clear();
    return raster;
}

Raster cropped(const Raster& raster, int x, int y, int width, int height) {
    constexpr int kByte = 8;
    Raster part{.width = width,
                .height = height,
                .model = raster.model,
                .bitsPerComponent = raster.bitsPerComponent,
                .palette = raster.palette,
                .resolution = raster.resolution};
    part.samples.resize(part.rowSize() * height);
    // Exact only for whole-byte pixels or x = 0. At 24 bits a pixel, x = 10 skips 30 bytes.
    const std::size_t skipped = static_cast<std::size_t>(x) * raster.bitsPerPixel() / kByte;
    for (int row = 0; row < height; ++row)
        std::ranges::copy(raster.row(y + row).subspan(skipped, part.rowSize()),
                          part.row(row).begin());
    // Alpha takes one byte a pixel at any sample depth, so it is cut by pixel counts and not by
    // row bytes.
    if (!raster.alpha.empty()) {
        part.alpha.resize(part.pixelCount());
        for (int row = 0; row < height; ++row)
            std::copy_n(
                raster.alpha.begin() + (static_cast<std::size_t>(y + row) * raster.width + x),
                width, part.alpha.begin() + static_cast<std::size_t>(row) * width);
    }
    return part;
}

}  // namespace tabulon::platform
