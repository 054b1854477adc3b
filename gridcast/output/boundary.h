// Where one cell ends and the next begins, and how exactly that is known.
#pragma once

#include <algorithm>
#include <compare>

namespace gridcast {

/// A stretch of one page axis, in points.
struct Span {
    float low = 0;
    float high = 0;

    auto operator<=>(const Span&) const = default;

    float length() const { return high - low; }
    float middle() const { return (low + high) / 2; }
    bool contains(float value) const { return low <= value && value <= high; }
    bool overlaps(const Span& other) const { return low < other.high && other.low < high; }
    /// Of negative length when the two are apart.
    Span common(const Span& other) const {
        return {std::max(low, other.low), std::min(high, other.high)};
    }
    Span united(const Span& other) const {
        return {std::min(low, other.low), std::max(high, other.high)};
    }
};

struct Boundary {
    /// In the order in which they get their say in the column grid.
    enum class Kind {
        Wall,    ///< a vertical rule
        Gutter,  ///< white space between two columns, or the outer side of their table
        Loose,   ///< where a text or a horizontal rule happens to start or end
    };

    Kind kind = Kind::Loose;
    float x = 0;
    /// Anywhere in here serves as well, which lets near boundaries share a grid line.
    Span leeway;

    auto operator<=>(const Boundary&) const = default;

    bool isWall() const { return kind == Kind::Wall; }
    bool isLoose() const { return kind == Kind::Loose; }
};

}  // namespace gridcast
