// From text records to the runs of a page.
#include <gmock/gmock.h>

#include <limits>

#include "gridcast/input/characters.h"
#include "gridcast/input/err_exception.h"
#include "tests/gridcast/record_page.h"

namespace gridcast::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Property;

// Text under this matrix advances down the page instead of to the right.
constexpr platform::AffineMatrix kRunningDown{0, 1, -1, 0};

// Passes the records through a whole page, so they are clipped, split and settled as in real
// reading. The runs are copied into a vector that does not depend on the local page.
std::vector<PageRun> runsOf(const std::vector<platform::TxtTD>& records, int userRotation = 0) {
    RecordPage page(userRotation);
    for (const platform::TxtTD& record : records) page.add(record);
    const auto runs = page.finish().runs.settled();
    return {runs.begin(), runs.end()};
}

TEST(PageRun, BlanksAtTheEndsMoveTheOriginAndBlankRecordsVanish) {
    // Each character is 5 wide here, the ideographic space included. Two leading blanks move the
    // start from 100 to 110, and the trailing one is left out of the end at 120. Positions are the
    // far edges of the characters, hence 115 and 120. The last record vanishes although a letter
    // follows its null character.
    const auto runs = runsOf({textRecord(u"\u3000 ab ", 100, 50), textRecord(u"   ", 0, 0),
                              textRecord({u'\0', u'x'}, 0, 0)});
    ASSERT_THAT(textsOf(runs), ElementsAre("ab"));
    EXPECT_EQ(runs[0].Start(), 110);
    EXPECT_EQ(runs[0].End(), 120);
    EXPECT_THAT(runs[0].positions, ElementsAre(115, 120));
}

TEST(PageRun, AQuarterTurnSwapsTheWritingDirection) {
    platform::TxtTD record = textRecord(u" abc", 100, 50);
    record.textMatrix = kRunningDown;
    const PageRun sideways = PageRun::FromRecord(record);
    EXPECT_TRUE(sideways.isVertical());
    // The leading blank is skipped along the writing direction, so y goes from 50 to 55 while x
    // stays at 100.
    EXPECT_EQ(sideways.origin, (FloatPoint{100, 55}));
    EXPECT_THAT(sideways.positions, ElementsAre(60, 65, 70));

    // Vertical writing combined with the quarter turn runs to the left. After the blank, a covers
    // 95 down to 90 and c ends at 80. The text is stored reversed so that its positions still
    // ascend.
    record.vertical = true;
    const PageRun leftwards = PageRun::FromRecord(record);
    EXPECT_FALSE(leftwards.isVertical());
    EXPECT_EQ(leftwards.text, u"cba");
    EXPECT_EQ(leftwards.Start(), 80);
    EXPECT_THAT(leftwards.positions, ElementsAre(85, 90, 95));
}

TEST(PageRun, HalfWidthScalingFoldsFullwidthForms) {
    // A scale of exactly 50 folds the letter, digits and full stop to their narrow forms, while
    // the last character has none and stays. At 50.1 nothing is folded.
    platform::TxtTD record = textRecord(u"Ａ１．５円", 0, 0);
    record.hScale = 50;
    EXPECT_EQ(PageRun::FromRecord(record).text, u"A1.5円");
    EXPECT_EQ(PageRun::FromRecord(record).format.outputFontIndex, 0);
    record.hScale = 50.1F;
    EXPECT_EQ(PageRun::FromRecord(record).text, u"Ａ１．５円");
}

TEST(PageRun, WideSpacingAndIdeographicSpacesSplitARun) {
    // A spacing of 3 splits and 2.9 does not, but a negative spacing of 5 splits as well. The
    // supplementary character takes two UTF-16 units, and a cut between them would leave invalid
    // text. Ideographic spaces separate numbers, yet remain inside Japanese text.
    const struct {
        std::u16string text;
        float charSpacing, wordSpacing;
        std::vector<std::string> pieces;
    } cases[] = {
        {u"ab  cd", 0, 3, {"ab", "cd"}},
        {u"ab cd", 0, 2.9F, {"ab cd"}},
        {u"a b\U00020000", 3, 0, {"a ", "b", "\U00020000"}},
        {u"ab", -5, 0, {"a", "b"}},
        {u"12\u3000\u30003.4", 0, 0, {"12", "3.4"}},
        {u"東京\u3000都", 0, 0, {"東京\u3000都"}},
    };
    for (const auto& [text, charSpacing, wordSpacing, pieces] : cases) {
        platform::TxtTD record = textRecord(text, 100, 50);
        record.charSpacing = charSpacing;
        record.wordSpacing = wordSpacing;
        EXPECT_EQ(textsOf(runsOf({record})), pieces);
    }
}

