// From the runs of a line to cell texts and their contents.
#include <gmock/gmock.h>

#include "gridcast/layout/cell_content.h"
#include "gridcast/layout/line_building.h"
#include "gridcast/layout/rule_normalisation.h"
#include "gridcast/layout/vertical_rules.h"
#include "tests/gridcast/record_page.h"

namespace gridcast::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;
using Texts = std::vector<std::string>;

// The flush comes after the last run and before the lines are built, because added runs may still
// be pending until then.
std::vector<TextLine> linesOf(std::vector<PageRun> runs) {
    RunList list;
    for (PageRun& run : runs) list.RunsAdd(std::move(run));
    list.RunsFlush();
    return BuildLines(list);
}

std::vector<CellText> cellsOf(std::vector<PageRun> runs, std::vector<float> ruleXs = {},
                              bool regionOn = false) {
    // Looks at the first line only, and throws if the runs produce none. Runs are split at the
    // rules before grouping, so that the pieces of one run can land in different cells.
    TextLine line = linesOf(std::move(runs)).at(0);
    line.SplitAtRules(VerticalRules(AddRegionColumns({.columns = std::move(ruleXs)}, kPage.height)),
                      regionOn);
    line.GroupCellTexts();
    return line.cellTexts;
}

/// A slash stands between two runs, and an underscore for a filler.
Texts describe(const std::vector<CellText>& cells) {
    Texts texts;
    for (const CellText& cell : cells) {
        std::string& text = texts.emplace_back();
        for (const PageRun& run : cell.runs)
            text += (text.empty() ? "" : "/") + (run.isFiller() ? "_" : tabulon::toUtf8(run.text));
    }
    return texts;
}

// Changes the size but not the positions, so a case can vary the font while the gaps stay the
// same.
PageRun sized(PageRun run, float fontSize) {
    run.format.fontSize = fontSize;
    return run;
}

TEST(CellTexts, GapsAndRulesDecideWhatSharesACell) {
    // With characters 5 wide, "ab" at 100 ends at 110. A gap of 1.7 merges the runs, 1.9 puts a
    // filler between them, and 20.5 makes two cells. Inside a ruled column a gap of 21 still
    // joins, but 30 does not. A rule cuts a run only at a blank, so "aabbcc" stays whole. Parts of
    // a section number or a date join across rules or wide gaps, while two complete decimals stay
    // apart.
    const struct {
        std::vector<PageRun> runs;
        std::vector<float> rules;
        Texts expected;
    } cases[] = {
        {{runAt(u"ab", 100), runAt(u"cd", 111.7F)}, {}, {"abcd"}},
        {{runAt(u"cd", 111.9F), runAt(u"ab", 100)}, {}, {"ab/_/cd"}},
        {{runAt(u"ab", 100), runAt(u"cd", 130.5F)}, {}, {"ab", "cd"}},
        {{runAt(u"да", 100), runAt(u"нет", 113)}, {}, {"да/_/нет"}},
        {{runAt(u"東京", 100), runAt(u"都", 116), runAt(u"港区", 130)}, {}, {"東京都", "港区"}},
        {{runAt(u"12", 100), sized(runAt(u"3", 110), 6)}, {}, {"12/3"}},
        {{runAt(u"ab", 100), runAt(u"cd", 111)}, {90, 110.5F, 130}, {"ab", "cd"}},
        {{runAt(u"aa bb cc", 100)}, {115, 130}, {"aa ", "bb ", "cc"}},
        {{runAt(u"aabbcc", 100)}, {110, 121}, {"aabbcc"}},
        {{runAt(u"abcd", 100)}, {119}, {"abcd"}},
        {{runAt(u"ab", 100), runAt(u"cd", 131)}, {90, 150}, {"ab/_/cd"}},
        {{runAt(u"ab", 100), runAt(u"cd", 140)}, {90, 160}, {"ab", "cd"}},
        {{runAt(u"A", 100), runAt(u"bc", 115)}, {}, {"A/_/bc"}},
        {{runAt(u"A", 310), runAt(u"bc", 325)}, {}, {"A/bc"}},
        {{runAt(u"𠀋", 300), runAt(u"bc", 320)}, {}, {"𠀋/bc"}},
        {{runAt(u"4.5", 100), runAt(u"3.2", 200)}, {}, {"4.5", "3.2"}},
        {{runAt(u"1.", 100), runAt(u"2.", 115), runAt(u"30", 130)}, {112, 127}, {"1./2./30"}},
        {{runAt(u"2010年", 100), runAt(u"5月", 200), runAt(u"3日", 300)}, {}, {"2010年/5月/3日"}},
        {{runAt(u"x", 10), runAt(u"平成", 100), runAt(u"12年5月", 200), runAt(u"1日", 300)},
         {},
         {"x", "平成/12年5月/1日"}},
    };
    for (const auto& [runs, rules, expected] : cases)
        EXPECT_EQ(describe(cellsOf(runs, rules)), expected);
}

TEST(CellTexts, OnlyThePiecesOfOneNumberAreFlaggedAsSuch) {
    const auto isOneNumber = [](const char16_t* left, const char16_t* right) {
        // The gap is at least 45, too wide for ordinary text to share a cell even within the same
        // rules, so a join can come only from the pieces reading as one number.
        const auto cells = cellsOf({runAt(left, 100), runAt(right, 160)}, {90, 200});
        return cells.size() == 1 && cells[0].joinedNumber;
    };
    EXPECT_TRUE(isOneNumber(u"(1,", u"234)"));
    EXPECT_TRUE(isOneNumber(u"12", u".5"));
    EXPECT_FALSE(isOneNumber(u"12", u"3.5"));
    // Joined, this would read (1,2,234), whose groups are not those of one number.
    EXPECT_FALSE(isOneNumber(u"(1,2,", u"234)"));
}

