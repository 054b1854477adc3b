// Which texts are numbers, of what value and in what format.
#include "gridcast/layout/number_scan.h"

#include <gtest/gtest.h>

#include "common/unicode.h"

namespace gridcast::test {
namespace {

using tabulon::toUtf16;
using tabulon::toUtf8;

// Each text is scanned once, and kind, value, number type and format are all read from that one
// scan. The rows pair every accepted notation with its format, so a changed sign or grouping rule
// shows up in the row that uses it.
TEST(NumberScan, ReadsValueTypeAndFormat) {
    const struct {
        const char* text;
        // Compared with EXPECT_EQ and not with a tolerance: "0.7%" must give the very double that
        // the literal 0.007 gives, so a conversion that rounds once more would fail.
        double value;
        // Does not mean "has a fraction": 999,999,999,999,999 is whole and yet a float, whereas
        // 536870912 is not. It follows the final value, so "1,200%" is the integer 12 but "12%" is
        // the float 0.12.
        bool isFloat;
        // In the format for 12,34,567 the first section applies from 99999.5, which rounds to
        // 100000, the first value that needs a second comma (1,00,000). Negative and smaller
        // values fall to the other two sections.
        const char* format;
    } cases[] = {
        {"0", 0, false, "0"},
        {"-12", -12, false, "0"},
        {"12.345", 12.345, true, "###0.000"},
        {"1,234", 1234, false, "##,##0"},
        {"12,34,567", 1234567, false, R"([>=99999.5]#\,##\,##0;[<0]\-#,##0;#,##0)"},
        {"-1,234.50", -1234.5, true, "#,##0.00"},
        {"536870912", 536870912, false, "0"},
        {"999,999,999,999,999", 999999999999999, true, "##,##0"},
        {"0.000000000000000001", 1e-18, true, "###0.000000000000000000"},
        {"(1)", -1, false, "###0;(###0)"},
        {"(1.5)", -1.5, true, "###0.0;(###0.0)"},
        {"(1,234.50)", -1234.5, true, "#,##0.00;(#,##0.00)"},
        {"0.7%", 0.007, true, "#,##0.0%"},
        {"12%", 0.12, true, "0%"},
        {"-1.25%", -0.0125, true, "#,##0.00%"},
        {"1,200%", 12, false, "#,##0%"},
        {"0%", 0, false, "0%"},
        {"(50%)", -0.5, true, "0%;(0%)"},
        {"(200%)", -2, false, "0%;(0%)"},
        {"▲1,200", -1200, false, "#,##0;▲#,##0"},
        {"△5", -5, false, "###0;△###0"},
        {"▲1.5", -1.5, true, "###0.0;▲###0.0"},
        {"$12", 12, false, R"(\$###0;\-\$###0)"},
        {"12$", 12, false, R"(###0\$;\-###0\$)"},
        {"$.50", 0.5, true, R"(\$###0.00;\-\$###0.00)"},
        {"\\1,200", 1200, false, R"(\¥#,##0;\-\¥#,##0)"},
        {"$-5", -5, false, R"(\$###0;\$\-###0)"},
        {"-$1,234.56", -1234.56, true, R"(\$#,##0.00;\-\$#,##0.00)"},
        {"($1,234)", -1234, false, R"(\$#,##0;(\$#,##0))"},
        {"$(1.50)", -1.5, true, R"(\$###0.00;\$(###0.00))"},
        {"(12)$", -12, false, R"(###0\$;(###0)\$)"},
    };
    for (const auto& [text, value, isFloat, format] : cases) {
        const NumberScan scan = NumberFormatScan(toUtf16(text));
        // A backslash counts as a currency mark as well; the row "\\1,200" holds a single one, and
        // its format shows ¥. Searching bytes is enough, because no byte of a multi-byte UTF-8
        // character equals an ASCII one.
        const bool hasMark = std::string_view(text).find_first_of("$\\") != std::string_view::npos;
        EXPECT_EQ(scan.kind, hasMark ? ContentKind::Currency : ContentKind::Number) << text;
        EXPECT_EQ(scan.value, value) << text;
        EXPECT_EQ(scan.IsFloat(), isFloat) << text;
        EXPECT_EQ(toUtf8(scan.FormatString()), format) << text;
    }
}

// The scans are put together by hand, so combinations of flags are tested without a text that
// produces them. A minus leaves the format as it is; parentheses add a second section.
TEST(NumberScan, PercentagesOfEverySignHaveAFormat) {
    using namespace NumberFormatFlags;
    const struct {
        unsigned flags;
        int decimals;
        const char* format;
    } cases[] = {
        {kPercent, 0, "0%"},
        {kPercent | kMinus, 0, "0%"},
        {kPercent | kDecimalPoint, 2, "#,##0.00%"},
        {kPercent | kDecimalPoint | kMinus, 1, "#,##0.0%"},
        {kPercent | kParentheses, 0, "0%;(0%)"},
    };
    for (const auto& [flags, decimals, format] : cases) {
        // The value keeps its default, so whatever the format says about the sign comes from the
        // flags.
        const NumberScan scan{.kind = ContentKind::Number, .flags = flags, .decimals = decimals};
        EXPECT_EQ(toUtf8(scan.FormatString()), format) << flags;
    }
}

// Many of these are one step away from an accepted text: "12,34,567" is a number but "1,2,345" is
// not, and "$.50" is one while ".5" stays text. Widening a rule of the scan should be checked
// against both lists.
TEST(NumberScan, KeepsAsTextWhatIsNotPlainlyANumber) {
    for (const char* text : {"007",
                             "-007",
                             "01.02",
                             "0,012",
                             "12,50",
                             "1.234,56",
                             "1234,567",
                             "1,2,345",
                             ",123",
                             "1,",
                             "1(2)3",
                             "(1",
                             "1)",
                             "(-1)",
                             "-(1)",
                             "()",
                             "5%0",
                             "12.%",
                             ".5%",
                             "$5%",
                             "1$2",
                             "$",
                             "$$",
                             "($)",
                             "$1$",
                             "$ 5",
                             "-",
                             "--1",
                             "1-2",
                             ".",
                             ".5",
                             "12.",
                             "1.2.3",
                             "+5",
                             "1e3",
                             "1 234",
                             "€5",
                             "１２",
                             "4111111111111111",
                             "1.2345678901234567"}) {
        EXPECT_EQ(NumberFormatScan(toUtf16(text)).kind, ContentKind::Text) << text;
    }
    // An empty text has a kind of its own and is not reported as text.
    EXPECT_EQ(NumberFormatScan(u"").kind, ContentKind::Empty);
}

}  // namespace
}  // namespace gridcast::test
