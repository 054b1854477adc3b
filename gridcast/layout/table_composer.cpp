// The order of the steps that take a page in and compose it.
#include "gridcast/layout/table_composer.h"

#include <algorithm>
#include <utility>

#include "gridcast/input/metafile_picture.h"
#include "gridcast/layout/block_alignment.h"
#include "gridcast/layout/edge_marks.h"
#include "gridcast/layout/line_building.h"
#include "gridcast/layout/row_cells.h"
#include "gridcast/layout/rule_normalisation.h"
#include "gridcast/layout/rule_splitting.h"
#include "gridcast/layout/span_index.h"

namespace gridcast {
namespace {

/// In points: how near the end of a cell's diagonal comes to the rules around the cell.
constexpr float kCornerReach = 3;

/// Tells a cell's diagonal from a stroke of a drawing by where the page's rules run.
class RuleCorners {
public:
    // The indexes are built from the two references, so those must stay declared before them. The
    // graphics must outlive this object, because `reaches` looks the rules up again by index.
    explicit RuleCorners(const RulesAndBoxes& graphics)
        : horizontal_(graphics.horizontalRules),
          vertical_(graphics.verticalRules),
          byY_(horizontal_, acrossRule),
          byX_(vertical_, acrossRule) {}

    /// Whether both ends lie where a horizontal and a vertical rule meet.
    bool spansCell(const DiagonalRule& rule) const {
        return isCorner(rule.p0) && isCorner(rule.p1);
    }

private:
    static std::pair<float, float> acrossRule(const RuleSegment& rule) {
        return {rule.position, rule.position};
    }

    bool isCorner(FloatPoint point) const {
        return reaches(byY_, horizontal_, point.y, point.x) &&
               reaches(byX_, vertical_, point.x, point.y);
    }

    // A horizontal rule at 100 running from 50 to 200 reaches the point x 48, y 102: the query
    // from 99 to 105 finds it, and 48 lies between 47 and 203.
    bool reaches(const SpanIndex& index, const std::vector<RuleSegment>& rules, float across,
                 float along) const {
        // `found_` is scratch space that each query overwrites, so the two calls in `isCorner` can
        // share it, but two threads cannot share one object.
        index.find(across - kCornerReach, across + kCornerReach, found_);
        return std::ranges::any_of(found_, [&](std::size_t i) {
            return rules[i].start - kCornerReach <= along && along <= rules[i].end + kCornerReach;
        });
    }

