// Turns rules as they were drawn, in pieces, twice or a hair apart, into clean lists.
#include "gridcast/layout/rule_normalisation.h"

#include <algorithm>
#include <map>

#include "gridcast/layout/key_order.h"

namespace gridcast {

using namespace TolerantFloat;

namespace {

/// Rules closer than this lie on one line.
constexpr float kSameLineDistance = 2.0F;
// Applied only after joining, so short pieces that add up to a longer rule survive.
constexpr float kMinRuleLength = 3.0F;

using Rules = std::vector<RuleSegment>;
using RuleMap = std::map<RuleKey, RuleSegment>;

RuleKey fullKey(const RuleSegment& rule) {
    return {rule.position, rule.start, rule.end};
}

// The end is left out, so that rules which differ only in length share one entry.
RuleKey startKey(const RuleSegment& rule) {
    return {rule.position, rule.start, 0};
}

template <class Key, class Value>
std::vector<Value> valuesOf(const std::map<Key, Value>& map) {
    // The values come out in key order, which is what sorts the lists built here.
    std::vector<Value> values;
    values.reserve(map.size());
    for (const auto& entry : map) values.push_back(entry.second);
    return values;
}

/// Moves the rules of each line to one position. Of rules that then coincide, the later one stays.
Rules AveragePositions(const RuleMap& rules) {
    RuleMap aligned;
    for (auto rule = rules.begin(); rule != rules.end();) {
        float position = rule->second.position;
        // Each rule that joins pulls the position halfway to itself: 100, 101 and 102 give 100.5,
        // then 101.25. The next rule is measured from there, so a line can span more than
        // kSameLineDistance.
        auto lineEnd = std::next(rule);
        while (lineEnd != rules.end() && joinLine(position, lineEnd->second.position)) ++lineEnd;
        for (; rule != lineEnd; ++rule) {
            RuleSegment moved = rule->second;
            moved.position = position;
            // With one position for the whole line, the key now orders its rules by start. Rules
            // at 100 from 50 and at 101 from 10 change places here.
            aligned.insert_or_assign(aligned.end(), fullKey(moved), moved);
        }
    }
    return valuesOf(aligned);
}

Rules JoinRules(const RuleMap& rules) {
    Rules joined;
    for (const RuleSegment& rule : AveragePositions(rules)) {
        // Only the last joined rule is compared, which relies on the order that AveragePositions
        // gives.
        if (!joined.empty() && joined.back().IsJoinable(rule)) {
            joined.back().Union(rule);
        } else {
            joined.push_back(rule);
        }
    }
    return joined;
}

/// The pieces of the box edges along which no plain rule runs.
Rules TrimBoxEdges(const Rules& boxEdges, const Rules& plainRules) {
    // Both lists are walked once, in the same order, and plain never moves back. An edge from 0 to
    // 100 with a plain rule from 40 to 60 leaves 0 to 40, and then goes on as 60 to 100 against
    // the next plain rule.
    Rules pieces;
    auto plain = plainRules.begin();
    for (RuleSegment edge : boxEdges) {
        for (;; ++plain) {
            if (plain == plainRules.end() || (plain->IsSeparate(edge) && !edge.OrderTest(*plain))) {
                pieces.push_back(edge);
                break;
            }
            if (plain->IsSeparate(edge)) continue;
            // Leaving the loop skips ++plain, so the next edge is tested against this same rule.
            if (plain->Covers(edge)) break;
            if (Greater(plain->start - edge.start, kRuleJoinDistance)) {
                pieces.push_back(edge.Clone(plain->start));
                if (AtMost(edge.end - plain->end, kRuleJoinDistance)) break;
            }
            edge.start = plain->end;
        }
    }
    return pieces;
}

Rules numbered(Rules rules) {
    // Ids start at 1: a run's mark of 0 means no rule, and the splitting code uses id - 1 as an
    // index.
    int id = 0;
    for (RuleSegment& rule : rules) rule.id = ++id;
    return rules;
}

/// Of rules with the same start, the first box edge stays, or else the first plain rule.
Rules FinishRules(const Rules& plainRules, const Rules& boxEdges) {
    RuleMap kept;
    for (const Rules* rules : {&plainRules, &boxEdges}) {
        for (const RuleSegment& rule : *rules) {
            if (Less(rule.Length(), kMinRuleLength)) continue;
            RuleSegment& stored = kept.try_emplace(kept.end(), startKey(rule), rule)->second;
            if (rule.boxEdge && !stored.boxEdge) stored = rule;
        }
    }
    // Plain rules and box edges were aligned apart, so their lines may still lie a little off each
    // other: 100 and 101 meet at 100.5 here. Numbering comes last, once the order is final.
    return numbered(AveragePositions(kept));
}

}  // namespace

// The position changes only when the rule joins. A distance of 2 is already too far.
bool joinLine(float& linePosition, float rulePosition) {
    if (!Less(std::fabs(linePosition - rulePosition), kSameLineDistance)) return false;
    linePosition = (linePosition + rulePosition) / 2;
    return true;
}

Rules CollectRules(const Rules& drawn) {
    RuleMap plain;
    RuleMap boxEdges;
    for (const RuleSegment& rule : drawn) {
        const auto [stored, isNew] =
            (rule.boxEdge ? boxEdges : plain).try_emplace(fullKey(rule), rule);
        // A rule drawn again is merged into the stored one instead of being dropped.
        if (!isNew) stored->second.Merge(rule);
    }
    // The plain rules must be joined first, because the box edges are trimmed against the finished
    // ones.
    const Rules plainRules = JoinRules(plain);
    return FinishRules(plainRules, TrimBoxEdges(JoinRules(boxEdges), plainRules));
}

Rules AddRegionColumns(const TableRegion& region, float pageHeight) {
    const RegionArea& area = region.area;
    // A bound that is off or not above 0 gives way to the page's own edge, as does a bottom beyond
    // the page: 900 on a page of 800 becomes 800.
    const float top = area.on && area.top > 0 ? area.top : 0;
    const float bottom =
        area.on && area.bottom > 0 && area.bottom < pageHeight ? area.bottom : pageHeight;
    // A file may list the columns in any order; rules are numbered from left to right.
    std::vector<float> columns = region.columns;
    std::ranges::sort(columns);
    Rules rules;
    for (const float x : columns) rules.push_back(VerticalRule({x, top}, {x, bottom}));
    return numbered(std::move(rules));
}

std::vector<DiagonalRule> AddDiagonalRules(const std::vector<DiagonalRule>& drawn) {
    std::map<RectKey, DiagonalRule> distinct;
    for (const DiagonalRule& rule : drawn) distinct.try_emplace({rule.p0, rule.p1}, rule);
    return valuesOf(distinct);
}

std::vector<FillBox> AddFillBoxes(const std::vector<FillBox>& drawn) {
    std::map<RectKey, FillBox> distinct;
    // Only the corners form the key, so fills that differ in anything else still count as one.
    for (const FillBox& fill : drawn)
        distinct.try_emplace({{fill.box.left, fill.box.top}, {fill.box.right, fill.box.bottom}},
                             fill);
    return valuesOf(distinct);
}

}  // namespace gridcast
