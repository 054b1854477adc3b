// Measures of content records.
#include "platform/contentex/records.h"

#include <limits>

namespace tabulon::platform {

// Grows an inside-out box over each point in use, so a path without points returns it as it
// started, with left beyond right.
RectTD boundsOf(std::span<const ContentSubpath> subpaths) {
    constexpr float kFar = std::numeric_limits<float>::max();
    RectTD bounds{kFar, kFar, -kFar, -kFar};
    for (const ContentSubpath& subpath : subpaths)
        for (FloatPoint point : subpath.usedPoints())
            bounds = bounds.united({point.x, point.y, point.x, point.y});
    return bounds;
}

}  // namespace tabulon::platform
