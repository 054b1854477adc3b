// A sheet while pages are still being added to it. Its cells have their rows, but keep their page
// positions across: the columns are settled when all pages are known.
#pragma once

#include <sheetbridge/sheet_records.h>

#include <optional>
#include <set>
#include <vector>

#include "gridcast/input/geometry.h"
#include "gridcast/output/boundary.h"

namespace gridcast {

/// The inner column boundaries of a table, by which its continuation is recognised.
using TableColumns = std::vector<Boundary>;

struct CellPlace {
    Boundary left;
    Boundary right;
    bool runsOn = false;  ///< It takes only its first column, and its text overflows into the next.
};

struct DraftRow {
    ILLCpp::CLLRow record;
    std::vector<CellPlace> places;  ///< One for each cell of the record.

    void reserve(std::size_t count) {
        record.cells.reserve(count);
        places.reserve(count);
    }
    void add(ILLCpp::CLLCell&& cell, const CellPlace& place) {
        record.cells.push_back(std::move(cell));
        places.push_back(place);
    }
};

/// One page's rows and pictures. A picture's y is measured from the first row, its x on the page.
struct SheetPart {
    std::vector<DraftRow> rows;
    std::vector<ILLCpp::CLLPicture> pictures;
    /// Where the cells start, and end unless they run on: the sheet's columns are cut there.
    std::set<Boundary> boundaries;
    double height = 0;  ///< Of all rows.
    float top = 0;      ///< Where the first row is on the page.
};

/// A page of more rows than a sheet holds, cut into parts that each fill at most one sheet, in
/// order. A cell or picture that crosses a cut stays with the part where it starts.
std::vector<SheetPart> cutToSheetSize(SheetPart part);

class SheetDraft {
public:
    explicit SheetDraft(PageSize page);

    /// Whether the part would share this sheet's paper and stay within a sheet's rows and columns.
    bool hasRoomFor(const SheetPart& part, PageSize page) const;
    /// Whether a page with these tables goes on with what the sheet ends in.
    bool isContinuedBy(const std::vector<TableColumns>& tables) const;
    void add(SheetPart&& part, std::vector<TableColumns> tables);

    /// Settles the columns. Cells beyond the last possible column are folded into it.
    ILLCpp::CLLSheet finish();
    /// Whether finish() had to fold any.
    bool overflowed() const { return overflowed_; }

private:
    void widen(Span span);

    ILLCpp::CLLPageSetup paper_;
    std::vector<DraftRow> rows_;
    std::vector<ILLCpp::CLLPicture> pictures_;
    std::vector<int> pageBreaks_;
    std::set<Boundary> boundaries_;
    /// The columns that the first so many boundaries made; at most twice as many exist now.
    std::size_t countedBoundaries_ = 0;
    int columnCount_ = 0;
    std::optional<Span> extent_;  ///< Across the page, of all cells and pictures.
    std::vector<TableColumns> lastTables_;
    double height_ = 0;
    double tallestPart_ = 0;
    float top_ = 0;
    bool overflowed_ = false;
};

}  // namespace gridcast
