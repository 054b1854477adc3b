// The rows and cells of one composed page.
#include "gridcast/output/sheet_model.h"

#include <cmath>

#include "gridcast/layout/span_index.h"
#include "gridcast/output/cell_alignment.h"
#include "gridcast/output/column_grid.h"
#include "gridcast/output/page_rows.h"
#include "gridcast/output/picture_choice.h"
#include "gridcast/output/row_joining.h"

namespace gridcast {
namespace {

/// A filled box thinner than this is a thick rule.
constexpr float kThinnestFill = 6;
constexpr float kDiagonalSlack = 3;

float areaOf(const RectTD& box) {
    return box.width() * box.height();
}

bool near(FloatPoint point, float x, float y) {
    return std::abs(point.x - x) <= kDiagonalSlack && std::abs(point.y - y) <= kDiagonalSlack;
}

TableColumns columnsOf(const SheetRow& row) {
    TableColumns columns;
    for (const SheetCell& cell : std::span(row.cells).subspan(1))
        if (!cell.left.isLoose()) columns.push_back(cell.left);
    return columns;
}

}  // namespace

void SheetModel::SetBlocks(const std::vector<RowBand>& bands) {
    rows_.reserve(bands.size());
    for (const RowBand& band : bands) rows_.emplace_back(band, survey_);
}

void SheetModel::BuildEdges(const EdgeMap& edges) {
    const std::vector<float>& xs = edges.edges();
    tooManyColumns_ = xs.size() > kMaxColumns + 1;
    for (std::size_t i = 1; i < xs.size() && i <= kMaxColumns; ++i)
        columns_.push_back({xs[i - 1], xs[i]});
}

void SheetModel::Finish() {
    survey_.reset();
    std::erase_if(rows_, [](const SheetRow& row) { return row.excluded; });
    for (std::size_t r = 0; r < rows_.size(); ++r)
        for (SheetCell& cell : rows_[r].cells) cell.firstRow = cell.lastRow = r;
    if (regionTable) hideRegionRulesOutsideTable();
}

// A region's column rules are not on the page, so they show only where it has a ruled table.
void SheetModel::hideRegionRulesOutsideTable() {
    const auto& marks = regionTable->edgeMarks;
    for (SheetRow& row : rows_) {
        bool ruled = false;
        for (auto mark = marks.rbegin(); mark != marks.rend() && mark->page == row.pageNumber;
             ++mark)
            ruled |= Span{mark->start, mark->end}.contains(row.onPage.middle());
        if (ruled) continue;
        for (SheetCell& cell : row.cells)
            cell.border(BorderSide::Left) = cell.border(BorderSide::Right) = std::nullopt;
    }
}

void SheetModel::MergeEdges(const std::vector<DiagonalRule>& diagonalRules,
                            const std::vector<FillBox>& fillBoxes) {
    applyFills(fillBoxes);
    // A diagonal may cross a cell of several lines, so it waits for the joins.
    diagonals_ = diagonalRules;
}

// The order of painting is lost, so the smallest box around a cell is taken to be the topmost.
void SheetModel::applyFills(const std::vector<FillBox>& fillBoxes) {
    if (fillBoxes.empty()) return;
    fillBoxes_.reserve(fillBoxes.size());
    for (const FillBox& fill : fillBoxes) fillBoxes_.push_back(fill.box);
    const SpanIndex index(
        fillBoxes, [](const FillBox& fill) { return std::pair(fill.box.top, fill.box.bottom); });
    std::vector<std::size_t> found;
    for (SheetRow& row : rows_) {
        const float y = row.hasText() ? middleOf(row.baseline, row.fontSize) : row.onPage.middle();
        index.find(y, y, found);
        std::ranges::stable_sort(found, std::greater(),
                                 [&](std::size_t i) { return areaOf(fillBoxes[i].box); });
        for (const std::size_t i : found) {
            const RectTD& box = fillBoxes[i].box;
            if (std::min(box.width(), box.height()) < kThinnestFill) continue;
            const auto middle = [](const SheetCell& cell) { return cell.extent().middle(); };
            auto cell = std::ranges::lower_bound(row.cells, box.left, {}, middle);
            for (; cell != row.cells.end() && middle(*cell) <= box.right; ++cell)
                cell->fill = fillBoxes[i].colour;
        }
    }
}

void SheetModel::applyDiagonals() {
    for (const DiagonalRule& rule : diagonals_) {
        auto row = std::ranges::lower_bound(rows_, rule.p0.y - kDiagonalSlack, {},
                                            [](const SheetRow& r) { return r.onPage.low; });
        for (; row != rows_.end() && row->onPage.low <= rule.p0.y + kDiagonalSlack; ++row) {
            for (SheetCell& cell : row->cells) {
                const RectTD& box = cell.box;
                if (near(rule.p0, box.left, box.top) && near(rule.p1, box.right, box.bottom))
                    cell.fallingDiagonal = rule.pen.colour;
                if (near(rule.p0, box.right, box.top) && near(rule.p1, box.left, box.bottom))
                    cell.risingDiagonal = rule.pen.colour;
            }
        }
    }
}

// Walls and gutters are known exactly. A boundary that only has a text's start to go by moves to
// where the composer has lined it up with the neighbouring rows.
void SheetModel::BuildColumns() {
    for (SheetRow& row : rows_) {
        for (std::size_t i = 1; i < row.cells.size(); ++i) {
            SheetCell& cell = row.cells[i];
            if (!cell.left.isLoose() || !cell.overrideStart ||
                !cell.left.leeway.contains(*cell.overrideStart))
                continue;
            cell.left.x = *cell.overrideStart;
            row.cells[i - 1].right = cell.left;
        }
    }
    alignAsOnPage(rows_);
}

void SheetModel::ReconcileBorders() {
    joinBoxes(rows_);
    joinWrappedRows(rows_);
    collapseRows(rows_);
}

std::vector<TableColumns> SheetModel::tables() const {
    // So many lines of other text end a table.
    constexpr int kLongestInterruption = 2;
    std::vector<TableColumns> tables;
    int interruption = kLongestInterruption;
    for (const SheetRow& row : rows_) {
        if (!row.tabular || row.cells.empty()) {
            interruption += row.hasText();
            continue;
        }
        if (std::exchange(interruption, 0) >= kLongestInterruption) tables.emplace_back();
        if (row.cells.size() > tables.back().size() + 1)
            if (TableColumns columns = columnsOf(row); columns.size() > tables.back().size())
                tables.back() = std::move(columns);
    }
    return tables;
}

SheetPart SheetModel::FillSheetRecord(PageSize page, const FontTable& fonts) {
    applyDiagonals();
    std::vector<ImageItem> visible = choosePictures(*this, rows_, page);
    std::erase_if(visible, [](ImageItem& item) { return !writePendingFile(item); });
    std::vector<RectTD> painted = std::move(fillBoxes_);
    painted.insert(painted.end(), thickRules.begin(), thickRules.end());
    painted.insert(painted.end(), unshownPictures.begin(), unshownPictures.end());
    for (const auto* items : {&pictures, &images})
        for (const ImageItem& item : *items) painted.push_back(item.box);
    const PaintedGround ground(std::move(painted));
    return layOutPage(rows_, visible,
                      {.fonts = fonts, .alignByKind = alignByKind, .ground = &ground});
}

}  // namespace gridcast
