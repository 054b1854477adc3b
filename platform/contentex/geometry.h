// Points, rectangles and affine matrices of a page.
#pragma once

#include <algorithm>
#include <cmath>

namespace tabulon::platform {

/// A position in points (1/72 inch). On a page, y grows downward from the top-left corner.
struct FloatPoint {
    float x = 0;
    float y = 0;

    bool operator==(const FloatPoint&) const = default;
};

/// An upright rectangle in points; `top` is the smaller y.
struct RectTD {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool operator==(const RectTD&) const = default;

    /// The rectangle that has `a` and `b` as opposite corners.
    static RectTD spanning(FloatPoint a, FloatPoint b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    float width() const { return right - left; }
    float height() const { return bottom - top; }

    /// True when it holds no point at all. A line, of zero width or height, is not empty.
    bool isEmpty() const { return !(left <= right && top <= bottom); }

    bool contains(const RectTD& other) const {
        return left <= other.left && top <= other.top && right >= other.right &&
               bottom >= other.bottom;
    }

    /// The common part, which `isEmpty` when the two do not touch.
    RectTD intersection(const RectTD& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }

    RectTD united(const RectTD& other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    RectTD grown(float margin) const {
        return {left - margin, top - margin, right + margin, bottom + margin};
    }
};

/// x' = a*x + c*y + e, y' = b*x + d*y + f. A new matrix is the identity.
struct AffineMatrix {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float e = 0;
    float f = 0;

    bool operator==(const AffineMatrix&) const = default;
};

}  // namespace tabulon::platform
