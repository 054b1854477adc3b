// Pictures lie on top of a sheet's cells, so one that was behind text on the page would hide it.
#pragma once

#include <vector>

#include "gridcast/output/sheet_row.h"

namespace gridcast {

/// The pictures of a model as the sheet is to show them: a background of the page is left out, and
/// any other picture that would hide text moves to the right of the page.
std::vector<ImageItem> choosePictures(const SheetFrame& model, const std::vector<SheetRow>& rows,
                                      PageSize page);

}  // namespace gridcast
