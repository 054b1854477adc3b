// Intersecting clips, and finding those that really cut an item.
#include "platform/contentex/page/clip_tracker.h"

#include <algorithm>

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

    bool isInside(const ClippingPathTD& shape) {
        FloatPoint from;
        for (const ContentSubpath& element : shape.subpaths) {
            const FloatPoint to = element.usedPoints().back();
            if (element.kind == SubpathKind::Rectangle) {
                const FloatPoint corner = element.points[0];
                edge(corner, {to.x, corner.y}), edge({to.x, corner.y}, to);
                edge(to, {corner.x, to.y}), edge({corner.x, to.y}, corner);
            } else if (element.kind != SubpathKind::Move) {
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
        if (from.x > box_.right && (from.y <= box_.top) != (to.y <= box_.top))
            winding_ += from.y < to.y ? 1 : -1;
    }

    RectTD box_;
    bool touched_ = false;
    int winding_ = 0;
};

bool cuts(const ClippingPathTD& shape, const RectTD& box) {
    const float margin = std::min({kUnseenCut, box.width() / 2, box.height() / 2});
    return shape.subpaths.size() > kMaxTestedElements ||
           !EnclosureTest(box.grown(-margin)).isInside(shape);
}

}  // namespace

void ClipTracker::intersect(Clip& clip, const PathBuilder& path, bool evenOdd) {
    figures_.clear();
    path.appendFigures(true, clip.bounds, figures_);
    const RectTD box = boundsOf(figures_);
    clip.bounds = clip.bounds.intersection(box);

    const std::size_t depth = clip.shape == Clip::kNoShape ? 0 : shapes_[clip.shape].depth;
    const bool isRectangle = figures_.size() == 1 && figures_[0].kind == SubpathKind::Rectangle;
    if (isRectangle || clip.bounds.isEmpty() || depth >= kMaxClipShapes ||
        shapeElements_ >= kMaxPagePathElements) {
        clip.rectangle = clip.rectangle.value_or(box).intersection(box);
        return;
    }
    closeWithLines(figures_);
    shapeElements_ += figures_.size();
    shapes_.push_back({{.subpaths = figures_, .evenOdd = evenOdd}, clip.shape, depth + 1});
    clip.shape = static_cast<int>(shapes_.size()) - 1;
}

int ClipTracker::keyOf(ClippingPathTD& path) {
    if (path.id == 0) {
        ClippingPathTD keyed = path;
        keyed.id = ++lastKey_;
        items_.add(keyed);
        path.id = keyed.id;
    }
    return path.id;
}

void ClipTracker::listKeys(const Clip& clip, const RectTD& box, std::vector<int>& keys) {
    keys.clear();
    for (int index = clip.shape; index != Clip::kNoShape; index = shapes_[index].outer)
        if (cuts(shapes_[index].path, box)) keys.push_back(keyOf(shapes_[index].path));
    std::ranges::reverse(keys);

    if (!clip.rectangle || clip.rectangle->grown(kUnseenCut).contains(box)) return;
    const ContentSubpath rectangle = rectangleElement(*clip.rectangle);
    if (lastRectangle_.subpaths.empty() || lastRectangle_.subpaths[0] != rectangle)
        lastRectangle_ = {.subpaths = {rectangle}};
    keys.push_back(keyOf(lastRectangle_));
}

const ClippingPathTD& ClipTracker::takeShape(Clip& clip) const {
    const Shape& shape = shapes_[clip.shape];
    clip.shape = shape.outer;
    return shape.path;
}

}  // namespace tabulon::platform
