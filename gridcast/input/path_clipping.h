// Trims straight segments and rectangles against a clip path before they become rules.
#pragma once

#include "gridcast/input/clipped_path.h"
#include "gridcast/input/geometry.h"

namespace gridcast {

struct Segment {
    FloatPoint a;
    FloatPoint b;

    bool operator==(const Segment&) const = default;
};

/// A segment wholly outside the clip stays as it is, and a clip with a curve trims nothing. Under a
/// rectangular clip, the ends of an upright segment that come close to a side move onto it.
Segment ClipSegment(Segment segment, const ClipPath& clip);
RectTD ClipRectangle(const RectTD& rectangle, const ClipPath& clip);

}  // namespace gridcast
