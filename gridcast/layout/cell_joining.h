// Gathers the runs of a line into cell texts.
#pragma once

#include <span>
#include <vector>

#include "gridcast/layout/cell_text.h"
#include "gridcast/layout/vertical_rules.h"

namespace gridcast {

/// Moves the runs, which are ordered by start and carry their rule marks, into the result.
std::vector<CellText> joinIntoCellTexts(std::span<PageRun> runs, const VerticalRules& rules,
                                        bool regionOn);

}  // namespace gridcast
