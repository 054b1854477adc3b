// Turns rules as they were drawn, in pieces, twice or a hair apart, into clean lists.
#pragma once

#include <vector>

#include "gridcast/input/rule_segment.h"
#include "gridcast/input/table_region.h"

namespace gridcast {

/// Aligns, joins and trims rules of one direction and drops the short ones. The result is ordered
/// by position, then start, and numbered from 1.
std::vector<RuleSegment> CollectRules(const std::vector<RuleSegment>& drawn);

/// The vertical rules that stand for a region's column positions, ordered and numbered likewise.
std::vector<RuleSegment> AddRegionColumns(const TableRegion& region, float pageHeight);

/// Each keeps the first of the items with nearly the same corners, and orders by those corners.
std::vector<DiagonalRule> AddDiagonalRules(const std::vector<DiagonalRule>& drawn);
std::vector<FillBox> AddFillBoxes(const std::vector<FillBox>& drawn);

/// Whether a rule lies close enough to a line to be part of it; the line then moves halfway to it.
bool joinLine(float& linePosition, float rulePosition);

}  // namespace gridcast
