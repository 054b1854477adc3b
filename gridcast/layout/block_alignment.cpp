// A block keeps the union of its rows' text spans and borders; a row joins while it fits in.
#include "gridcast/layout/block_alignment.h"

#include <algorithm>

#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace TolerantFloat;

namespace {

/// Two texts are in one column when they share more than this of the shorter one.
constexpr float kSameColumnShare = 0.1F;

/// The span of a text, or a border, which has no width.
struct AlignmentItem {
    float x0;
    float x1;
    bool isEdge;
};
using Items = std::vector<AlignmentItem>;

/// How one item lies to another.
enum class Relation { Conflict, SameEdge, OverlapsToLaterEnd, OverlapsToEarlierEnd, Before, After };

Relation relationOf(const AlignmentItem& a, const AlignmentItem& b) {
    if (a.isEdge && b.isEdge && Equal(a.x0, b.x0)) return Relation::SameEdge;
    if (AtMost(a.x1, b.x0)) return Relation::Before;
    if (AtLeast(a.x0, b.x1)) return Relation::After;
    if (a.isEdge || b.isEdge) return Relation::Conflict;
    const float overlap = Min(a.x1, b.x1) - Max(a.x0, b.x0);
    if (!Greater(overlap, kSameColumnShare * Min(a.x1 - a.x0, b.x1 - b.x0)))
        return Relation::Conflict;
    return Less(a.x1, b.x1) ? Relation::OverlapsToEarlierEnd : Relation::OverlapsToLaterEnd;
}

void collectItems(RowFrame& row, Items& items) {
    items.clear();
    const auto addEdge = [&](float x) { items.push_back({x, x, true}); };
    for (std::size_t i = 0, count = row.cellCount(); i < count; ++i) {
        const CellFrame& cell = row.cell(i);
        if (cell.text.isVertical()) return items.clear();
        if (i == 0 && cell.HasBorder(BorderSide::Left)) addEdge(cell.Start());
        if (!cell.text.empty()) items.push_back({cell.text.Start(), cell.text.End(), false});
        if (cell.HasBorder(BorderSide::Right)) addEdge(cell.End());
    }
}

class Block {
public:
    bool admits(const Items& row) const;
    void add(RowFrame& row, const Items& items);
    /// Aligns the rows and empties the block.
    void close();

private:
    void align(RowFrame& row) const;

    std::vector<RowFrame*> rows_;
    Items items_;
    Items merged_;  ///< Kept for its memory.
};

/// No text may straddle a border or two columns.
bool Block::admits(const Items& row) const {
    if (row.empty()) return false;
    for (auto a = row.begin(), b = items_.begin(); a != row.end() && b != items_.end();) {
        switch (relationOf(*a, *b)) {
        case Relation::Conflict: return false;
        case Relation::Before: ++a; break;
        case Relation::After: ++b; break;
        case Relation::OverlapsToEarlierEnd:
            if (++a != row.end() && relationOf(*a, *b) != Relation::After) return false;
            break;
        case Relation::OverlapsToLaterEnd:
            if (b + 1 != items_.end() && relationOf(*a, b[1]) != Relation::Before) return false;
            [[fallthrough]];
        case Relation::SameEdge: ++a; ++b;
        }
    }
    return true;
}

void Block::add(RowFrame& row, const Items& items) {
    rows_.push_back(&row);
    merged_.clear();
    auto a = items.begin();
    auto b = items_.cbegin();
    while (a != items.end() && b != items_.end()) {
        const Relation relation = relationOf(*a, *b);
        if (relation == Relation::Before) {
            merged_.push_back(*a++);
        } else if (relation == Relation::After) {
            merged_.push_back(*b++);
        } else {
            merged_.push_back(relation == Relation::SameEdge
                                  ? *b
                                  : AlignmentItem{Min(a->x0, b->x0), Max(a->x1, b->x1), false});
            ++a;
            ++b;
        }
    }
    merged_.insert(merged_.end(), a, items.end());
    merged_.insert(merged_.end(), b, items_.cend());
    items_.swap(merged_);
}

void Block::close() {
    if (rows_.size() > 1) {
        for (RowFrame* row : rows_) align(*row);
    }
    rows_.clear();
    items_.clear();
}

/// A cell starts where its column's leftmost text does, or at the border before that column.
void Block::align(RowFrame& row) const {
    auto unused = items_.begin();
    for (std::size_t i = 0, count = row.cellCount(); i < count; ++i) {
        CellFrame& cell = row.cell(i);
        if (cell.HasBorder(BorderSide::Left) || cell.text.empty() || cell.text.isVertical())
            continue;
        const auto column = std::find_if(unused, items_.end(), [&](const AlignmentItem& item) {
            return !item.isEdge && AtLeast(cell.text.Start(), item.x0) &&
                   AtMost(cell.text.End(), item.x1);
        });
        if (column == items_.end()) continue;
        unused = column + 1;

        cell.overrideStart =
            column != items_.begin() && column[-1].isEdge ? column[-1].x0 : column->x0;
        if (i > 0) row.cell(i - 1).overrideEnd = cell.overrideStart;
        if (i + 1 == count && !cell.HasBorder(BorderSide::Right)) {
            cell.overrideEnd = unused != items_.end() && unused->isEdge ? unused->x0 : column->x1;
        }
    }
}

}  // namespace

void AlignBlocks(SheetFrame& sheet) {
    Block block;
    Items items;
    bool afterBox = false;
    for (std::size_t i = 0; i < sheet.rowCount(); ++i) {
        RowFrame& row = sheet.row(i);
        // Rows that took the columns of a shaded bar keep them.
        if (afterBox && !row.cellsRebuilt) continue;
        afterBox = row.box.has_value();
        if (afterBox) {
            block.close();
            continue;
        }
        collectItems(row, items);
        if (!block.admits(items)) block.close();
        block.add(row, items);
    }
    block.close();
}

}  // namespace gridcast
