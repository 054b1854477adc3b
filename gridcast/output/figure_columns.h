// Figures that one run holds, set out in the columns of the lines around it.
#pragma once

#include <vector>

#include "gridcast/output/gutters.h"

namespace gridcast {

/// Parts a phrase that is one run of numbers or times between spaces, such as "1,270 -10.79" or
/// "06:40 07:10", where each stands at the edge of a column of its own in a line nearby. A number
/// whose space no column explains, such as "12 500", stays whole.
void partFiguresAtColumns(std::vector<PhrasedLine>& lines);

}  // namespace gridcast
