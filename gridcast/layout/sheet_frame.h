// What the composer needs of a sheet model, its rows and its cells. The sheet output derives
// SheetModel, SheetRow and SheetCell from these three frames.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gridcast/input/counted_ptr.h"
#include "gridcast/input/image_item.h"
#include "gridcast/input/rule_segment.h"
#include "gridcast/input/table_region.h"
#include "gridcast/layout/edge_map.h"
#include "gridcast/layout/page_items.h"

namespace gridcast {

enum class BorderSide { Left, Right, Top, Bottom };

struct CellFrame {
    /// In a row of vertical text the composer lays the cells' widths out along top and bottom, from
    /// 0.
    RectTD box;
    CellText text;
    /// Set by the composer where it moves a borderless side into line with the neighbouring rows.
    std::optional<float> overrideStart;
    std::optional<float> overrideEnd;
    /// The colour of each side that has a border, by BorderSide.
    std::array<std::optional<ContentColor>, 4> borders;

    std::optional<ContentColor>& border(BorderSide side) {
        return borders[static_cast<std::size_t>(side)];
    }
    const std::optional<ContentColor>& border(BorderSide side) const {
        return borders[static_cast<std::size_t>(side)];
    }
    bool HasBorder(BorderSide side) const { return border(side).has_value(); }

    /// The cell's extent along its row; the column edges are made from these.
    float Start() const { return text.isVertical() ? box.top : overrideStart.value_or(box.left); }
    float End() const { return text.isVertical() ? box.bottom : overrideEnd.value_or(box.right); }
    float Width() const { return box.width(); }
};

/// The span of a row or column on the page, and its size in the sheet, which may be larger.
struct EdgeRecord {
    float start = 0;
    float end = 0;
    float size = 0;

    void SetRange(float newStart, float newEnd) {
        start = newStart;
        end = newEnd;
    }
    void SetSize(float newSize) { size = newSize; }
};

/// A horizontal band of the page with at most one text line.
struct RowBand {
    EdgeRecord span;     ///< From top to bottom.
    int textNumber = 0;  ///< For PageItems::textLine; 0 for none.
    int ruleAbove = 0;   ///< For PageItems::ruleGroup; 0 for none.
    int ruleBelow = 0;
    int pageNumber = 0;
    std::optional<BoxMark> box;  ///< Set in a row on a page-wide shaded bar.
};

class RowFrame : public RowBand {
public:
    CountedPtr<const TableRegion> region;  ///< Null outside a table region.
    bool excludesHeadingZone = false;  ///< No cell is to be made inside the region's heading zone.
    bool excludesFootingZone = false;
    /// The row follows a shaded bar, but does not fit its columns.
    bool cellsRebuilt = false;

    void SetExcludeBand1(bool on) { excludesHeadingZone = on; }
    void SetExcludeBand2(bool on) { excludesFootingZone = on; }
    std::size_t TextCellCount(const PageItems& page) const {
        const TextLine* line = page.textLine(textNumber);
        return line != nullptr ? line->cellTexts.size() : 0;
    }

    /// Makes the cells from the vertical rules that cross the band and from its line's cell texts,
    /// which it may move out of the page. Called at most once.
    virtual void BuildCells(PageItems& page) = 0;
    /// Makes the cells from the given column edges instead. When the row has no line or its texts
    /// do not fit, it returns false and leaves the line as it was; BuildCells then follows.
    virtual bool PlaceText(const EdgeMap& edges, PageItems& page) = 0;

    virtual std::size_t cellCount() const = 0;
    /// From left to right.
    virtual CellFrame& cell(std::size_t index) = 0;

protected:
    explicit RowFrame(const RowBand& band) : RowBand(band) {}
    RowFrame(const RowFrame&) = default;
    RowFrame(RowFrame&&) = default;
    RowFrame& operator=(const RowFrame&) = default;
    RowFrame& operator=(RowFrame&&) = default;
    ~RowFrame() = default;
};

/// One page's part of a region's table.
struct EdgeMark {
    int page = 0;
    int count = 0;     ///< Rows recorded.
    float start = 0;   ///< Top.
    float end = 0;     ///< Bottom; 0 while the part is open.
    float length = 0;  ///< The height of its tallest row.
};

/// What is known of a region's table on the pages composed so far. The models of these pages share
/// one record, which grows as further pages are composed.
struct RegionTable {
    std::vector<EdgeMark> edgeMarks;
    std::map<int, std::vector<RuleGroup>>
        pageRuleGroups;  ///< By page; for multi-page regions only.
};

/// The composer sets the data members first, then calls the operations once each, in their order
/// here.
class SheetFrame {
public:
    bool omitPictures = false;
    bool alignByKind = false;
    std::vector<PictureRecord> pictures;
    std::vector<ImageItem> images;
    std::vector<RuleSegment> verticalRules;
    /// The rules that are wide enough to be the ground of a text, such as a thickly stroked bar.
    std::vector<RectTD> thickRules;
    /// Where the pictures lie that the sheet leaves out; a text drawn on them was meant to be seen.
    std::vector<RectTD> unshownPictures;
    CountedPtr<const TableRegion> region;       ///< Null outside a table region.
    CountedPtr<const RegionTable> regionTable;  ///< Likewise.
    std::u16string headerText;  ///< With the workbook's codes, such as "&C" and "&P".
    std::u16string footerText;

    /// Makes one row, still without cells, per band.
    virtual void SetBlocks(const std::vector<RowBand>& bands) = 0;
    /// The composer now has the rows build their cells, aligns these and collects their edges.
    virtual std::size_t rowCount() const = 0;
    virtual RowFrame& row(std::size_t index) = 0;

    /// Makes one column per pair of neighbouring edges.
    virtual void BuildEdges(const EdgeMap& edges) = 0;
    virtual void Finish() = 0;
    /// Applies diagonals and fills to the cells. Both lists are ordered by their top left corners.
    virtual void MergeEdges(const std::vector<DiagonalRule>& diagonalRules,
                            const std::vector<FillBox>& fillBoxes) = 0;
    /// Assigns the cells to the columns.
    virtual void BuildColumns() = 0;
    /// Joins neighbouring cells and reconciles their borders; called only when that option is set.
    virtual void ReconcileBorders() = 0;

protected:
    SheetFrame() = default;
    SheetFrame(const SheetFrame&) = default;
    SheetFrame(SheetFrame&&) = default;
    SheetFrame& operator=(const SheetFrame&) = default;
    SheetFrame& operator=(SheetFrame&&) = default;
    ~SheetFrame() = default;
};

}  // namespace gridcast