    const std::vector<RuleSegment>& horizontal_;
    const std::vector<RuleSegment>& vertical_;
    SpanIndex byY_;
    SpanIndex byX_;
    mutable std::vector<std::size_t> found_;
};

/// In points: a rule so wide may be painted under a text, as a bar is.
constexpr float kThickRule = 3;

// A horizontal rule 4 wide at 100, from 50 to 200, gives the box 50, 98, 200, 102. For a vertical
// rule the two axes change places: 98, 50, 102, 200.
std::vector<RectTD> thickRulesOf(const RulesAndBoxes& graphics) {
    std::vector<RectTD> boxes;
    for (const auto* rules : {&graphics.horizontalRules, &graphics.verticalRules}) {
        for (const RuleSegment& rule : *rules) {
            if (rule.pen.width < kThickRule) continue;
            const float half = rule.pen.width / 2;
            const RectTD along{rule.start, rule.position - half, rule.end, rule.position + half};
            boxes.push_back(rules == &graphics.horizontalRules
                                ? along
                                : RectTD{along.top, along.left, along.bottom, along.right});
        }
    }
    return boxes;
}

/// The diagonal strokes that no cell can have, such as the lines of a chart, to be drawn. They make
/// one picture, however many there are and however they were painted.
std::vector<ClippedPath> strokesToDraw(const PageGraphics& graphics) {
    std::vector<ClippedPath> strokes;
    if (graphics.diagonalStrokes.empty()) return strokes;
    const RuleCorners corners(graphics);
    for (const DiagonalStroke& stroke : graphics.diagonalStrokes) {
        // One rule that misses a corner is enough to have the whole stroke drawn. A stroke without
        // rules passes the test and is not drawn.
        if (!std::ranges::all_of(stroke.rules,
                                 [&](const DiagonalRule& rule) { return corners.spansCell(rule); }))
            strokes.push_back(stroke.path);
    }
    return strokes;
}

std::vector<RectTD> unshownPictureBoxes(const PageModel& page) {
    std::vector<RectTD> boxes = page.unshownImages;
    for (const std::vector<ClippedPath>& lineArt : page.graphics.pictures) {
        if (lineArt.empty()) continue;
        // The union grows from the first path's bounds, not from a default box, which could
        // stretch it. This is why empty line art is skipped first.
        RectTD box = platform::boundsOf(lineArt.front().path.subpaths);
        for (const ClippedPath& path : lineArt)
            box = box.united(platform::boundsOf(path.path.subpaths));
        boxes.push_back(box);
    }
    return boxes;
}

}  // namespace

// The order matters: the region is set first because the later steps ask for it, and the rules
// come before the text because the lines are split at them.
void CPFXLCompose::SetPageInput(PageModel& page, CountedPtr<const TableRegion> region) {
    page_ = {.number = page.number, .region = std::move(region)};
    AddPageRules(page);
    page_.fillBoxes = AddFillBoxes(page.graphics.fillBoxes);
    if (!options_.omitPictures) {
        writePictures(page);
        page_.images = page.images;
    } else {
        page_.unshownPictures = unshownPictureBoxes(page);
    }
    TakeText(page);
}

void CPFXLCompose::AddPageRules(const PageModel& page) {
    const PageGraphics& graphics = page.graphics;
    // Region columns replace the page's vertical rules here only. The thick rules below are still
    // taken from the page's own graphics.
    page_.items.verticalRules =
        VerticalRules(hasRegionColumns() ? AddRegionColumns(*page_.region, page.size.height)
                                         : CollectRules(graphics.verticalRules));
    page_.items.ruleGroups = BuildRuleGroups(CollectRules(graphics.horizontalRules));
    page_.diagonalRules = AddDiagonalRules(graphics.diagonalRules);
    page_.thickRules = thickRulesOf(graphics);
}

void CPFXLCompose::writePictures(const PageModel& page) {
    const auto write = [&](const EmfPictureJob& job) {
        if (auto picture = WriteEmfPicture(job, page.size, files_))
            page_.pictures.push_back(std::move(*picture));
    };
    for (const std::vector<ClippedPath>& lineArt : page.graphics.pictures)
        write({.groups = lineArt});
    write({.groups = strokesToDraw(page.graphics)});
    for (const PageRegion& region : page.regions)
        write({.groups = region.paths, .texts = region.texts});
}

void CPFXLCompose::TakeText(PageModel& page) {
    std::vector<TextLine>& lines = page_.items.textLines;
    lines = BuildLines(page.runs);
    // Clipping comes before the columns are read and the lines split, so both work on what it
    // leaves. The margins it returns carry the header and footer text for the sheet.
    if (page_.region) page_.margins = ClipRegionText(lines, *page_.region);
    MarkBoxedLines(lines, page.graphics.filledShapes, page.size.width);
    // This needs the runs of all lines and so must precede the loop, in which each split empties a
    // line's runs. `partingValues` is matched to the lines by index, so their order must not
    // change in between.
    const RuleColumns columns = ReadRuleColumns(lines, page_.items.verticalRules);
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i].SplitAtRules(page_.items.verticalRules, hasRegionColumns(),
                              {.partingValues = columns.partingValues[i],
                               .textStarts = columns.textStarts,
                               .keepWords = !hasRegionColumns()});
    page_.order = BuildItemMap(page_.items);
    JoinBoxedCells(page.graphics.filledShapes);
}

