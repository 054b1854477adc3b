// Formatting field values as the viewer's standard form scripts do.
#include "inkwell/forms/value_formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include <fmt/format.h>

#include "common/ascii.h"
#include "common/unicode.h"

namespace inkwell {
namespace {

using tabulon::toUtf16;

// Rewrites a raw field value for display by its format kind, and builds the matching script calls.
// formatValue picks one formatter and falls back to the unchanged text when that returns nothing.
// Dates and times share a path: Tokens cuts the text into runs of digits, these fill a Moment, and
// render writes the Moment by a picture. The Moment must be validated before render, which uses
// its month as an array index. The currency and date tables are indexed by the numbers that a
// format stores and serve both the scripts and the formatters, so their entries must keep their
// positions.
struct Currency {
    std::u16string_view inScript;  ///< As the scripts name it.
    std::u16string_view shown;
    bool before;
};

// Index 0 stands for no currency: its strings are empty, so adding them changes nothing. The
// spaces belong to the symbols, as in 12.00 DM. The last two entries have a full-width sign for
// the script and the ordinary sign for the drawn text.
constexpr std::array<Currency, 11> kCurrencies = {{
    {u"", u"", true},
    {u"$", u"$", true},
    {u" DM", u" DM", false},
    {u"\u20AC", u"\u20AC", true},
    {u" F", u" F", false},
    {u"fl", u"fl", true},
    {u" kr", u" kr", false},
    {u"L. ", u"L. ", true},
    {u" Pts", u" Pts", false},
    {u"\uFFE1", u"\u00A3", true},
    {u"\uFFE5", u"\u00A5", true},
}};

// A number outside the table gives null, which the callers treat as no currency: formatNumber adds
// no symbol, and formatScripts passes an empty string literal.
const Currency* currencyAt(int index) {
    return index >= 0 && index < static_cast<int>(kCurrencies.size())
               ? &kCurrencies[static_cast<std::size_t>(index)]
               : nullptr;
}

// dateOrder lists these positions again, so a change here needs the same change there. The empty
// entry at 20 acts like a number outside the table: no scripts and no formatted date.
constexpr std::array<std::string_view, 24> kDatePictures = {
    "m/d",       "m/d/yy",           "m/d/yyyy",     "mm/dd/yy",       "mm/dd/yyyy",
    "mm/yy",     "mm/yyyy",          "d-mmm",        "d-mmm-yy",       "d-mmm-yyyy",
    "dd-mmm-yy", "dd-mmm-yyyy",      "yy-mm-dd",     "yyyy-mm-dd",     "mmm-yy",
    "mmm-yyyy",  "mmmm-yy",          "mmmm-yyyy",    "mmm d,yyyy",     "m/d/yy h:MM tt",
    "",          "m/d/yyyy h:MM tt", "m/d/yy HH:MM", "m/d/yyyy HH:MM",
};

constexpr std::array<std::string_view, 4> kTimePictures = {"HH:MM", "h:MM tt", "HH:MM:ss",
                                                           "h:MM:ss tt"};

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::u16string integerText(long long value) {
    return toUtf16(std::to_string(value));
}

// Numbers

std::u16string groupDigits(std::string_view digits, std::u16string_view separator) {
    std::u16string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567 gets one at i = 1, with 6 left, and at i = 4, with 3 left. The text must
        // hold no sign, as -123 would become -,123.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += static_cast<char16_t>(digits[i]);
    }
    return grouped;
}

/// A number at the start of the text, after spaces, as a C-locale stream would read it.
std::optional<double> readNumber(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        // A unit beyond ASCII ends the number, so each unit that is kept fits in one char.
        if (unit >= 0x80) break;
        bytes += static_cast<char>(unit);
    }
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return std::nullopt;
    std::string_view number = std::string_view(bytes).substr(start);
    // from_chars takes a minus sign, but neither leading spaces nor a plus sign, so those are
    // removed first.
    if (number.starts_with('+')) number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars also accepts inf and nan, which have no digits to format, hence the test for a
    // finite value. Where the number ends is not looked at, so 12.5 kg reads as 12.5.
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Dates and times

struct Tokens {
    // Views into the text given to the constructor, which must outlive this object. Whatever
    // stands between the digits is dropped, so 3/4/2021 and 3-4-2021 give the same three tokens.
    std::vector<std::u16string_view> digits;

