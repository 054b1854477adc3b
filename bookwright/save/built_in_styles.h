// The fonts, number formats and cell formats that every workbook file starts with.
#pragma once

#include <bookwright/resource.h>

#include "bookwright/base/fields.h"

namespace Ledgerloom {

/// The tables of a workbook without cells, in the current locale.
Resource builtInResource();

/// The STYLE records that give the built-in cell formats their names.
void writeDefaultStyleList(Bytes& out);

}  // namespace Ledgerloom
