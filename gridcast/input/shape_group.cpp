// Adjacent boxes always touch, so a coarse grid finds the few that are worth testing.
#include "gridcast/input/shape_group.h"

#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace TolerantFloat;

namespace {

constexpr float kSquareSide = 16.0F;
constexpr std::int64_t kMaxIndexedSquares = 128;
/// Up to so many boxes a plain search is faster than the grid.
constexpr std::size_t kMaxUnindexedBoxes = 32;
// Added to the allowance for each shape; what a shape does not use carries over to later ones.
constexpr std::int64_t kTestsPerShape = 1000;

bool holds(const RectTD& outer, const RectTD& inner) {
    return AtMost(outer.left, inner.left) && AtMost(outer.top, inner.top) &&
           AtLeast(outer.right, inner.right) && AtLeast(outer.bottom, inner.bottom);
}

// The casts keep the bits of negative coordinates, so different squares have different keys, and y
// cannot spill into the half of x.
std::uint64_t squareKey(int x, int y) {
    return std::uint64_t{static_cast<std::uint32_t>(x)} << 32 | static_cast<std::uint32_t>(y);
}

}  // namespace

// The first test rejects boxes with a gap between them. Of those that touch, 0 to 10 across
// stacked on 0 to 10 across is adjacent; stacked on 0 to 12 it is not, unless one box holds the
// other.
bool IsAdjacentBox(const RectTD& a, const RectTD& b) {
    if (Greater(a.left, b.right) || Greater(b.left, a.right) || Greater(a.top, b.bottom) ||
        Greater(b.top, a.bottom))
        return false;
    return (Equal(a.left, b.left) && Equal(a.right, b.right)) ||
           (Equal(a.top, b.top) && Equal(a.bottom, b.bottom)) || holds(a, b) || holds(b, a);
}

ShapeGroup::Squares ShapeGroup::Squares::around(const RectTD& box) {
    const auto square = [](float coordinate) { return static_cast<int>(coordinate / kSquareSide); };
    // Grown by the tolerance so that boxes which only count as touching within it still share a
    // square.
    const RectTD reach = box.grown(kEpsilon);
    return {square(reach.left), square(reach.top), square(reach.right), square(reach.bottom)};
}

bool ShapeGroup::Squares::isLarge() const {
    // The default Squares has no columns and no rows, so it is not large and holds nothing: a new
    // entry enters all its squares.
    return std::int64_t{right - left + 1} * (bottom - top + 1) > kMaxIndexedSquares;
}

void ShapeGroup::MergeIntoGroup(const FillBox& shape) {
    testsLeft_ += kTestsPerShape;
    // The size is no valid index, so this search leaves out no entry.
    if (const auto grown = firstAdjacent(shape.box, entries_.size())) {
        MergeBox(*grown, shape.box);
        if (const auto neighbour = firstAdjacent(entries_[*grown].shape.box, *grown)) {
            MergeBox(*neighbour, entries_[*grown].shape.box);
            // The entry is marked and not erased, because the grid, the large list and the loops
            // refer to entries by index.
            entries_[*grown].mergedAway = true;
        }
        return;
    }
    entries_.push_back({.shape = shape});
    // Up to 32 entries index() does nothing, so the 33rd has to bring all the earlier ones into
    // the grid with it.
    const bool startsGrid = entries_.size() == kMaxUnindexedBoxes + 1;
    for (std::size_t entry = startsGrid ? 0 : entries_.size() - 1; entry < entries_.size(); ++entry)
        index(entry);
}

void ShapeGroup::appendBoxesTo(std::vector<FillBox>& boxes) const {
    for (const Entry& entry : entries_) {
        if (!entry.mergedAway) boxes.push_back(entry.shape);
    }
}

// The allowance is checked only on entry, so one search may overdraw it: from 10 left, 500 tests
// lead to -490, and the next shape's 1000 bring it to 510.
std::optional<std::size_t> ShapeGroup::firstAdjacent(const RectTD& box, std::size_t except) {
    if (testsLeft_ <= 0) return std::nullopt;
    std::size_t first = entries_.size();
    const auto test = [&](std::size_t entry) {
        --testsLeft_;
        if (entry < first && entry != except && !entries_[entry].mergedAway &&
            IsAdjacentBox(entries_[entry].shape.box, box))
            first = entry;
    };
    const Squares squares = Squares::around(box);
    if (entries_.size() <= kMaxUnindexedBoxes || squares.isLarge()) {
        // The bound is the result itself, so the loop ends at the first hit.
        for (std::size_t entry = 0; entry < first; ++entry) test(entry);
    } else {
        // Large entries may be missing from the squares they touch, so they are tested every time.
        // Squares give entries in no overall order, and test keeps the lowest index.
        std::ranges::for_each(large_, test);
        for (int y = squares.top; y <= squares.bottom; ++y) {
            for (int x = squares.left; x <= squares.right; ++x) {
                if (const auto square = grid_.find(squareKey(x, y)); square != grid_.end())
                    std::ranges::for_each(square->second, test);
            }
        }
    }
    return first < entries_.size() ? std::optional(first) : std::nullopt;
}

void ShapeGroup::MergeBox(std::size_t target, const RectTD& box) {
    entries_[target].shape.box = entries_[target].shape.box.united(box);
    index(target);
}

/// Boxes only grow, so an entry never has to leave a square.
void ShapeGroup::index(std::size_t entry) {
    Squares& indexed = entries_[entry].indexed;
    // An entry already in the large list returns here, which keeps it from being listed twice as
    // it grows.
    if (entries_.size() <= kMaxUnindexedBoxes || indexed.isLarge()) return;
    const Squares squares = Squares::around(entries_[entry].shape.box);
    if (squares.isLarge()) {
        large_.push_back(entry);
    } else {
        for (int y = squares.top; y <= squares.bottom; ++y) {
            for (int x = squares.left; x <= squares.right; ++x) {
                if (!indexed.holds(x, y)) grid_[squareKey(x, y)].push_back(entry);
            }
        }
    }
    // Set last, since the loop above needs the former squares to add the entry only to new ones.
    indexed = squares;
}

}  // namespace gridcast
