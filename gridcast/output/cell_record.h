// A cell of the sheet model as a record for the bridge.
#pragma once

#include <vector>

#include "gridcast/input/font_table.h"
#include "gridcast/output/sheet_cell.h"

namespace gridcast {

struct RecordOptions {
    const FontTable& fonts;
    bool alignByKind = false;
};

/// Everything but the cell's place in the sheet.
ILLCpp::CLLCell makeCellRecord(SheetCell& cell, const RecordOptions& options);

/// Cuts the record's text down to what a cell can hold, and returns the runs that were left over.
std::vector<ILLCpp::CLLRun> cutOffExcess(ILLCpp::CLLCell& record);

/// Adds the contents of `other` to the record, as text, for two cells that must share one place.
void foldInto(ILLCpp::CLLCell& record, ILLCpp::CLLCell&& other);

}  // namespace gridcast
