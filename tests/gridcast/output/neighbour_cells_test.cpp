// Texts that the page sets in two cells reach two cells, and a text that it sets as one stays one.
#include <fmt/core.h>

#include <span>

#include "tests/gridcast/output/conversion.h"

namespace gridcast::test {
namespace {

/// Helvetica's widths of the characters that these pages use, in thousandths of the size.
double helveticaWidth(std::string_view text, double size = 10) {
    double units = 0;
    for (const char c : text) {
        switch (c) {
        case ',':
        case '.':
        case ' ': units += 278; break;
        case '-':
        case '(':
        case ')': units += 333; break;
        default: units += 556;
        }
    }
    return units * size / 1000;
}

std::string textEndingAt(double end, double y, std::string_view text, double size = 10) {
    return textAt(end - helveticaWidth(text, size), y, text, size);
}

TEST(TextsEitherSideOfAColumnRule, StayApartWhateverTheirCharacters) {
    // Each text lies wholly on its side; the first two are two numbers that, read as one text,
    // look like a dotted date.
    const std::vector<std::array<std::string, 2>> pairs = {{"12.5", "0.5"},  {"8.5", "1.5"},
                                                           {"64.5", "3.25"}, {"12.25", "0.5"},
                                                           {"12", ".5"},     {"(1,", "234)"}};
    for (const auto& [left, right] : pairs) {
        for (const double gap : {1.5, 4.0}) {
            for (const double size : {6.0, 12.0}) {
                SCOPED_TRACE(fmt::format("{} {} gap {} size {}", left, right, gap, size));
                const XlsSheet sheet = convertPage(
                    grid({40, 140, 200, 260}, {700, 680}) + textAt(45, 686, "Rate", size) +
                    textEndingAt(200 - gap, 686, left, size) + textAt(200 + gap, 686, right, size));
                EXPECT_EQ(sheet.values(), (Matrix{{"Rate", left, right}}));
            }
        }
    }
}

TEST(TextsEitherSideOfAColumnRule, StayApartWhereTheyAlmostTouch) {
    // A date, a time or a label with a figure, just before the rule, and a number just after it,
    // drawn so close that they read as one text.
    struct Case {
        std::string left;
        double width;
        std::string right;
        std::string rightValue;
    };
    const std::vector<Case> cases = {{"15/03/2024", 50.04, "1,234", "1234"},
                                     {"12:30", 25.02, "45", "45"},
                                     {"Q3", 13.34, "2024", "2024"}};
    for (const auto& [left, width, right, rightValue] : cases) {
        for (const auto& [before, after] : {std::pair(0.3, 0.3), std::pair(0.2, 0.8)}) {
            SCOPED_TRACE(fmt::format("{} {} {} {}", left, right, before, after));
            const XlsSheet sheet = convertPage(grid({100, 200, 300}, {700, 680}) +
                                               textAt(200 - before - width, 686, left) +
                                               textAt(200 + after, 686, right));
            EXPECT_EQ(sheet.values(), (Matrix{{left, rightValue}}));
            EXPECT_TRUE(cellWith(sheet, rightValue).number);
        }
    }
}

TEST(WordsAtARule, StayWholeUnlessTheColumnBesideStartsInThem) {
    // A title overflows its ruled cell, whose border crosses the "l" of "results".
    constexpr double kTitleWidth = 61.69;  // "Regional resu"
    const double border = 95 + kTitleWidth + 0.8;
    const XlsSheet title =
        convertPage(grid({90, border, 290}, {720, 700, 680}) + textAt(95, 706, "Regional results") +
                    textAt(95, 686, "North") + textAt(border + 5, 686, "1,234"));
    EXPECT_EQ(title.values(), (Matrix{{"Regional results"}, {"North", "1234"}}));
    // A text overflows its cell and meets the text of the next column, which starts where it does
    // on the row above.
    constexpr double kDesignWidth = 78.92;  // "College of Design"
    const double rule = 198.5;
    const double column = 201.4;
    const XlsSheet meeting = convertPage(
        strokedLine(rule, 720, rule, 680) + textAt(100, 706, "Dean") + textAt(column, 706, "UMN") +
        textAt(column - kDesignWidth, 686, "College of Design") + textAt(column, 686, "SPPS"));
    EXPECT_EQ(meeting.values(), (Matrix{{"Dean", "UMN"}, {"College of Design", "SPPS"}}));
}

TEST(WordsAtARule, KeepACodeOfLettersAndFiguresWhole) {
    // The rule stands where the letters end, at their edge and inside the hyphen: "-1234" is no
    // number of the page.
    for (const auto& [text, lettersWidth] :
         {std::pair("AB-1234", 13.34), std::pair("ab-12", 11.12)}) {
        for (const double into : {0.0, 1.0}) {
            SCOPED_TRACE(fmt::format("{} {}", text, into));
            const double rule = 100 + lettersWidth + into;
            const XlsSheet sheet =
                convertPage(strokedLine(rule, 690, rule, 715) + textAt(100, 700, text));
            EXPECT_EQ(sheet.values(), (Matrix{{text}}));
        }
    }
    // A label that meets its amount right at the rule parts from it.
    constexpr double kLabelWidth = 54.46;  // "Receivables"
    const XlsSheet label = convertPage(strokedLine(200, 690, 200, 715) +
                                       textAt(200 - kLabelWidth, 700, "Receivables5,678"));
    EXPECT_EQ(label.values(), (Matrix{{"Receivables", "5678"}}));
}

TEST(NoteNumbers, StayApartFromTheAmountThatARuleUnderlines) {
    // Headings, then two rows; the second amount is a subtotal, underlined.
    for (const double ruleFrom : {0.0, 285.0, 288.0}) {
        SCOPED_TRACE(ruleFrom);
        const XlsSheet sheet = convertPage(
            textAt(100, 720, "Statement of profit") + textAt(269, 700, "Note") +
            textEndingAt(330, 700, "2024") + textEndingAt(400, 700, "2023") +
            textAt(100, 682, "Revenue") + textAt(274.44, 682, "12") +
            textEndingAt(330, 682, "1,234.50") + textEndingAt(400, 682, "1,100.00") +
            textAt(100, 668, "Cost of sales") + textAt(277.22, 668, "5") +
            textEndingAt(330, 668, "(78,210)") + textEndingAt(400, 668, "(70,000)") +
            (ruleFrom > 0 ? strokedLine(ruleFrom, 665, 330, 665) + strokedLine(355, 665, 400, 665)
                          : ""));
        ASSERT_NO_THROW(placeOf(sheet, "5")) << testing::PrintToString(sheet.values());
        const auto [row, column] = placeOf(sheet, "5");
        EXPECT_TRUE(sheet.at(row, column).number);
        EXPECT_EQ(placeOf(sheet, "-78210"), std::pair(row, column + 1));
        EXPECT_EQ(placeOf(sheet, "12"), std::pair(row - 1, column));
        EXPECT_EQ(placeOf(sheet, "1234.5"), std::pair(row - 1, column + 1));
    }
}

TEST(Headings, StayApartOverTheColumnsOfTheRowsBelow) {
    // "Note" is centred over the note numbers and wider than their column, so that it reaches
    // past the gap that parts them from the amounts; "2024" stands 17 pt further on.
    const Matrix lines = {{"Revenue", "12", "1,234.50", "1,100.00"},
                          {"Cost of sales", "5", "(78,210)", "(70,000)"},
                          {"Other income", "13", "310.00", "290.00"}};
    for (const std::size_t count : {2U, 3U}) {
        SCOPED_TRACE(count);
        std::string rows = textAt(100, 720, "Statement of profit") + textAt(269, 700, "Note") +
                           textEndingAt(330, 700, "2024") + textEndingAt(400, 700, "2023");
        double y = 682;
        for (const auto& line : std::span(lines).first(count)) {
            rows += textAt(100, y, line[0]) +
                    textAt(280 - helveticaWidth(line[1]) / 2, y, line[1]) +
                    textEndingAt(330, y, line[2]) + textEndingAt(400, y, line[3]);
            y -= 14;
        }
        const XlsSheet sheet = convertPage(rows);
        ASSERT_NO_THROW(placeOf(sheet, "2024")) << testing::PrintToString(sheet.values());
        EXPECT_TRUE(cellWith(sheet, "2024").number);
        EXPECT_EQ(placeOf(sheet, "Note").second, placeOf(sheet, "12").second);
        EXPECT_EQ(placeOf(sheet, "2024").second, placeOf(sheet, "1234.5").second);
        EXPECT_EQ(placeOf(sheet, "2023").second, placeOf(sheet, "1100").second);
    }
}

TEST(AmountsInOneRun, PartAtTheColumnsThatTheOtherRowsSetOut) {
    // The TOTAL row is one run with a plain space; the rows above are runs of their own, aligned
    // at the right edges of its two amounts.
    const std::string total = "1,270 -10.79";
    const double edge = 250;
    const double nextEdge = edge + helveticaWidth(" -10.79");
    std::string content = textAt(100, 720, "Region") + textEndingAt(edge, 720, "Cases") +
                          textEndingAt(nextEdge, 720, "Rate");
    const Matrix rows = {{"North", "41", "-43.9"}, {"South", "1,229", "12.5"}};
    double y = 704;
    for (const auto& row : rows) {
        content += textAt(100, y, row[0]) + textEndingAt(edge, y, row[1]) +
                   textEndingAt(nextEdge, y, row[2]);
        y -= 14;
    }
    content += textAt(100, y, "TOTAL") + textAt(edge - helveticaWidth("1,270"), y, total);
    const XlsSheet sheet = convertPage(content);
    ASSERT_NO_THROW(placeOf(sheet, "1270")) << testing::PrintToString(sheet.values());
    const auto [row, column] = placeOf(sheet, "1270");
    EXPECT_EQ(placeOf(sheet, "-10.79"), std::pair(row, column + 1));
    EXPECT_EQ(placeOf(sheet, "41").second, column);
    EXPECT_EQ(placeOf(sheet, "-43.9").second, column + 1);
}

TEST(AmountsInOneRun, PartAsTimesOfATimetable) {
    // The rows above set their times 4.6 pt apart; the last row is one run whose spaces are 4.4 pt.
    constexpr double kTimeWidth = 25.02;
    const double pitch = kTimeWidth + 4.6;
    const Matrix rows = {{"06:10", "06:40", "07:08", "07:40", "08:10"},
                         {"06:25", "06:55", "07:23", "07:55", "08:25"}};
    std::string content;
    double y = 700;
    for (const auto& row : rows) {
        content += textAt(40, y, "Stop");
        for (std::size_t k = 0; k < row.size(); ++k)
            content += textAt(100 + pitch * static_cast<double>(k), y, row[k]);
        y -= 15;
    }
    content +=
        textAt(40, y, "Stop") +
        fmt::format("BT /F1 10 Tf {} Tw 100 {} Td (06:40 07:10 07:38 08:10 08:40) Tj 0 Tw ET\n",
                    4.4 - 2.78, y);
    const XlsSheet sheet = convertPage(content);
    EXPECT_EQ(sheet.values().back(),
              (std::vector<std::string>{"Stop", "06:40", "07:10", "07:38", "08:10", "08:40"}));
}

TEST(AmountsInOneRun, StayWholeWhereNoColumnExplainsTheirSpaces) {
    // Only the last number of each run ends where the column of amounts does.
    const std::string rows = textEndingAt(280, 700, "900") + textEndingAt(280, 686, "80");
    for (const std::string run : {"12 500", "Net 1,234", "Paid on 3 May 2024"}) {
        SCOPED_TRACE(run);
        const XlsSheet sheet =
            convertPage(textAt(100, 700, "Rent") + textAt(100, 686, "Power") + rows +
                        textAt(100, 672, "Total") + textEndingAt(280, 672, run));
        EXPECT_EQ(sheet.values().back(), (std::vector<std::string>{"Total", run}));
    }
}

TEST(AmountsInOneRun, StayWholeWhereOnlyThePiecesThatARuleCutSetOutColumns) {
    // Each row's rule stands in a space of the same telephone number, after "+49 30" and "+49".
    constexpr double kAreaEnd = 30.86;
    constexpr double kCountryEnd = 16.96;
    constexpr double kHalfSpace = 1.39;
    const std::string number = "+49 30 1234";
    const XlsSheet sheet = convertPage(
        strokedLine(100 + kAreaEnd + kHalfSpace, 697, 100 + kAreaEnd + kHalfSpace, 711) +
        textAt(100, 700, number) +
        strokedLine(100 + kCountryEnd + kHalfSpace, 683, 100 + kCountryEnd + kHalfSpace, 697) +
        textAt(100, 686, number));
    ASSERT_EQ(sheet.values().size(), 2U) << testing::PrintToString(sheet.values());
    EXPECT_THAT(sheet.values()[1], testing::Contains("30 1234"));
    EXPECT_THAT(sheet.values()[1], testing::Not(testing::Contains("30")));
}

TEST(LabelsTouchingTheirAmounts, PartWhereTheRowsAroundPartThatColumn) {
    // The label's last letter ends a point before its amount, which is drawn as one text with it.
    constexpr double kLabelWidth = 82.81;   // "Receivables group"
    constexpr double kAmountWidth = 44.48;  // "45,234.00"
    const double edge = 100 + kLabelWidth + 1 + kAmountWidth;
    const std::string rows = textAt(100, 720, "Cash") + textEndingAt(edge, 720, "1,200.00") +
                             textAt(100, 706, "Stock") + textEndingAt(edge, 706, "9,100.00") +
                             textAt(100, 678, "Other") + textEndingAt(edge, 678, "100.00");
    const XlsSheet sheet = convertPage(rows + textAt(100, 692, "Receivables group") +
                                       textAt(100 + kLabelWidth + 1, 692, "45,234.00"));
    EXPECT_EQ(sheet.values(), (Matrix{{"Cash", "1200"},
                                      {"Stock", "9100"},
                                      {"Receivables group", "45234"},
                                      {"Other", "100"}}));
    // A date that starts with the labels and ends with the amounts stays one text.
    constexpr double kDateWidth = 88.94;  // "Paid on 3 May 2024"
    const double dateEdge = 100 + kDateWidth;
    const XlsSheet dated =
        convertPage(textAt(100, 720, "Cash") + textEndingAt(dateEdge, 720, "1,200") +
                    textAt(100, 706, "Stock") + textEndingAt(dateEdge, 706, "9,100") +
                    textAt(100, 692, "Paid on 3 May 2024"));
    EXPECT_THAT(dated.values(), testing::Contains(testing::Contains("Paid on 3 May 2024")));
}

TEST(DecorativeRules, LeaveADateOrABookNumberWhole) {
    for (const std::string text : {"2024-03-15", "978-3-16-148410-0", "2024/03/15", "12:30:45"}) {
        SCOPED_TRACE(text);
        const XlsSheet sheet =
            convertPage(strokedLine(120, 690, 120, 715) + textAt(100, 700, text));
        ASSERT_EQ(sheet.values().size(), 1U) << testing::PrintToString(sheet.values());
        EXPECT_EQ(sheet.values()[0], std::vector<std::string>{text});
    }
}

TEST(DecorativeRules, PartALabelFromTheAmountAfterItsColon) {
    // The rule stands just after the colon, inside the first figure of the amount.
    const double rule = 100 + 25.01 + 0.5;
    const XlsSheet sheet =
        convertPage(strokedLine(rule, 690, rule, 715) + textAt(100, 700, "Total:1,234"));
    EXPECT_EQ(sheet.values(), (Matrix{{"Total:", "1234"}}));
    EXPECT_TRUE(cellWith(sheet, "1234").number);
}

std::string spacedRun(double x, double y, std::string_view text, double spacing) {
    return fmt::format("BT /F1 10 Tf {} Tc {} {} Td ({}) Tj 0 Tc ET\n", spacing, x, y, text);
}

TEST(LetterSpacedTexts, StayWholeWithTheirSpaces) {
    for (const double spacing : {3.0, 4.0, 5.0}) {
        for (const std::string text : {"0012 3456 7890", "NOTE 12", "Page 2", "Line 1"}) {
            SCOPED_TRACE(fmt::format("{} {}", text, spacing));
            EXPECT_EQ(convertPage(spacedRun(100, 700, text, spacing)).values(), (Matrix{{text}}));
            const Matrix rows = {{"Rent", "900"}, {"Power", "80"}};
            const XlsSheet sheet = convertPage(textRows(rows, {100, 250}, 740, 14) +
                                               spacedRun(100, 700, text, spacing));
            EXPECT_NO_THROW(placeOf(sheet, text));
        }
    }
}

TEST(TextsOverEachOther, KeepTwoFiguresApart) {
    const std::string box = grid({95, 195}, {714, 694});
    const auto invisible = [](std::string_view text) {
        return fmt::format("BT 3 Tr /F1 10 Tf 100 700 Td ({}) Tj 0 Tr ET\n", text);
    };
    const std::pair<std::string, std::string> cases[] = {
        {textAt(100, 700, "1234") + textAt(100, 700, "5678"), "1234 5678"},
        {invisible("3,000.00") + invisible("7,777.00"), "3,000.00 7,777.00"},
    };
    for (const auto& [page, shown] : cases) {
        for (const std::string& ruling : {std::string(), box}) {
            const XlsSheet sheet = convertPage(ruling + page);
            EXPECT_EQ(sheet.values(), (Matrix{{shown}})) << ruling << page;
        }
    }
}

TEST(HeadingsOnADarkBand, PartAtTheRulesBelowThem) {
    const std::string qty = textAt(205, 700, "Qty");
    const std::string sku = textAt(205 + helveticaWidth("Qty") + 15, 700, "SKU");
    const std::string table =
        grid({100, 200, 235, 300}, {694, 674, 654}) +
        textRows({{"Bolts", "12", "B-100"}, {"Nuts", "40", "N-200"}}, {105, 205, 240}, 680);
    for (const std::string band : {"", "0.1 0.1 0.3 rg 100 694 200 20 re f 1 g\n"}) {
        const XlsSheet sheet =
            convertPage(band + textAt(105, 700, "Item") + qty + sku + "0 g\n" + table);
        EXPECT_EQ(sheet.values().at(0), (std::vector<std::string>{"Item", "Qty", "SKU"})) << band;
        EXPECT_EQ(placeOf(sheet, "Qty").second, placeOf(sheet, "12").second) << band;
        EXPECT_EQ(placeOf(sheet, "SKU").second, placeOf(sheet, "B-100").second) << band;
    }
}

}  // namespace
}  // namespace gridcast::test
