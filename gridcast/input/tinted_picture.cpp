// A translucent fill or stroke laid into the pixels of the picture that it lies over.
#include "gridcast/input/tinted_picture.h"

#include <algorithm>
#include <cmath>

#include "common/file.h"
#include "platform/pictor/raster_conversion.h"
#include "platform/pictor/raster_file.h"

namespace gridcast {

using namespace tabulon;
using platform::Raster;
using platform::RasterFormat;
using platform::SubpathKind;

namespace {

/// Pixels larger than this would place the edges of the tint visibly wrong, in points; a picture
/// of larger ones gets this many pixels a point, as long as its sides stay within the limit.
constexpr double kLargestPixel = 1;
constexpr double kPixelsPerPoint = 2;
constexpr double kLongestSide = 4096;

struct Segment {
    FloatPoint from;
    FloatPoint to;
};

// Flattens a path into straight pieces for `isStroked`. `at` is the current point, and `start` is
// the point to which a later Close draws back.
std::vector<Segment> segmentsOf(const std::vector<platform::ContentSubpath>& subpaths) {
    std::vector<Segment> segments;
    FloatPoint start;
    FloatPoint at;
    for (const platform::ContentSubpath& element : subpaths) {
        const FloatPoint point = element.points[0];
        switch (element.kind) {
        case SubpathKind::Move: start = at = point; break;
        case SubpathKind::Line: segments.push_back({at, point}), at = point; break;
        case SubpathKind::Close: segments.push_back({at, start}), at = start; break;
        // The two points are opposite corners. The modulo in the loop joins the fourth corner to
        // the first, so the outline is closed without a Close.
        case SubpathKind::Rectangle: {
            const FloatPoint far = element.points[1];
            const std::array<FloatPoint, 4> corners{
                {point, {far.x, point.y}, far, {point.x, far.y}}};
            for (std::size_t i = 0; i < corners.size(); ++i)
                segments.push_back({corners[i], corners[(i + 1) % corners.size()]});
            start = at = point;
            break;
        }
        // Skipping curves loses nothing here, since `isPictureTint` refuses a stroke that has one.
        case SubpathKind::Curve: break;
        }
    }
    return segments;
}

/// Whether the pen of `path` paints `point`: within half its width of a line, to the line's ends
/// or past them as its caps reach.
bool isStroked(const platform::GraphicGroupTD& path, const std::vector<Segment>& segments,
               FloatPoint point) {
    const double half = path.lineWidth / 2;
    for (const auto& [from, to] : segments) {
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const double length = std::hypot(dx, dy);
        const double px = point.x - from.x;
        const double py = point.y - from.y;
        // A line without length has no direction to measure along, and dividing by it would fail.
        // Only a round cap makes a dot of it.
        if (length == 0) {
            if (path.lineCap == platform::LineCap::Round && std::hypot(px, py) <= half) return true;
            continue;
        }
        // The dot product gives the distance along the line, the cross product the distance from
        // it. For a line from (0,0) to (10,0) of width 4, the point (12,1) has along 12 and across
        // 1: a butt cap leaves it out, a square cap, reaching 2 further, takes it in.
        const double along = (px * dx + py * dy) / length;
        const double across = std::abs(px * dy - py * dx) / length;
        if (across > half) continue;
        const double reach = path.lineCap == platform::LineCap::Butt ? 0 : half;
        if (along < -reach || along > length + reach) continue;
        // Past the ends a round cap is a half circle, so the distance to the end itself counts. In
        // the example above it is about 2.24, more than 2, and the point stays unpainted.
        if (path.lineCap == platform::LineCap::Round && (along < 0 || along > length) &&
            std::hypot(along < 0 ? along : along - length, across) > half)
            continue;
        return true;
    }
    return false;
}

}  // namespace

bool isPictureTint(const platform::GraphicGroupTD& path) {
    using platform::PaintMode;
    // `TintPicture` paints without regard to clips, so a clipped path would spill over its edges.
    if (!path.clipKeys.empty()) return false;
    // A lone rectangle is the same under both fill rules and equals its own bounds, so
    // `TintPicture` can fill the bounds without testing each pixel.
    if (path.paintMode == PaintMode::Fill || path.paintMode == PaintMode::FillEvenOdd)
        return path.fillOpacity < 1 && path.subpaths.size() == 1 &&
               path.subpaths.front().kind == SubpathKind::Rectangle;
    return path.paintMode == PaintMode::Stroke && path.strokeOpacity < 1 && path.dashes.empty() &&
           path.lineWidth > 0 &&
           std::ranges::none_of(path.subpaths, [](const platform::ContentSubpath& element) {
               return element.kind == SubpathKind::Curve;
           });
}

bool TintPicture(ImageItem& picture, const platform::GraphicGroupTD& tint, TempFileList& files) {
    if (picture.kind == ImageKind::Metafile || !isPictureTint(tint)) return false;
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
    // The blend below handles three colour bytes a pixel and no alpha.
    if (!raster.alpha.empty()) return false;
    // The whole picture, of which the box shows what the crop leaves.
    const PictureCrop& crop = picture.crop;
    const RectTD& box = picture.box;
    // The crop is in fractions of the whole picture: a box 80 wide with 0.1 cropped on the left
    // and right belongs to a picture 100 wide that starts 10 to the left of the box.
    const double width = box.width() / (1.0 - crop.left - crop.right);
    const double height = box.height() / (1.0 - crop.top - crop.bottom);
    const double left = box.left - crop.left * width;
    const double top = box.top - crop.top * height;
    // Written so that NaN fails too. An infinite size, from a crop that leaves nothing, passes
    // here but exceeds the side limit below.
    if (!(width > 0 && height > 0)) return false;
    // One coarse side is enough to resize both, and neither ever shrinks: 50 pixels over 100
    // points become 200, while a side that already has more than two pixels a point keeps its
    // count.
    if (width / raster.width > kLargestPixel || height / raster.height > kLargestPixel) {
        const double across = std::max<double>(raster.width, std::ceil(width * kPixelsPerPoint));
        const double down = std::max<double>(raster.height, std::ceil(height * kPixelsPerPoint));
        if (across > kLongestSide || down > kLongestSide) return false;
        raster =
            platform::resized(std::move(raster), static_cast<int>(across), static_cast<int>(down));
    }

    const bool stroked = tint.paintMode == platform::PaintMode::Stroke;
    const std::vector<Segment> segments =
        stroked ? segmentsOf(tint.subpaths) : std::vector<Segment>();
    // Half the width would miss the corners of a square cap on a slanted line, which lie about
    // 0.71 widths from its end. The surplus is harmless, as `isStroked` tests each pixel.
    const RectTD area = platform::boundsOf(tint.subpaths).grown(stroked ? tint.lineWidth : 0);
    // Rounding to the nearest pixel edge takes in the pixels whose centres lie inside: an edge at
    // 50.4 starts with pixel 50, whose centre is at 50.5. The clamp keeps the loops within the
    // raster.
    const auto pixel = [](double position, double start, double length, int count) {
        return std::clamp(static_cast<int>(std::lround((position - start) / length * count)), 0,
                          count);
    };
    const int fromX = pixel(area.left, left, width, raster.width);
    const int toX = pixel(area.right, left, width, raster.width);
    const int fromY = pixel(area.top, top, height, raster.height);
    const int toY = pixel(area.bottom, top, height, raster.height);
    // The colour is what the tint shows over white paper; the ink is what gives it.
    const float opacity = std::clamp(stroked ? tint.strokeOpacity : tint.fillOpacity, 0.0F, 1.0F);
    const ContentColor& seen = stroked ? tint.strokeColour : tint.fillColour;
    // Solves seen = ink * opacity + (1 - opacity) for the ink. A level of 0.8 at opacity 0.5 needs
    // ink 0.6, or 153, which over white gives 204, again 0.8 of 255. Colours too dark for their
    // opacity stop at 0, and zero opacity avoids the division.
    const auto ink = [&](float level) {
        constexpr float kFull = 255;
        return std::clamp(opacity > 0 ? 1 - (1 - level) / opacity : level, 0.0F, 1.0F) * kFull;
    };
    const std::array<float, 3> colour{ink(seen.red), ink(seen.green), ink(seen.blue)};
    for (int y = fromY; y < toY; ++y) {
        const std::span<std::uint8_t> row = raster.row(y);
        for (int x = fromX; x < toX; ++x) {
            // The pixel's centre in page coordinates, the inverse of `pixel`, because the segments
            // are in points.
            const FloatPoint centre{static_cast<float>(left + (x + 0.5) * width / raster.width),
                                    static_cast<float>(top + (y + 0.5) * height / raster.height)};
            if (stroked && !isStroked(tint, segments, centre)) continue;
            for (std::size_t c = 0; c < colour.size(); ++c) {
                std::uint8_t& level = row[static_cast<std::size_t>(x) * 3 + c];
                // A weighted mean of two values from 0 to 255, so it fits the byte.
                level = static_cast<std::uint8_t>(
                    std::lround(colour[c] * opacity + level * (1 - opacity)));
            }
        }
    }
    Bytes encoded;
    try {
        // Encoding comes before the temporary file is made, so that a failure here can still
        // return false with nothing to undo. From then on, failures throw CErrException.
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
    // `keep` may rename the file, so only the path it returns is valid. The picture changes here,
    // after everything that can fail in writing it.
    picture.path = files.keep(std::move(file));
    return true;
}

}  // namespace gridcast
