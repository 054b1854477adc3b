// Writes the globals substream, which opens the Workbook stream.
#pragma once

#include "bookwright/save/drawing.h"
#include "bookwright/save/res_map.h"

namespace Ledgerloom {

/// Returns, for each sheet, the place in `out` of the 32-bit field that is to hold its position.
std::vector<std::size_t> writeGlobalRecord(LLOutputStream& out, Workbook& book,
                                           const ResMap& tables, const Drawings& drawings);

}  // namespace Ledgerloom
