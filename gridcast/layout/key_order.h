// Orders in which nearby keys are the same key. They are not transitive: a tree tolerates that,
// but they must never reach a sorting algorithm.
#pragma once

#include <cmath>

#include "gridcast/input/geometry.h"
#include "gridcast/input/tolerant_float.h"

namespace gridcast {

/// Points closer than this in both coordinates are the same point.
inline constexpr float kPointKeySlack = 3.0F;

inline bool PointKeyNear(FloatPoint a, FloatPoint b) {
    using TolerantFloat::Less;
    return Less(std::fabs(a.y - b.y), kPointKeySlack) && Less(std::fabs(a.x - b.x), kPointKeySlack);
}

/// By y, and by x where the y are near.
inline bool PointKeyLess(FloatPoint a, FloatPoint b) {
    using TolerantFloat::Less;
    return Less(a.y, b.y - kPointKeySlack) ||
           (Less(std::fabs(a.y - b.y), kPointKeySlack) && Less(a.x, b.x - kPointKeySlack));
}

struct RectKey {
    FloatPoint p0;
    FloatPoint p1;

    bool operator<(const RectKey& other) const {
        return PointKeyLess(p0, other.p0) ||
               (PointKeyNear(p0, other.p0) && PointKeyLess(p1, other.p1));
    }
};

/// A rule by position, then start, then end.
struct RuleKey {
    float position;
    float start;
    float end;

    bool operator<(const RuleKey& other) const {
        constexpr float kSlack = 2 * TolerantFloat::kEpsilon;
        if (std::fabs(position - other.position) > kSlack) return position < other.position;
        if (std::fabs(start - other.start) > kSlack) return start < other.start;
        return other.end - end > kSlack;
    }
};

}  // namespace gridcast
