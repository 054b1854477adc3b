// One row of the sheet model: a band of the page and its cells.
#pragma once

#include <optional>
#include <vector>

#include "gridcast/output/page_survey.h"
#include "gridcast/output/sheet_cell.h"

namespace gridcast {

class RowDivision;

class SheetRow final : public RowFrame {
public:
    /// The rows of a page share one survey, which the first of them to need it makes.
    SheetRow(const RowBand& band, std::optional<PageSurvey>& survey)
        : RowFrame(band), onPage{band.span.start, band.span.end}, survey_(&survey) {}

    void BuildCells(PageItems& page) override;
    bool PlaceText(const EdgeMap& edges, PageItems& page) override;
    std::size_t cellCount() const override { return cells.size(); }
    CellFrame& cell(std::size_t index) override { return cells[index]; }

    bool hasText() const { return std::ranges::any_of(cells, &SheetCell::hasText); }

    std::vector<SheetCell> cells;  ///< From left to right, without gaps.
    Span onPage;                   ///< The band, which the composer may change in `span`.
    float baseline = 0;            ///< Of its text, if it has any.
    float fontSize = 0;
    bool tabular = false;
    bool excluded = false;        ///< It lies in a zone that the region leaves out.
    bool sharesRowAbove = false;  ///< It and the row above are one row of the sheet.

private:
    PageSurvey& survey(PageItems& page);
    bool liesInExcludedZone() const;
    void take(RowDivision& division, const PageItems& page);
    void buildVerticalCells(TextLine& line, float start);

    std::optional<PageSurvey>* survey_;
};

}  // namespace gridcast
