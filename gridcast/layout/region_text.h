// Keeps the text outside a table region out of its table, and makes page headers and footers of it.
#pragma once

#include <span>
#include <string>

#include "gridcast/input/table_region.h"
#include "gridcast/layout/text_line.h"

namespace gridcast {

/// With the workbook's codes for sections and the page number; empty for none.
struct PageMargins {
    std::u16string headerText;
    std::u16string footerText;
};

/// Removes the characters outside the region's area. A line outside is left without runs.
PageMargins ClipRegionText(std::span<TextLine> lines, const TableRegion& region);

/// Removes a page number, such as "(3)", "- 3 -" or "3 / 12", and all text before it.
/// False, with the text unchanged, when there is none.
bool RemovePageNumber(std::u16string& text);

}  // namespace gridcast