    explicit Tokens(std::u16string_view text) {
        std::size_t start = 0;
        while (start < text.size()) {
            if (!tabulon::isAsciiDigit(text[start])) {
                ++start;
                continue;
            }
            std::size_t end = start;
            while (end < text.size() && tabulon::isAsciiDigit(text[end])) ++end;
            digits.push_back(text.substr(start, end - start));
            start = end;
        }
    }

    std::size_t size() const { return digits.size(); }

    /// Its value; one too large for any date field counts as such.
    int value(std::size_t index) const {
        // Above the greatest year, month, day, hour, minute and second, so isValidDate or
        // isValidTime turns it down.
        constexpr int kTooLarge = 1'000'000;
        std::u16string_view token = digits[index];
        while (token.size() > 1 && token.front() == u'0') token.remove_prefix(1);
        // Leading zeros are gone by now, so 0000005 is still 5. At most six digits reach the loop
        // below, which therefore cannot overflow an int.
        if (token.size() > 6) return kTooLarge;
        int value = 0;
        for (const char16_t unit : token) value = value * 10 + (unit - u'0');
        return value;
    }
    // Counts the digits as written, zeros included: 0021 has four, though its value is 21.
    bool hasFourDigits(std::size_t index) const { return digits[index].size() == 4; }
};

std::u16string lowered(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& unit : lower) unit = tabulon::toAsciiLower(unit);
    return lower;
}

/// The month that the text names, 1 to 12; the earliest name in the text wins.
std::optional<int> monthName(std::u16string_view text) {
    const std::u16string lower = lowered(text);
    std::optional<int> month;
    std::size_t best = std::u16string::npos;
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        const std::u16string full = lowered(toUtf16(kMonths[i]));
        // The first three letters are enough, so 5 Mar and 5 March both give 3.
        for (const std::u16string& name : {full.substr(0, 3), full}) {
            const std::size_t at = lower.find(name);
            // npos is the greatest value of its type, so a name that is not found never passes,
            // and the first one found does.
            if (at < best) {
                best = at;
                month = static_cast<int>(i) + 1;
            }
        }
    }
    return month;
}

enum class DayHalf { Am, Pm };

// The last am or pm in the text wins. Without either the result is empty, and hour12 then goes by
// the hour itself.
std::optional<DayHalf> dayHalf(std::u16string_view text) {
    const std::u16string lower = lowered(text);
    const std::size_t am = lower.rfind(u"am"), pm = lower.rfind(u"pm");
    if (am == std::u16string::npos && pm == std::u16string::npos) return std::nullopt;
    if (am == std::u16string::npos) return DayHalf::Pm;
    if (pm == std::u16string::npos) return DayHalf::Am;
    return pm > am ? DayHalf::Pm : DayHalf::Am;
}

// The defaults form a valid moment, so formatTime can set the time alone and still call render.
struct Moment {
    int year = 0, month = 1, day = 1;
    // The hour stays as the text wrote it. Only hour24 and hour12 apply the half, so it is never
    // applied twice.
    int hour = 0, minute = 0, second = 0;
    std::optional<DayHalf> half;  ///< As the text said it.
};

