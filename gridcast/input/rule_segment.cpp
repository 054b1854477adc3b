// The geometric questions asked of ruling lines.
#include "gridcast/input/rule_segment.h"

#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace TolerantFloat;

namespace {

/// Rules of different colours are one rule when they share this much of either.
constexpr float kMixedColourOverlapShare = 0.67F;

// The ends may come in either order, and a line that slants slightly is put at the mean of its two
// cross coordinates: (50, 102) to (10, 100) as a horizontal rule gives start 10, end 50 and
// position 101.
RuleSegment ruleBetween(float along0, float along1, float across0, float across1,
                        const RulePen& pen) {
    return {.start = Min(along0, along1),
            .end = Max(along0, along1),
            .position = (across0 + across1) / 2,
            .pen = pen};
}

}  // namespace

RuleSegment HorizontalRule(FloatPoint p0, FloatPoint p1, const RulePen& pen) {
    return ruleBetween(p0.x, p1.x, p0.y, p1.y, pen);
}

RuleSegment VerticalRule(FloatPoint p0, FloatPoint p1, const RulePen& pen) {
    return ruleBetween(p0.y, p1.y, p0.x, p1.x, pen);
}

float RuleSegment::Length() const {
    return std::fabs(end - start);
}

float RuleSegment::Distance(const RuleSegment& other) const {
    return std::fabs(other.position - position);
}

bool RuleSegment::IsNear(const RuleSegment& other) const {
    return Less(Distance(other), kRuleNearDistance);
}

// Either gap is negative when the extents overlap, so at most one of the last two tests can hold.
// On one line, 0 to 10 and 12 to 20 are not separate, while 0 to 10 and 15 to 20 are.
bool RuleSegment::IsSeparate(const RuleSegment& other) const {
    return Greater(Distance(other), kRuleJoinDistance) ||
           Greater(start - other.end, kRuleJoinDistance) ||
           Greater(other.start - end, kRuleJoinDistance);
}

bool RuleSegment::IsJoinable(const RuleSegment& other) const {
    if (IsSeparate(other)) return false;
    if (pen.colour == other.pen.colour) return true;
    // Negative when there is a gap, so rules of two colours never join end to end. The shorter
    // rule sets the measure: with lengths 100 and 30 the overlap must exceed 20.1.
    const float overlap = Min(end, other.end) - Max(start, other.start);
    return Greater(overlap, kMixedColourOverlapShare * std::min(Length(), other.Length()));
}

bool RuleSegment::Covers(const RuleSegment& other) const {
    return AtMost(Distance(other), kRuleJoinDistance) &&
           Less(start, other.start + kRuleJoinDistance) &&
           Greater(end, other.end - kRuleJoinDistance);
}

// Rules on nearly one line whose extents overlap come after each other in neither direction.
bool RuleSegment::OrderTest(const RuleSegment& other) const {
    return Greater(position, other.position + kRuleJoinDistance) ||
           (Less(Distance(other), kRuleJoinDistance) && Greater(start, other.end));
}

void RuleSegment::Union(const RuleSegment& other) {
    start = Min(start, other.start);
    end = Max(end, other.end);
}

// The mean gives both rules equal weight, whatever their lengths or earlier merges, so the order
// of merging matters: 10 with 12 and then with 14 ends at 12.5.
void RuleSegment::Merge(const RuleSegment& other) {
    Union(other);
    position = (position + other.position) / 2;
}

void RuleSegment::ExtendTo(RuleSegment& other) {
    Merge(other);
    other.absorbed = true;
}

// A coordinate before the start gives the piece from there up to the start, so that start stays
// the smaller one. The id becomes 0, which is no place in a list that counts from 1; pen and flags
// are copied.
RuleSegment RuleSegment::Clone(float upTo) const {
    RuleSegment piece = *this;
    piece.start = Min(start, upTo);
    piece.end = Max(start, upTo);
    piece.id = 0;
    return piece;
}

}  // namespace gridcast
