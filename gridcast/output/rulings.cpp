// Walls between cells and lines along them.
#include "gridcast/output/rulings.h"

#include <algorithm>
#include <span>

#include "gridcast/input/tolerant_float.h"

namespace gridcast {
namespace {

/// Rules closer than this leave no room for a character between them.
constexpr float kWallThickness = 4.5F;
/// Shading often stops short of its cell's rules by the cell's padding.
constexpr float kShadingInset = 6.5F;
/// How far a wall may move to share a grid line with another table's.
constexpr float kWallLeeway = 5;

void giveLeeway(std::vector<Cut>& walls) {
    // For the first wall, i - 1 wraps round to a huge index, which reach() takes as no neighbour
    // and answers with the full leeway.
    for (std::size_t i = 0; i < walls.size(); ++i) {
        // A third of the way to its neighbours, so that two walls never meet.
        const auto reach = [&](std::size_t other) {
            if (other >= walls.size()) return kWallLeeway;
            // Walls at 100 and 109 each get 3 on the facing side, so they may move to 103 and 106
            // at most.
            return std::min(kWallLeeway, std::abs(walls[other].x() - walls[i].x()) / 3);
        };
        walls[i].boundary.leeway = {walls[i].x() - reach(i - 1), walls[i].x() + reach(i + 1)};
    }
}

}  // namespace

std::vector<Cut> wallsAt(const VerticalRules& rules, float y) {
    std::vector<std::size_t> crossing;
    rules.findReaching(y, y, crossing);
    std::vector<Cut> walls;
    walls.reserve(crossing.size());
    bool shadingOnly = false;
    // Each rule is compared with the last wall only, so the rules have to come from left to right.
    for (const std::size_t index : crossing) {
        const RuleSegment& rule = rules.all()[index];
        const Cut wall{{Boundary::Kind::Wall, rule.position}, rule.pen.colour};
        const float thickness = rule.boxEdge || shadingOnly ? kShadingInset : kWallThickness;
        // The distance counts from the wall that was kept, not from the last rule merged into it:
        // of plain rules at 100, 104 and 108, the second is merged and the third starts a new
        // wall.
        if (walls.empty() || rule.position - walls.back().x() > thickness) {
            walls.push_back(wall);
            shadingOnly = rule.boxEdge;
        } else if (shadingOnly && !rule.boxEdge) {
            // A drawn rule takes over the place and colour of a shading edge: an edge at 100 and a
            // rule at 105 give one wall at 105.
            walls.back() = wall;
            shadingOnly = false;
        }
    }
    // Only now are the positions final, since a drawn rule may still have moved a wall.
    giveLeeway(walls);
    return walls;
}

RulingLine::RulingLine(const RuleGroup& group) : y_(group.position) {
    // The rules of a line mostly come sorted already, and then need no copy.
    std::span<const RuleSegment> rules = group.rules;
    // Declared out here because the span may point into it until the constructor ends.
    std::vector<RuleSegment> sorted;
    if (!std::ranges::is_sorted(rules, {}, &RuleSegment::start)) {
        sorted.assign(rules.begin(), rules.end());
        std::ranges::stable_sort(sorted, {}, &RuleSegment::start);
        rules = sorted;
    }
    float longest = 0;
    for (const RuleSegment& rule : rules) {
        if (stretches_.empty() || rule.start - stretches_.back().extent.high > kRuleJoinDistance) {
            stretches_.push_back({{rule.start, rule.end}, rule.pen.colour});
            longest = 0;
        }
        Stretch& stretch = stretches_.back();
        stretch.extent.high = std::max(stretch.extent.high, rule.end);
        // The longest single rule gives the stretch its colour; among equals the first one keeps
        // it.
        if (rule.Length() > longest) {
            longest = rule.Length();
            stretch.colour = rule.pen.colour;
        }
    }
}

bool underlinesAlong(Span rule, Span ink) {
    constexpr float kShare = 0.6F;
    constexpr float kOverhang = 5;
    return ink.length() > 0 && rule.low >= ink.low - kOverhang &&
           rule.high <= ink.high + kOverhang &&
           TolerantFloat::AtLeast(rule.length(), kShare * ink.length());
}

void RulingLine::dropWithin(Span span) {
    // Stretches are sorted and lie apart, so their starts and their ends both ascend, which this
    // search and the next rely on. A stretch that only partly lies in the span stays whole.
    const auto first = std::ranges::partition_point(
        stretches_, [&](const Stretch& stretch) { return stretch.extent.low < span.low; });
    stretches_.erase(first, std::find_if(first, stretches_.end(), [&](const Stretch& stretch) {
                         return stretch.extent.high > span.high;
                     }));
}

const RulingLine::Stretch* RulingLine::at(float x) const {
    const auto found = std::ranges::partition_point(stretches_, [x](const Stretch& stretch) {
        return stretch.extent.high + kRuleJoinDistance < x;
    });
    // The pointer leads into stretches_, so dropWithin() can invalidate it.
    if (found == stretches_.end() || found->extent.low - kRuleJoinDistance > x) return nullptr;
    return &*found;
}

std::optional<ContentColor> RulingLine::colourAlong(Span span, float length) const {
    auto stretch = std::ranges::partition_point(
        stretches_, [&](const Stretch& other) { return other.extent.high <= span.low; });
    for (; stretch != stretches_.end() && stretch->extent.low < span.high; ++stretch) {
        // Gaps do not count. With 60 wanted of 0 to 100, stretches 0 to 40 and 50 to 90 suffice,
        // and the second, which completes the length, gives the colour.
        length -= stretch->extent.common(span).length();
        if (length <= 0) return stretch->colour;
    }
    return std::nullopt;
}

}  // namespace gridcast