bool isValidDate(int year, int month, int day) {
    static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be in range before it indexes kDays. Year 0 is accepted.
    if (year < 0 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    // Under this rule 2000 has a 29 February and 1900 has none.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && !leap) return day <= 28;
    return day <= kDays[static_cast<std::size_t>(month - 1)];
}

// Upper limits are enough, as token values are never negative. The hour is tested before am or pm
// is applied, so 13 pm passes, and hour12 turns it into 1 pm.
bool isValidTime(const Moment& moment) {
    return moment.hour <= 23 && moment.minute <= 59 && moment.second <= 59;
}

/// The hour on a 24-hour clock, with the text's am or pm applied.
int hour24(const Moment& moment) {
    // Twelve is the special case: 12 am becomes 0 and 12 pm stays 12, while 5 pm becomes 17.
    if (moment.half == DayHalf::Am && moment.hour >= 12) return moment.hour - 12;
    if (moment.half == DayHalf::Pm && moment.hour < 12) return moment.hour + 12;
    return moment.hour;
}

/// The hour on a 12-hour clock, 1 to 12, and its half.
std::pair<int, DayHalf> hour12(const Moment& moment) {
    // Both 0 and 12 are shown as 12, and 13 as 1.
    const int hour = moment.hour % 12 == 0 ? 12 : moment.hour % 12;
    if (moment.half) return {hour, *moment.half};
    return {hour, moment.hour < 12 ? DayHalf::Am : DayHalf::Pm};
}

/// Writes a moment by a picture: m mm mmm mmmm, d dd, yy yyyy, h HH, MM, ss, tt.
std::u16string render(std::string_view picture, const Moment& moment) {
    std::string out;
    for (std::size_t i = 0; i < picture.size();) {
        const char letter = picture[i];
        // The length of a run picks the form, so the whole run is taken at once. For March, m
        // gives 3, mm 03, mmm Mar and mmmm March. Case matters too: m is the month and M the
        // minutes.
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == letter) ++run;
        const auto [hour, half] = hour12(moment);
        switch (letter) {
        case 'm':
            if (run >= 4)
                out += kMonths[static_cast<std::size_t>(moment.month - 1)];
            else if (run == 3)
                out += kMonths[static_cast<std::size_t>(moment.month - 1)].substr(0, 3);
            else
                out += fmt::format("{:0{}}", moment.month, run);
            break;
        case 'd': out += fmt::format("{:0{}}", moment.day, run); break;
        case 'y':
            out += run >= 4 ? fmt::format("{:04}", moment.year)
                            : fmt::format("{:02}", moment.year % 100);
            break;
        case 'h': out += std::to_string(hour); break;
        case 'H': out += fmt::format("{:02}", hour24(moment)); break;
        case 'M': out += fmt::format("{:02}", moment.minute); break;
        case 's': out += fmt::format("{:02}", moment.second); break;
        case 't': out += half == DayHalf::Am ? "am" : "pm"; break;
        default: out.append(run, letter); break;
        }
        i += run;
    }
    return toUtf16(out);
}

enum class DateOrder { MonthDay, DayMonth, MonthYear, DayMonthYear, YearMonthDay, MonthDayYear };

// The order in which the picture of each pattern names its parts. Patterns without a case here
// share month, day, year; a time after the date plays no part, as readDate takes it from the
// fourth token on.
DateOrder dateOrder(int pattern) {
    switch (pattern) {
    case 0: return DateOrder::MonthDay;
    case 7: return DateOrder::DayMonth;
    case 5:
    case 6:
    case 14:
    case 15:
    case 16:
    case 17: return DateOrder::MonthYear;
    case 8:
    case 9:
    case 10:
    case 11: return DateOrder::DayMonthYear;
    case 12:
    case 13: return DateOrder::YearMonthDay;
    default: return DateOrder::MonthDayYear;
    }
}

