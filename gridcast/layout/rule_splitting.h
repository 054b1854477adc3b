// Cuts the runs of a line where vertical rules cross them, and notes the rules beside each run.
#pragma once

#include <optional>

#include "gridcast/layout/text_line.h"
#include "gridcast/layout/vertical_rules.h"

namespace gridcast {

/// For a horizontal line. Sets the start and end marks of its runs.
void cutAndMarkAtRules(TextLine& line, const VerticalRules& rules);

/// Cuts a horizontal run at the character boundary nearest to x and returns the right part, which
/// then starts at x. Empty, with the run unchanged, when no character would be left for it. A
/// number is never cut: it goes whole to the side that holds most of it, and when that is the
/// right and the number begins the run, the whole run starts at x instead.
std::optional<PageRun> SplitAt(PageRun& run, float x);

}  // namespace gridcast
