// Reads the Workbook stream: the globals, then each visible worksheet.
#pragma once

#include <bookwright/workbook.h>

#include "bookwright/base/fields.h"

namespace Ledgerloom {

/// Appends the stream's sheets to `book`. Throws as Workbook::load does.
void loadWorkbookStream(Workbook& book, ByteView stream);

}  // namespace Ledgerloom
