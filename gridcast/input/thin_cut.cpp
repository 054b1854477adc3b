// The pixels that a narrow cut of a picture shows, as a picture of their own.
#include "gridcast/input/thin_cut.h"

#include <algorithm>
#include <cmath>

#include "platform/pictor/jpeg_file.h"
#include "platform/pictor/png_file.h"
#include "platform/pictor/raster_conversion.h"

namespace gridcast {

using namespace tabulon;

namespace {

/// Fewer pixels than this kept across or down make a cut narrow.
constexpr double kFewPixels = 2;
/// The pixels that stand for a narrow side: enough to place the border between its two pixels.
constexpr double kPixelsPerPoint = 300.0 / 72;
constexpr double kMostPixelsOfANarrowSide = 64;

struct PixelCount {
    int across = 0;
    int down = 0;
};

/// Without decoding the pixels; nothing for a file that does not tell.
std::optional<PixelCount> pixelCountOf(const platform::ImgTD& image) {
    if (image.raster) return PixelCount{image.raster->width, image.raster->height};
    if (!image.data) return std::nullopt;
    const Bytes& file = *image.data;
    if (image.type == platform::ImageType::Jpeg) {
        const auto header = platform::readJpegHeader(file);
        if (!header || header->height == 0) return std::nullopt;
        return PixelCount{header->width, header->height};
    }
    if (image.type != platform::ImageType::Png) return std::nullopt;
    const auto header = platform::readPngHeader(file);
    if (!header) return std::nullopt;
    return PixelCount{header->width, header->height};
}

}  // namespace

std::optional<platform::ImgTD> thinCutOf(const platform::ImgTD& image, const RectTD& box,
                                         const RectTD& cut) {
    const std::optional<PixelCount> count = pixelCountOf(image);
    if (!count || count->across <= 0 || count->down <= 0 || !(box.width() > 0) ||
        !(box.height() > 0))
        return std::nullopt;
    const double across = count->across / static_cast<double>(box.width());
    const double down = count->down / static_cast<double>(box.height());
    const Point from{(cut.left - box.left) * across, (cut.top - box.top) * down};
    const Point to{(cut.right - box.left) * across, (cut.bottom - box.top) * down};
    const bool narrow = to.x - from.x < kFewPixels;
    const bool low = to.y - from.y < kFewPixels;
    if (!narrow && !low) return std::nullopt;
    // A side that keeps many pixels keeps about as many.
    const auto side = [](bool thin, double points, double start, double end) {
        return static_cast<int>(
            thin ? std::min(std::ceil(points * kPixelsPerPoint), kMostPixelsOfANarrowSide)
                 : std::ceil(end) - std::floor(start));
    };
    try {
        const platform::Raster pixels = image.pixels();
        auto part = std::make_shared<platform::Raster>(platform::resizedPart(
            pixels, from, to, std::max(side(narrow, cut.width(), from.x, to.x), 1),
            std::max(side(low, cut.height(), from.y, to.y), 1)));
        const platform::ImageType type =
            part->alpha.empty() ? platform::ImageType::Bmp : platform::ImageType::Png;
        return platform::ImgTD{.type = type,
                               .raster = std::move(part),
                               .origin = {cut.left, cut.bottom},
                               .matrix = {1, 1, 0, 0, cut.width(), cut.height()},
                               .groupNumber = image.groupNumber};
    } catch (const platform::RasterError&) {
        return std::nullopt;
    }
}

}  // namespace gridcast