/// Reads the date from the tokens, with the year that it may leave out. Nothing if it has none.
std::optional<Moment> readDate(const Tokens& tokens, std::u16string_view text, int pattern,
                               const std::tm& today) {
    if (tokens.size() == 0) return std::nullopt;
    // A year counts only with four digits where the picture shows four, and in the short date
    // with the time of the 12-hour clock.
    constexpr int kShortDateOn12HourClock = 19;
    const bool fourDigitYear = datePicture(pattern).find("yyyy") != std::string_view::npos ||
                               pattern == kShortDateOn12HourClock;
    const int thisYear = today.tm_year + 1900;
    const auto year = [&](std::size_t index) {
        // With m/d/yyyy, 3/4/21 gets this year, since 21 has only two digits. With m/d/yy it gets
        // the year 21, which render prints as 21.
        return !fourDigitYear || tokens.hasFourDigits(index) ? tokens.value(index) : thisYear;
    };
    // A name stands in for one of the three numbers of a date, so it is looked for only among at
    // most two tokens. The others then move up: 5 March 2021 has the day at 0 and the year at 1.
    const std::optional<int> named = tokens.size() <= 2 ? monthName(text) : std::nullopt;
    const auto t = [&](std::size_t index) { return tokens.value(index); };
    const std::size_t n = tokens.size();
    Moment moment;
    // Parts that the text leaves out come from today: the year and day here, the month in the
    // cases below. tm_year counts from 1900 and tm_mon from 0.
    moment.year = thisYear;
    moment.day = today.tm_mday;
    switch (dateOrder(pattern)) {
    case DateOrder::MonthDay:
    case DateOrder::DayMonth: {
        const bool dayFirst = dateOrder(pattern) == DateOrder::DayMonth;
        if (named) {
            moment.month = *named;
            moment.day = t(0);
        } else if (n == 1) {
            moment.month = t(0);
        } else {
            moment.month = dayFirst ? t(1) : t(0);
            moment.day = dayFirst ? t(0) : t(1);
            // These pictures show no year, but it still decides whether 29 February is valid.
            if (n >= 3) moment.year = year(2);
        }
        break;
    }
    case DateOrder::MonthYear:
        // The picture shows no day. The first exists in every month, whereas today's 31st would
        // make April invalid.
        moment.day = 1;
        if (named) {
            moment.month = *named;
            moment.year = year(0);
        } else {
            moment.month = t(0);
            if (n >= 2) moment.year = year(1);
        }
        break;
    case DateOrder::DayMonthYear:
        if (named) {
            moment.month = *named;
            moment.day = t(0);
            if (n == 2) moment.year = year(1);
        } else {
            moment.day = t(0);
            moment.month = n >= 2 ? t(1) : today.tm_mon + 1;
            if (n >= 3) moment.year = year(2);
        }
        break;
    case DateOrder::YearMonthDay:
        if (named) {
            moment.month = *named;
            // The name stands between the two numbers here: 2021 March 5 leaves 2021 and 5.
            moment.year = year(0);
            if (n == 2) moment.day = t(1);
        } else {
            moment.year = year(0);
            moment.month = n >= 2 ? t(1) : today.tm_mon + 1;
            if (n >= 3) moment.day = t(2);
        }
        break;
    case DateOrder::MonthDayYear:
        if (named) {
            moment.month = *named;
            moment.day = t(0);
            if (n == 2) moment.year = year(1);
        } else {
            moment.month = t(0);
            if (n >= 2) moment.day = t(1);
            if (n >= 3) moment.year = year(2);
        }
        break;
    }
    // The time follows three date numbers: 3/4/2021 5:30 pm gives the tokens 3, 4, 2021, 5 and 30.
    if (n >= 4 && !named) moment.hour = t(3);
    if (n >= 5 && !named) moment.minute = t(4);
    moment.half = dayHalf(text);
    // The numbers were taken over unchecked until here. A date such as 13/45 ends as nothing, and
    // the field keeps its text.
    if (!isValidDate(moment.year, moment.month, moment.day) || !isValidTime(moment))
        return std::nullopt;
    return moment;
}

}  // namespace

std::string_view datePicture(int pattern) {
    if (pattern < 0 || pattern >= static_cast<int>(kDatePictures.size())) return {};
    return kDatePictures[static_cast<std::size_t>(pattern)];
}

std::u16string scriptString(std::u16string_view text) {
    std::u16string quoted = u"\"";
    for (const char16_t unit : text) {
        switch (unit) {
        case u'"': quoted += u"\\\""; break;
        case u'\\': quoted += u"\\\\"; break;
        case u'\n': quoted += u"\\n"; break;
        case u'\r': quoted += u"\\r"; break;
        default:
            // Line and paragraph separators end a line in a script.
            if (unit < 0x20 || unit == 0x2028 || unit == 0x2029 || unit == 0x7F)
                quoted += toUtf16(fmt::format("\\u{:04X}", unsigned{unit}));
            else
                quoted += unit;
        }
    }
    return quoted + u'"';
}

