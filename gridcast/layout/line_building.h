// Sorts the runs of a page into text lines.
#pragma once

#include <vector>

#include "gridcast/input/run_list.h"
#include "gridcast/layout/text_line.h"

namespace gridcast {

/// Moves the runs out of the list. The vertical lines come first, in drawing order; then the
/// horizontal ones from the top of the page down.
std::vector<TextLine> BuildLines(RunList& runs);

}  // namespace gridcast
