// A sheet while pages are still being added to it.
#include "gridcast/output/sheet_draft.h"

#include <algorithm>
#include <array>

#include "gridcast/output/axis_map.h"
#include "gridcast/output/cell_record.h"
#include "gridcast/output/column_grid.h"
#include "gridcast/output/paper.h"

namespace gridcast {
namespace {

using ILLCpp::CLLCell;

constexpr std::size_t kMaxRows = 65536;
constexpr double kNarrowestColumn = 4;
constexpr double kWidestColumn = 500;
/// Readers set text a little wider than a PDF does, and pad it.
constexpr double kColumnSlack = 1.03;
constexpr float kSameWall = 2;
constexpr float kSideLeeway = 40;

bool sameColumns(const TableColumns& a, const TableColumns& b) {
    return std::ranges::equal(a, b, [](const Boundary& one, const Boundary& other) {
        if (one.isWall() && other.isWall()) return std::abs(one.x - other.x) <= kSameWall;
        return one.leeway.overlaps(other.leeway);
    });
}

/// Gives cells their columns, from the top row down, and sees to it that no two overlap.
class CellPlacer {
public:
    explicit CellPlacer(const ColumnGrid& grid)
        : grid_(grid), columnCount_(std::clamp(grid.columnCount(), 1, kMaxColumns)) {}

    /// Cells of rows placed earlier must stay where they are in memory.
    void place(DraftRow& draft, int row) {
        auto& cells = draft.record.cells;
        // Texts choose first, since a blank cell can do without a place.
        for (const bool withText : {true, false})
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (cells[i].runs.empty() != withText && cells[i].row != kSkipped)
                    claim(cells[i], draft.places[i], row);
        draft.places = {};
    }

private:
    void claim(CLLCell& cell, const CellPlace& place, int row) {
        const int wanted = std::min(grid_.lineOf(place.left), columnCount_ - 1);
        const int end = std::clamp(grid_.lineOf(place.right), wanted + 1, columnCount_);
        // A text would rather slip into the next column than into another text.
        const int lastChoice = cell.runs.empty() ? end - 1 : std::min(end, columnCount_ - 1);
        int first = wanted;
        while (first <= lastChoice && isTaken(first, row)) ++first;
        if (first > lastChoice) {
            foldInto(*owners_[static_cast<std::size_t>(wanted)], std::move(cell));
            cell = {.row = kSkipped};
            return;
        }
        int last = first;
        while (!place.runsOn && last + 1 < end && !isTaken(last + 1, row)) ++last;
        cell.row = row;
        cell.column = first;
        cell.columnSpan = last - first;
        std::fill(owners_.begin() + first, owners_.begin() + last + 1, &cell);
    }

    bool isTaken(int column, int row) const {
        const CLLCell* owner = owners_[static_cast<std::size_t>(column)];
        return owner != nullptr && owner->row + owner->rowSpan >= row;
    }

    /// The row of a record that the bridge is to pass over.
    static constexpr int kSkipped = -1;

