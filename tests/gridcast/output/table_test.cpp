// Tables of every kind of ruling become the right cells.
#include <fmt/core.h>

#include "tests/gridcast/output/conversion.h"

namespace gridcast::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Each test builds a small page from drawing strings, converts it with convertPage or convert, and
// compares the resulting sheet with what a reader of the page would expect. Coordinates are in
// points and y grows upwards, so a grid lists its rules from the top down. The list from values()
// leaves out cells without text, so a test that cares about the column also asks placeOf. The
// table here is both drawn and expected, so its amounts are already in the form a number cell
// gives back: "1.5", not "1.50".
const Matrix kPrices = {{"Item", "Low", "High"},
                        {"Bolts", "1.5", "2.25"},
                        {"Nuts", "7.5", "9.5"},
                        {"Washers", "4.5", "3.2"}};

TEST(RuledTable, KeepsSpansLinesBordersAndShading) {
    // The same table is drawn with both painters, and the expectations do not depend on which one
    // drew the rules.
    for (const LinePainter line : {strokedLine, thinBar}) {
        // "Steel" and "Bolts", with baselines at 668 and 656, share the band between the rules at
        // 680 and 650, so they become two lines of one cell. Their amounts stand between them at
        // 662 and belong to the same row.
        const XlsSheet sheet = convertPage(
            "1 1 0 rg 100 680 300 20 re f 0 g\n" + grid({100, 400}, {700, 680, 650, 630}, line) +
            line(200, 700, 200, 630) + line(300, 680, 300, 630) + textAt(105, 686, "Part") +
            textAt(288, 686, "Price") + textAt(105, 668, "Steel") + textAt(105, 656, "Bolts") +
            textAt(270, 662, "1,200") + textAt(375, 662, "3.50") +
            textRows({{"Nuts", "8", "0.25"}}, {105, 289.5, 375}, 636));

        EXPECT_EQ(
            sheet.values(),
            (Matrix{{"Part", "Price"}, {"Steel\nBolts", "1200", "3.5"}, {"Nuts", "8", "0.25"}}));
        // The range reads first row, last row, first column, last column. The rule at x = 300
        // starts only at y = 680, below the header, so the header's stretch from 200 to 400 is one
        // cell over columns 1 and 2.
        EXPECT_THAT(sheet.merges, ElementsAre(XlsRange{0, 0, 1, 2}));
        EXPECT_EQ(sheet.at(0, 1).style.fill, "ffff00");
        // 1 is left, 2 is centred and 3 is right. "Price" starts at 288 and is about 23 points
        // wide, so its middle is close to 300, the middle of the merged cell.
        EXPECT_EQ(sheet.at(0, 1).style.horizontal, 2);
        EXPECT_EQ(sheet.at(1, 0).style.edges(), "LRTB");
        EXPECT_TRUE(sheet.at(1, 0).style.wrap);
        EXPECT_EQ(sheet.at(1, 1).style.fill, "");
        EXPECT_EQ(sheet.at(1, 1).style.horizontal, 3);
        EXPECT_EQ(sheet.at(2, 0).style.horizontal, 1);
    }
}

// The rule at y = 680 runs only from 200 to 400, which leaves the first column undivided over both
// rows.
TEST(RuledTable, MergesACellThatSpansRowsAndDrawsItsDiagonal) {
    const XlsSheet sheet =
        convertPage(grid({100, 200, 300, 400}, {700, 660}) + strokedLine(200, 680, 400, 680) +
                    strokedLine(100, 700, 200, 660) + textAt(105, 667, "North") +
                    textRows({{"1", "2"}, {"3", "4"}}, {205, 305}, 686));
    // The second row lists only "3" and "4", because the cell under "North" is covered by the
    // merge and has no text of its own.
    EXPECT_EQ(sheet.values(), (Matrix{{"North", "1", "2"}, {"3", "4"}}));
    EXPECT_THAT(sheet.merges, ElementsAre(XlsRange{0, 1, 0, 0}));
    // The backslash is the diagonal from the top left corner to the bottom right, drawn here from
    // (100, 700) to (200, 660).
    EXPECT_EQ(sheet.at(0, 0).style.edges(), "LRTB\\");
    // The diagonal is already a border of the cell, so a shape for it as well would draw it twice.
    EXPECT_TRUE(sheet.shapes.empty());
}

