// Ruling lines and filled boxes: what the paths of a page contribute to a table.
#pragma once

#include "gridcast/input/geometry.h"

namespace gridcast {

enum class RuleStyle { Solid, Dashed };

/// How a ruling line is drawn.
struct RulePen {
    RuleStyle style = RuleStyle::Solid;
    float width = 1;
    ContentColor colour;
};

/// A horizontal or vertical ruling line. Its list says which; operations that take another rule
/// expect one from the same list.
struct RuleSegment {
    float start = 0;     ///< The smaller coordinate along the rule.
    float end = 0;       ///< The larger one.
    float position = 0;  ///< y of a horizontal rule, x of a vertical one.
    RulePen pen;
    bool boxEdge = false;   ///< The edge of a filled rectangle, in the colour of the fill.
    bool absorbed = false;  ///< Another rule has taken this one's extent over.
    int id = 0;             ///< From 1: its place in the composer's list.

    float Length() const;
    float Distance(const RuleSegment& other) const;
    /// Close enough to be the two sides of one bar.
    bool IsNear(const RuleSegment& other) const;
    /// On different lines, or on one line with a gap between them.
    bool IsSeparate(const RuleSegment& other) const;
    /// Not separate, and of one colour or largely on top of each other.
    bool IsJoinable(const RuleSegment& other) const;
    /// The other rule lies along this one, give or take the joining distance.
    bool Covers(const RuleSegment& other) const;
    /// This rule comes after the other in reading order.
    bool OrderTest(const RuleSegment& other) const;

    /// Widens the extent to hold the other rule's.
    void Union(const RuleSegment& other);
    /// As Union, and moves halfway to the other rule.
    void Merge(const RuleSegment& other);
    /// As Merge, and marks the other rule absorbed.
    void ExtendTo(RuleSegment& other);
    /// The piece between this rule's start and the given coordinate.
    RuleSegment Clone(float upTo) const;
};

/// Rules closer than this, across or along their line, may be one rule.
inline constexpr float kRuleJoinDistance = 3.0F;
/// Parallel rules closer than this are the two sides of one bar.
inline constexpr float kRuleNearDistance = 6.0F;

RuleSegment HorizontalRule(FloatPoint p0, FloatPoint p1, const RulePen& pen = {});
RuleSegment VerticalRule(FloatPoint p0, FloatPoint p1, const RulePen& pen = {});

/// A slanted line; p0 is its upper end.
struct DiagonalRule {
    FloatPoint p0;
    FloatPoint p1;
    RulePen pen;
};

struct FillBox {
    RectTD box;
    ContentColor colour;
};

}  // namespace gridcast
