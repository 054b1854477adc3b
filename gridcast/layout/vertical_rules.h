// The vertical rules of a page, indexed by the heights that they span.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "gridcast/input/rule_segment.h"
#include "gridcast/layout/span_index.h"

namespace gridcast {

class VerticalRules {
public:
    VerticalRules() = default;
    /// The rules must be ordered from left to right, and numbered from 1 in that order.
    explicit VerticalRules(std::vector<RuleSegment> rules)
        : rules_(std::move(rules)),
          index_(rules_, [](const RuleSegment& rule) { return std::pair(rule.start, rule.end); }) {}

    const std::vector<RuleSegment>& all() const { return rules_; }
    const RuleSegment& withId(int id) const { return rules_.at(static_cast<std::size_t>(id) - 1); }

    /// Replaces `found` by the indexes into all(), from left to right, of the rules that reach
    /// into the band from `top` to `bottom`, or touch it.
    void findReaching(float top, float bottom, std::vector<std::size_t>& found) const {
        index_.find(top, bottom, found);
    }

private:
    std::vector<RuleSegment> rules_;
    SpanIndex index_;
};

}  // namespace gridcast