// Both baselines, 688 and 676, lie in the one band from 700 to 670. With the options at 0 they
// give two rows, where the first test gets one cell with a line break.
TEST(RuledTable, KeepsEachLineInItsRowWithoutTheJoinOption) {
    const std::string content = grid({100, 200, 300}, {700, 670}) +
                                textRows({{"Steel", "12"}, {"Bolts"}}, {105, 205}, 688, 12);
    EXPECT_EQ(convertPage(content, {.options = 0}).values(), (Matrix{{"Steel", "12"}, {"Bolts"}}));
}

TEST(RuledTable, TakesNoColumnsFromTheHeaderAndFooterOfItsPage) {
    // Both stand in the middle of the paper, so their sides fall inside the table's columns.
    const Matrix table = {{"Part", "Qty", "Price", "Total"},
                          {"Bolts", "12", "1.5", "18"},
                          {"Nuts", "40", "0.25", "10"},
                          {"Washers", "100", "0.1", "10.5"}};
    const XlsSheet sheet =
        convertPage(grid({100, 220, 280, 360, 450}, {714, 694, 674, 654, 634}) +
                    textRows(table, {105, 225, 285, 365}, 700) +
                    textAt(262, 780, "Quarterly report") + textAt(286, 60, "Page 1"));
    // Cells are found by their text, so every text of the table has to be different. Rows are
    // counted from "Part" because the header takes rows above it, while columns are absolute and
    // the table must start at column 0.
    for (std::size_t r = 0; r < table.size(); ++r)
        for (std::size_t c = 0; c < table[r].size(); ++c)
            EXPECT_EQ(
                placeOf(sheet, table[r][c]),
                std::pair(placeOf(sheet, "Part").first + static_cast<int>(r), static_cast<int>(c)))
                << table[r][c];
    // A fifth column could only come from the sides of the header or footer, since the grid has
    // four.
    for (const auto& [place, cell] : sheet.cells) EXPECT_LT(place.second, 4) << cell.text;
    EXPECT_LT(placeOf(sheet, "Quarterly report").first, placeOf(sheet, "Part").first);
    EXPECT_GT(placeOf(sheet, "Page 1").first, placeOf(sheet, "Washers").first);
}

// "J." and "A." have the same form as the letter of a list item, yet the line is the second one in
// the band from 694 to 650 and must stay with "Approved by".
TEST(RuledTable, KeepsALineThatOpensWithAnInitialInTheTextOfItsCell) {
    for (const std::string second : {"J. Smith and R. Jones, directors", "A. Ward, secretary"}) {
        const XlsSheet sheet =
            convertPage(grid({100, 300, 400}, {714, 694, 650, 630}) +
                        textRows({{"Approval", "Fee"}}, {105, 305}, 700) +
                        textAt(105, 680, "Approved by") + textAt(105, 668, second) +
                        textAt(380, 680, "12") + textRows({{"Next", "9"}}, {105, 380}, 636));
        EXPECT_EQ(sheet.values(),
                  (Matrix{{"Approval", "Fee"}, {"Approved by\n" + second, "12"}, {"Next", "9"}}))
            << second;
    }
}

// The grid has no rule between its rows, so the three lines at 686, 672 and 658 share one band and
// only their contents show that they are separate records.
TEST(ColumnRulesOnly, NeverFusesRecordsNorMovesALoneAmount) {
    const XlsSheet sheet =
        convertPage(grid({100, 200, 300, 400}, {700, 640}) +
                    textRows({{"Rent", "900"}, {"Refund", "", "15"}, {"Power", "80"}},
                             {105, 205, 305}, 686, 14));
    EXPECT_EQ(sheet.values(), (Matrix{{"Rent", "900"}, {"Refund", "15"}, {"Power", "80"}}));
    // The list of values would look the same if "15" had slid into the column of "900"; only its
    // place shows that it stayed in the third.
    EXPECT_EQ(placeOf(sheet, "15").second, 2);
}

// No figures mark these lines as records: five pairs of words in one band must not be taken for
// wrapped text and joined into two tall cells.
TEST(ColumnRulesOnly, KeepsTheRowsOfATableOfWords) {
    const Matrix rows = {
        {"Ada", "London"}, {"Bo", "Oslo"}, {"Cy", "Rome"}, {"Di", "Bern"}, {"Ed", "Riga"}};
    EXPECT_EQ(convertPage(grid({100, 200, 300}, {700, 620}) + textRows(rows, {105, 205}, 686, 14))
                  .values(),
              rows);
}

