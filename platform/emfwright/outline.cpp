// Dashing and splitting paths, on polygons that follow their curves.
#include "platform/emfwright/outline.h"

#include <algorithm>

#include "common/matrix.h"

namespace tabulon::platform {
namespace {

constexpr int kStepsPerCurve = 12;
// Counts the moves and lines of all figures together, not the dashes.
constexpr std::size_t kMaxDashElements = 20'000;
/// A dash of no length still shows its caps.
constexpr double kShortestDash = 0.05;

Point precise(FloatPoint point) {
    return {point.x, point.y};
}

ContentSubpath element(SubpathKind kind, Point point) {
    return {kind, {FloatPoint{static_cast<float>(point.x), static_cast<float>(point.y)}}};
}

void followCurve(const ContentSubpath& curve, std::vector<Point>& corners) {
    // `corners` must already end with the point where the curve starts. It is copied, since
    // push_back may move the vector's contents. The last step has t = 1 and lands on the curve's
    // end point.
    const Point start = corners.back();
    for (int step = 1; step <= kStepsPerCurve; ++step) {
        const double t = static_cast<double>(step) / kStepsPerCurve;
        const double s = 1 - t;
        corners.push_back(start * (s * s * s) + precise(curve.points[0]) * (3 * s * s * t) +
                          precise(curve.points[1]) * (3 * s * t * t) +
                          precise(curve.points[2]) * (t * t * t));
    }
}

std::vector<Point> cornersOf(Figure figure) {
    const Point start = precise(figure.front().points[0]);
    // A rectangle is a single element with two opposite corners. The first corner is repeated at
    // the end so that the outline closes.
    if (figure.front().kind == SubpathKind::Rectangle) {
        const Point far = precise(figure.front().points[1]);
        return {start, {far.x, start.y}, far, {start.x, far.y}, start};
    }
    std::vector<Point> corners{start};
    for (const ContentSubpath& segment : figure.subspan(1)) {
        if (segment.kind == SubpathKind::Curve)
            followCurve(segment, corners);
        else
            corners.push_back(segment.kind == SubpathKind::Close ? start
                                                                 : precise(segment.points[0]));
    }
    return corners;
}

bool runsClockwise(Figure figure) {
    const std::vector<Point> corners = cornersOf(figure);
    // The cross products add up to twice the signed area. This first term joins the last corner to
    // the first, so an open figure is measured as if closed. Corners (0, 0), (1, 0), (1, 1), (0,
    // 1) give 2, clockwise where y grows downwards. A figure without area counts as not clockwise.
    double area = corners.back().cross(corners.front());
    for (std::size_t i = 1; i < corners.size(); ++i) area += corners[i - 1].cross(corners[i]);
    return area > 0;
}

void appendDashes(std::span<const Point> corners, std::span<const float> pattern,
                  std::vector<ContentSubpath>& dashes) {
    const auto lengthOf = [&](std::size_t piece) {
        return std::max<double>(pattern[piece % pattern.size()], kShortestDash);
    };
    // Even pieces are dashes, odd ones gaps.
    std::size_t piece = 0;
    // The distance from the previous corner to the end of the current piece. What remains carries
    // over to the next side, so a dash can bend round a corner. With the pattern 3, 2 on a side of
    // 10, lines end at 3 and 8 and a move goes to 5. `pattern` must not be empty.
    double left = lengthOf(piece);
    dashes.push_back(element(SubpathKind::Move, corners.front()));
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Point side = corners[i] - corners[i - 1];
        const double length = side.length();
        // The loop may go one element past the limit, which is how cutIntoDashes can tell that
        // there were too many.
        for (; left < length && dashes.size() <= kMaxDashElements; left += lengthOf(++piece))
            dashes.push_back(element(piece % 2 == 0 ? SubpathKind::Line : SubpathKind::Move,
                                     corners[i - 1] + side * (left / length)));
        left = std::max(left - length, 0.0);
        if (piece % 2 == 0) dashes.push_back(element(SubpathKind::Line, corners[i]));
    }
}

}  // namespace

std::optional<std::vector<ContentSubpath>> cutIntoDashes(std::span<const ContentSubpath> path,
                                                         std::span<const float> pattern) {
    std::vector<ContentSubpath> dashes;
    forEachFigure(path, [&](Figure figure) { appendDashes(cornersOf(figure), pattern, dashes); });
    if (dashes.size() > kMaxDashElements) return std::nullopt;
    return dashes;
}

// The parts are views into `path`, which must outlive them.
std::vector<Figure> nonzeroParts(std::span<const ContentSubpath> path) {
    std::vector<Figure> figures;
    forEachFigure(path, [&](Figure figure) { figures.push_back(figure); });
    if (figures.size() < 2) return {path};
    const auto clockwise = std::ranges::count_if(figures, runsClockwise);
    return clockwise == 0 || clockwise == std::ssize(figures) ? figures : std::vector{path};
}

}  // namespace tabulon::platform
