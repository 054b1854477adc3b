// A number reaches its cell whole, keeps its value, and is shown as the page shows it.
#include <fmt/core.h>

#include <sstream>

#include "tests/gridcast/output/conversion.h"
#include "tests/support/command.h"

namespace gridcast::test {
namespace {

/// Helvetica's digits are 556 units wide, its comma and point 278, its hyphen 333 and its percent
/// sign 889.
double helveticaWidth(std::string_view text, double size = 10) {
    double units = 0;
    for (const char c : text) {
        units += c == ',' || c == '.' ? 278 : c == '-' ? 333 : c == '%' ? 889 : 556;
    }
    return units * size / 1000;
}

std::string spacedText(double x, double y, std::string_view text, double spacing) {
    return fmt::format("BT /F1 10 Tf {} Tc {} {} Td ({}) Tj 0 Tc ET\n", spacing, x, y, text);
}

TEST(NumberAtARule, GoesWholeToTheCellThatHoldsMostOfIt) {
    const double rule = 200;
    for (const double overhang : {2.0, 3.0, 6.0}) {
        SCOPED_TRACE(overhang);
        const double end = rule + overhang;
        const XlsSheet sheet = convertPage(
            grid({100, rule, 300}, {700, 680}) +
            textAt(end - helveticaWidth("1,234,567"), 686, "1,234,567") + textAt(210, 686, "Beta"));
        EXPECT_EQ(sheet.values(), (Matrix{{"1234567", "Beta"}}));
        EXPECT_EQ(placeOf(sheet, "Beta").second, placeOf(sheet, "1234567").second + 1);
    }
    // Mostly right of the rule, alone or after a word that stays left of it.
    constexpr double kNetWidth = 18.34;  // "Net "
    for (const bool afterWord : {false, true}) {
        SCOPED_TRACE(afterWord);
        const double start = rule - 3 - (afterWord ? kNetWidth : 0);
        const XlsSheet sheet =
            convertPage(grid({100, rule, 300}, {700, 680}) + textAt(105, 686, "Alpha") +
                        textAt(start, 686, std::string(afterWord ? "Net " : "") + "(4,321.50)"));
        EXPECT_THAT(sheet.values().at(0).at(0), testing::StartsWith("Alpha"));
        EXPECT_EQ(placeOf(sheet, "-4321.5"), std::pair(0, 1));
    }
}

TEST(NumberAtARule, KeepsTheMarksThatItIsWrittenWith) {
    // A mark that alone crosses the rule would leave another number behind.
    const double rule = 200;
    const std::vector<std::tuple<std::string, double, std::string>> cases = {
        {"$.50", 12, "0.5"}, {"-.5", 8, "-0.5"}, {"1,234-", 6, "1,234-"}};
    for (const auto& [text, overhang, shown] : cases) {
        SCOPED_TRACE(text);
        const XlsSheet sheet =
            convertPage(grid({100, rule, 300}, {700, 680}) +
                        textAt(rule + overhang - helveticaWidth(text), 686, text));
        EXPECT_EQ(sheet.values(), (Matrix{{shown}}));
    }
}

TEST(NumberAtARule, StaysApartFromTheNumberThatTouchesItAcrossTheRule) {
    // Dense columns set two amounts so close that they read as one text, but each is whole.
    const double rule = 200;
    // The two texts, and the two values.
    const std::vector<std::array<std::string, 4>> pairs = {{"1,234.00", "5,678.00", "1234", "5678"},
                                                           {"1,234", "5,678", "1234", "5678"},
                                                           {"12.50", "7.25", "12.5", "7.25"},
                                                           {"1234", "5678", "1234", "5678"},
                                                           {"12", "3,456", "12", "3456"},
                                                           {"7", "1234", "7", "1234"},
                                                           {"1,234.00", "-56", "1234", "-56"}};
    // How far the left one ends before the rule and the right one starts after it.
    for (const auto& [before, after] : {std::pair(0.3, 0.3), std::pair(0.2, 1.0)}) {
        for (const auto& [left, right, leftValue, rightValue] : pairs) {
            SCOPED_TRACE(fmt::format("{} {} {} {}", left, right, before, after));
            const XlsSheet sheet =
                convertPage(grid({100, rule, 300}, {700, 680}) +
                            textAt(rule - before - helveticaWidth(left), 686, left) +
                            textAt(rule + after, 686, right));
            EXPECT_EQ(sheet.values(), (Matrix{{leftValue, rightValue}}));
        }
    }
}

TEST(NumberAtARule, StaysWholeWhereTheRuleCrossesItJustBeforeAFigure) {
    // One run: the rule passes through the end of a figure, not through a gap between two runs.
    const std::vector<std::array<std::string, 3>> cases = {{"12.5%", "1", "0.125"},
                                                           {"2024", "20", "2024"},
                                                           {"1,234.50", "1,23", "1234.5"},
                                                           {"$1,234.50", "$1,234.", "1234.5"}};
    for (const auto& [text, before, value] : cases) {
        for (const double short_ : {0.5, 1.0}) {
            SCOPED_TRACE(fmt::format("{} {}", text, short_));
            const double rule = 100 + helveticaWidth(before) - short_;
            const XlsSheet sheet =
                convertPage(strokedLine(rule, 690, rule, 715) + textAt(100, 700, text));
            EXPECT_EQ(sheet.values(), (Matrix{{value}}));
        }
    }
}

TEST(NumberAtARule, StaysWholeWhereItsBracketClosesItAfterItsPoint) {
    // "(1,234.)" is an amount; a rule through its point or its bracket leaves it one.
    struct Case {
        std::string text;
        double throughPoint;  // Where its point starts and ends, from the text's start.
        double afterPoint;
    };
    const std::vector<Case> cases = {{"(1,234.)", 28.35, 31.13}, {"$(1,234.)", 33.91, 36.69}};
    for (const auto& [text, throughPoint, afterPoint] : cases) {
        for (const double rule : {100 + throughPoint + 0.2, 100 + afterPoint + 0.2}) {
            SCOPED_TRACE(fmt::format("{} {}", text, rule));
            const XlsSheet sheet =
                convertPage(strokedLine(rule, 690, rule, 715) + textAt(100, 700, text));
            ASSERT_EQ(sheet.values(), (Matrix{{"-1234"}}));
            EXPECT_TRUE(cellWith(sheet, "-1234").number);
        }
    }
}

TEST(FigureAtARule, StaysWholeWhereNoOtherRowPartsValuesThere) {
    // A rule through a range, a date or a percentage, also at a figure's very edge, makes no
    // numbers of its pieces.
    struct Case {
        std::string text;
        double rule;  // From the text's start.
        std::string shown;
    };
    const std::vector<Case> cases = {{"2023-2024", 0.45 * helveticaWidth("2023-2024"), "2023-2024"},
                                     {"2023-2024", 0.6 * helveticaWidth("2023-2024"), "2023-2024"},
                                     {"120-135", 0.55 * helveticaWidth("120-135"), "120-135"},
                                     {"10-12", 0.7 * helveticaWidth("10-12"), "10-12"},
                                     {"15.03.2024", helveticaWidth("15.0"), "15.03.2024"},
                                     {"2024-03-15", helveticaWidth("20"), "2024-03-15"},
                                     {"12.5%", helveticaWidth("1"), "0.125"},
                                     {"100%", helveticaWidth("10"), "1"},
                                     {"31.12.", helveticaWidth("31."), "31.12."},
                                     {"-45.5", helveticaWidth("-4"), "-45.5"},
                                     {"1.234.567", helveticaWidth("1.23"), "1.234.567"},
                                     {"12.5", helveticaWidth("1"), "12.5"},
                                     {"11.234", helveticaWidth("1"), "11.234"},
                                     {"1,234", helveticaWidth("1"), "1234"}};
    for (const auto& [text, rule, shown] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", text, rule));
        const XlsSheet sheet =
            convertPage(strokedLine(100 + rule, 690, 100 + rule, 715) + textAt(100, 700, text));
        EXPECT_EQ(sheet.values(), (Matrix{{shown}}));
    }
}

TEST(FigureAtARule, PartsWhereTheRowsBesideStandApartThereOrNoOneValueHoldsIt) {
    const double rule = 200;
    const std::string lines = strokedLine(rule, 730, rule, 650);
    // Two columns of figures, whose middle row touches across the rule.
    const std::string touching = textAt(rule - helveticaWidth("1234"), 686, "12345678");
    const XlsSheet columns = convertPage(
        lines + textAt(rule - 2 - helveticaWidth("1111"), 706, "1111") +
        textAt(rule + 2, 706, "2222") + touching +
        textAt(rule - 2 - helveticaWidth("3333"), 666, "3333") + textAt(rule + 2, 666, "4444"));
    EXPECT_EQ(columns.values(), (Matrix{{"1111", "2222"}, {"1234", "5678"}, {"3333", "4444"}}));
    // Alone, digits that meet right at the rule may be one number or two, whether drawn as one
    // text or two: they stay the text that they are, which makes no number. A text above them
    // changes nothing.
    for (const auto& [left, right] :
         {std::pair("1234", "5678"), std::pair("2023", "2024"), std::pair("980", "1,410")}) {
        const std::string both = std::string(left) + right;
        SCOPED_TRACE(both);
        const double start = rule - helveticaWidth(left);
        for (const std::string& page :
             {textAt(start, 686, both), textAt(start, 686, left) + textAt(rule, 686, right),
              textAt(100, 720, "Amounts for the year") + textAt(start, 686, left) +
                  textAt(rule, 686, right)}) {
            const XlsSheet sheet = convertPage(lines + page);
            EXPECT_EQ(sheet.values().back(), std::vector<std::string>{both});
            EXPECT_FALSE(cellWith(sheet, both).number);
        }
    }
    // Where the row above touches the rule too, its amounts, which no one value could hold, still
    // show the two columns.
    const XlsSheet dense =
        convertPage(lines + textAt(rule - helveticaWidth("1,200"), 706, "1,2003,400") + touching +
                    textAt(rule + 2, 666, "note"));
    EXPECT_EQ(dense.values(), (Matrix{{"1200", "3400"}, {"1234", "5678"}, {"note"}}));
    // A range across the same columns leaves no negative number behind.
    const std::string years = textAt(rule - 2 - helveticaWidth("2023"), 706, "2023") +
                              textAt(rule + 2, 706, "2024") +
                              textAt(rule - helveticaWidth("2023"), 686, "2023-2024");
    EXPECT_EQ(convertPage(lines + years).values(), (Matrix{{"2023", "2024"}, {"2023-2024"}}));
    // A percentage or a bracket closes an amount, and so do its decimals.
    for (const auto& [left, right, leftValue, rightValue] :
         {std::array<std::string, 4>{"12.5%", "7.5%", "0.125", "0.075"},
          {"1,234.00", "5,678.00", "1234", "5678"}}) {
        SCOPED_TRACE(left);
        const XlsSheet sheet =
            convertPage(lines + textAt(rule - helveticaWidth(left), 686, left + right));
        EXPECT_EQ(sheet.values(), (Matrix{{leftValue, rightValue}}));
    }
}

TEST(FigureAtARule, StaysWholeWhereTheRuleStandsInItsKerning) {
    // The rule stands in the half point that kerning opens within one show operator; two
    // operators as far apart are two texts.
    const double rule = 100 + helveticaWidth("202") + 0.25;
    const std::string line = strokedLine(rule, 690, rule, 715);
    EXPECT_EQ(convertPage(line + "BT /F1 10 Tf 100 700 Td [(202) -50 (4)] TJ ET\n").values(),
              (Matrix{{"2024"}}));
    EXPECT_EQ(
        convertPage(line + "BT /F1 10 Tf 100 700 Td (202) Tj 17.18 0 Td (4) Tj ET\n").values(),
        (Matrix{{"202", "4"}}));
}

TEST(FoldedCells, JoinTheirNumbersAsThePageShowsThem) {
    std::vector<double> xs;
    std::vector<std::string> texts;
    for (int i = 0; i < 255; ++i) texts.push_back(std::to_string(1000 + i));
    // Some pages write a number in a way that no format of it gives back.
    for (const char* text :
         {"1,234.50", "(12)", "0.5%", "007", "-$5", "(1,000.25%)", "$.50", "12,34,567", "-0.00"})
        texts.emplace_back(text);
    std::string content;
    for (std::size_t i = 0; i <= texts.size(); ++i) xs.push_back(20 + 50.0 * double(i));
    for (std::size_t i = 0; i < texts.size(); ++i)
        content += textAt(25 + 50.0 * double(i), 106, texts[i]);
    const auto book = convert(onePagePdf(content + grid(xs, {120, 100}), {.width = 13200}),
                              {.expected = PFXLErr::TooManyColumns});
    const auto row = book.sheets.at(0).values().at(0);
    ASSERT_EQ(row.size(), 255U);
    EXPECT_EQ(row[253], "1253");
    EXPECT_EQ(row[254], "1254 1,234.50 (12) 0.5% 007 -$5 (1,000.25%) $.50 12,34,567 -0.00");
}

TEST(RunsOfOneFigure, StayInTheCellThatTheLayoutJoinedThemInto) {
    PdfBuilder pdf;
    const std::string font =
        unicodeFont(pdf, "MSGothic",
                    "1 beginbfrange <0020> <007E> <0020> endbfrange\n"
                    "3 beginbfchar <5E74> <5E74> <6708> <6708> <65E5> <65E5> endbfchar\n");
    // Each piece starts 8 points or more after the last ends. A character of the wide font is 10
    // points, and "(1," in Helvetica 11.67.
    pdf.addPage(unicodeText(100, 700, u"2010年") + unicodeText(158, 700, u"5月") +
                    unicodeText(191, 700, u"3日") + textAt(100, 660, "(1,") +
                    textAt(100 + 11.67 + 8, 660, "234)"),
                {.fonts = "/F9 " + font});
    const XlsSheet sheet = convert(pdf.build()).sheets.at(0);
    EXPECT_EQ(sheet.values(), (Matrix{{"2010年5月3日"}, {"-1234"}}));
    EXPECT_TRUE(cellWith(sheet, "-1234").number);
}

TEST(Percentages, AreNumbersWhateverTheirFirstDigit) {
    const Matrix column = {{"0.75%"}, {"0.50%"}, {"1.25%"}, {"2.00%"}, {"12%"}, {"(12%)"}};
    const XlsSheet sheet = convertPage(textRows(column, {100}, 700));
    const std::vector<double> values = {0.0075, 0.005, 0.0125, 0.02, 0.12, -0.12};
    ASSERT_EQ(sheet.values().size(), values.size()) << testing::PrintToString(sheet.values());
    for (std::size_t row = 0; row < values.size(); ++row) {
        const XlsCell& cell = sheet.at(static_cast<int>(row), 0);
        ASSERT_TRUE(cell.number) << column[row][0];
        EXPECT_DOUBLE_EQ(*cell.number, values[row]) << column[row][0];
        EXPECT_THAT(cell.style.format, testing::EndsWith(column[row][0].back() == ')' ? "%)" : "%"))
            << column[row][0];
    }
}

TEST(NumberFormats, ShowTheSignAsThePageDoesAndTheOtherSignToo) {
    // Each format's first section is for a positive value, its second for a negative one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"(1,234.50)", "#,##0.00;(#,##0.00)"}, {"(1,234)", "#,##0;(#,##0)"},
        {"(0.50)", "###0.00;(###0.00)"},       {"(50%)", "0%;(0%)"},
        {"$(12)", R"(\$###0;\$(###0))"},       {"($12)", R"(\$###0;(\$###0))"},
        {"-$5", R"(\$###0;\-\$###0)"},         {"$-5", R"(\$###0;\$\-###0)"},
        {"$5", R"(\$###0;\-\$###0)"},          {"$1,000", R"(\$#,##0;\-\$#,##0)"},
        {"\\100", R"(\¥###0;\-\¥###0)"},
    };
    Matrix column;
    for (const auto& [text, format] : cases) column.push_back({text});
    const XlsSheet sheet = convertPage(textRows(column, {100}, 760, 16));
    ASSERT_EQ(sheet.values().size(), cases.size()) << testing::PrintToString(sheet.values());
    for (std::size_t row = 0; row < cases.size(); ++row) {
        const XlsCell& cell = sheet.at(static_cast<int>(row), 0);
        EXPECT_TRUE(cell.number) << cases[row].first;
        EXPECT_EQ(cell.style.format, cases[row].second) << cases[row].first;
    }
}

TEST(NumberFormats, GroupTheDigitsAsThePageDoes) {
    const std::vector<std::tuple<std::string, double, std::string>> cases = {
        {"12,34,567", 1234567, R"([>=99999.5]#\,##\,##0;[<0]\-#,##0;#,##0)"},
        {"1,23,45,678.50", 12345678.5,
         R"([>=9999999.995]#\,##\,##\,##0.00;[<0]\-#,##0.00;#,##0.00)"},
        {"(12,34,567)", -1234567, R"([>=0]#,##0;[<=-99999.5](#\,##\,##0);(#,##0))"},
        {"1,234,567", 1234567, "##,##0"},
        {"12,345", 12345, "##,##0"},
    };
    Matrix column;
    for (const auto& [text, value, format] : cases) column.push_back({text});
    const XlsSheet sheet = convertPage(textRows(column, {100}, 760, 16));
    ASSERT_EQ(sheet.values().size(), cases.size()) << testing::PrintToString(sheet.values());
    for (std::size_t row = 0; row < cases.size(); ++row) {
        const auto& [text, value, format] = cases[row];
        const XlsCell& cell = sheet.at(static_cast<int>(row), 0);
        ASSERT_TRUE(cell.number) << text;
        EXPECT_DOUBLE_EQ(*cell.number, value) << text;
        EXPECT_EQ(cell.style.format, format) << text;
    }
}

/// What a spreadsheet shows for each of these values in a cell of this format.
std::vector<std::string> shownIn(const std::string& format,
                                 const std::vector<std::string>& values) {
    std::vector<std::string> command{kPython, TABULON_SOURCE_DIR "/tests/support/shown_number.py",
                                     format};
    command.insert(command.end(), values.begin(), values.end());
    std::vector<std::string> lines;
    std::istringstream out(outputOf(command));
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    return lines;
}

TEST(NumberFormats, ShowOtherValuesGroupedAsThePageDoesOrByThousands) {
    // Values that a user types or calculates in the cell, and what it must show of each. Where no
    // format can group a value the Indian way, it is grouped by thousands, never with stray commas.
    using Shown = std::vector<std::pair<std::string, std::string>>;
    const std::vector<std::pair<std::string, Shown>> cases = {
        {"12,34,567",
         {{"7654321", "76,54,321"},
          {"123456", "1,23,456"},
          {"99999.5", "1,00,000"},
          {"99999.4", "99,999"},
          {"1234", "1,234"},
          {"56", "56"},
          {"0", "0"},
          {"-45.5", "-46"},
          {"-1234", "-1,234"},
          {"-1234567", "-1,234,567"}}},
        {"1,23,45,678.50",
         {{"98765432.1", "9,87,65,432.10"},
          {"1234567", "1,234,567.00"},
          {"1234", "1,234.00"},
          {"0.5", "0.50"},
          {"-1234.5", "-1,234.50"}}},
        {"(12,34,567)",
         {{"-7654321", "(76,54,321)"},
          {"-123456", "(1,23,456)"},
          {"-1234", "(1,234)"},
          {"-56", "(56)"},
          {"0", "0"},
          {"1234567", "1,234,567"}}},
        {"-12,34,567",
         {{"-123456", "-1,23,456"}, {"-1234", "-1,234"}, {"1234", "1,234"}, {"0", "0"}}},
        {"$12,34,567", {{"123456", "$1,23,456"}, {"1234", "$1,234"}, {"-1234", "-$1,234"}}},
        {"1,23,456.5%", {{"1234.565", "1,23,456.5%"}, {"12.345", "1,234.5%"}, {"-0.5", "-50.0%"}}},
    };
    Matrix column;
    for (const auto& [text, shown] : cases) column.push_back({text});
    const XlsSheet sheet = convertPage(textRows(column, {100}, 760, 16));
    ASSERT_EQ(sheet.values().size(), cases.size()) << testing::PrintToString(sheet.values());
    for (std::size_t row = 0; row < cases.size(); ++row) {
        const auto& [text, shown] = cases[row];
        const XlsCell& cell = sheet.at(static_cast<int>(row), 0);
        ASSERT_TRUE(cell.number) << text;
        std::vector<std::string> values{fmt::format("{}", *cell.number)};
        std::vector<std::string> expected{text};
        for (const auto& [value, looks] : shown) {
            values.push_back(value);
            expected.push_back(looks);
        }
        EXPECT_EQ(shownIn(cell.style.format, values), expected) << cell.style.format;
    }
}

TEST(LetterSpacedFigures, AreOneNumberUnlessBoxesPartTheirDigits) {
    // From the least spacing that sets characters apart on.
    for (const double spacing : {2.99, 3.0, 5.0, 12.0}) {
        SCOPED_TRACE(spacing);
        EXPECT_EQ(convertPage(spacedText(100, 700, "98765", spacing)).values(),
                  (Matrix{{"98765"}}));
        EXPECT_EQ(convertPage(grid({100, 200, 300}, {710, 690}) +
                              spacedText(105, 696, "98765", spacing) + textAt(205, 696, "Beta"))
                      .values(),
                  (Matrix{{"98765", "Beta"}}));
    }
    EXPECT_EQ(convertPage(spacedText(100, 700, "12,345", 5)).values(), (Matrix{{"12345"}}));
    // After an amount as far away as the spacing.
    EXPECT_EQ(convertPage(textAt(100, 700, "4,321") +
                          spacedText(100 + helveticaWidth("4,321") + 5, 700, "98765", 5))
                  .values(),
              (Matrix{{"4321", "98765"}}));
    // A box for each digit, as on a form.
    std::vector<double> boxes;
    for (int i = 0; i <= 5; ++i) boxes.push_back(100 + 15 * i);
    EXPECT_EQ(
        convertPage(grid(boxes, {710, 690}) + spacedText(104, 696, "98765", 15 - 5.56)).values(),
        (Matrix{{"9", "8", "7", "6", "5"}}));
}

}  // namespace
}  // namespace gridcast::test
