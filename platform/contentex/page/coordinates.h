// From the interpreter's double precision to the coordinates of the records.
#pragma once

#include "common/matrix.h"
#include "platform/contentex/geometry.h"

namespace tabulon::platform {

/// Far beyond any page, and small enough that sums and products of coordinates stay finite.
inline constexpr double kMaxCoordinate = 1e7;

/// Always finite.
inline float toCoordinate(double value) {
    return static_cast<float>(value > -kMaxCoordinate ? std::min(value, kMaxCoordinate)
                                                      : -kMaxCoordinate);
}

inline FloatPoint toPoint(Point position) {
    return {toCoordinate(position.x), toCoordinate(position.y)};
}

/// The upright box around the image of `box`.
inline RectTD transformedBounds(const RectTD& box, const Matrix& matrix) {
    const auto corner = [&](float x, float y) { return toPoint(matrix.apply({x, y})); };
    return RectTD::spanning(corner(box.left, box.top), corner(box.right, box.bottom))
        .united(RectTD::spanning(corner(box.left, box.bottom), corner(box.right, box.top)));
}

/// By how much lengths grow, on average over the directions.
inline double lengthScale(const Matrix& matrix) {
    return std::sqrt(std::abs(matrix.determinant()));
}

}  // namespace tabulon::platform
