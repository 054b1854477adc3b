// How field values are shown in each format, and the form scripts that keep them so.
#include "inkwell/forms/value_formats.h"

#include <gtest/gtest.h>

#include "common/unicode.h"

namespace inkwell {
namespace {

using tabulon::toUtf8;

// std::tm counts years from 1900 and months from 0, so 2024, 6, 30 is stored as 124, 5, 30. The
// remaining fields stay zero; the weekday is not worked out.
std::tm day(int year, int month, int dayOfMonth) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = dayOfMonth;
    return fields;
}

// A fixed day keeps the results independent of the clock. The 30th is a useful choice: a month and
// year such as 02/2003 would be an invalid date if the day were borrowed from today.
const std::tm kToday = day(2024, 6, 30);

// The members are filled by position: pattern, separators, decimals, negative style, currency, the
// flag and the kind. A changed order in PL_FieldFormatTD would silently change the meaning of
// these numbers.
PL_FieldFormatTD format(PL_FormatKindE kind, int pattern = 0) {
    return {pattern, 0, 0, 0, 0, false, kind};
}

// The parameters follow the argument order of the AFNumber scripts, decimals first, whereas the
// structure takes separators before decimals; hence the swap in the initializer.
PL_FieldFormatTD number(int decimals, int separators, int negative, int currency) {
    return {0, separators, decimals, negative, currency, true, PL_FORMAT_NUMBER};
}

std::string shown(std::u16string_view text, const PL_FieldFormatTD& how) {
    return toUtf8(formatValue(text, how, kToday));
}

TEST(ValueFormat, ShowsNumbersWithSeparatorsCurrencyAndSign) {
    struct Case {
        std::u16string_view text;
        PL_FieldFormatTD format;
        std::string expected;
    };
    // Negative styles 2 and 3 use parentheses instead of a minus sign, which otherwise stands
    // before the currency. Separator style 0 gives 1,234.50, style 1 drops the grouping and style
    // 2 swaps point and comma. Digits are rounded, so .891 becomes .9 with one decimal, and -1
    // decimals shows none. Percentages are multiplied by 100 first: 0.256 gives 25.6%.
    const Case cases[] = {
        {u"1234.5", number(2, 0, 0, 1), "$1,234.50"},
        {u"-1234.5", number(2, 0, 0, 1), "-$1,234.50"},
        {u"-1234.5", number(2, 0, 2, 1), "($1,234.50)"},
        {u"-5", number(0, 0, 3, 2), "(5 DM)"},
        {u"-5", number(0, 0, 1, 0), "-5"},  // Red cannot be shown, so the sign stays.
        {u"1234567.891", number(2, 2, 0, 0), "1.234.567,89"},
        {u"1234567.891", number(1, 1, 0, 0), "1234567.9"},
        {u"999", number(-1, 0, 0, 9), "\u00A3999"},
        {u" 12", number(0, 3, 0, 0), "12"},
        {u"0.256", {0, 0, 1, 0, 0, false, PL_FORMAT_PERCENT}, "25.6%"},
        {u"-0.5", {0, 0, 1, 0, 0, false, PL_FORMAT_PERCENT}, "-50.0%"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c.text, c.format), c.expected) << toUtf8(c.text);
}

TEST(ValueFormat, LeavesWhatIsNoValueOfTheKindAsItIs) {
    // What was entered must survive when it cannot be formatted. Some texts are malformed or out
    // of range, such as 30 February or month 13. Others are good dates, but patterns 20 and 24 do
    // not format them. The last month has twenty digits, more than a 64-bit integer holds, and
    // must be rejected rather than wrap round to a valid month.
    const std::pair<std::u16string_view, PL_FieldFormatTD> cases[] = {
        {u"", number(2, 0, 0, 1)},
        {u"abc", number(2, 0, 0, 1)},
        {u"", format(PL_FORMAT_DATE, 1)},
        {u"soon", format(PL_FORMAT_DATE, 1)},
        {u"2/30/2003", format(PL_FORMAT_DATE, 2)},
        {u"3/5/2003", format(PL_FORMAT_DATE, 20)},
        {u"3/5/2003", format(PL_FORMAT_DATE, 24)},
        {u"13/2003", format(PL_FORMAT_DATE, 6)},
        {u"0/2003", format(PL_FORMAT_DATE, 6)},
        {u"", format(PL_FORMAT_TIME, 0)},
        {u"25:10", format(PL_FORMAT_TIME, 0)},
        {u"12345678a", format(PL_FORMAT_SPECIAL, 1)},
        {u"12345", format(PL_FORMAT_SPECIAL, 4)},
        {u"99999999999999999999/1/2003", format(PL_FORMAT_DATE, 2)},
    };
    for (const auto& [text, how] : cases) EXPECT_EQ(shown(text, how), toUtf8(text));
}

TEST(ValueFormat, ReadsDatesAsThePatternOrdersThem) {
    // The pattern decides which number is the month: 3/5/2003 is 5 March under pattern 4, while
    // 5.3.2003 is the same day under pattern 11, which puts the day first. A month given by name
    // may stand first even where the pattern shows the day first, as with pattern 9. An hour alone
    // counts as a full hour, so 7 becomes 07:00.
    const std::tuple<std::u16string_view, int, std::string> cases[] = {
        {u"3/5/2003", 1, "3/5/03"},
        {u"3/5/2003", 4, "03/05/2003"},
        {u"2003-3-5", 13, "2003-03-05"},
        {u"January 5 2003", 9, "5-Jan-2003"},
        {u"5.3.2003", 11, "05-Mar-2003"},
        {u"2/29/2000", 2, "2/29/2000"},
        {u"02/2003", 6, "02/2003"},  // Valid whatever the day of the month today.
        {u"Mar 2003", 17, "March-2003"},
        {u"3/5", 2, "3/5/2024"},     // A year left out is this one.
        {u"3/5/03", 2, "3/5/2024"},  // So is one of two digits where the pattern shows four,
        {u"3/5/03 7:05 pm", 19, "3/5/24 7:05 pm"},  // and in the short date on a 12-hour clock,
        {u"3/5/2003 7:05 pm", 19, "3/5/03 7:05 pm"},
        {u"3/5/03 19:05", 22, "3/5/03 19:05"},  // but not in other patterns that show two.
        {u"3/5/2003 7:05 pm", 21, "3/5/2003 7:05 pm"},
        {u"3/5/2003 19:05", 22, "3/5/03 19:05"},
        {u"3/5/2003 7", 23, "3/5/2003 07:00"},
        {u"Jan 5, 2003", 18, "Jan 5,2003"},
    };
    for (const auto& [text, pattern, expected] : cases)
        EXPECT_EQ(shown(text, format(PL_FORMAT_DATE, pattern)), expected) << toUtf8(text);
}

TEST(ValueFormat, ReadsTimesOnEitherClock) {
    // Patterns 0 and 2 show a 24-hour clock, 1 and 3 a 12-hour one, but input in either form is
    // read. Without am or pm the hour is taken on the 24-hour clock, so 12:15 is just after noon
    // and 0:15 just after midnight. Missing minutes and seconds become zero.
    const std::tuple<std::u16string_view, int, std::string> cases[] = {
        {u"0:15", 1, "12:15 am"},       {u"12:15 am", 1, "12:15 am"}, {u"12:15", 1, "12:15 pm"},
        {u"7:05 pm", 1, "7:05 pm"},     {u"7:05 pm", 0, "19:05"},     {u"7", 2, "07:00:00"},
        {u"13:01:02", 3, "1:01:02 pm"},
    };
    for (const auto& [text, pattern, expected] : cases)
        EXPECT_EQ(shown(text, format(PL_FORMAT_TIME, pattern)), expected) << toUtf8(text);
}

TEST(ValueFormat, WritesSpecialNumbersWithTheirMarks) {
    // The number of digits must fit the pattern. Pattern 2 accepts seven or ten and groups them
    // differently; eight fit neither form and come back unchanged.
    const std::tuple<std::u16string_view, int, std::string> cases[] = {
        {u"123456789", 1, "12345-6789"},     {u"5551234", 2, "555-1234"},
        {u"2125551234", 2, "(212)555-1234"}, {u"12345678", 2, "12345678"},
        {u"123456789", 3, "123-45-6789"},    {u"", 3, ""},
    };
    for (const auto& [text, pattern, expected] : cases)
        EXPECT_EQ(shown(text, format(PL_FORMAT_SPECIAL, pattern)), expected) << toUtf8(text);
}

TEST(FormatScripts, CallTheViewersFormFunctions) {
    // Joins both scripts so that one comparison covers the pair, and turns an empty optional into
    // "none".
    const auto scripts = [](const PL_FieldFormatTD& how) {
        const std::optional<FormatScripts> found = formatScripts(how);
        return found ? toUtf8(found->keystroke) + " | " + toUtf8(found->format) : "none";
    };
    EXPECT_EQ(scripts(number(2, 0, 0, 1)),
              "AFNumber_Keystroke(2, 0, 0, 1, \"$\", true); | "
              "AFNumber_Format(2, 0, 0, 1, \"$\", true);");
    // The script gets the -1 and the index 11 as they are, although the number itself is shown
    // without decimals for -1. An index without a symbol passes an empty string.
    EXPECT_EQ(scripts(number(-1, 0, 0, 11)),
              "AFNumber_Keystroke(-1, 0, 0, 11, \"\", true); | "
              "AFNumber_Format(-1, 0, 0, 11, \"\", true);");
    // The decimals come before the separator style here, the reverse of their order in the
    // structure.
    EXPECT_EQ(scripts({0, 2, 1, 0, 0, false, PL_FORMAT_PERCENT}),
              "AFPercent_Keystroke(1, 2); | AFPercent_Format(1, 2);");
    // The index counts by its low 16 bits.
    EXPECT_EQ(scripts(format(PL_FORMAT_DATE, 65537)),
              "AFDate_KeystrokeEx(\"m/d/yy\") | AFDate_FormatEx(\"m/d/yy\")");
    EXPECT_EQ(scripts(format(PL_FORMAT_DATE, 18)),
              "AFDate_KeystrokeEx(\"mmm d,yyyy\") | AFDate_FormatEx(\"mmm d,yyyy\")");
    EXPECT_EQ(scripts(format(PL_FORMAT_DATE, 1)),
              "AFDate_KeystrokeEx(\"m/d/yy\") | AFDate_FormatEx(\"m/d/yy\")");
    // Pattern 20 has no script, in line with formatValue, which leaves a date under it as it is.
    EXPECT_EQ(scripts(format(PL_FORMAT_DATE, 20)), "none");
    EXPECT_EQ(scripts(format(PL_FORMAT_TIME, 3)), "AFTime_Keystroke(3) | AFTime_Format(3)");
    // The low 16 bits are read as a signed number, so 65535 becomes -1.
    EXPECT_EQ(scripts(format(PL_FORMAT_TIME, 65535)), "AFTime_Keystroke(-1) | AFTime_Format(-1)");
    // Pattern 4 still gets its scripts, although formatValue leaves 12345 unchanged under it.
    EXPECT_EQ(scripts(format(PL_FORMAT_SPECIAL, 4)),
              "AFSpecial_Keystroke(4) | AFSpecial_Format(4)");
    EXPECT_EQ(scripts(format(PL_FORMAT_SPECIAL, 2)),
              "AFSpecial_Keystroke(2) | AFSpecial_Format(2)");
}

// The result includes its own quotation marks. An unescaped quote in the text would end the
// literal and let app.alert run as code, and a bare line break would cut the literal short.
// Backslashes are doubled so that they cannot cancel the escape of a character after them.
TEST(FormatScripts, KeepATextAStringWhateverItHolds) {
    EXPECT_EQ(toUtf8(scriptString(u"a\"); app.alert(1); (\"\\\n\u2028")),
              "\"a\\\"); app.alert(1); (\\\"\\\\\\n\\u2028\"");
}

}  // namespace
}  // namespace inkwell
