// What a table region keeps of the text around its area.
#include "gridcast/layout/region_text.h"

#include <gmock/gmock.h>

#include "tests/gridcast/record_page.h"

namespace gridcast::test {
namespace {

using tabulon::toUtf16;
using tabulon::toUtf8;
using testing::ElementsAre;

// The area runs from 100 to 700 down the page and from 100 to 200 across. Lines at 30 or 60
// therefore lie above it, and lines at 750 or 780 below.
const TableRegion kRegion{
    .area = {true, 100, 700, 100, 200}, .pageHeaderOn = true, .pageFooterOn = true};

TEST(RegionText, RemovesPageNumbersWithTheTextBeforeThem) {
    // A null second text means that nothing is recognised: the function returns false and must
    // leave its argument untouched. Otherwise everything up to the end of the number goes, as
    // "Annual report (12)" does, and what follows stays.
    const std::pair<const char*, const char*> cases[] = {
        {"- 3 -", ""},     {"Annual report (12) draft", " draft"},
        {"3 / 12", ""},    {"（１２）", ""},
        {"12 30", ""},     {"-/-", ""},
        {"2024", nullptr}, {"1 30", nullptr},
        {"(-3-", nullptr}, {"Café", nullptr},
    };
    for (const auto& [before, after] : cases) {
        std::u16string text = toUtf16(before);
        EXPECT_EQ(RemovePageNumber(text), after != nullptr) << before;
        EXPECT_EQ(toUtf8(text), after != nullptr ? after : before);
    }
}

TEST(RegionText, CutsOnlyTheCharactersOutsideTheArea) {
    // Characters are 5 wide here and positions hold their right ends. "outin" from 85 has ends at
    // 90, 95, 100, 105 and 110, so the first three letters lie left of 100 and "in" remains.
    std::vector<TextLine> lines = {
        {.runs = {runAt(u"x", 50, 200), runAt(u"outin", 85, 200), runAt(u"inout", 190, 200)}}};
    ClipRegionText(lines, kRegion);
    ASSERT_THAT(textsOf(lines[0].runs), ElementsAre("in", "in"));
    EXPECT_THAT(lines[0].runs[0].positions, ElementsAre(105, 110));
    EXPECT_EQ(lines[0].runs[1].End(), 200);
}

TEST(RegionText, TheFirstLinesOutsideBecomeHeaderAndFooter) {
    // Alignments 1, 2 and 3 choose the section &L, &C or &R, and the page number moves to a
    // section that is still free. With 9 there are no section codes and the page number is
    // dropped. A literal ampersand is doubled, since a single one starts a code.
    const std::tuple<int, const char*, const char*> cases[] = {
        {1, "&LR&&D plan", "&LEnd&R- &P -"},
        {2, "&CR&&D plan", "&CEnd&R- &P -"},
        {3, "&RR&&D plan", "&C- &P -&REnd"},
        {9, "R&&D plan", "End"},
    };
    for (const auto& [alignment, header, footer] : cases) {
        // Only the nearest-to-the-top line on each side, at 30 and at 750, supplies text; "second"
        // and "last" vanish.
        std::vector<TextLine> lines = {
            {.runs = {runAt(u"R&D", 10, 30), runAt(u"plan", 300, 30)}},
            {.runs = {runAt(u"second", 10, 60)}},
            {.runs = {runAt(u"- 3 -", 10, 750), runAt(u"End", 300, 750)}},
            {.runs = {runAt(u"last", 10, 780)}}};
        TableRegion region = kRegion;
        region.pageHeaderValue = region.pageFooterValue = static_cast<HeaderAlignment>(alignment);
        const PageMargins margins = ClipRegionText(lines, region);
        EXPECT_EQ(toUtf8(margins.headerText), header);
        EXPECT_EQ(toUtf8(margins.footerText), footer);
        EXPECT_THAT(lines, testing::Each(testing::Field(&TextLine::runs, testing::IsEmpty())));
    }
}

TEST(RegionText, ALongHeaderIsCutBetweenTwoAmpersandPairs) {
    std::vector<TextLine> lines = {{.runs = {runAt(std::u16string(300, u'&'), 10, 30)}}};
    // Prefix and text make 254 characters, 126 whole pairs after "&L". One character more would
    // leave a lone ampersand at the end.
    EXPECT_EQ(ClipRegionText(lines, kRegion).headerText, u"&L" + std::u16string(252, u'&'));
}

}  // namespace
}  // namespace gridcast::test