TEST(PageRun, PiecesOfAVerticalRunStayInTheirColumn) {
    platform::TxtTD record = textRecord(u"ab", 300, 50);
    record.vertical = true;
    record.charSpacing = 3;
    const auto runs = runsOf({record});
    ASSERT_EQ(runs.size(), 2U);
    // The second piece moves down by one advance of 5 and keeps its x. Its extent is 2, the
    // advance less the spacing of 3.
    EXPECT_EQ(runs[1].origin, (FloatPoint{300, 55}));
    EXPECT_EQ(runs[1].extent, 2);
}

TEST(PageRun, FourStackedCharactersBecomeVerticalText) {
    // Builds separate records of one character each at the same x, with the pitch as the distance
    // between their origins.
    const auto column = [](int count, float pitch, const char16_t* character = u"字") {
        std::vector<platform::TxtTD> records;
        for (int i = 0; i < count; ++i)
            records.push_back(textRecord(character, 100, 50 + pitch * static_cast<float>(i)));
        return runsOf(records);
    };
    EXPECT_THAT(column(5, kCharacterWidth), Each(Property(&PageRun::isVertical, true)));
    // One character of a supplementary plane, in two units.
    EXPECT_THAT(column(5, 2 * kCharacterWidth, u"𠀋"), Each(Property(&PageRun::isVertical, true)));
    // The second character starts at y = 55 and ends at 60, which shows that positions were
    // recomputed along the column rather than left at x = 105.
    EXPECT_THAT(column(5, kCharacterWidth)[1].positions, ElementsAre(60));
    EXPECT_THAT(column(3, kCharacterWidth), Each(Property(&PageRun::isVertical, false)));
    EXPECT_THAT(column(5, 12), Each(Property(&PageRun::isVertical, false)));
}

TEST(PageRun, AFlushMarkSettlesPendingRunsUnlessItFollowsAPath) {
    RecordPage page;
    const platform::ContentRecord marked{
        .kind = platform::ContentKind::Text, .rotation = 1444, .text = textRecord(u"ab", 100, 50)};
    // The clip between the path and the text does not cancel the path's effect, so the first
    // marked record leaves its run pending. The second one follows text and settles both.
    page.add(filled({10, 10, 90, 90}));
    page.add(ClipPath{1});
    page.add(marked);
    // The page is read without finishing it, because finishing would settle the runs and hide the
    // difference.
    EXPECT_TRUE(page.reader.page().runs.settled().empty());
    page.add(marked);
    EXPECT_THAT(
        page.reader.page().runs.settled(),
        ElementsAre(testing::Field(&PageRun::angle, 356), testing::Field(&PageRun::angle, 356)));
}

TEST(PageRun, TurningThePageTurnsItsSizeAndItsText) {
    // The three angles are the same quarter turn. The size 600 by 800 becomes 800 by 600, and
    // (100, 50) moves to (800 - 50, 100). An angle that is no multiple of 90 is refused on
    // construction.
    for (const int angle : {90, -270, 450}) {
        RecordPage page(angle);
        page.add(textRecord(u"ab", 100, 50));
        PageModel& model = page.finish();
        EXPECT_THAT(model.size, testing::FieldsAre(800, 600));
        EXPECT_EQ(model.runs.settled()[0].origin, (FloatPoint{750, 100}));
        EXPECT_TRUE(model.runs.settled()[0].isVertical());
    }
    EXPECT_EQ(runsOf({textRecord(u"ab", 100, 50)}, 360)[0].origin, (FloatPoint{100, 50}));
    EXPECT_THROW(RecordPage(45), CErrException);
}

TEST(PageRun, OnlyTheCharactersOnThePageAreKept) {
    // The page is 600 wide and 800 high; each character is 5 wide.
    EXPECT_THAT(textsOf(runsOf({textRecord(u"abcdefgh", 580, 50), textRecord(u"xyz", -8, 60),
                                textRecord(u"above", 100, -20), textRecord(u"below", 100, 830),
                                textRecord(u"edge", 100, 804)})),
                ElementsAre("abcd", "yz", "edge"));
    // After the turn the text runs down from 580 to 610 on a page 600 high, and still keeps all
    // six letters.
    EXPECT_THAT(textsOf(runsOf({textRecord(u"turned", 580, 50)}, 90)), ElementsAre("turned"));
}

TEST(PageRun, CoordinatesThatAreNoNumbersCostThePlaceButNotTheText) {
    // Both the origin and an advance are spoilt, since either could make the end of the run not
    // finite. Comparisons with NaN are false, which would upset later sorting by position.
    platform::TxtTD record = textRecord(u"ab", std::numeric_limits<float>::quiet_NaN(), 50);
    record.advances[1] = std::numeric_limits<float>::infinity();
    const PageRun run = PageRun::FromRecord(record);
    EXPECT_EQ(run.text, u"ab");
    EXPECT_TRUE(std::isfinite(run.End()));
}

TEST(Characters, TrimmingKeepsLatinLetters) {
    // The no-break space and the accented letter are both outside ASCII, so trimming cannot simply
    // strip whatever lies beyond it.
    EXPECT_EQ(TrimText(u"\t Café\u00A0"), u"Café");
}

}  // namespace
}  // namespace gridcast::test