// From the last amount at 728 to the top of the box at 260 there are 468 points, and a sheet row
// can be only about 409 high. The labels at 60 lie outside the box's left side at 195 and the
// amounts at 275 inside it, so columns taken from the box must not part a label from its amount.
TEST(UnruledTable, KeepsALineWholeAboveABoxFarBelowIt) {
    // The box's sides take in the amounts but not the labels; the blank above it is taller than
    // one row of a sheet may be.
    const XlsSheet sheet = convertPage(
        textRows({{"Apples", "12.50"}, {"Pears"}, {"Plums"}}, {60, 275}, 760, 16) +
        textAt(280.5, 744, "7.25") + textAt(280.5, 728, "3.10") + grid({195, 555}, {260, 140}) +
        textRows({{"Amount due", "845.00"}, {"Account", "10-2044"}}, {215, 500}, 230));
    EXPECT_EQ(sheet.values(), (Matrix{{"Apples", "12.5"},
                                      {"Pears", "7.25"},
                                      {"Plums", "3.1"},
                                      {"Amount due", "845"},
                                      {"Account", "10-2044"}}));
}

TEST(UnruledTable, GivesTheSameColumnsHoweverItIsRuledOrFramed) {
    std::string rowRules;
    for (const double y : {714, 694, 674, 654, 634}) rowRules += strokedLine(95, y, 260, y);
    // The last two columns are closer than the layout would keep apart by itself.
    for (const std::string& ruling : {std::string(), rowRules, grid({40, 550}, {800, 60})}) {
        // The last two columns start only 28 points apart, at 200 and 228.
        const XlsSheet sheet = convertPage(ruling + textRows(kPrices, {100, 200, 228}, 700));
        EXPECT_EQ(sheet.values(), kPrices) << ruling;
        // Compares the first and last rows, since a column that shifted part of the way down would
        // not show in the values.
        EXPECT_EQ(placeOf(sheet, "High").second, placeOf(sheet, "3.2").second);
        EXPECT_EQ(placeOf(sheet, "Low").second, placeOf(sheet, "7.5").second);
    }
}

// "Expenses" and "Cost of goods" both stand without amounts at the same 12-point spacing. The line
// after the second opens with a small letter and carries the amounts, so those two become one cell
// while the heading keeps its own row.
TEST(UnruledTable, JoinsAWrappedLabelButNotAHeading) {
    const XlsSheet sheet = convertPage(textRows({{"Sales", "10", "11"},
                                                 {"Expenses"},
                                                 {"Cost of goods"},
                                                 {"and services", "20", "21"},
                                                 {"Tax", "30", "31"}},
                                                {100, 220, 280}, 700, 12));
    EXPECT_EQ(sheet.values(), (Matrix{{"Sales", "10", "11"},
                                      {"Expenses"},
                                      {"Cost of goods\nand services", "20", "21"},
                                      {"Tax", "30", "31"}}));
}

// Each line is drawn as one string, so the columns must be found from the characters alone. One
// space parts "2,040" from "2,120", but the one in "13 500" groups thousands and must not split
// it; the dots leading to the figures are dropped.
TEST(UnruledTable, SplitsFixedPitchFiguresButNotSpacedThousands) {
    std::string content;
    double y = 700;
    for (const char* line :
         {"Oak ........ 1,040 1,120   12 500", "Elm ........ 2,040 2,120   13 500",
          "Ash ........ 3,040 3,120   14 500"})
        content += textAt(100, y -= 12, line, 10, "F4");
    EXPECT_THAT(convertPage(content).values(),
                Contains(ElementsAre("Elm", "2040", "2120", "13 500")));
}

// The sign at 205 and the amount at 255 are separate texts in one ruled cell, and the sign moves
// into the number format. "17" ends at about 316.1, so the small "2" at 316.2 touches it and could
// be misread as 172.
TEST(Figures, TakeTheirCurrencySignButNotTheirFootnoteMark) {
    const XlsSheet sheet =
        convertPage(grid({100, 200, 300, 400}, {700, 680}) +
                    textRows({{"Net", "$", "1,234.50", "17"}}, {105, 205, 255, 305}, 686) +
                    textAt(316.2, 690, "2", 6));
    EXPECT_EQ(sheet.values(), (Matrix{{"Net", "1234.5", "17"}}));
    EXPECT_THAT(cellWith(sheet, "1234.5").style.format, testing::HasSubstr("$"));
    // The mark stays out of the value, and its format shows it as the page does.
    EXPECT_TRUE(cellWith(sheet, "17").number);
    // The quotes make the mark literal text of the format: the cell shows 17² and still counts as
    // 17.
    EXPECT_EQ(cellWith(sheet, "17").style.format, "0\"²\"");
}

