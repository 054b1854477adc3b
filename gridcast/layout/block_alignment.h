// Finds the columns of tables that have no vertical rules.
#pragma once

#include "gridcast/layout/sheet_frame.h"

namespace gridcast {

/// Gathers consecutive rows whose texts and borders line up into blocks, and moves the borderless
/// sides of their cells to common positions.
void AlignBlocks(SheetFrame& sheet);

}  // namespace gridcast
