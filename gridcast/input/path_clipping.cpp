// Trims straight segments and rectangles against a clip path before they become rules.
#include "gridcast/input/path_clipping.h"

#include <array>
#include <optional>
#include <span>

#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace TolerantFloat;
using platform::ContentSubpath;
using platform::SubpathKind;

namespace {

// A segment counts as level or upright when its ends differ by less than this in y or x; it is
// then snapped to a rectangular clip instead of being intersected with it.
constexpr float kAxisParallelLimit = 0.2F;
/// How far from a side of the clip an end is still moved onto it.
constexpr float kSnappingReach = 3.6F;
/// How far beside the clip a segment may run and still be trimmed.
constexpr float kBesideClipSlack = 1.0F;
/// A line whose ends are no further apart in x has no slope.
constexpr float kNoSlopeLimit = 0.02F;
/// Trimming costs an edge walk per segment, so a clip this intricate is treated like a curved one.
constexpr std::size_t kMaxClipEdges = 1024;

// Values outside the range are pulled in from any distance, those inside only when near a side.
// Between 10 and 100, 13 becomes 10, 98 and 250 become 100, and 50 stays.
float snapInto(float value, float low, float high) {
    if (Less(value, low + kSnappingReach)) return SnapToZero(low);
    return Greater(value + kSnappingReach, high) ? SnapToZero(high) : value;
}

// Moves the ends only along the segment's own direction, never sideways. In a box from 0 to 100, a
// level segment from -20 to 150 becomes 0 to 100, and one from 120 to 150 shrinks to no length at
// 100. A segment more than the slack beside the box comes back unchanged.
Segment SnapSegmentToClipBox(Segment segment, const RectTD& box) {
    const RectTD reach = box.grown(kBesideClipSlack);
    if (Less(std::fabs(segment.a.x - segment.b.x), kSnappingReach)) {
        if (!StrictlyBetween(segment.a.x, reach.left, reach.right)) return segment;
        for (FloatPoint* end : {&segment.a, &segment.b})
            end->y = snapInto(end->y, box.top, box.bottom);
    } else if (StrictlyBetween(segment.a.y, reach.top, reach.bottom)) {
        for (FloatPoint* end : {&segment.a, &segment.b})
            end->x = snapInto(end->x, box.left, box.right);
    }
    return segment;
}

/// y = slope * x + intercept, or x = intercept when it is vertical.
struct Line {
    // Computed in double, since the intercept of a steep line can be far larger than the page
    // coordinates it is derived from.
    bool vertical;
    double slope;
    double intercept;

    static Line through(const Segment& segment) {
        const double run = static_cast<double>(segment.a.x) - segment.b.x;
        // Also keeps the division below away from a zero or tiny run. The intercept then holds x,
        // and the slope of 0 makes two vertical lines compare as parallel.
        if (std::fabs(run) <= kNoSlopeLimit) return {true, 0, segment.a.x};
        const double slope = (static_cast<double>(segment.a.y) - segment.b.y) / run;
        return {false, slope, segment.a.y - slope * segment.a.x};
    }

    // Valid only for a line that is not vertical, whose intercept is a y.
    FloatPoint at(double x) const {
        return {SnapToZero(static_cast<float>(x)),
                SnapToZero(static_cast<float>(slope * x + intercept))};
    }
};

// The point is already known to lie on the segment's line, so testing the bounding box is enough
// to tell whether it lies between the ends.
bool boundsHold(const Segment& segment, FloatPoint point) {
    const RectTD bounds = RectTD::spanning(segment.a, segment.b);
    return Between(point.x, bounds.left, bounds.right) &&
           Between(point.y, bounds.top, bounds.bottom);
}

/// Where the segment's line meets an edge of the clip.
struct Crossing {
    FloatPoint point;
    bool onSegment = false;
};

std::optional<Crossing> IntersectLines(const Segment& segment, const Segment& edge) {
    const Line own = Line::through(segment);
    const Line other = Line::through(edge);
    // Parallel lines are left out here, so below at most one line is vertical and the slopes
    // differ enough to divide by.
    if (own.vertical == other.vertical && std::fabs(own.slope - other.slope) <= kEpsilon)
        return std::nullopt;
    const FloatPoint point =
        own.vertical     ? other.at(own.intercept)
        : other.vertical ? own.at(other.intercept)
                         : own.at((other.intercept - own.intercept) / (own.slope - other.slope));
    // A point beyond the edge's ends is not on the clip's outline and is dropped. One beyond the
    // segment's ends is kept but marked, because trim() needs it to tell which end lies inside.
    if (!boundsHold(edge, point)) return std::nullopt;
    return Crossing{point, boundsHold(segment, point)};
}

/// Keeps the two outermost crossings, preferring those on the segment itself.
class OuterCrossings {
public:
    void add(const Crossing& next) {
        const auto [x, y] = next.point;
        // Two edges meet the line in their common corner.
        for (std::size_t i = 0; i < count_; ++i) {
            if (Equal(kept_[i].point.x, x) && Equal(kept_[i].point.y, y)) return;
        }
        // These names refer to the array elements themselves, so after the second crossing is
        // stored, `high` is that crossing and the swap reorders the array.
        auto& [low, high] = kept_;
        if (count_ < kept_.size()) {
            kept_[count_++] = next;
            if (count_ == kept_.size() && (x < low.point.x || y < low.point.y))
                std::swap(low, high);
        } else if ((x < low.point.x || y < low.point.y) && (next.onSegment || !low.onSegment)) {
            low = next;
        } else if ((x > high.point.x || y > high.point.y) && (next.onSegment || !high.onSegment)) {
            high = next;
        }
    }

