// One row of the sheet model.
#include "gridcast/output/sheet_row.h"

#include "gridcast/output/row_division.h"

namespace gridcast {

// The region of the row that comes first decides for the whole page how the survey is made, since
// later rows find it ready.
PageSurvey& SheetRow::survey(PageItems& page) {
    // Column edges of a table region take the place of the gaps between columns.
    if (!*survey_) survey_->emplace(page, region != nullptr && region->hasColumns());
    return **survey_;
}

bool SheetRow::liesInExcludedZone() const {
    // Dereferences `region`, so it may be called only after the test for null in the return
    // statement.
    const auto within = [&](const RegionArea& zone) {
        return region->holds(zone, onPage.low, onPage.high);
    };
    return region && ((excludesHeadingZone && within(region->headingZone)) ||
                      (excludesFootingZone && within(region->footingZone)));
}

void SheetRow::BuildCells(PageItems& page) {
    excluded = liesInExcludedZone();
    if (excluded) return;
    if (TextLine* line = page.textLine(textNumber); line != nullptr && line->isVertical())
        return buildVerticalCells(*line, survey(page).textExtent().low);
    RowDivision division(*this, survey(page), page.verticalRules);
    take(division, page);
}

// On false the cells are left as they were, either because the row is excluded or because its
// division cannot adopt the edges.
bool SheetRow::PlaceText(const EdgeMap& edges, PageItems& page) {
    if (liesInExcludedZone()) return false;
    RowDivision division(*this, survey(page), page.verticalRules);
    if (!division.adoptEdges(edges.edges())) return false;
    take(division, page);
    return true;
}

void SheetRow::take(RowDivision& division, const PageItems& page) {
    cells = division.takeCells();
    tabular = division.isTabular();
    // A row without a text line keeps its earlier baseline and font size.
    if (const TextLine* line = page.textLine(textNumber)) {
        baseline = line->bottom;
        fontSize = line->height;
    }
}

// Cells cannot turn their text, so a vertical line is laid down as a row, from the left margin.
void SheetRow::buildVerticalCells(TextLine& line, float start) {
    for (Phrase& phrase : cutIntoPhrases(takeRuns(line), {})) {
        // Two font sizes of room follow each phrase. With size 10, a phrase 80 long that starts at
        // 50 gets a cell from 50 to 150, and its ink ends at 130. The next cell starts at 150, so
        // the row has no gaps.
        const float end = start + phrase.extent.length() + 2 * phrase.size;
        SheetCell& cell = cells.emplace_back();
        cell.left = {Boundary::Kind::Loose, start, {start - phrase.size, start + phrase.size / 2}};
        cell.right = {Boundary::Kind::Loose, end, {end - phrase.size, end + phrase.size / 2}};
        cell.box = {start, onPage.low, end, onPage.high};
        cell.text = std::move(phrase.text);
        cell.ink = {start, start + phrase.extent.length()};
        cell.inkHeight = onPage;
        cell.lineCount = 1;
        start = end;
    }
    // The line's own bottom belongs to upright text, so the band's lower edge serves as baseline.
    baseline = onPage.high;
    fontSize = line.height;
}

}  // namespace gridcast