std::optional<FormatScripts> formatScripts(const PL_FieldFormatTD& format) {
    // Adds only the opening parenthesis. The closing one comes with `end`, which has a semicolon
    // for the number and percent scripts and none for the others.
    const auto call = [](std::u16string_view name, std::u16string_view arguments,
                         std::u16string_view end) {
        return std::u16string(name) + u'(' + std::u16string(arguments) + std::u16string(end);
    };
    // The scripts take the pattern index as a 16-bit number.
    const int index = static_cast<std::int16_t>(format.pattern & 0xFFFF);
    const std::u16string pattern = integerText(index);
    switch (format.kind) {
    case PL_FORMAT_NUMBER: {
        const Currency* currency = currencyAt(format.currency);
        const std::u16string arguments =
            integerText(format.decimals) + u", " + integerText(format.separatorStyle) + u", " +
            integerText(format.negativeStyle) + u", " + integerText(format.currency) + u", " +
            scriptString(currency ? currency->inScript : u"") + u", " +
            (format.currencyPrepend ? u"true" : u"false");
        return FormatScripts{call(u"AFNumber_Keystroke", arguments, u");"),
                             call(u"AFNumber_Format", arguments, u");")};
    }
    case PL_FORMAT_PERCENT: {
        const std::u16string arguments =
            integerText(format.decimals) + u", " + integerText(format.separatorStyle);
        return FormatScripts{call(u"AFPercent_Keystroke", arguments, u");"),
                             call(u"AFPercent_Format", arguments, u");")};
    }
    case PL_FORMAT_DATE: {
        // The date scripts take the picture itself, where the time and special scripts take the
        // pattern number.
        const std::string_view picture = datePicture(index);
        if (picture.empty()) return std::nullopt;
        const std::u16string argument = scriptString(toUtf16(picture));
        return FormatScripts{call(u"AFDate_KeystrokeEx", argument, u")"),
                             call(u"AFDate_FormatEx", argument, u")")};
    }
    case PL_FORMAT_TIME:
        return FormatScripts{call(u"AFTime_Keystroke", pattern, u")"),
                             call(u"AFTime_Format", pattern, u")")};
    case PL_FORMAT_SPECIAL:
        return FormatScripts{call(u"AFSpecial_Keystroke", pattern, u")"),
                             call(u"AFSpecial_Format", pattern, u")")};
    default: return std::nullopt;
    }
}

std::optional<std::u16string> formatNumber(std::u16string_view text, const NumberStyle& style) {
    std::optional<double> number = readNumber(text);
    if (!number) return std::nullopt;
    // Scaling comes before rounding: 0.125 with one decimal gives 12.5%.
    if (style.percent) *number *= 100;
    constexpr int kMostDecimals = 20;
    // fmt throws on a negative precision, so the count is limited before it is used.
    const int decimals = std::clamp(style.decimals, 0, kMostDecimals);
    std::string printed = fmt::format("{:.{}f}", *number, decimals);
    const bool negative = printed.starts_with('-');
    // The sign goes, so that groupDigits sees digits only; the prefix below brings it back.
    if (negative) printed.erase(0, 1);

    // 1234.50 comes out as 1,234.50 in style 0, 1234.50 in style 1, 1.234,50 in style 2 and
    // 1234,50 in style 3. Other numbers act as style 0.
    std::u16string mark = u".", separator = u",";
    switch (style.separatorStyle) {
    case 1: separator.clear(); break;
    case 2: mark = u",", separator = u"."; break;
    case 3: mark = u",", separator.clear(); break;
    default: break;
    }
    // With no decimals there is no point, and npos makes substr take the whole text.
    const std::size_t point = printed.find('.');
    std::u16string body = groupDigits(std::string_view(printed).substr(0, point), separator);
    if (point != std::string::npos) body += mark + toUtf16(printed.substr(point + 1));

    std::u16string prefix = negative ? u"-" : u"", suffix;
    if (!style.percent) {
        if (const Currency* currency = currencyAt(style.currency))
            (currency->before ? prefix : suffix) += currency->shown;
        // Style 1 asks for red, which a shown text cannot be: the sign stays.
        if (negative && (style.negativeStyle == 2 || style.negativeStyle == 3)) {
            // The prefix begins with the minus sign, which the parentheses replace: -$1,234.50
            // becomes ($1,234.50). A symbol after the number stays inside them, as in (5.00 DM).
            prefix = u"(" + prefix.substr(1);
            suffix += u")";
        }
    }
    return prefix + body + suffix + (style.percent ? u"%" : u"");
}

