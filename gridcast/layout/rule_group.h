// The horizontal rules that make up one ruling line.
#pragma once

#include <vector>

#include "gridcast/input/rule_segment.h"

namespace gridcast {

struct RuleGroup {
    std::vector<RuleSegment> rules;  ///< From left to right.
    int number = 0;                  ///< From 1: its place among the page's groups.
    float position = 0;              ///< y.

    /// Finds the first unbroken stretch of rules that covers most of the span from `from` to `to`,
    /// and returns its last rule; null when there is none.
    const RuleSegment* FindRuleOver(float from, float to) const;
};

/// Groups horizontal rules that are ordered from the top of the page down.
std::vector<RuleGroup> BuildRuleGroups(const std::vector<RuleSegment>& horizontalRules);

}  // namespace gridcast
