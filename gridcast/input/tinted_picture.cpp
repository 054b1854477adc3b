// A translucent fill laid into the pixels of the picture that it lies over.
#include "gridcast/input/tinted_picture.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "common/file.h"
#include "platform/pictor/raster_conversion.h"
#include "platform/pictor/raster_file.h"

namespace gridcast {

using namespace tabulon;
using platform::Raster;
using platform::RasterFormat;

namespace {

/// Pixels larger than this would place the edges of the fill visibly wrong, in points; a picture
/// of larger ones gets this many pixels a point, as long as its sides stay within the limit.
constexpr double kLargestPixel = 1;
constexpr double kPixelsPerPoint = 2;
constexpr double kLongestSide = 4096;

}  // namespace

bool TintPicture(ImageItem& picture, const platform::GraphicGroupTD& fill, TempFileList& files) {
    if (picture.kind == ImageKind::Metafile) return false;
    const RasterFormat format =
        picture.kind == ImageKind::Jpeg ? RasterFormat::Jpeg : RasterFormat::Png;
    Raster raster;
    try {
        raster = platform::toRgb(platform::readRaster(readFile(picture.path), format));
    } catch (const platform::RasterError&) {
        return false;
    } catch (const std::system_error&) {
        return false;
    }
    if (!raster.alpha.empty()) return false;
    // The whole picture, of which the box shows what the crop leaves.
    const PictureCrop& crop = picture.crop;
    const RectTD& box = picture.box;
    const double width = box.width() / (1.0 - crop.left - crop.right);
    const double height = box.height() / (1.0 - crop.top - crop.bottom);
    const double left = box.left - crop.left * width;
    const double top = box.top - crop.top * height;
    if (!(width > 0 && height > 0)) return false;
    if (width / raster.width > kLargestPixel || height / raster.height > kLargestPixel) {
        const double across = std::max<double>(raster.width, std::ceil(width * kPixelsPerPoint));
        const double down = std::max<double>(raster.height, std::ceil(height * kPixelsPerPoint));
        if (across > kLongestSide || down > kLongestSide) return false;
        raster =
            platform::resized(std::move(raster), static_cast<int>(across), static_cast<int>(down));
    }

    const RectTD area = platform::boundsOf(fill.subpaths);
    const auto pixel = [](double position, double start, double length, int count) {
        return std::clamp(static_cast<int>(std::lround((position - start) / length * count)), 0,
                          count);
    };
    const int fromX = pixel(area.left, left, width, raster.width);
    const int toX = pixel(area.right, left, width, raster.width);
    const int fromY = pixel(area.top, top, height, raster.height);
    const int toY = pixel(area.bottom, top, height, raster.height);
    // The colour is what the fill shows over white paper; the ink is what gives it.
    const float opacity = std::clamp(fill.fillOpacity, 0.0F, 1.0F);
    const auto ink = [&](float seen) { return opacity > 0 ? 1 - (1 - seen) / opacity : seen; };
    constexpr float kFull = 255;
    const std::array<float, 3> colour{std::clamp(ink(fill.fillColour.red), 0.0F, 1.0F) * kFull,
                                      std::clamp(ink(fill.fillColour.green), 0.0F, 1.0F) * kFull,
                                      std::clamp(ink(fill.fillColour.blue), 0.0F, 1.0F) * kFull};
    for (int y = fromY; y < toY; ++y) {
        const std::span<std::uint8_t> row = raster.row(y);
        for (int x = fromX; x < toX; ++x)
            for (std::size_t c = 0; c < colour.size(); ++c) {
                std::uint8_t& level = row[static_cast<std::size_t>(x) * 3 + c];
                level = static_cast<std::uint8_t>(
                    std::lround(colour[c] * opacity + level * (1 - opacity)));
            }
    }
    Bytes encoded;
    try {
        encoded = platform::writeRaster(raster, format);
    } catch (const platform::RasterError&) {
        return false;
    }
    TemporaryFile file = MakeTempImageName(format == RasterFormat::Jpeg ? ".jpeg" : ".png");
    try {
        writeFile(file.path(), encoded);
    } catch (const std::system_error& error) {
        FailPictureWrite(error.code());
    }
    picture.path = files.keep(std::move(file));
    return true;
}

}  // namespace gridcast