std::optional<std::u16string> formatDate(std::u16string_view text, int pattern,
                                         const std::tm& today) {
    const std::string_view picture = datePicture(pattern);
    if (picture.empty()) return std::nullopt;
    const std::optional<Moment> moment = readDate(Tokens(text), text, pattern, today);
    if (!moment) return std::nullopt;
    return render(picture, *moment);
}

std::optional<std::u16string> formatTime(std::u16string_view text, int pattern) {
    if (pattern < 0 || pattern >= static_cast<int>(kTimePictures.size())) return std::nullopt;
    const Tokens tokens(text);
    if (tokens.size() == 0) return std::nullopt;
    Moment moment;
    // Parts that the text leaves out stay 0, so 5 pm gives 17:00 with the first picture.
    moment.hour = tokens.value(0);
    if (tokens.size() >= 2) moment.minute = tokens.value(1);
    if (tokens.size() >= 3) moment.second = tokens.value(2);
    moment.half = dayHalf(text);
    if (!isValidTime(moment)) return std::nullopt;
    return render(kTimePictures[static_cast<std::size_t>(pattern)], moment);
}

std::optional<std::u16string> formatSpecial(std::u16string_view text, int pattern) {
    // An empty text passes and comes back empty. A single other character is enough for nothing,
    // so a value already written as 123-45-6789 is shown unchanged.
    if (!std::ranges::all_of(text, tabulon::isAsciiDigit<char16_t>)) return std::nullopt;
    std::u16string shown(text);
    // Only exact lengths are split: 123456789 becomes 12345-6789 with pattern 1 and 123-45-6789
    // with pattern 3, and 5551234 becomes 555-1234 with pattern 2. A text of another length is
    // returned as it is.
    switch (pattern) {
    case 1:
        if (shown.size() == 9) shown.insert(5, u"-");
        break;
    case 2:
        if (shown.size() == 7) {
            shown.insert(3, u"-");
        } else if (shown.size() == 10) {
            shown = u"(" + shown.substr(0, 3) + u")" + shown.substr(3, 3) + u"-" + shown.substr(6);
        }
        break;
    case 3:
        if (shown.size() == 9)
            shown = shown.substr(0, 3) + u"-" + shown.substr(3, 2) + u"-" + shown.substr(5);
        break;
    case 0: break;
    default: return std::nullopt;
    }
    return shown;
}

std::u16string formatValue(std::u16string_view text, const PL_FieldFormatTD& format,
                           const std::tm& today) {
    std::optional<std::u16string> shown;
    switch (format.kind) {
    case PL_FORMAT_NUMBER:
        shown = formatNumber(text, {format.decimals, format.separatorStyle, format.negativeStyle,
                                    format.currency, false});
        break;
    case PL_FORMAT_PERCENT:
        // The zeros are the negative style and the currency, which formatNumber does not apply to
        // a percentage.
        shown = formatNumber(text, {format.decimals, format.separatorStyle, 0, 0, true});
        break;
    case PL_FORMAT_DATE: shown = formatDate(text, format.pattern, today); break;
    case PL_FORMAT_TIME: shown = formatTime(text, format.pattern); break;
    case PL_FORMAT_SPECIAL: shown = formatSpecial(text, format.pattern); break;
    default: break;
    }
    return shown ? *shown : std::u16string(text);
}

}  // namespace inkwell
