// A cell of the sheet model as a record for the bridge.
#pragma once

#include <vector>

#include "gridcast/input/font_table.h"
#include "gridcast/layout/span_index.h"
#include "gridcast/output/sheet_cell.h"

namespace gridcast {

/// What a page paints that text may lie on: fills, drawings and images.
class PaintedGround {
public:
    explicit PaintedGround(std::vector<RectTD> boxes);

    /// Whether anything painted lies behind the ink of the cell's text.
    bool isBehind(const SheetCell& cell) const;

private:
    std::vector<RectTD> boxes_;
    SpanIndex index_;
    mutable std::vector<std::size_t> found_;
};

struct RecordOptions {
    const FontTable& fonts;
    bool alignByKind = false;
    /// Null when the page's pictures are not known, as when they are left out.
    const PaintedGround* ground = nullptr;
};

/// Everything but the cell's place in the sheet.
ILLCpp::CLLCell makeCellRecord(SheetCell& cell, const RecordOptions& options);

/// Cuts the record's text down to what a cell can hold, and returns the runs that were left over.
std::vector<ILLCpp::CLLRun> cutOffExcess(ILLCpp::CLLCell& record);

/// Adds the contents of `other` to the record, as text, for two cells that must share one place. A
/// number becomes the text that its format shows.
void foldInto(ILLCpp::CLLCell& record, ILLCpp::CLLCell&& other);

}  // namespace gridcast
