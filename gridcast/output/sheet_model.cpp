// The rows and cells of one composed page.
#include "gridcast/output/sheet_model.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ranges>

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
// How far an end of a diagonal may lie from a cell's corner, along each axis, and still count as
// being on it. The search for rows in applyDiagonals allows the same distance.
constexpr float kDiagonalSlack = 3;

float areaOf(const RectTD& box) {
    return box.width() * box.height();
}

bool near(FloatPoint point, float x, float y) {
    return std::abs(point.x - x) <= kDiagonalSlack && std::abs(point.y - y) <= kDiagonalSlack;
}

// Only the sides between cells count, so the first cell's left side is skipped, and so is any
// loose side, which follows a text rather than a rule or gutter. The row must have a cell, since
// an empty span has no subspan from 1; tables() passes over rows without any.
TableColumns columnsOf(const SheetRow& row) {
    TableColumns columns;
    for (const SheetCell& cell : std::span(row.cells).subspan(1))
        if (!cell.left.isLoose()) columns.push_back(cell.left);
    return columns;
}

/// A line of one text above or below a table, such as the header or the footer that the page
/// prints over it, lies across the table's columns rather than part them: its sides move out to
/// the nearest sides of the table's columns, and it keeps its place between them by its alignment.
/// The blank cells beside it, which carry the table's outer rule, give way.
void layLoneLinesOverTable(std::vector<SheetRow>& rows) {
    const auto isTable = [](const SheetRow& row) { return row.tabular && !row.cells.empty(); };
    const auto first = std::ranges::find_if(rows, isTable);
    if (first == rows.end()) return;
    // The base of the reverse iterator is one past the last tabular row. Everything between the
    // first and last tabular row counts as one table here, so a line between two tables is never
    // laid over, and the sides of its cells are collected too.
    const auto last = std::ranges::find_if(rows.rbegin(), rows.rend(), isTable).base();
    std::vector<Boundary> sides;
    for (const SheetRow& row : std::ranges::subrange(first, last))
        for (const SheetCell& cell : row.cells)
            for (const Boundary* side : {&cell.left, &cell.right})
                if (!side->isLoose()) sides.push_back(*side);
    if (sides.empty()) return;
    // The two binary searches in layOver need this order. Equal sides from several rows may stay,
    // as they lead to the same place.
    std::ranges::sort(sides, {}, &Boundary::x);

    // Farther from the text above and below than the lines of a paragraph, in font sizes.
    constexpr float kAloneSpacing = 1.9F;
    // Rows without text are skipped, and the nearest text on either side must be farther off than
    // 1.9 times the larger font size: at sizes 10 and 12, more than 22.8 between the baselines. A
    // row with no text beyond it on one side passes on that side.
    const auto standsAlone = [&](std::size_t r) {
        const SheetRow& row = rows[r];
        const auto apartFrom = [&](std::size_t other) {
            return std::abs(rows[other].baseline - row.baseline) >
                   kAloneSpacing * std::max(row.fontSize, rows[other].fontSize);
        };
        std::size_t above = r;
        while (above > 0 && !rows[above - 1].hasText()) --above;
        std::size_t below = r + 1;
        while (below < rows.size() && !rows[below].hasText()) ++below;
        return (above == 0 || apartFrom(above - 1)) && (below == rows.size() || apartFrom(below));
    };
    const auto layOver = [&](SheetRow& row) {
        // The index comes from the row's address, so layOver may only be given elements of `rows`
        // itself, never a copy.
        if (!standsAlone(static_cast<std::size_t>(&row - rows.data()))) return;
        const auto isBlank = [](const SheetCell& cell) {
            return !cell.hasText() && !cell.fill && !cell.isWalled();
        };
        // With a second text, or a blank cell that is filled or walled, the row has a structure of
        // its own and is left as it is.
        if (std::ranges::count_if(row.cells, &SheetCell::hasText) != 1 ||
            !std::ranges::all_of(row.cells,
                                 [&](const SheetCell& c) { return c.hasText() || isBlank(c); }))
            return;
        const auto text = std::ranges::find_if(row.cells, &SheetCell::hasText);
        // A text between firm sides already has its place. If a blank cell is decorated and the
        // text is not, the row is left alone too, since the blanks may be cut or dropped below.
        if (!text->left.isLoose() || !text->right.isLoose() || text->text.isVertical() ||
            text->isDecorated() != std::ranges::any_of(row.cells, &SheetCell::isDecorated))
            return;
        const Span ink = text->ink;
        // The nearest sides that enclose the ink, which may touch them. With sides at 50, 200, 350
        // and 500, ink from 210 to 340 gets 200 and 350, and ink from 120 to 420 gets 50 and 500.
        // Ink that reaches past the outermost sides has no such pair, and the row stays unchanged.
        const auto right = std::ranges::lower_bound(sides, ink.high, {}, &Boundary::x);
        const auto left = std::ranges::upper_bound(sides, ink.low, {}, &Boundary::x);
        if (right == sides.end() || left == sides.begin()) return;
        const Boundary newLeft{Boundary::Kind::Loose, std::prev(left)->x, std::prev(left)->leeway};
        const Boundary newRight{Boundary::Kind::Loose, right->x, right->leeway};

        // The text's cell is moved out first and the others are split around it, because clear()
        // below destroys whatever is still in the row. `text` must not be used after that.
        SheetCell cell = std::move(*text);
        std::vector<SheetCell> before(std::make_move_iterator(row.cells.begin()),
                                      std::make_move_iterator(text));
        std::vector<SheetCell> after(std::make_move_iterator(std::next(text)),
                                     std::make_move_iterator(row.cells.end()));
        row.cells.clear();
        // Cells run from left to right, so the first blank that starts at or beyond the new left
        // side ends the loop. One that crosses the side is cut there: with the side at 50, a blank
        // from 30 to 80 shrinks to 30 to 50.
        for (SheetCell& blank : before) {
            if (blank.left.x >= newLeft.x) break;
            if (blank.right.x > newLeft.x) blank.right = newLeft;
            blank.box.right = blank.right.x;
            row.cells.push_back(std::move(blank));
        }
        cell.left = newLeft;
        cell.right = newRight;
        cell.box.left = newLeft.x;
        cell.box.right = newRight.x;
        // An alignment that is already set is kept. Otherwise the text is centred if its middle is
        // nearer to the cell's middle than its ends are to the sides. In a cell from 50 to 500,
        // ink from 60 to 160 is 165 off centre but only 10 from the left, so it goes left.
        if (cell.alignment == ILLCpp::CLLHorzAlignment::General) {
            const Span between = cell.extent();
            const float offLeft = ink.low - between.low;
            const float offRight = between.high - ink.high;
            const float offCentre = std::abs(ink.middle() - between.middle());
            using enum ILLCpp::CLLHorzAlignment;
            cell.alignment = offCentre < std::min(offLeft, offRight) ? Center
                             : offLeft <= offRight                   ? Left
                                                                     : Right;
        }
        row.cells.push_back(std::move(cell));
        for (SheetCell& blank : after) {
            // The mirror image of the loop above: blanks that end under the new cell are dropped,
            // and one that sticks out begins at its right side.
            if (blank.right.x <= newRight.x) continue;
            if (blank.left.x < newRight.x) blank.left = newRight;
            blank.box.left = blank.left.x;
            row.cells.push_back(std::move(blank));
        }
    };
    std::for_each(rows.begin(), first, layOver);
    std::for_each(last, rows.end(), layOver);
}

}  // namespace

