// Points, angles and affine transformations of the plane, in PDF's row-vector convention.
#pragma once

#include <cmath>
#include <optional>

namespace tabulon {

/// In degrees, as PDF and the workbook count turns.
inline constexpr int kQuarterTurn = 90;

/// The same angle in 0..359.
constexpr int normalizeDegrees(int degrees) {
    constexpr int kFullTurn = 360;
    return (degrees % kFullTurn + kFullTurn) % kFullTurn;
}

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator*(double factor) const { return {x * factor, y * factor}; }

    constexpr double dot(Point other) const { return x * other.x + y * other.y; }
    constexpr double cross(Point other) const { return x * other.y - y * other.x; }
    double length() const { return std::sqrt(dot(*this)); }
};

/// Maps (x, y) to (a x + c y + e, b x + d y + f).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    bool operator==(const Matrix&) const = default;

    static constexpr Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }

    constexpr Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    constexpr double determinant() const { return a * d - b * c; }

    /// This transformation first, then `next`.
    constexpr Matrix operator*(const Matrix& next) const {
        const Point origin = next.apply({e, f});
        return {a * next.a + b * next.c,
                a * next.b + b * next.d,
                c * next.a + d * next.c,
                c * next.b + d * next.d,
                origin.x,
                origin.y};
    }

    /// Empty for a singular matrix.
    std::optional<Matrix> inverse() const {
        const double det = determinant();
        if (!std::isnormal(det)) return std::nullopt;
        return Matrix{
            d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
    }
};

}  // namespace tabulon
