// Has every row make its cells, and collects the column edges from them.
#include "gridcast/layout/row_cells.h"

#include <algorithm>

namespace gridcast {

namespace {

// A row with a box waits until a row without one follows, since only then are all rows of the bar
// known and the richest can be picked. Rows must come in sheet order, and finish must come last.
class CellBuilder {
public:
    explicit CellBuilder(PageItems& page) : page_(page) {}

    void take(RowFrame& row) {
        if (row.box) return waiting_.push_back(&row);
        // Read before buildFromTemplate, which empties waiting_ and sets follow_ anew. The first
        // row that leaves the template is flagged; the rows after it, which also build their own
        // cells, are not.
        const bool afterBar = follow_ || !waiting_.empty();
        if (!waiting_.empty()) buildFromTemplate();
        if (!placeOrBuild(row)) row.cellsRebuilt = afterBar;
    }

    /// Rows on a bar that nothing follows need no common columns.
    void finish() {
        for (RowFrame* row : waiting_) row->BuildCells(page_);
    }

private:
    void buildFromTemplate() {
        // Needs at least one waiting row, which take checks. Of rows with equally many text cells
        // the first wins.
        RowFrame& richest = **std::ranges::max_element(
            waiting_, {}, [&](const RowFrame* row) { return row->TextCellCount(page_); });
        richest.BuildCells(page_);
        follow_ = richest.cellCount() > 0;
        // Cells from 10 to 50 and from 50 to 90 give the edges 10, 50 and 90.
        if (follow_) templateEdges_.add(richest.cell(0).Start());
        for (std::size_t i = 0; i < richest.cellCount(); ++i)
            templateEdges_.add(richest.cell(i).End());
        for (RowFrame* row : waiting_) {
            if (row != &richest) placeOrBuild(*row);
        }
        waiting_.clear();
    }

    /// Whether the row went into the template's columns.
    bool placeOrBuild(RowFrame& row) {
        follow_ = follow_ && row.PlaceText(templateEdges_, page_);
        if (!follow_) row.BuildCells(page_);
        return follow_;
    }

    PageItems& page_;
    std::vector<RowFrame*> waiting_;
    EdgeMap templateEdges_;
    bool follow_ = false;
};

/// Vertical text has no place along the row, so its cells stand side by side from 0.
void lineUpVerticalCells(RowFrame& row) {
    if (row.cellCount() == 0 || !row.cell(0).text.isVertical()) return;
    float position = 0;
    for (std::size_t i = 0; i < row.cellCount(); ++i) {
        CellFrame& cell = row.cell(i);
        cell.box.top = position;
        // Widths of 30 and 20 give 0 to 30, then 30 to 50.
        cell.box.bottom = position += cell.Width();
    }
}

}  // namespace

void buildRowCells(SheetFrame& sheet, PageItems& page) {
    CellBuilder builder(page);
    for (std::size_t i = 0; i < sheet.rowCount(); ++i) builder.take(sheet.row(i));
    builder.finish();
    // This takes a second pass, because a row on a bar may still have no cells when take returns.
    for (std::size_t i = 0; i < sheet.rowCount(); ++i) lineUpVerticalCells(sheet.row(i));
}

EdgeMap collectColumnEdges(SheetFrame& sheet) {
    EdgeMap edges;
    std::optional<float> minStart;
    std::optional<float> maxEnd;
    for (std::size_t r = 0; r < sheet.rowCount(); ++r) {
        RowFrame& row = sheet.row(r);
        const std::size_t count = row.cellCount();
        // An empty row has no first cell, and count - 1 would wrap around.
        if (count == 0) continue;
        if (const CellFrame& first = row.cell(0); first.HasBorder(BorderSide::Left)) {
            edges.add(first.Start());
        } else {
            // Starts at 12 and 10 without a left border add one edge, at 10, so ragged text makes
            // no extra columns.
            minStart = std::min(minStart.value_or(first.Start()), first.Start());
        }
        for (std::size_t i = 0; i + 1 < count; ++i) edges.add(row.cell(i).End());
        if (const CellFrame& last = row.cell(count - 1); last.HasBorder(BorderSide::Right)) {
            edges.add(last.End());
        } else {
            maxEnd = std::max(maxEnd.value_or(last.End()), last.End());
        }
    }
    if (minStart) edges.add(*minStart);
    if (maxEnd) edges.add(*maxEnd);
    return edges;
}

}  // namespace gridcast
