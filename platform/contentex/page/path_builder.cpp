// Path construction and the shaping of figures for the records.
#include "platform/contentex/page/path_builder.h"

#include <algorithm>
#include <optional>

#include "platform/contentex/limits.h"

namespace tabulon::platform {
namespace {

/// Coordinates this close are one and the same; producers round to two or three decimals.
constexpr float kSameCoordinate = 0.02F;
// How far, in points, a curved or slanting figure may stick out of the box and still be pressed
// into it. No coordinate of such a figure moves further than this, so its shape hardly changes.
constexpr float kRoundingMiss = 0.5F;

// Not transitive: 0 matches 0.015 and 0.015 matches 0.03, but 0 does not match 0.03.
bool same(float a, float b) {
    return std::abs(a - b) <= kSameCoordinate;
}

bool same(FloatPoint a, FloatPoint b) {
    return same(a.x, b.x) && same(a.y, b.y);
}

/// The rectangle through four corners. Its first side is horizontal, so the order of its two
/// points keeps the direction in which it was drawn, which the nonzero rule depends on.
std::optional<ContentSubpath> uprightRectangle(const std::array<FloatPoint, 4>& corners) {
    // A figure may begin with a vertical side; starting from its second corner then makes the
    // first side horizontal. Corners (0,0), (0,5), (9,5), (9,0) fail from the first corner and
    // give the points (0,5) and (9,0) from the second.
    for (std::size_t first : {0U, 1U}) {
        const auto at = [&](std::size_t i) { return corners[(first + i) % corners.size()]; };
        if (same(at(0).y, at(1).y) && same(at(1).x, at(2).x) && same(at(2).y, at(3).y) &&
            same(at(3).x, at(0).x))
            return ContentSubpath{SubpathKind::Rectangle, {at(0), at(2)}};
    }
    return std::nullopt;
}

bool isLine(const ContentSubpath& element) {
    return element.kind == SubpathKind::Line;
}

/// `outline` is a move and its segments, without a close.
std::optional<ContentSubpath> asRectangle(std::span<const ContentSubpath> outline, bool closed) {
    constexpr std::size_t kCorners = 4;
    const auto point = [&](std::size_t i) { return outline[i].points[0]; };
    // Either a fifth point lies back on the first, or four points are closed. Three sides of a box
    // that is stroked open stay lines, as the fourth side must not appear.
    const bool fourSided = outline.size() == kCorners + 1 ? same(point(0), point(kCorners))
                                                          : outline.size() == kCorners && closed;
    // The size is tested first, so the four points read below exist.
    if (!fourSided || !std::ranges::all_of(outline.subspan(1), isLine)) return std::nullopt;
    return uprightRectangle({point(0), point(1), point(2), point(3)});
}

// Expects a figure with at least one element. An explicit close is taken off and remembered, so
// that both ways of closing are handled alike.
void appendFigure(std::span<const ContentSubpath> figure, bool closed,
                  std::vector<ContentSubpath>& out) {
    if (figure.back().kind == SubpathKind::Close) {
        figure = figure.first(figure.size() - 1);
        closed = true;
    }
    // A move with nothing after it draws nothing.
    if (figure.size() < 2) return;
    if (const auto rectangle = asRectangle(figure, closed)) {
        out.push_back(*rectangle);
        return;
    }
    out.insert(out.end(), figure.begin(), figure.end());
    // Closing a single line would only draw it a second time.
    const bool singleLine = figure.size() == 2 && isLine(figure.back());
    if (closed && !singleLine) out.push_back({SubpathKind::Close});
}

// A close counts as a side back to the start, but the gap of an open figure is not checked. A lone
// rectangle element has no further elements and passes.
bool isUpright(std::span<const ContentSubpath> figure) {
    const FloatPoint start = figure.front().points[0];
    FloatPoint from = start;
    for (const ContentSubpath& element : figure.subspan(1)) {
        if (element.kind == SubpathKind::Curve) return false;
        const FloatPoint to = isLine(element) ? element.points[0] : start;
        if (!same(from.x, to.x) && !same(from.y, to.y)) return false;
        from = to;
    }
    return true;
}

}  // namespace

void PathBuilder::add(const ContentSubpath& element) {
    // Tested before the element is stored, so the path stays within the limit when this throws.
    if (elements_.size() >= kMaxPathElements) throw ContentError("a path is too long");
    elements_.push_back(element);
}

void PathBuilder::moveTo(Point point) {
    add({SubpathKind::Move, {toPoint(point)}});
    start_ = current_ = point;
    figureOpen_ = true;
}

void PathBuilder::lineTo(Point point) {
    // Without a path there is no current point to draw from, so the line's end becomes the start.
    // Testing for this first also keeps a point left over from before clear() from being used.
    if (elements_.empty()) return moveTo(point);
    // After a close, drawing goes on from the start of the closed figure, and the new figure needs
    // a move of its own.
    if (!figureOpen_) moveTo(current_);
    add({SubpathKind::Line, {toPoint(point)}});
    current_ = point;
}

void PathBuilder::curveTo(Point control1, Point control2, Point end) {
    // Unlike a line, the curve is still drawn, starting from its first control point.
    if (elements_.empty()) moveTo(control1);
    if (!figureOpen_) moveTo(current_);
    add({SubpathKind::Curve, {toPoint(control1), toPoint(control2), toPoint(end)}});
    current_ = end;
}

void PathBuilder::close() {
    // A second close in a row adds nothing.
    if (!figureOpen_) return;
    add({SubpathKind::Close});
    current_ = start_;
    figureOpen_ = false;
}

// The corners are mapped one by one, so a turned or skewed rectangle keeps its true shape. One
// that is upright on the page becomes a rectangle element in appendFigures.
void PathBuilder::rectangle(double x, double y, double width, double height, const Matrix& toPage) {
    moveTo(toPage.apply({x, y}));
    lineTo(toPage.apply({x + width, y}));
    lineTo(toPage.apply({x + width, y + height}));
    lineTo(toPage.apply({x, y + height}));
    close();
}

void PathBuilder::clear() {
    elements_.clear();
    figureOpen_ = false;
}

void PathBuilder::appendFigures(bool closed, const RectTD& window,
                                std::vector<ContentSubpath>& out) const {
    forEachFigure(std::span(elements_), [&](std::span<const ContentSubpath> figure) {
        // A figure that touches the window is kept whole; cutting is left to cutUprightFigures.
        // The collected path is unchanged and can be used again for another paint or clip.
        if (!boundsOf(figure).intersection(window).isEmpty()) appendFigure(figure, closed, out);
    });
}

void cutUprightFigures(std::span<ContentSubpath> path, const RectTD& box) {
    forEachFigure(path, [&](std::span<ContentSubpath> figure) {
        const RectTD bounds = boundsOf(figure);
        if (box.contains(bounds)) return;
        // Clamping keeps horizontal and vertical sides straight: a rectangle from x = -10 to 50 in
        // a box from 0 to 40 becomes 0 to 40. It would bend slanting sides and curves, so a figure
        // that has them and sticks out further stays as it is.
        if (!isUpright(figure) && !box.grown(kRoundingMiss).contains(bounds)) return;
        for (ContentSubpath& element : figure)
            for (FloatPoint& point : element.usedPoints())
                point = {std::clamp(point.x, box.left, box.right),
                         std::clamp(point.y, box.top, box.bottom)};
    });
}

void closeWithLines(std::vector<ContentSubpath>& path) {
    FloatPoint start;
    for (ContentSubpath& element : path) {
        // Each close must follow the move of its own figure, since a rectangle element does not
        // set the start.
        if (element.kind == SubpathKind::Move) start = element.points[0];
        if (element.kind == SubpathKind::Close) element = {SubpathKind::Line, {start}};
    }
}

ContentSubpath rectangleElement(const RectTD& box) {
    return {SubpathKind::Rectangle, {FloatPoint{box.left, box.top}, {box.right, box.bottom}}};
}

}  // namespace tabulon::platform
