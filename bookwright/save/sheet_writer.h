// Writes a worksheet's substream, from BOF to EOF.
#pragma once

#include "bookwright/save/drawing.h"
#include "bookwright/save/sheet_plan.h"

namespace Ledgerloom {

/// `out` holds the Workbook stream so far. `drawing` is null for a sheet without shapes.
void writeSheet(LLOutputStream& out, const SheetPlan& plan, const Drawing* drawing, bool isFirst);

}  // namespace Ledgerloom
