// Page space: points, with the origin at the top left and y growing downward.
#pragma once

#include "common/matrix.h"
#include "platform/contentex/records.h"

namespace gridcast {

namespace platform = tabulon::platform;
using platform::ContentColor;
using platform::FloatPoint;
using platform::RectTD;
using tabulon::kQuarterTurn;
using tabulon::normalizeDegrees;

struct PageSize {
    float width = 0;
    float height = 0;
};

/// Where a point lands when its page, of the given size before the turn, is turned clockwise.
/// Angles that are no multiple of 90 leave the point alone.
inline FloatPoint RotatePoint(FloatPoint point, int degrees, PageSize page) {
    switch (normalizeDegrees(degrees)) {
    case 90: return {page.height - point.y, point.x};
    case 180: return {page.width - point.x, page.height - point.y};
    case 270: return {point.y, page.width - point.x};
    default: return point;
    }
}

}  // namespace gridcast
