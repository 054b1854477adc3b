// The paper that a page is printed on.
#pragma once

#include <sheetbridge/sheet_records.h>

#include "gridcast/input/geometry.h"

namespace gridcast {

/// The nearest paper size and its orientation, without margins.
ILLCpp::CLLPageSetup paperFor(PageSize page);

/// Gives the content the offset that it has on the page, less whatever it takes to fit the paper.
void setMargins(ILLCpp::CLLPageSetup& setup, FloatPoint offset, PageSize content);

}  // namespace gridcast