TEST(CellTexts, InARegionAColumnIsOneTextWithItsWordSpaces) {
    // The gap of 3 between the words becomes a space inside a single run, where outside a region
    // it would give a filler. The smaller 3 keeps a run of its own because its font size differs.
    const std::vector<PageRun> runs = {runAt(u"New", 100), runAt(u"York", 118), runAt(u"12", 210),
                                       sized(runAt(u"3", 220), 6)};
    EXPECT_THAT(describe(cellsOf(runs, {90, 200, 300}, true)), ElementsAre("New York", "12/3"));
}

TEST(CellTexts, TextPrintedTwiceIsBoldAndStillANumber) {
    const std::vector<PageRun> wholeTwice = {runAt(u"125", 100), runAt(u"125", 100.3F)};
    // The second printing is shifted by 0.3 and broken in two, so no piece equals the first run as
    // a whole. It must still be recognised as a repeat, not appended as further digits.
    const std::vector<PageRun> inPieces = {runAt(u"125", 100), runAt(u"1", 100.3F),
                                           runAt(u"25", 105.3F)};
    for (const auto& runs : {wholeTwice, inPieces}) {
        auto cells = cellsOf(runs);
        ASSERT_THAT(describe(cells), ElementsAre("125"));
        EXPECT_TRUE(cells[0].runs[0].format.bold);
        EXPECT_EQ(CellContent::Kind(cells[0]), ContentKind::Number);
    }
}

TEST(CellTexts, DifferentTextsPrintedOverEachOtherStayWholeAndNoNumber) {
    // Equal and unequal sizes, unequal lengths and a partial overlap are covered; SUMMARY ends at
    // 135 while APPENDIX starts at 120. The space in the joined text keeps "12" and "34" from
    // being exported as the number 1234.
    const std::pair<std::vector<PageRun>, std::u16string> cases[] = {
        {{runAt(u"12", 100), runAt(u"34", 100)}, u"12 34"},
        {{runAt(u"12", 100), sized(runAt(u"34", 100), 12)}, u"12 34"},
        {{runAt(u"12", 100), runAt(u"345", 100)}, u"12 345"},
        {{runAt(u"SUMMARY", 100), runAt(u"APPENDIX", 120)}, u"SUMMARY APPENDIX"},
    };
    for (const auto& [runs, joined] : cases) {
        auto cells = cellsOf(runs);
        ASSERT_THAT(cells, SizeIs(1));
        EXPECT_EQ(CellContent::JoinedText(cells[0]), joined);
        EXPECT_EQ(CellContent::Kind(cells[0]), ContentKind::Text);
    }
}

TEST(CellTexts, AMarkDrawnOverALetterKeepsItsPlace) {
    // The last letter covers 115 to 120, so the mark at 117 overlaps it. Unlike whole words
    // printed over each other, it gets no space before it.
    EXPECT_THAT(describe(cellsOf({runAt(u"Cafe", 100), runAt(u"'", 117)})), ElementsAre("Cafe'"));
}

TEST(TextLines, NearbyBaselinesShareALine) {
    const auto lines =
        linesOf({runAt(u"low", 10, 105.7F), runAt(u"b1", 200, 101.2F), runAt(u"a1", 300, 100)});
    ASSERT_THAT(lines, SizeIs(2));
    EXPECT_THAT(textsOf(lines[0].runs), ElementsAre("b1", "a1"));
    EXPECT_EQ(lines[0].runs[0].origin.y, 100);
}

TEST(CellContent, ExportsANumberAsFormatAndValueAndATextRunByRun) {
    const FontTable fonts;
    CellText number{.runs = {runAt(u"▲1,234", 0)}};
    // The kind is asked for twice on purpose: the second call must still find a number after the
    // first has worked on the cell.
    CellContent::Kind(number);
    ASSERT_EQ(CellContent::Kind(number), ContentKind::Number);
    EXPECT_TRUE(CellContent::NumberFlags(number) && number.ScanNumberMarks());
    // The export consumes the cell, which is not used again. The run's text carries the format,
    // with the triangle in its negative half, and the value travels separately as -1234.
    const ILLCpp::CLLRun value = CellContent::ExportRuns(std::move(number), fonts).at(0);
    EXPECT_EQ(value.text, u"#,##0;▲#,##0");
    EXPECT_EQ(value.intValue, -1234);
    EXPECT_EQ(value.font.name, u"Arial");

    platform::TxtTD ownFont = textRecord(u"1", 0, 0);
    // With an index of -1 the font comes from the record's own name instead of the table.
    ownFont.fontIndex = -1;
    ownFont.fontName = u"Own";
    ownFont.style = platform::kStyleItalic;
    ownFont.textColour = kRed;
    CellText text{.runs = {PageRun::FromRecord(ownFont)}};
    // The slightly negative gap and the one of 7.1 together leave three blanks in the joined text.
    text.AppendSpaces(-0.02F);
    text.AppendSpaces(7.1F);
    text.AppendLineBreak();
    ASSERT_EQ(CellContent::Kind(text), ContentKind::Text);
    EXPECT_EQ(CellContent::JoinedText(text), u"1   \n");
    const auto runs = CellContent::ExportRuns(std::move(text), fonts);
    ASSERT_THAT(runs, SizeIs(3));
    EXPECT_EQ(runs[0].font, (ILLCpp::CLLFontSpec{u"Own", 10, {1, 0, 0}, false, true}));
    // The blanks are exported in a fixed font and size, not in the font of the text before them.
    EXPECT_EQ(runs[1].font, (ILLCpp::CLLFontSpec{u"Times New Roman", 8}));
}

}  // namespace
}  // namespace gridcast::test
