// The filled rectangles of one colour, with those that continue each other merged.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gridcast/input/rule_segment.h"

namespace gridcast {

/// Whether one box holds the other, or they share two opposite sides' lines and touch.
bool IsAdjacentBox(const RectTD& a, const RectTD& b);

class ShapeGroup {
public:
    /// Merges the shape into the first box that it is adjacent to, and that box into the first
    /// one that it is then adjacent to; adds the shape when there is none.
    void MergeIntoGroup(const FillBox& shape);
    /// In the order in which they were added.
    void appendBoxesTo(std::vector<FillBox>& boxes) const;

private:
    /// The squares of the grid that a box touches, both ends included.
    struct Squares {
        int left = 0, top = 0, right = -1, bottom = -1;

        static Squares around(const RectTD& box);
        bool isLarge() const;
        bool holds(int x, int y) const {
            return x >= left && x <= right && y >= top && y <= bottom;
        }
    };
    struct Entry {
        FillBox shape;
        Squares indexed;
        bool mergedAway = false;
    };

    std::optional<std::size_t> firstAdjacent(const RectTD& box, std::size_t except);
    void MergeBox(std::size_t target, const RectTD& box);
    void index(std::size_t entry);

    std::vector<Entry> entries_;
    /// The entries that touch each square; those that touch very many are in `large_` instead.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> grid_;
    std::vector<std::size_t> large_;
    /// Every shape earns some. Without them shapes are added unmerged, which bounds the cost of
    /// countless boxes that all overlap.
    std::int64_t testsLeft_ = 0;
};

}  // namespace gridcast
