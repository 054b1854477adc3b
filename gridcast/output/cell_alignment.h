// How each text is aligned in its cell.
#pragma once

#include <vector>

#include "gridcast/output/sheet_row.h"

namespace gridcast {

/// Reads each cell's horizontal alignment off the page: from the room on either side of its text,
/// and from the edge that it shares with the texts above and below.
void alignAsOnPage(std::vector<SheetRow>& rows);

/// For a cell that spans `height` on the page.
ILLCpp::CLLVertAlignment verticalAlignment(const SheetCell& cell, Span height);

}  // namespace gridcast
