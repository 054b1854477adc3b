// Has every row make its cells, and collects the column edges from them.
#pragma once

#include "gridcast/layout/sheet_frame.h"

namespace gridcast {

/// Rows on a shaded bar, and the rows after them for as long as they fit, take the columns of the
/// bar's richest row. All others build their cells by themselves.
void buildRowCells(SheetFrame& sheet, PageItems& page);

/// Outer sides without a border give only the page's leftmost and rightmost edge.
EdgeMap collectColumnEdges(SheetFrame& sheet);

}  // namespace gridcast
