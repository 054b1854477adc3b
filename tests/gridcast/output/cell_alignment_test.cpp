// A text takes the alignment that it has on the page.
#include "gridcast/output/cell_alignment.h"

#include <gmock/gmock.h>

#include "tests/gridcast/record_page.h"

namespace gridcast::test {
namespace {

using Alignment = ILLCpp::CLLHorzAlignment;

/// A cell between two gutters, with one ten-point text that starts at `x`.
SheetCell cellBetween(float left, float right, std::u16string text, float x) {
    SheetCell cell;
    cell.left = {Boundary::Kind::Gutter, left, {left - 2, left + 2}};
    cell.right = {Boundary::Kind::Gutter, right, {right - 2, right + 2}};
    cell.text.runs.push_back(runAt(std::move(text), x));
    cell.ink = {x, cell.text.runs.back().End()};
    return cell;
}

/// A cell between two column rules.
SheetCell cellBetweenWalls(float left, float right, std::u16string text, float x, bool figure) {
    SheetCell cell = cellBetween(left, right, std::move(text), x);
    cell.left.kind = cell.right.kind = Boundary::Kind::Wall;
    cell.figure = figure;
    return cell;
}

TEST(CellAlignment, FiguresThatShareTheirRightEdgeAreAlignedRightThoughOneLooksCentred) {
    std::optional<PageSurvey> survey;
    std::vector<SheetRow> rows;
    // A centred heading over figures set flush right at 355.5, in a ruled column from 300 to 386.
    // The middle of "1,029" happens to be the middle of the column.
    const std::tuple<std::u16string, float, bool> texts[] = {{u"Control Group", 310.5F, false},
                                                             {u"1,029", 330.5F, true},
                                                             {u"855", 340.5F, true},
                                                             {u"1,884", 330.5F, true}};
    for (const auto& [text, x, figure] : texts)
        rows.emplace_back(RowBand{}, survey)
            .cells.push_back(cellBetweenWalls(300, 386, text, x, figure));
    alignAsOnPage(rows);
    EXPECT_EQ(rows[0].cells[0].alignment, Alignment::Center);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].cells[0].alignment, Alignment::Right) << i;
}

TEST(CellAlignment, ACellWhoseBoundariesAreRoundedOtherwiseStaysInItsColumn) {
    std::optional<PageSurvey> survey;
    std::vector<SheetRow> rows;
    // Figures set flush right, at 135, in a column from 100 to 160; the last stands in the middle.
    // Its cell's boundaries came out a hair apart from the others'.
    const std::pair<std::u16string, float> figures[] = {
        {u"1234", 115}, {u"5", 130}, {u"678", 120}, {u"12", 125}};
    for (std::size_t i = 0; i < std::size(figures); ++i) {
        const float shift = i + 1 == std::size(figures) ? 0.01F : 0;
        rows.emplace_back(RowBand{}, survey)
            .cells.push_back(
                cellBetween(100 + shift, 160 + shift, figures[i].first, figures[i].second));
    }
    alignAsOnPage(rows);
    for (const SheetRow& row : rows) EXPECT_EQ(row.cells[0].alignment, Alignment::Right);
}

}  // namespace
}  // namespace gridcast::test