void CPFXLCompose::JoinBoxedCells(const std::vector<FillBox>& filledShapes) {
    // Looking up the line's middle misses no shape that `LiesInShape` would accept, apart from its
    // rounding tolerance. With baseline 100 and height 12, a shape must begin at 92 or above and
    // end at 96 or below, so it contains the middle, 94.
    const SpanIndex byHeight(filledShapes, [](const FillBox& shape) {
        return std::pair(shape.box.top, shape.box.bottom);
    });
    std::vector<std::size_t> candidates;
    for (TextLine& line : page_.items.textLines) {
        if (line.cellTexts.size() < 2) continue;
        const float middle = line.bottom - line.height / 2;
        byHeight.find(middle, middle, candidates);
        if (std::ranges::any_of(candidates, [&](std::size_t shape) {
                return line.LiesInShape(filledShapes[shape].box);
            })) {
            line.JoinCellTexts();
        } else {
            line.GroupCellTexts();
        }
    }
}

void TableComposer::Compose(SheetFrame& sheet) {
    const TableRegion* region = page_.region.get();
    // The exchange stands first so that it runs whatever the other conditions say. Regions are
    // compared by identity: for pages with regions A, A, B, A only the second continues a table.
    // The null test is needed because two pages without a region also compare equal.
    const bool continuesRegion = std::exchange(lastRegion_, page_.region).get() == region &&
                                 region != nullptr && !options_.sheetPerPage;
    // Whenever there is a region, `regionTable_` is set from here on: either it is made now, or
    // the page before made it for the same region. The later steps dereference it without a test.
    if (!continuesRegion)
        regionTable_ = region != nullptr ? std::make_shared<RegionTable>() : nullptr;

    // Only what the following steps do not read is moved out. The items, the order, the fill boxes
    // and the diagonal rules stay in `page_` until the reset.
    handOver(sheet);
    sheet.SetBlocks(BuildRows(page_.order, page_.items, page_.fillBoxes,
                              {page_.number, region, continuesRegion}));
    // The blocks must be set by now, as this call walks the sheet's rows.
    const EdgeMap edges = BuildColumns(sheet, continuesRegion);
    // If the table already holds groups for this page number, `try_emplace` leaves them as they
    // are.
    if (region != nullptr && region->multiPage)
        regionTable_->pageRuleGroups.try_emplace(page_.number, page_.items.ruleGroups);

    sheet.BuildEdges(edges);
    sheet.Finish();
    sheet.MergeEdges(page_.diagonalRules, page_.fillBoxes);
    // This is the sheet's own method, not the composer's method of the same name called above.
    sheet.BuildColumns();
    if (options_.reconcileBorders) sheet.ReconcileBorders();
    // The reset comes last because it releases the page's items and its hold on the region, to
    // which `region` is only a plain pointer.
    ResetPage();
}

void TableComposer::handOver(SheetFrame& sheet) {
    sheet.omitPictures = options_.omitPictures;
    sheet.alignByKind = options_.alignByKind;
    sheet.pictures = std::move(page_.pictures);
    sheet.images = std::move(page_.images);
    sheet.unshownPictures = std::move(page_.unshownPictures);
    sheet.verticalRules = page_.items.verticalRules.all();
    sheet.thickRules = std::move(page_.thickRules);
    sheet.region = page_.region;
    // The table is shared, not copied, so all sheets of a continued region refer to the same one.
    sheet.regionTable = regionTable_;
    sheet.headerText = std::move(page_.margins.headerText);
    sheet.footerText = std::move(page_.margins.footerText);
}

EdgeMap TableComposer::BuildColumns(SheetFrame& sheet, bool continuesRegion) {
    const CountedPtr<const TableRegion>& region = page_.region;
    for (std::size_t i = 0; region && i < sheet.rowCount(); ++i) {
        RowFrame& row = sheet.row(i);
        row.region = region;
        // On the first page of a region both flags are false. On a continuing page each band is
        // excluded unless the region keeps its zone.
        row.SetExcludeBand1(continuesRegion && !region->keepHeadingZone);
        row.SetExcludeBand2(continuesRegion && !region->keepFootingZone);
    }
    buildRowCells(sheet, page_.items);
    AlignBlocks(sheet);
    // The marks belong to the region's table, so they carry over from page to page while the
    // region continues.
    if (region) addEdgeMarks(sheet, regionTable_->edgeMarks);
    return collectColumnEdges(sheet);
}

}  // namespace gridcast
