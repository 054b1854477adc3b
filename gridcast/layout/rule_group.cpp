// The horizontal rules that make up one ruling line.
#include "gridcast/layout/rule_group.h"

#include "gridcast/input/tolerant_float.h"
#include "gridcast/layout/rule_normalisation.h"

namespace gridcast {

using namespace TolerantFloat;

namespace {

/// How much of a span a stretch of rules must cover to count as lying over it.
constexpr float kCoveredShare = 0.6F;

}  // namespace

const RuleSegment* RuleGroup::FindRuleOver(float from, float to) const {
    for (auto rule = rules.begin(); rule != rules.end(); ++rule) {
        const float stretchStart = rule->start;
        while (rule + 1 != rules.end() &&
               Less(std::fabs(rule->end - rule[1].start), kRuleJoinDistance))
            ++rule;
        const float overlap = Min(rule->end, to) - Max(stretchStart, from);
        if (Greater(overlap, kCoveredShare * (to - from))) return &*rule;
    }
    return nullptr;
}

std::vector<RuleGroup> BuildRuleGroups(const std::vector<RuleSegment>& horizontalRules) {
    std::vector<RuleGroup> groups;
    for (const RuleSegment& rule : horizontalRules) {
        if (groups.empty() || !joinLine(groups.back().position, rule.position)) {
            groups.push_back({.rules = {},
                              .number = static_cast<int>(groups.size()) + 1,
                              .position = rule.position});
        }
        groups.back().rules.push_back(rule);
    }
    return groups;
}

}  // namespace gridcast