// "(1,234.50)" is 45.58 points wide at ten points, so the mark starts 0.3 after its closing
// bracket and 4 points above its baseline at 705.
TEST(Figures, KeepTheirValueBesideARaisedFootnoteMark) {
    // Amounts in a column without rules; the mark is smaller and raised after the second.
    const XlsSheet sheet =
        convertPage(textRows({{"Revenue", "9,876"}, {"Costs", "(1,234.50)"}, {"Net", "8,641.50"}},
                             {100, 250}, 720, 15) +
                    textAt(250 + 45.58 + 0.3, 709, "2", 6));
    EXPECT_EQ(sheet.values(),
              (Matrix{{"Revenue", "9876"}, {"Costs", "-1234.5"}, {"Net", "8641.5"}}));
    EXPECT_TRUE(cellWith(sheet, "-1234.5").number);
    // The mark stands in both sections, for positive and for negative values. Without it in the
    // second, -1234.5 would show as (1,234.50) and lose its footnote.
    EXPECT_EQ(cellWith(sheet, "-1234.5").style.format, "#,##0.00\"²\";(#,##0.00)\"²\"");
}

// Brackets mean a negative, and a percentage is stored as its fraction, so "0.5%" gives 0.005. The
// last three stay as drawn: a number would drop the zeros of "007", the comma of "12,50" does not
// group three digits, and "2026-01-02" is not a single figure.
TEST(Figures, BecomeNumbersOnlyWhenTheyPlainlyAreOne) {
    const XlsSheet sheet = convertPage(textRows(
        {{"-12"}, {"(1,234.50)"}, {"0.5%"}, {"9,876,543,210"}, {"007"}, {"12,50"}, {"2026-01-02"}},
        {100}, 700));
    EXPECT_EQ(
        sheet.values(),
        (Matrix{
            {"-12"}, {"-1234.5"}, {"0.005"}, {"9876543210"}, {"007"}, {"12,50"}, {"2026-01-02"}}));
    EXPECT_TRUE(cellWith(sheet, "-12").number);
    // A spreadsheet shows hash marks for a number wider than its column, which shrinking to fit
    // avoids.
    EXPECT_TRUE(cellWith(sheet, "-12").style.shrink);
}

// The tables divide at 200 and at 250, so the sheet needs column edges that the long line above
// them crosses. That line must be neither cut at those edges nor merged over them.
TEST(Prose, KeepsEveryLineWholeAndUnmergedBesideTwoTables) {
    const XlsSheet sheet = convertPage(
        textAt(100, 760, "A first line that runs right across both of the tables below.") +
        grid({100, 200, 300}, {740, 720}) + textRows({{"a", "b"}}, {105, 205}, 726) +
        grid({100, 250, 400}, {700, 680}) + textRows({{"c", "d"}}, {105, 255}, 686) + "1 g " +
        textAt(100, 650, "White words."));
    EXPECT_EQ(sheet.values(),
              (Matrix{{"A first line that runs right across both of the tables below."},
                      {"a", "b"},
                      {"c", "d"},
                      {"White words."}}));
    // Only the first row is checked, as cells of the tables may need merges where one table's
    // column edge falls inside the other's cell.
    for (const XlsRange& merge : sheet.merges) EXPECT_NE(merge.firstRow, 0);
}

TEST(Prose, KeepsTheEndOfAParagraphFromThePageBeforeApartFromTheListAfterIt) {
    const std::string lines[] = {
        "The committee met on several occasions during the year to review the accounts, the",
        "budget and the progress of the works that were planned for the period, and it said so."};
    PdfBuilder pdf;
    std::string first;
    // Fifty lines, 14 points apart, fill the page from 780 down to 94, so the paragraph plainly
    // runs on to the next page.
    for (int i = 0; i < 50; ++i) first += textAt(100, 780 - 14 * i, lines[i % 2]);
    pdf.addPage(first);
    // The paragraph ends at the top of the next page, and a list with hanging bullets follows.
    const std::string end = "It reported its findings to the board at the end of the year.";
    const std::string point = "First point of the list, long enough to wrap onto a second line";
    // The end of the paragraph starts at x = 100, exactly where the text of the list does, so its
    // left edge cannot tell them apart; only the bullets at 64 do.
    pdf.addPage(textAt(100, 800, end) + textAt(64, 786, "\x95") + textAt(100, 786, point) +
                textAt(100, 772, "of the page.") + textAt(64, 752, "\x95") +
                textAt(100, 752, "Second point."));
    const XlsSheet sheet = convert(pdf.build()).sheets.at(0);
    const auto [endRow, endColumn] = placeOf(sheet, end);
    EXPECT_EQ(placeOf(sheet, point + "\nof the page.").first, endRow + 1);
    // Byte 95 of the page's encoding is the bullet, which reaches the sheet as UTF-8. The first
    // bullet must share the row of its point, directly below the paragraph.
    EXPECT_EQ(placeOf(sheet, "\xE2\x80\xA2").first, endRow + 1);
}

