// The shaping of path and image items.
#include "platform/contentex/page/painter.h"

#include <algorithm>
#include <cmath>

namespace tabulon::platform {
namespace {

constexpr ContentColor kWhite{1, 1, 1};
constexpr RectTD kUnitSquare{0, 0, 1, 1};

/// The nearest of the eight orientations. An image's first row is at y = 1 of its unit square.
Orientation orientationOf(const Matrix& m) {
    // Page y grows downward, so an image that stands upright has a > 0 and d < 0. With a = 200, d
    // = -100 and b = c = 0 the first product wins and neither flip is set. A tie counts as not
    // transposed.
    if (std::abs(m.a * m.d) >= std::abs(m.b * m.c)) return {false, m.a<0, m.d> 0};
    return {true, m.c > 0, m.b < 0};
}

/// Nothing for an image that is nearly straight, such as a scan that has been levelled.
std::optional<Matrix> slantOf(const Matrix& placement, const RectTD& box) {
    // Compares the area of the placed image with that of its bounding box. A square turned by 45
    // degrees covers half of its box and is slanted; one turned by 3 degrees covers about 0.905
    // and passes as straight. Quarter turns cover the whole box.
    constexpr double kLeastCoverage = 0.9;
    constexpr Matrix kFirstRowOnTop{1, 0, 0, -1, 0, 1};
    const auto fromPage = placement.inverse();
    if (!fromPage ||
        std::abs(placement.determinant()) >= kLeastCoverage * box.width() * box.height())
        return std::nullopt;
    // Read from the left: a point of the box's unit square goes to the page, back into the image's
    // unit square, and is then flipped so that y = 0 is the first row.
    return Matrix{box.width(), 0, 0, box.height(), box.left, box.top} * *fromPage * kFirstRowOnTop;
}

/// Finer than this, a picture of a sheet shows nothing more, on screen or on paper.
constexpr double kShownPixelsPerPoint = 300.0 / 72;

PixelSize shownSize(const ImageSource& source, const RectTD& box) {
    const auto pixels = [](double points) {
        // Rounded up, so a sliver still gets one pixel; 10 points give 42 pixels.
        return static_cast<int>(std::ceil(points * kShownPixelsPerPoint));
    };
    // The diagonal is long enough for either side of the image at any angle. A box of 30 by 40
    // points has a diagonal of 50, so both sides get 209 pixels.
    if (source.slant) {
        const int side = pixels(std::hypot(box.width(), box.height()));
        return {side, side};
    }
    const PixelSize across{pixels(box.width()), pixels(box.height())};
    // The size is in the image's own columns and rows, so a quarter turn swaps it.
    return source.orientation.transposed ? PixelSize{across.height, across.width} : across;
}

}  // namespace

Painter::Painter(PageItems& items, const RectTD& page)
    : items_(items),
      clips_(items),
      wholePage_{0, 0, std::trunc(page.right), std::trunc(page.bottom)} {}

// Overwrites the paint of the reused record and leaves subpaths and clip keys alone. With neither
// colour the mode would still be a fill, so callers make sure there is one.
void Painter::setPaint(const PathPaint& paint) {
    const PaintMode fillMode = paint.evenOdd ? PaintMode::FillEvenOdd : PaintMode::Fill;
    record_.paintMode = !paint.stroke ? fillMode
                        : paint.fill  ? PaintMode::FillAndStroke
                                      : PaintMode::Stroke;
    record_.evenOdd = paint.evenOdd;
    // `fillCovers` is true by default, so without this test a path that is just stroked would
    // claim to hide what lies under it.
    record_.fillCovers = paint.fill && paint.fillCovers;
    record_.fillOpacity = paint.fill ? paint.fillOpacity : 1;
    record_.fillColour = paint.fill.value_or(kWhite);
    record_.strokeOpacity = paint.stroke ? paint.strokeOpacity : 1;
    record_.strokeColour = paint.stroke.value_or(record_.fillColour);
    record_.lineCap = paint.line.cap;
    record_.lineJoin = paint.line.join;
    // Zero for a plain fill, which paintPath relies on when it grows the clip's bounds by half
    // this width.
    record_.lineWidth = paint.stroke ? toCoordinate(paint.line.width * paint.lineScale) : 0;
    record_.dashes.clear();
    for (std::size_t i = 0; paint.stroke && i < paint.line.dashCount; ++i)
        record_.dashes.push_back(toCoordinate(paint.line.dashes[i] * paint.lineScale));
}

// Expects the paint and the subpaths in `record_`. Both cuts come before the bounds are taken, so
// the clip keys are looked up for what is left of the path.
void Painter::addPath(const Clip& clip) {
    if (record_.subpaths.empty() || clip.bounds.isEmpty()) return;
    // Cutting a fill is exact. Cutting a stroke would draw its outline along the clip's edge.
    if (!isStroked(record_.paintMode)) cutUprightFigures(record_.subpaths, clip.bounds);
    cutUprightFigures(record_.subpaths, wholePage_);
    clips_.listKeys(clip, boundsOf(record_.subpaths), record_.clipKeys);
    items_.add(record_);
}

void Painter::paintPath(const PathBuilder& path, const PathPaint& paint, const Clip& clip) {
    if ((!paint.fill && !paint.stroke) || items_.pathsAreFull()) return;
    setPaint(paint);
    record_.subpaths.clear();
    path.appendFigures(paint.fill.has_value(), clip.bounds.grown(record_.lineWidth / 2),
                       record_.subpaths);
    addPath(clip);
}

void Painter::paintClip(const ContentColor& colour, Clip clip) {
    if (clip.bounds.isEmpty() || items_.pathsAreFull()) return;
    PathPaint paint{.fill = colour};
    if (clip.shape == Clip::kNoShape) {
        record_.subpaths = {rectangleElement(clip.bounds)};
    } else {
        const ClippingPathTD& shape = clips_.takeShape(clip);
        // A copy, since addPath cuts the subpaths in place and the clip's own shape must stay
        // whole.
        record_.subpaths = shape.subpaths;
        paint.evenOdd = shape.evenOdd;
    }
    setPaint(paint);
    addPath(clip);
}

void Painter::placeImage(ImageSource source, const Matrix& placement, const Clip& clip) {
    PlacedImage image{std::move(source), transformedBounds(kUnitSquare, placement)};
    // Just a test: the image keeps its full box, and the clip is passed on as keys.
    const RectTD seen = image.box.intersection(clip.bounds);
    if (seen.width() <= 0 || seen.height() <= 0) return;
    image.source.slant = slantOf(placement, image.box);
    if (!image.source.slant) image.source.orientation = orientationOf(placement);
    // Needs the slant or the orientation that was set just before.
    image.source.shown = shownSize(image.source, image.box);
    // An image is still listed once paths or clips have been refused, but without clip keys.
    if (items_.pathsAreFull()) return items_.add(std::move(image));
    if (image.source.slant) {
        // The box of a slanted image is larger than the image, so its four corners are given in
        // order around it.
        const auto corner = [&](double x, double y) { return placement.apply({x, y}); };
        clips_.listKeys(clip, {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)},
                        image.clipKeys);
    } else {
        clips_.listKeys(clip, image.box, image.clipKeys);
    }
    items_.add(std::move(image));
}

}  // namespace tabulon::platform
