// Intersecting clips, and finding those that really cut an item.
#include "platform/contentex/page/clip_tracker.h"

#include <algorithm>
#include <ranges>

namespace tabulon::platform {
namespace {

/// A clip that shaves off no more than this does not count as cutting.
constexpr float kUnseenCut = 0.5F;
/// A more intricate shape is taken to cut whatever it applies to.
constexpr std::size_t kMaxTestedElements = 64;

/// Walks the edges of a shape to learn whether a box lies wholly inside it.
class EnclosureTest {
public:
    explicit EnclosureTest(const RectTD& box) : box_(box) {}

    // Adds up the turns of the outline around the box. If no edge touches the box, all its points
    // have the same winding, so one line to the right of its top edge is enough. For a box from 10
    // to 20 both ways in a rectangle from 0 to 100, only the right edge counts: it runs from y 0
    // to 100 and gives 1. The figures must be closed, or a missing edge would falsify the sum.
    bool isInside(const ClippingPathTD& shape) {
        FloatPoint from;
        for (const ContentSubpath& element : shape.subpaths) {
            const FloatPoint to = element.usedPoints().back();
            if (element.kind == SubpathKind::Rectangle) {
                const FloatPoint corner = element.points[0];
                edge(corner, {to.x, corner.y}), edge({to.x, corner.y}, to);
                edge(to, {corner.x, to.y}), edge({corner.x, to.y}, corner);
            } else if (element.kind != SubpathKind::Move) {
                // A curve stays within the box of its points. If that box misses the tested one,
                // the straight line from start to end winds round it just as the curve does, so
                // `edge` may stand in for the curve.
                touch(boundsOf({&element, 1}).united(RectTD::spanning(from, to)));
                edge(from, to);
            }
            from = to;
        }
        return !touched_ && (shape.evenOdd ? winding_ % 2 != 0 : winding_ != 0);
    }

private:
    void touch(const RectTD& part) { touched_ = touched_ || !part.intersection(box_).isEmpty(); }

    /// An edge that does not touch the box and crosses its top's line lies to one side of it.
    void edge(FloatPoint from, FloatPoint to) {
        touch(RectTD::spanning(from, to));
        // One end's x settles the side. The `<=` on both ends counts a corner that lies on the
        // line once: with the top at 10, an edge from y 0 to 10 does not cross, and the next from
        // 10 to 50 does.
        if (from.x > box_.right && (from.y <= box_.top) != (to.y <= box_.top))
            winding_ += from.y < to.y ? 1 : -1;
    }

    RectTD box_;
    bool touched_ = false;
    int winding_ = 0;
};

bool cuts(const ClippingPathTD& shape, const RectTD& box) {
    // Half the shorter side is the most that can go before the box turns inside out: a box 0.6
    // wide loses 0.3 on each side.
    const float margin = std::min({kUnseenCut, box.width() / 2, box.height() / 2});
    return shape.subpaths.size() > kMaxTestedElements ||
           !EnclosureTest(box.grown(-margin)).isInside(shape);
}

/// Whether a line parts two convex polygons, each with its corners in turn.
bool areApart(std::span<const Point> first, std::span<const Point> second) {
    // Two convex polygons that are apart can be parted by a line parallel to an edge of one of
    // them, so it is enough to compare their extents across each edge. A segment counts as a
    // polygon of two corners.
    const auto partedAlongAnEdgeOf = [&](std::span<const Point> polygon) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point edge = polygon[(i + 1) % polygon.size()] - polygon[i];
            const Point normal{-edge.y, edge.x};
            const auto [firstLow, firstHigh] = std::ranges::minmax(
                first | std::views::transform([&](Point p) { return normal.dot(p); }));
            const auto [secondLow, secondHigh] = std::ranges::minmax(
                second | std::views::transform([&](Point p) { return normal.dot(p); }));
            // Strict comparisons: polygons that just touch are not apart.
            if (firstHigh < secondLow || secondHigh < firstLow) return true;
        }
        return false;
    };
    return partedAlongAnEdgeOf(first) || partedAlongAnEdgeOf(second);
}