void SheetModel::SetBlocks(const std::vector<RowBand>& bands) {
    rows_.reserve(bands.size());
    for (const RowBand& band : bands) rows_.emplace_back(band, survey_);
}

void SheetModel::BuildEdges(const EdgeMap& edges) {
    const std::vector<float>& xs = edges.edges();
    // One more edge than columns is needed, so kMaxColumns + 1 edges still fit. Edges beyond that
    // are ignored and only the flag tells of them; fewer than two edges give no column.
    tooManyColumns_ = xs.size() > kMaxColumns + 1;
    for (std::size_t i = 1; i < xs.size() && i <= kMaxColumns; ++i)
        columns_.push_back({xs[i - 1], xs[i]});
}

void SheetModel::Finish() {
    survey_.reset();
    // This must come before the numbering, because firstRow and lastRow are indices into the rows
    // that remain.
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
        // The walk goes backwards and stops at the first mark of another page, so it relies on
        // this page's marks being the last in the list. A row counts as ruled if its middle lies
        // within one of them.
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
        // A row is probed at a single height, so a box that merely brushes the edge of its band
        // does not colour it.
        const float y = row.hasText() ? middleOf(row.baseline, row.fontSize) : row.onPage.middle();
        index.find(y, y, found);
        // Larger boxes come first, so that a smaller one overwrites their colour: a header box of
        // 400 by 20 wins over the table's box of 400 by 200 around it.
        std::ranges::stable_sort(found, std::greater(),
                                 [&](std::size_t i) { return areaOf(fillBoxes[i].box); });
        for (const std::size_t i : found) {
            const RectTD& box = fillBoxes[i].box;
            if (std::min(box.width(), box.height()) < kThinnestFill) continue;
            const auto middle = [](const SheetCell& cell) { return cell.extent().middle(); };
            // A cell takes the fill if its middle lies within the box. One from 0 to 100 is filled
            // by a box that starts at 40, but not by one that starts at 60.
            auto cell = std::ranges::lower_bound(row.cells, box.left, {}, middle);
            for (; cell != row.cells.end() && middle(*cell) <= box.right; ++cell)
                cell->fill = fillBoxes[i].colour;
        }
    }
}

void SheetModel::applyDiagonals() {
    for (const DiagonalRule& rule : diagonals_) {
        // The binary search needs the rows ordered by their tops. For a rule whose p0.y is 120,
        // the rows with tops from 117 to 123 are tried. Both tests below expect p0 to be the upper
        // end.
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
            // Neighbours each hold a copy of the boundary between them, so both have to move or
            // the row would get a gap or an overlap.
            row.cells[i - 1].right = cell.left;
        }
    }
    layLoneLinesOverTable(rows_);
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
    // Starting at the limit makes the first tabular row open a table, so tables.back() always
    // exists below.
    int interruption = kLongestInterruption;
    for (const SheetRow& row : rows_) {
        if (!row.tabular || row.cells.empty()) {
            interruption += row.hasText();
            continue;
        }
        // The count is reset at each tabular row. After one line of other text the table goes on,
        // after two a new one begins; rows without text do not count.
        if (std::exchange(interruption, 0) >= kLongestInterruption) tables.emplace_back();
        // A row of n cells has at most n - 1 inner boundaries, so one that cannot beat the columns
        // found so far is not examined. On a tie the upper row's columns stay.
        if (row.cells.size() > tables.back().size() + 1)
            if (TableColumns columns = columnsOf(row); columns.size() > tables.back().size())
                tables.back() = std::move(columns);
    }
    return tables;
}

SheetPart SheetModel::FillSheetRecord(PageSize page, const FontTable& fonts) {
    applyDiagonals();
    std::vector<ImageItem> visible = choosePictures(*this, rows_, page);
    // The predicate does the writing, so only pictures chosen for the sheet are written, and those
    // for which it fails are left out.
    std::erase_if(visible, [](ImageItem& item) { return !writePendingFile(item); });
    // The boxes are moved away, so this can be done only once for a model.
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
