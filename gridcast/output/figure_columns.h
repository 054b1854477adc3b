// Figures that one run holds, set out in the columns of the lines around it.
#pragma once

#include <vector>

#include "gridcast/output/gutters.h"

namespace gridcast {

/// Parts a phrase that is one run of numbers between spaces, such as "1,270 -10.79", where each
/// number stands at the edge of a column of its own in a line nearby. A number whose space no
/// column explains, such as "12 500", stays whole.
void partFiguresAtColumns(std::vector<PhrasedLine>& lines);

}  // namespace gridcast