/// Walks the edges of a shape to learn whether a parallelogram lies wholly inside it.
class OutlineEnclosureTest {
public:
    explicit OutlineEnclosureTest(const std::array<Point, 4>& corners) : corners_(corners) {}

    // Works like the upright test, but a slanted straight edge counts as touching only if it meets
    // the parallelogram itself, not when merely its bounding box does.
    bool isInside(const ClippingPathTD& shape) {
        Point from;
        for (const ContentSubpath& element : shape.subpaths) {
            const FloatPoint last = element.usedPoints().back();
            const Point to{last.x, last.y};
            if (element.kind == SubpathKind::Rectangle) {
                const Point corner{element.points[0].x, element.points[0].y};
                edge(corner, {to.x, corner.y}), edge({to.x, corner.y}, to);
                edge(to, {corner.x, to.y}), edge({corner.x, to.y}, corner);
            } else if (element.kind == SubpathKind::Curve) {
                // A curve lies within the box of its points.
                const RectTD hull =
                    boundsOf({&element, 1})
                        .united(RectTD::spanning(
                            {static_cast<float>(from.x), static_cast<float>(from.y)}, last));
                // The corners must go round the box in turn, since `areApart` takes neighbours in
                // the list as edges.
                const std::array<Point, 4> box{Point{hull.left, hull.top},
                                               {hull.right, hull.top},
                                               {hull.right, hull.bottom},
                                               {hull.left, hull.bottom}};
                touched_ = touched_ || !areApart(box, corners_);
                edge(from, to);
            } else if (element.kind != SubpathKind::Move) {
                edge(from, to);
            }
            from = to;
        }
        return !touched_ && (shape.evenOdd ? winding_ % 2 != 0 : winding_ != 0);
    }

private:
    /// Counts the edges that cross the line to the right of the first corner.
    void edge(Point from, Point to) {
        const std::array segment{from, to};
        touched_ = touched_ || !areApart(segment, corners_);
        const Point start = corners_[0];
        // Also turns away level edges, so the division below never has a zero divisor.
        if ((from.y <= start.y) == (to.y <= start.y)) return;
        // An edge from (0, 0) to (10, 10) crosses the line y = 5 at x = 5, and counts if the first
        // corner lies left of that.
        const double crossing = from.x + (start.y - from.y) / (to.y - from.y) * (to.x - from.x);
        if (crossing > start.x) winding_ += from.y < to.y ? 1 : -1;
    }

    std::array<Point, 4> corners_;
    bool touched_ = false;
    int winding_ = 0;
};

/// The parallelogram moved in from each side by the unseen cut, or by up to half its breadth.
std::array<Point, 4> shrunk(const std::array<Point, 4>& corners) {
    const Point across = corners[1] - corners[0];
    const Point down = corners[3] - corners[0];
    const double area = std::abs(across.cross(down));
    // A flat outline has no breadth to take from, and the divisions below need an area.
    if (area <= 0) return corners;
    // The breadth along `across` is the area divided by the length of `down`, so this is the share
    // of `across` that moves a side in by the cut, even when the corners are not square. For 20 by
    // 4 it is 0.5 * 4 / 80 = 0.025, which is 0.5 of the 20.
    const double alongAcross = std::min(0.5, kUnseenCut * down.length() / area);
    const double alongDown = std::min(0.5, kUnseenCut * across.length() / area);
    const Point inAcross = across * alongAcross;
    const Point inDown = down * alongDown;
    return {corners[0] + inAcross + inDown, corners[1] - inAcross + inDown,
            corners[2] - inAcross - inDown, corners[3] + inAcross - inDown};
}

}  // namespace

