// Turns the model's rows into the rows of a sheet.
#pragma once

#include <vector>

#include "gridcast/output/cell_record.h"
#include "gridcast/output/sheet_draft.h"
#include "gridcast/output/sheet_row.h"

namespace gridcast {

/// Gives the page its rows and their heights, with spacer rows where pictures reach beyond the
/// text, and settles the rows of all cells and pictures.
SheetPart layOutPage(std::vector<SheetRow>& rows, const std::vector<ImageItem>& pictures,
                     const RecordOptions& options);

}  // namespace gridcast
