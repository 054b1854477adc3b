// From rules as drawn to the clean lists of the composer.
#include "gridcast/layout/rule_normalisation.h"

#include <gmock/gmock.h>

#include "gridcast/layout/edge_map.h"
#include "gridcast/layout/rule_group.h"
#include "tests/gridcast/record_page.h"

namespace gridcast::test {
namespace {

using testing::ElementsAre;
using Spans = std::vector<std::tuple<float, float, float>>;

// A horizontal rule has its y as position and runs over x. Start may exceed end, as in the "drawn
// twice" case, to stand for a stroke drawn from right to left.
RuleSegment rule(float position, float start, float end, ContentColor colour = {}) {
    return HorizontalRule({start, position}, {end, position}, {.colour = colour});
}

RuleSegment boxEdge(float position, float start, float end) {
    RuleSegment edge = rule(position, start, end, kRed);
    edge.boxEdge = true;
    return edge;
}

Spans spansOf(const std::vector<RuleSegment>& rules) {
    Spans spans;
    for (const RuleSegment& each : rules) {
        spans.emplace_back(each.position, each.start, each.end);
        // Ids must count from 1 in list order. The check runs after the span is added, so the size
        // is already the number of this rule.
        EXPECT_EQ(each.id, static_cast<int>(spans.size()));
    }
    return spans;
}

// Joining comes before dropping short rules: dashes 2 long would vanish alone, but gaps of 3 are
// bridged and leave one rule from 0 to 12. The gap of 3.5 is not bridged.
TEST(RuleNormalisation, AlignsJoinsAndTrims) {
    // In the running average, 100 and 101.5 give 100.75, and with 102.5 that becomes 101.625,
    // which all three rules take. 103.75 is 2.125 away from this average and stays apart, although
    // it is only 1.25 from the last rule drawn.
    const struct {
        const char* name;
        // Where a box edge overlaps a plain rule, only the parts that stick out survive, and they
        // too must be at least 3 long. An edge from 18 to 125 over a rule from 20 to 120 loses its
        // 2 in front and keeps its 5 behind.
        std::vector<RuleSegment> drawn;
        // Sorted by position and then by start, whatever the order of drawing.
        Spans expected;
    } cases[] = {
        {"drawn twice", {rule(100, 10, 50), rule(100, 50, 10)}, {{100, 10, 50}}},
        {"running average",
         {rule(103.75F, 0, 10), rule(100, 20, 30), rule(101.5F, 40, 50), rule(102.5F, 60, 70)},
         {{101.625F, 20, 30}, {101.625F, 40, 50}, {101.625F, 60, 70}, {103.75F, 0, 10}}},
        {"dashes",
         {rule(9, 0, 2), rule(9, 5, 7), rule(9, 10, 12), rule(9, 15.5F, 20)},
         {{9, 0, 12}, {9, 15.5F, 20}}},
        {"other colour beside", {rule(9, 0, 10), rule(9, 10, 20, kRed)}, {{9, 0, 10}, {9, 10, 20}}},
        {"other colour on top", {rule(9, 0, 10), rule(9, 4, 7, kRed)}, {{9, 0, 10}}},
        {"short", {rule(9, 0, 2.5F), rule(19, 0, 3)}, {{19, 0, 3}}},
        {"edge longer both ways",
         {boxEdge(9, 10, 130), rule(9, 20, 120)},
         {{9, 10, 20}, {9, 20, 120}, {9, 120, 130}}},
        {"edge longer after",
         {boxEdge(9, 18, 125), rule(9, 20, 120)},
         {{9, 20, 120}, {9, 120, 125}}},
        {"edge longer before", {boxEdge(9, 10, 60), rule(9, 20, 120)}, {{9, 10, 20}, {9, 20, 120}}},
        {"edge covered",
         {rule(1, 0, 9), boxEdge(9, 18, 122), rule(9, 20, 120)},
         {{1, 0, 9}, {9, 20, 120}}},
    };
    for (const auto& [name, drawn, expected] : cases)
        EXPECT_EQ(spansOf(CollectRules(drawn)), expected) << name;
}

TEST(RuleNormalisation, RegionColumnsSpanTheAreaOrThePage) {
    // The columns are given out of order to show that the rules come back sorted, with ids that
    // follow the new order.
    TableRegion region{.area = {.on = true, .top = 100, .bottom = 700}, .columns = {200, 50}};
    EXPECT_EQ(spansOf(AddRegionColumns(region, 842)), (Spans{{50, 100, 700}, {200, 100, 700}}));
    region.area.on = false;
    EXPECT_EQ(spansOf(AddRegionColumns(region, 842)), (Spans{{50, 0, 842}, {200, 0, 842}}));
}

// The second box differs from the first by at most 2 on each side and is dropped despite its other
// colour. The result runs down the page, so the box drawn last comes first.
TEST(RuleNormalisation, TheFirstOfTwoNearlyEqualBoxesStays) {
    const auto boxes = AddFillBoxes(
        {{{10, 50, 90, 70}, kRed}, {{11, 52, 91, 71}, kWhite}, {{10, 10, 90, 30}, kWhite}});
    EXPECT_THAT(boxes, ElementsAre(testing::Field(&FillBox::colour, kWhite),
                                   testing::Field(&FillBox::colour, kRed)));
}

TEST(RuleGroup, AnUnbrokenStretchMustCoverMostOfTheSpan) {
    const RuleGroup group{.rules = {rule(9, 0, 30), rule(9, 31, 65), rule(9, 200, 300)}};
    // The gap of 1 does not break the stretch from 0 to 65, which covers 65 of 100. The rule
    // returned is the last of that stretch, as a pointer into the group's own list.
    EXPECT_EQ(group.FindRuleOver(0, 100), &group.rules[1]);
    // The same 65 is only about 59 percent of 110, which is too little.
    EXPECT_EQ(group.FindRuleOver(0, 110), nullptr);
}

TEST(EdgeMap, TheSmallestOfNearbyEdgesSurvives) {
    EdgeMap map;
    // Distance counts from the surviving edge: 101.4 is 1.4 from 100 and goes, while 101.6 is 1.6
    // away and stays, though 101.4 lies right beside it. 100 also displaces the 101.2 added before
    // it.
    for (const float x : {101.2F, 100.0F, 101.4F, 101.6F, 7.0F}) map.add(x);
    EXPECT_THAT(map.edges(), ElementsAre(7.0F, 100.0F, 101.6F));
}

}  // namespace
}  // namespace gridcast::test
