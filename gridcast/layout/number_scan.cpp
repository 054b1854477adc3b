// A number is read from the outside in: the marks come off both ends, and digits must be left.
#include "gridcast/layout/number_scan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "gridcast/input/characters.h"

namespace gridcast {

using namespace NumberFormatFlags;

namespace {

/// A double keeps this many digits, and spreadsheets show no more.
constexpr int kMaxSignificantDigits = 15;
/// Powers of ten are exact up to here with a percent sign's two places added.
constexpr int kMaxDecimals = 20;
constexpr double kLargestIntegerCell = 536870912.0;

constexpr char16_t kYen = u'¥';

bool takeFront(std::u16string_view& text, char16_t mark) {
    if (!text.starts_with(mark)) return false;
    text.remove_prefix(1);
    return true;
}

bool takeBack(std::u16string_view& text, char16_t mark) {
    if (!text.ends_with(mark)) return false;
    text.remove_suffix(1);
    return true;
}

/// The sign that a currency mark shows as, or 0. Japanese fonts draw the backslash as a yen sign.
char16_t CurrencyMark(char16_t c) {
    if (c == u'$') return c;
    return c == u'\\' || c == kYen ? kYen : 0;
}

void takeCurrency(std::u16string_view& text, NumberScan& scan) {
    if (scan.currency != 0 || text.empty()) return;
    const bool leads = CurrencyMark(text.front()) != 0;
    scan.currency = CurrencyMark(leads ? text.front() : text.back());
    if (scan.currency != 0) text = text.substr(leads ? 1 : 0, text.size() - 1);
}

unsigned takeSign(std::u16string_view& text) {
    if (takeFront(text, u'-')) return kMinus;
    if (takeFront(text, u'▲')) return kMinus | kBlackTriangle;
    if (takeFront(text, u'△')) return kMinus | kWhiteTriangle;
    if (!text.starts_with(u'(') || !text.ends_with(u')')) return 0;
    text = text.substr(1, text.size() - 2);
    return kParentheses;
}

/// Leaves what stands between the marks. The currency mark may be outside the sign or inside it.
void takeMarks(std::u16string_view& text, NumberScan& scan) {
    takeCurrency(text, scan);
    scan.flags |= takeSign(text);
    takeCurrency(text, scan);
    if (takeBack(text, u'%')) scan.flags |= kPercent;
}

/// Groups of three, or of two before the last three as in India; else the comma may be a decimal
/// one.
bool isGroupedInThousands(std::u16string_view whole) {
    constexpr std::size_t kGroup = 3;
    std::size_t comma = whole.find(u',');
    if (comma == 0 || comma > kGroup) return false;
    while (true) {
        whole.remove_prefix(comma + 1);
        comma = whole.find(u',');
        if (comma == std::u16string_view::npos) return whole.size() == kGroup;
        if (comma != kGroup && comma != kGroup - 1) return false;
    }
}

/// The digits read as one integer, the point left out.
std::optional<std::uint64_t> readDigits(std::u16string_view whole, std::u16string_view fraction) {
    std::uint64_t digits = 0;
    int significant = 0;
    const auto add = [&](char16_t c) {
        if (!isAsciiDigit(c)) return false;
        digits = digits * 10 + static_cast<unsigned>(c - u'0');
        return digits == 0 || ++significant <= kMaxSignificantDigits;
    };
    const bool valid =
        std::ranges::all_of(whole, [&](char16_t c) { return c == u',' || add(c); }) &&
        std::ranges::all_of(fraction, add);
    return valid ? std::optional(digits) : std::nullopt;
}

double powerOfTen(int exponent) {
    double power = 1;
    while (exponent-- > 0) power *= 10;
    return power;
}

bool readMagnitude(std::u16string_view body, NumberScan& scan) {
    const std::size_t point = body.find(u'.');
    const std::u16string_view whole = body.substr(0, point);
    std::u16string_view fraction;
    if (point != std::u16string_view::npos) {
        scan.flags |= kDecimalPoint;
        fraction = body.substr(point + 1);
    }
    if ((whole.empty() && fraction.empty()) || fraction.size() > kMaxDecimals) return false;
    // A leading zero marks a code, and a number would lose it.
    if (whole.size() > 1 && whole.front() == u'0') return false;
    if (whole.find(u',') != std::u16string_view::npos) {
        if (!isGroupedInThousands(whole)) return false;
        scan.flags |= kThousands;
    }
    const auto digits = readDigits(whole, fraction);
    if (!digits) return false;

    scan.decimals = static_cast<int>(fraction.size());
    const int places = scan.decimals + ((scan.flags & kPercent) != 0 ? 2 : 0);
    scan.value = static_cast<double>(*digits) / powerOfTen(places);
    return true;
}

/// Without a currency mark, well-formed digits still stay text unless they begin and end like a
/// number: "12." is an item of a list, and a percentage counts only as "0.5%" or "(50%)".
bool RejectsAsNumber(std::u16string_view text, unsigned flags) {
    if ((flags & kParentheses) != 0) return false;
    if (text.size() > 2 && text.starts_with(u"0.")) return false;
    return text.front() == u'.' || !isAsciiDigit(text.back());
}

/// In a pattern, Z stands for a zero per decimal and C for the currency sign.
struct FormatPattern {
    unsigned flags;
    std::u16string_view pattern;
};

constexpr auto kPlainFormats = std::to_array<FormatPattern>({
    {0, u"0"},
    {kMinus, u"0"},
    {kDecimalPoint, u"###0.Z"},
    {kDecimalPoint | kMinus, u"###0.Z"},
    {kParentheses, u"###0;(###0)"},
    {kParentheses | kDecimalPoint, u"(###0.Z);(###0.Z)"},
    {kThousands, u"##,##0"},
    {kThousands | kMinus, u"##,##0"},
    {kThousands | kDecimalPoint, u"#,##0.Z"},
    {kThousands | kDecimalPoint | kMinus, u"#,##0.Z"},
    {kPercent, u"0%"},
    {kPercent | kMinus, u"0%"},
    {kPercent | kDecimalPoint, u"#,##0.Z%"},
    {kPercent | kDecimalPoint | kMinus, u"#,##0.Z%"},
    {kMinus | kBlackTriangle, u"###0;▲###0"},
    {kMinus | kBlackTriangle | kThousands, u"#,##0;▲#,##0"},
    {kMinus | kWhiteTriangle, u"###0;△###0"},
    {kMinus | kWhiteTriangle | kThousands, u"#,##0;△#,##0"},
});

constexpr auto kCurrencyFormats = std::to_array<FormatPattern>({
    {0, u"C###0;C###0"},
    {kDecimalPoint, u"C###0.Z;C###0.Z"},
    {kThousands, u"C#,##0;C\\#,##0"},
    {kThousands | kDecimalPoint, u"C#,##0.Z;C#,##0.Z"},
    {kParentheses, u"(C###0);(C###0)"},
    {kParentheses | kDecimalPoint, u"(C###0.Z);(C###0.Z)"},
    {kParentheses | kThousands, u"(C#,##0);(C#,##0)"},
    {kParentheses | kThousands | kDecimalPoint, u"(C#,##0.Z);(C#,##0.Z)"},
    {kMinus, u"C###0;C\\-###0"},
    {kMinus | kDecimalPoint, u"C###0.Z;C\\-###0.Z"},
    {kMinus | kThousands, u"C#,##0;C\\-#,##0"},
    {kMinus | kThousands | kDecimalPoint, u"C#,##0.Z;C\\-#,##0.Z"},
});

template <std::size_t N>
std::u16string_view findPattern(const std::array<FormatPattern, N>& table, unsigned flags) {
    const auto found = std::ranges::find(table, flags, &FormatPattern::flags);
    return found != table.end() ? found->pattern : u"General";
}

}  // namespace

NumberScan NumberFormatScan(std::u16string_view text) {
    if (text.empty()) return {};
    constexpr NumberScan kText{.kind = ContentKind::Text};

    NumberScan scan;
    std::u16string_view body = text;
    takeMarks(body, scan);
    if (!readMagnitude(body, scan)) return kText;

    const bool isCurrency = scan.currency != 0;
    if (isCurrency ? (scan.flags & kPercent) != 0 : RejectsAsNumber(text, scan.flags)) return kText;
    scan.kind = isCurrency ? ContentKind::Currency : ContentKind::Number;
    if ((scan.flags & (kMinus | kParentheses)) != 0) scan.value = -scan.value;
    return scan;
}

bool NumberScan::IsFloat() const {
    return decimals != 0 || value != std::trunc(value) || std::fabs(value) > kLargestIntegerCell;
}

std::u16string NumberScan::FormatString() const {
    const std::u16string_view pattern =
        kind == ContentKind::Currency
            ? findPattern(kCurrencyFormats, flags & ~(kBlackTriangle | kWhiteTriangle))
            : findPattern(kPlainFormats, flags);
    std::u16string format;
    format.reserve(pattern.size() + 2 * static_cast<std::size_t>(decimals));
    for (const char16_t c : pattern) {
        if (c == u'Z') {
            format.append(static_cast<std::size_t>(decimals), u'0');
        } else if (c == u'C') {
            format += {u'\\', currency};
        } else {
            format += c;
        }
    }
    return format;
}

}  // namespace gridcast
