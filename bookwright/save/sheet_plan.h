// What a save finds out about a sheet before it writes anything.
#pragma once

#include <bookwright/worksheet.h>

#include <algorithm>

#include "bookwright/save/res_map.h"

namespace Ledgerloom {

constexpr int kRowCount = RowProperties::idxMax + 1;
constexpr int kColumnCount = ColProperties::idxMax + 1;

/// Consecutive rows or columns; 0 to 0 when there are none.
struct LineSpan {
    int first = 0;
    int end = 0;

    void cover(LineSpan other) {
        first = end == 0 ? other.first : std::min(first, other.first);
        end = std::max(end, other.end);
    }
};

struct MergedRange {
    LineSpan rows;
    LineSpan columns;
    std::uint16_t xf = 0;
};

struct CellIndexes {
    std::uint16_t xf = 0;
    std::uint32_t string = 0;
};

/// All lists are in reading order.
struct SheetPlan {
    Worksheet& sheet;
    std::deque<CellIndexes> cells;
    std::vector<MergedRange> merges;
    std::vector<const Cell*> links;
    LineSpan usedRows;
    LineSpan usedColumns;
};

/// Enters the sheet's fonts, formats, styles and strings: cells first, then rows, then columns.
SheetPlan collectResources(Worksheet& sheet, ResMap& tables);

/// Follows merged ranges down a sheet. They must be added in reading order.
class MergeSweep {
public:
    [[nodiscard]] bool covers(int row, int column) const { return row < columns_[column].endRow; }
    [[nodiscard]] bool overlaps(const MergedRange& range) const;
    /// The style of the range that covers a column.
    [[nodiscard]] std::uint16_t xf(int column) const { return columns_[column].xf; }
    /// No column from this one on is covered in the row.
    [[nodiscard]] int endColumn(int row) const { return row < rows_.end ? endColumn_ : 0; }
    void add(const MergedRange& range);

private:
    struct Column {
        int endRow = 0;
        std::uint16_t xf = 0;
    };

    std::array<Column, kColumnCount> columns_{};
    LineSpan rows_;
    int endColumn_ = 0;
};

}  // namespace Ledgerloom