// Each pair is a drawing to put under the white text and the font colour expected for that text.
// Over a picture, a curved shape or a 14-point stroke the text turns black, as white letters could
// not be read in a cell without a fill. A filled rectangle can become the fill of a cell, so there
// the text stays white.
const std::pair<std::string, std::string> kGroundsOfWhiteText[] = {
    {"", "ffffff"},
    {"q 200 0 0 30 95 640 cm BI /W 1 /H 1 /CS /G /BPC 8 /F /AHx ID 00> EI Q ", "000000"},
    {"0 g 95 645 m 95 665 295 665 295 645 c f ", "000000"},
    {"0 0 0.5 RG 14 w 95 654 m 295 654 l S 0 G ", "000000"},
    {"0 0 0.5 rg 95 640 200 30 re f ", "ffffff"},
};

// The ground comes first because later drawing covers earlier. "1 g" also replaces any fill colour
// the ground has left set, and "0 g" turns back to black for the second line, which serves as a
// control.
std::string whiteTextOn(const std::string& ground) {
    return ground + "1 g " + textAt(100, 650, "White words.") + "0 g " +
           textAt(100, 600, "Black words.");
}

TEST(Prose, ShowsWhiteTextOnlyWhereSomethingIsPaintedBehindIt) {
    for (const auto& [ground, colour] : kGroundsOfWhiteText) {
        const XlsSheet sheet = convertPage(whiteTextOn(ground));
        EXPECT_EQ(cellWith(sheet, "White words.").style.font.colour, colour) << ground;
        EXPECT_EQ(cellWith(sheet, "Black words.").style.font.colour, "000000") << ground;
    }
}

// The expected colours are the same as with pictures kept: a picture left out of the sheet still
// counts as something painted behind the text.
TEST(Prose, ShowsWhiteTextOnlyWhereSomethingIsPaintedBehindItWhenPicturesAreLeftOut) {
    for (const auto& [ground, colour] : kGroundsOfWhiteText) {
        const XlsSheet sheet = convertPage(whiteTextOn(ground), {.options = kOmitPictures});
        EXPECT_EQ(cellWith(sheet, "White words.").style.font.colour, colour) << ground;
    }
}

// The sideways text is drawn first and higher on the page, yet it follows the upright text in the
// sheet.
TEST(Prose, KeepsSidewaysTextAndALineLongerThanACell) {
    EXPECT_EQ(convertPage("BT /F1 10 Tf 0 -1 1 0 500 700 Tm (Draft copy) Tj ET\n" +
                          textAt(100, 100, "Body"))
                  .values(),
              (Matrix{{"Body"}, {"Draft copy"}}));
    // A cell holds at most 32,767 characters. At size 0.05 the 40,000 letters are about 444 points
    // wide, so the line fits on the paper and only its length forces a split.
    const Matrix rows = convertPage(textAt(10, 700, std::string(40000, 'i'), 0.05)).values();
    ASSERT_EQ(rows.size(), 2U);
    // Joining the two parts checks that no letter is lost or repeated, without fixing where the
    // cut falls.
    EXPECT_EQ(rows[0][0] + rows[1][0], std::string(40000, 'i'));
}

TEST(Prose, UnderlinesAHeadingWithARuleShorterThanIt) {
    // "Summary" in bold ten-point type is 45.6 points wide.
    const XlsSheet sheet =
        convertPage(textAt(100, 700, "Summary", 10, "F2") + strokedLine(100, 697, 141, 697) +
                    textRows({{"Rent", "900"}, {"Power", "80"}}, {100, 200}, 670));
    EXPECT_EQ(cellWith(sheet, "Summary").style.edges(), "B");
    EXPECT_EQ(cellWith(sheet, "Rent").style.edges(), "");
}

