// Records where a region's table begins and ends on a page.
#pragma once

#include <vector>

#include "gridcast/layout/sheet_frame.h"

namespace gridcast {

/// For the sheet of a table region, once its rows have their cells. A first row without a top
/// border is given the span from the top of the area to 0.
void addEdgeMarks(SheetFrame& sheet, std::vector<EdgeMark>& marks);

}  // namespace gridcast