    const ColumnGrid& grid_;
    int columnCount_;
    std::array<CLLCell*, kMaxColumns> owners_{};  ///< The cell last placed in each column.
};

/// A blank cell that only carries a rule or a fill is not worth a merge: it becomes one for each
/// column, with the side borders on the outer ones.
void unmergeBlanks(ILLCpp::CLLRow& row) {
    const std::size_t count = row.cells.size();
    for (std::size_t i = 0; i < count; ++i) {
        const CLLCell& cell = row.cells[i];
        const auto& sides = cell.borders;
        if (!cell.runs.empty() || cell.columnSpan == 0 || cell.rowSpan > 0 ||
            (sides[ILLCpp::LeftBorder].present && sides[ILLCpp::RightBorder].present))
            continue;
        CLLCell piece = cell;
        piece.columnSpan = 0;
        const int last = cell.column + cell.columnSpan;
        const auto right = std::exchange(piece.borders[ILLCpp::RightBorder], {});
        row.cells[i] = piece;
        piece.borders[ILLCpp::LeftBorder] = {};
        while (++piece.column <= last) row.cells.push_back(piece);
        row.cells.back().borders[ILLCpp::RightBorder] = right;
    }
}

}  // namespace

std::vector<SheetPart> cutToSheetSize(SheetPart part) {
    std::vector<SheetPart> parts;
    if (part.rows.size() <= kMaxRows) {
        parts.push_back(std::move(part));
        return parts;
    }
    std::vector<double> ends;  ///< Where each part ends, from the first row of the page.
    for (std::size_t first = 0; first < part.rows.size(); first += kMaxRows) {
        SheetPart& piece = parts.emplace_back();
        piece.boundaries = part.boundaries;
        piece.top = part.top;
        const std::size_t end = std::min(first + kMaxRows, part.rows.size());
        for (std::size_t r = first; r < end; ++r) {
            DraftRow& row = part.rows[r];
            for (CLLCell& cell : row.record.cells)
                cell.rowSpan = std::min(cell.rowSpan, static_cast<int>(end - r - 1));
            piece.height += row.record.height;
            piece.rows.push_back(std::move(row));
        }
        ends.push_back((ends.empty() ? 0 : ends.back()) + piece.height);
    }
    for (ILLCpp::CLLPicture& picture : part.pictures) {
        const auto at = std::ranges::upper_bound(ends, std::min(picture.y1, picture.y2));
        const std::size_t index = std::min<std::size_t>(at - ends.begin(), parts.size() - 1);
        const double start = index == 0 ? 0 : ends[index - 1];
        picture.y1 -= start;
        picture.y2 -= start;
        parts[index].pictures.push_back(std::move(picture));
    }
    return parts;
}

SheetDraft::SheetDraft(PageSize page) : paper_(paperFor(page)) {}

bool SheetDraft::hasRoomFor(const SheetPart& part, PageSize page) const {
    const ILLCpp::CLLPageSetup paper = paperFor(page);
    if (paper.paper != paper_.paper || paper.orientation != paper_.orientation ||
        rows_.size() + part.rows.size() > kMaxRows)
        return false;
    if (std::ranges::all_of(part.boundaries, [&](const Boundary& boundary) {
            return boundaries_.contains(boundary);
        }))
        return true;
    return 2 * columnCount_ + ColumnGrid(part.boundaries).columnCount() < kMaxColumns;
}

bool SheetDraft::isContinuedBy(const std::vector<TableColumns>& tables) const {
    if (tables.empty() || lastTables_.empty()) return tables.empty() && lastTables_.empty();
    // A page's heading or footing may look like a small table of its own.
    const auto widest = [](const auto& list) -> const TableColumns& {
        return *std::ranges::max_element(list, {}, &TableColumns::size);
    };
    return sameColumns(lastTables_.back(), tables.front()) ||
           sameColumns(widest(lastTables_), widest(tables));
}

void SheetDraft::add(SheetPart&& part, std::vector<TableColumns> tables) {
    if (rows_.empty())
        top_ = part.top;
    else
        pageBreaks_.push_back(static_cast<int>(rows_.size()));

    boundaries_.merge(part.boundaries);
    for (const DraftRow& row : part.rows)
        for (const CellPlace& place : row.places) widen({place.left.leeway.high, place.right.x});
    for (ILLCpp::CLLPicture& picture : part.pictures) {
        widen({static_cast<float>(picture.x1), static_cast<float>(picture.x2)});
        picture.y1 += height_;
        picture.y2 += height_;
        pictures_.push_back(std::move(picture));
    }
    std::ranges::move(part.rows, std::back_inserter(rows_));
    height_ += part.height;
    tallestPart_ = std::max(tallestPart_, part.height);
    lastTables_ = std::move(tables);

    // Counting again only when the boundaries have doubled keeps a long sheet linear.
    if (boundaries_.size() >= 2 * countedBoundaries_) {
        countedBoundaries_ = boundaries_.size();
        columnCount_ = ColumnGrid(boundaries_).columnCount();
    }
}

void SheetDraft::widen(Span span) {
    extent_ = extent_.value_or(span).united(span);
}

ILLCpp::CLLSheet SheetDraft::finish() {
    // Spacer columns for the pictures and for the prose that runs on.
    if (extent_) {
        boundaries_.insert(
            {Boundary::Kind::Loose, extent_->low, {extent_->low - kSideLeeway, extent_->low}});
        boundaries_.insert({Boundary::Kind::Loose,
                            extent_->high,
                            {extent_->high - kSameWall, extent_->high + kSideLeeway}});
    }
    const ColumnGrid grid(boundaries_);
    const std::vector<float>& lines = grid.lines();
    overflowed_ = grid.columnCount() > kMaxColumns;

    ILLCpp::CLLSheet sheet{.pageSetup = paper_, .pageBreaks = std::move(pageBreaks_)};
    AxisMap widths;
    double width = 0;
    for (std::size_t i = 0; i < lines.size() && i <= kMaxColumns; ++i) {
        if (i > 0)
            width += sheet.columnWidths.emplace_back(std::clamp(
                (lines[i] - lines[i - 1]) * kColumnSlack, kNarrowestColumn, kWidestColumn));
        widths.mark(lines[i], width);
    }
    setMargins(sheet.pageSetup, {lines.empty() ? 0 : lines.front(), top_},
               {static_cast<float>(width), static_cast<float>(tallestPart_)});

    CellPlacer placer(grid);
    for (std::size_t r = 0; r < rows_.size(); ++r) placer.place(rows_[r], static_cast<int>(r));
    sheet.rows.reserve(rows_.size());
    for (DraftRow& row : rows_) unmergeBlanks(sheet.rows.emplace_back(std::move(row.record)));

    sheet.pictures = std::move(pictures_);
    for (ILLCpp::CLLPicture& picture : sheet.pictures) {
        picture.x1 = widths.toSheet(picture.x1);
        picture.x2 = widths.toSheet(picture.x2);
    }
    return sheet;
}

}  // namespace gridcast