TEST(Prose, UnderlinesAHeadingAtTheDepthsThatUnderlinesSit) {
    // Bold "Summary" is 45.6 points wide at ten points, 54.72 at twelve.
    for (const auto& [size, width] : {std::pair(10.0, 45.6), std::pair(12.0, 54.72)}) {
        for (const double depth : {1.0, 1.5, 2.0, 2.5, 3.0}) {
            // The shortest rule covers 0.6 of the heading: 27.4 of 45.6 points at size ten.
            for (const double share : {0.6, 0.9, 1.0}) {
                SCOPED_TRACE(fmt::format("{} pt, {} pt under, along {}", size, depth, share));
                const double y = 700 - depth;
                const XlsSheet sheet =
                    convertPage(textAt(100, 700, "Summary", size, "F2") +
                                strokedLine(100, y, 100 + share * width, y) +
                                textRows({{"Rent", "900"}, {"Power", "80"}}, {100, 200}, 670));
                EXPECT_EQ(cellWith(sheet, "Summary").style.edges(), "B");
                EXPECT_EQ(cellWith(sheet, "900").style.edges(), "");
                EXPECT_EQ(cellWith(sheet, "Power").style.edges(), "");
            }
        }
    }
    // An underlined word of a sentence, and a line struck through, are no border of its cell.
    for (const double y : {698.5, 703.0}) {
        SCOPED_TRACE(y);
        const XlsSheet sheet =
            convertPage(textAt(100, 700, "Read these terms with care.") +
                        strokedLine(y < 700 ? 136 : 100, y, y < 700 ? 165 : 200, y) +
                        textAt(100, 670, "Next line."));
        EXPECT_EQ(cellWith(sheet, "Read these terms with care.").style.edges(), "");
    }
}

// The texts are placed against their kind, "Net" near the right side of its cell and "5" near the
// left, so following the page would give the opposite result. The option is added to the defaults,
// which stay on.
TEST(Alignment, FollowsTheContentKindWhenAsked) {
    const XlsSheet sheet =
        convertPage(grid({100, 200, 300}, {700, 680}) + textRows({{"Net", "5"}}, {180, 203}, 686),
                    {.options = kDefaultOptions | kAlignByKind});
    EXPECT_EQ(cellWith(sheet, "Net").style.horizontal, 1);
    EXPECT_EQ(cellWith(sheet, "5").style.horizontal, 3);
}

// Each matrix undoes the turn of its page. At 90 degrees it moves (100, 400) to (195, 100), which
// the turned page shows at (100, 400) again.
TEST(RotatedPage, GivesTheCellsThatAReaderSees) {
    const std::string table = grid({95, 195, 255, 320}, {414, 394, 374, 354, 334}) +
                              textRows(kPrices, {100, 200, 260}, 400);
    for (const auto& [angle, upright] :
         {std::pair{90, "0 1 -1 0 595 0"}, {180, "-1 0 0 -1 595 842"}, {270, "0 -1 1 0 0 842"}}) {
        const auto book = convert(onePagePdf(fmt::format("{} cm\n{}", upright, table),
                                             {.entries = fmt::format("/Rotate {}", angle)}));
        EXPECT_EQ(book.sheets.at(0).values(), kPrices) << angle;
        // A quarter turn lays the upright paper on its side, while a half turn leaves it upright.
        EXPECT_EQ(book.sheets.at(0).page.landscape, angle != 180);
    }
}

// The 301 sides make 300 columns, more than a sheet of this format can hold. The conversion
// reports this and still returns a book, whose row stops at 255 cells.
TEST(WidePage, IsReportedAndKeepsItsTextInTheLastColumn) {
    std::vector<double> xs;
    std::string content;
    for (int i = 0; i <= 300; ++i) xs.push_back(20 + 40 * i);
    for (int i = 0; i < 300; ++i) content += textAt(25 + 40 * i, 106, std::to_string(1000 + i));
    const auto book = convert(onePagePdf(content + grid(xs, {120, 100}), {.width = 12100}),
                              {.expected = PFXLErr::TooManyColumns});
    const auto row = book.sheets.at(0).values().at(0);
    ASSERT_EQ(row.size(), 255U);
    EXPECT_EQ(row[253], "1253");
    // The last cell gathers the 46 texts from "1254" to "1299" with spaces between them, so
    // nothing beyond the limit is lost.
    EXPECT_THAT(row[254],
                testing::AllOf(testing::StartsWith("1254 1255"), testing::EndsWith("1299")));
}

}  // namespace
}  // namespace gridcast::test
