// Records where a region's table begins and ends on a page.
#include "gridcast/layout/edge_marks.h"

#include <algorithm>

#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace TolerantFloat;

namespace {

// Opens a mark at this row, and closes it in the same step when the row has a bottom border or is
// the sheet's last. An end of 0 means that the mark is still open, which AddEdgeMark tests on
// later rows.
EdgeMark openMark(RowFrame& row, const RegionArea& area, bool isLastRow) {
    const CellFrame& cell = row.cell(0);
    // Read before SetRange below, which overwrites the end of the row's span.
    const float bottom = SnapToZero(row.span.end);
    EdgeMark mark{.page = row.pageNumber,
                  .count = 1,
                  .start = SnapToZero(row.span.start),
                  .length = SnapToZero(row.span.size)};
    if (!cell.HasBorder(BorderSide::Top)) {
        mark.start = area.top;
        row.span.SetRange(area.top, mark.end);
    }
    if (cell.HasBorder(BorderSide::Bottom) || isLastRow) {
        mark.end = cell.HasBorder(BorderSide::Bottom) ? bottom : area.bottom;
        mark.length = mark.end - mark.start;
    }
    return mark;
}

// The length is the greatest row size so far, not a sum: 20 followed by 14 stays 20.
void countRow(EdgeMark& mark, const RowFrame& row) {
    mark.length = std::max(mark.length, SnapToZero(row.span.size));
    ++mark.count;
}

void AddEdgeMark(SheetFrame& sheet, std::size_t index, std::vector<EdgeMark>& marks) {
    RowFrame& row = sheet.row(index);
    // A heading that this page shows is part of the table, with the rules between its columns.
    if (row.cellCount() == 0 ||
        sheet.region->inZoneLeftOut(SnapToZero(row.span.start), SnapToZero(row.span.end),
                                    row.excludesHeadingZone, row.excludesFootingZone))
        return;
    const CellFrame& cell = row.cell(0);
    const bool isLastRow = index + 1 == sheet.rowCount();
    const bool startsAtFirstRule = Equal(cell.Start(), sheet.verticalRules.front().position);
    if (startsAtFirstRule && (cell.HasBorder(BorderSide::Top) || index == 0)) {
        return marks.push_back(openMark(row, sheet.region->area, isLastRow));
    }
    if (marks.empty()) return;

    EdgeMark& mark = marks.back();
    const bool isOpen = AtMost(mark.end, 0);
    if (startsAtFirstRule && cell.HasBorder(BorderSide::Bottom)) {
        // The mark at the back may come from another page, and a row must not close that one.
        if (!isOpen || mark.page != row.pageNumber) return;
        mark.end = SnapToZero(row.span.end);
        countRow(mark, row);
    } else if (!isLastRow) {
        countRow(mark, row);
    } else if (isOpen) {
        // The rows ran out before a bottom border closed the mark, so it is removed rather than
        // left without an end.
        marks.pop_back();
    }
}

}  // namespace

void addEdgeMarks(SheetFrame& sheet, std::vector<EdgeMark>& marks) {
    if (sheet.verticalRules.empty()) return;
    // Each row works on the mark at the back of the list, so the rows must be taken in sheet
    // order.
    for (std::size_t index = 0; index < sheet.rowCount(); ++index) AddEdgeMark(sheet, index, marks);
}

}  // namespace gridcast