// Narrows `bounds` in any case, then keeps the clip in one of two ways: merged into the single
// rectangle, or as a new shape linked to the one that was innermost.
void ClipTracker::intersect(Clip& clip, const PathBuilder& path, bool evenOdd) {
    figures_.clear();
    path.appendFigures(true, clip.bounds, figures_);
    const RectTD box = boundsOf(figures_);
    clip.bounds = clip.bounds.intersection(box);

    const std::size_t depth = clip.shape == Clip::kNoShape ? 0 : shapes_[clip.shape].depth;
    const bool isRectangle = figures_.size() == 1 && figures_[0].kind == SubpathKind::Rectangle;
    // With empty bounds nothing can be seen, so the exact shape no longer matters. Past the limits
    // the box stands in for the shape, which may let more show but never less.
    if (isRectangle || clip.bounds.isEmpty() || depth >= kMaxClipShapes ||
        shapeElements_ >= kMaxPagePathElements) {
        clip.rectangle = clip.rectangle.value_or(box).intersection(box);
        return;
    }
    // The enclosure tests rely on closed figures.
    closeWithLines(figures_);
    shapeElements_ += figures_.size();
    // Shapes are only appended and are linked by index, so copies of a `Clip` made earlier stay
    // valid and share their outer shapes.
    shapes_.push_back({{.subpaths = figures_, .evenOdd = evenOdd}, clip.shape, depth + 1});
    clip.shape = static_cast<int>(shapes_.size()) - 1;
}

int ClipTracker::keyOf(ClippingPathTD& path) {
    if (path.id == 0) {
        // The id is stored in `path` only after `add` has succeeded. If the page is full and `add`
        // throws, the clip still counts as not added.
        ClippingPathTD keyed = path;
        keyed.id = ++lastKey_;
        items_.add(keyed);
        path.id = keyed.id;
    }
    return path.id;
}

void ClipTracker::listKeys(const Clip& clip, const RectTD& box, std::vector<int>& keys) {
    listKeys(
        clip, keys, [&](const ClippingPathTD& shape) { return cuts(shape, box); },
        [&](const RectTD& rectangle) { return !rectangle.grown(kUnseenCut).contains(box); });
}

void ClipTracker::listKeys(const Clip& clip, const std::array<Point, 4>& corners,
                           std::vector<int>& keys) {
    const std::array<Point, 4> inner = shrunk(corners);
    const auto cutsShape = [&](const ClippingPathTD& shape) {
        return shape.subpaths.size() > kMaxTestedElements ||
               !OutlineEnclosureTest(inner).isInside(shape);
    };
    const auto cutsRectangle = [&](const RectTD& rectangle) {
        // The corners are already moved in, so the rectangle needs no margin. Being convex, it
        // holds the whole outline if it holds the four corners.
        return !std::ranges::all_of(inner, [&](Point p) {
            return rectangle.left <= p.x && p.x <= rectangle.right && rectangle.top <= p.y &&
                   p.y <= rectangle.bottom;
        });
    };
    listKeys(clip, keys, cutsShape, cutsRectangle);
}

template <class CutsShape, class CutsRectangle>
void ClipTracker::listKeys(const Clip& clip, std::vector<int>& keys, CutsShape cutsShape,
                           CutsRectangle cutsRectangle) {
    keys.clear();
    for (int index = clip.shape; index != Clip::kNoShape; index = shapes_[index].outer)
        if (cutsShape(shapes_[index].path)) keys.push_back(keyOf(shapes_[index].path));
    // The walk went from the innermost shape outwards; the keys are wanted from the outermost
    // inwards, with the rectangle last.
    std::ranges::reverse(keys);

    if (!clip.rectangle || !cutsRectangle(*clip.rectangle)) return;
    const ContentSubpath rectangle = rectangleElement(*clip.rectangle);
    // Successive items under the same rectangle share one key. Only the last rectangle is
    // remembered, so the order A, B, A makes three clips.
    if (lastRectangle_.subpaths.empty() || lastRectangle_.subpaths[0] != rectangle)
        lastRectangle_ = {.subpaths = {rectangle}};
    keys.push_back(keyOf(lastRectangle_));
}

// The shape itself stays in `shapes_`, as other clips may refer to it. The reference holds until
// `intersect` appends another shape.
const ClippingPathTD& ClipTracker::takeShape(Clip& clip) const {
    const Shape& shape = shapes_[clip.shape];
    clip.shape = shape.outer;
    return shape.path;
}

}  // namespace tabulon::platform