    Segment trim(const Segment& segment) const {
        const auto& [low, high] = kept_;
        // With no crossing on the segment there is nowhere to cut, so one that lies wholly inside
        // the clip stays whole.
        if (count_ < kept_.size() || (!low.onSegment && !high.onSegment)) return segment;
        // Both ends stick out. The result runs from low to high, whatever the direction of the
        // segment was.
        if (low.onSegment && high.onSegment) return {low.point, high.point};
        // The end that lies towards the other crossing is inside the clip.
        const FloatPoint cut = low.onSegment ? low.point : high.point;
        // For a square clip from 0 to 100 and a segment from (50, 50) to (150, 150), the cut is
        // (100, 100) and the crossing beyond is (0, 0). The first end is nearer to that, so the
        // result runs from (50, 50) to (100, 100).
        const FloatPoint beyond = low.onSegment ? high.point : low.point;
        const auto distanceTo = [&](FloatPoint end) {
            return std::hypot(end.x - beyond.x, end.y - beyond.y);
        };
        return distanceTo(segment.a) < distanceTo(segment.b) ? Segment{segment.a, cut}
                                                             : Segment{cut, segment.b};
    }

private:
    std::array<Crossing, 2> kept_;
    std::size_t count_ = 0;
};

// Needs a nonempty outline without curves, whose first element gives the starting point.
OuterCrossings CollectCrossings(const Segment& segment, std::span<const ContentSubpath> outline) {
    OuterCrossings crossings;
    FloatPoint current = outline.front().points[0];
    for (const ContentSubpath& element : outline.subspan(1)) {
        if (element.kind == SubpathKind::Line) {
            if (const auto crossing = IntersectLines(segment, {current, element.points[0]}))
                crossings.add(*crossing);
        }
        // A move changes the current point without adding an edge, so separate subpaths are not
        // joined by a line that the clip does not have.
        if (element.kind == SubpathKind::Line || element.kind == SubpathKind::Move)
            current = element.points[0];
    }
    return crossings;
}

// The last line returns to the first corner, because CollectCrossings tests only edges that are
// spelled out.
std::array<ContentSubpath, 5> MakeRectangle(const RectTD& box) {
    const auto lineTo = [](float x, float y) {
        return ContentSubpath{SubpathKind::Line, {{{x, y}}}};
    };
    return {ContentSubpath{SubpathKind::Move, {{{box.left, box.top}}}}, lineTo(box.right, box.top),
            lineTo(box.right, box.bottom), lineTo(box.left, box.bottom), lineTo(box.left, box.top)};
}

bool isAxisParallel(const Segment& segment) {
    return Less(std::fabs(segment.a.x - segment.b.x), kAxisParallelLimit) ||
           Less(std::fabs(segment.a.y - segment.b.y), kAxisParallelLimit);
}

}  // namespace

// Returns the segment untouched when the clip is empty, too intricate or curved; callers cannot
// tell this from a segment that needed no trimming.
Segment ClipSegment(Segment segment, const ClipPath& clip) {
    const std::span<const ContentSubpath> outline = clip.subpaths;
    if (outline.empty() || outline.size() > kMaxClipEdges) return segment;
    if (outline.size() == 1 && outline.front().kind == SubpathKind::Rectangle) {
        const RectTD box = platform::boundsOf(outline);
        if (isAxisParallel(segment)) return SnapSegmentToClipBox(segment, box);
        // The temporary outline lives until the end of this statement, and the crossings hold
        // copies of points, so nothing refers to it afterwards.
        return CollectCrossings(segment, MakeRectangle(box)).trim(segment);
    }
    // One curve anywhere rules out trimming, as crossings are worked out for straight edges alone.
    if (std::ranges::find(outline, SubpathKind::Curve, &ContentSubpath::kind) != outline.end())
        return segment;
    return CollectCrossings(segment, outline).trim(segment);
}

// Trims the four sides separately and takes the innermost bounds. For a rectangle spanning x 0 to
// 200 and y 10 to 50 in a clip from 0 to 100 both ways, the right side lies beside the clip and
// stays at 200, but top and bottom are cut to 100, so the result ends at 100.
RectTD ClipRectangle(const RectTD& rectangle, const ClipPath& clip) {
    const auto clipped = [&](FloatPoint from, FloatPoint to) {
        const Segment edge = ClipSegment({from, to}, clip);
        // Trimming may reverse a segment, so its ends are put in order again.
        return RectTD::spanning(edge.a, edge.b);
    };
    const auto [x0, y0, x1, y1] = rectangle;
    const RectTD top = clipped({x0, y0}, {x1, y0});
    const RectTD right = clipped({x1, y0}, {x1, y1});
    const RectTD bottom = clipped({x1, y1}, {x0, y1});
    const RectTD left = clipped({x0, y1}, {x0, y0});
    // Each bound is taken from three sides; the opposite side is left out because its coordinate
    // belongs to the other bound.
    return RectTD::spanning(
        {std::max({top.left, bottom.left, left.left}), std::max({left.top, right.top, top.top})},
        {std::min({top.right, bottom.right, right.right}),
         std::min({left.bottom, right.bottom, bottom.bottom})});
}

}  // namespace gridcast
