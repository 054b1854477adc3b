// The clips of a page, and the keys by which items refer to them.
#pragma once

#include <array>
#include <optional>

#include "platform/contentex/page/page_items.h"
#include "platform/contentex/page/path_builder.h"

namespace tabulon::platform {

/// The clip of one graphics state; small, because every `q` copies it.
struct Clip {
    static constexpr int kNoShape = -1;

    /// Nothing outside this is seen. It lies within the page and may be empty.
    RectTD bounds;
    /// The common part of all rectangular clips.
    std::optional<RectTD> rectangle;
    /// The innermost of the other clips.
    int shape = kNoShape;
};

class ClipTracker {
public:
    explicit ClipTracker(PageItems& items) : items_(items) {}

    void intersect(Clip& clip, const PathBuilder& path, bool evenOdd);

    /// Replaces `keys` by those of the clips that cut `box`, and adds each clip to the page when it
    /// is first needed.
    void listKeys(const Clip& clip, const RectTD& box, std::vector<int>& keys);
    /// The same for a slanted picture, whose outline has these corners in turn: a clip that only
    /// cuts away the see-through corners of its upright box does not count.
    void listKeys(const Clip& clip, const std::array<Point, 4>& corners, std::vector<int>& keys);

    /// Removes the innermost shape from `clip`, which has one, and returns it.
    const ClippingPathTD& takeShape(Clip& clip) const;

private:
    struct Shape {
        /// Its id is 0 until it has been added to the page.
        ClippingPathTD path;
        int outer;
        std::size_t depth;
    };

    int keyOf(ClippingPathTD& path);
    template <class CutsShape, class CutsRectangle>
    void listKeys(const Clip& clip, std::vector<int>& keys, CutsShape cutsShape,
                  CutsRectangle cutsRectangle);

    PageItems& items_;
    std::vector<Shape> shapes_;
    std::size_t shapeElements_ = 0;
    std::vector<ContentSubpath> figures_;
    ClippingPathTD lastRectangle_;
    int lastKey_ = 0;
};

}  // namespace tabulon::platform
