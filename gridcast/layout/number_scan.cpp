// A number is read from the outside in: the marks come off both ends, and digits must be left.
#include "gridcast/layout/number_scan.h"

#include <algorithm>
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

bool takeCurrency(std::u16string_view& text, NumberScan& scan) {
    if (scan.currency != 0 || text.empty()) return false;
    const bool leads = CurrencyMark(text.front()) != 0;
    scan.currency = CurrencyMark(leads ? text.front() : text.back());
    if (scan.currency == 0) return false;
    scan.currencyTrails = !leads;
    text = text.substr(leads ? 1 : 0, text.size() - 1);
    return true;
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
    const bool outside = takeCurrency(text, scan);
    const unsigned sign = takeSign(text);
    scan.flags |= sign;
    scan.currencyOutsideSign = outside && sign != 0;
    takeCurrency(text, scan);
    if (takeBack(text, u'%')) scan.flags |= kPercent;
}

/// How the digits before the point are grouped; `pairs` counts the groups of two of the Indian way.
struct Grouping {
    bool valid = false;
    int pairs = 0;
};

/// Groups of three, or of two before the last three as in India; else the comma may be a decimal
/// one. Only groups of two between the commas tell the Indian way, "1,23,456", from "12,345".
Grouping groupingOf(std::u16string_view whole) {
    constexpr std::size_t kGroup = 3;
    std::size_t comma = whole.find(u',');
    if (comma == 0 || comma > kGroup) return {};
    bool pairs = comma < kGroup;
    std::size_t middleGroups = 0;
    while (true) {
        whole.remove_prefix(comma + 1);
        comma = whole.find(u',');
        if (comma == std::u16string_view::npos) break;
        if (comma != kGroup && comma != kGroup - 1) return {};
        pairs = pairs && comma == kGroup - 1;
        ++middleGroups;
    }
    if (whole.size() != kGroup) return {};
    return {.valid = true, .pairs = pairs ? static_cast<int>(middleGroups) : 0};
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
        const Grouping grouping = groupingOf(whole);
        if (!grouping.valid) return false;
        scan.flags |= kThousands;
        scan.lakhPairs = grouping.pairs;
    }
    const auto digits = readDigits(whole, fraction);
    if (!digits) return false;

    scan.decimals = static_cast<int>(fraction.size());
    const int places = scan.decimals + ((scan.flags & kPercent) != 0 ? 2 : 0);
    scan.value = static_cast<double>(*digits) / powerOfTen(places);
    return true;
}

/// Without a currency mark, well-formed digits still stay text unless they begin and end like a
/// number: "12." is an item of a list, and so is "12.%".
bool RejectsAsNumber(std::u16string_view text, unsigned flags) {
    if ((flags & kParentheses) != 0) return false;
    if ((flags & kPercent) != 0) text.remove_suffix(1);
    if (text.size() > 2 && text.starts_with(u"0.")) return false;
    return text.front() == u'.' || !isAsciiDigit(text.back());
}

/// Digits grouped the Indian way, with the commas where the page has them. A format's own comma
/// groups by thousands only, so these are written as marks: a longer value shows its extra digits
/// in the first group, and a shorter one would show the marks without digits between them.
std::u16string lakhPattern(int pairs) {
    std::u16string pattern = u"#";
    for (int pair = 0; pair < pairs; ++pair) pattern += u"\\,##";
    return pattern + u"\\,##0";
}

/// The least value that is shown with all the groups of `pairs`, once rounded to its decimals:
/// "99999.5" for one pair and none. A percentage is compared before it is multiplied by 100.
std::u16string lakhLimit(int pairs, int decimals, bool percent) {
    constexpr int kLastGroup = 3;
    std::u16string whole(static_cast<std::size_t>(kLastGroup + 2 * pairs), u'9');
    std::u16string fraction = std::u16string(static_cast<std::size_t>(decimals), u'9') + u'5';
    if (percent) {
        constexpr std::size_t kPercentPlaces = 2;
        fraction.insert(0, whole.substr(whole.size() - kPercentPlaces));
        whole.resize(whole.size() - kPercentPlaces);
    }
    return whole + u'.' + fraction;
}

/// The positive section: the digits as they were grouped, with as many decimals. A format with a
/// second section spells out every digit place that it shows, and a format without one needs no
/// more than "0".
std::u16string digitPattern(unsigned flags, int decimals, bool sectioned, int lakhPairs) {
    const bool point = (flags & kDecimalPoint) != 0;
    const bool thousands = (flags & kThousands) != 0;
    std::u16string pattern;
    if ((flags & kPercent) != 0) {
        pattern = thousands || point ? u"#,##0" : u"0";
    } else if (point || sectioned) {
        pattern = thousands ? u"#,##0" : u"###0";
    } else {
        pattern = thousands ? u"##,##0" : u"0";
    }
    if (thousands && lakhPairs > 0) pattern = lakhPattern(lakhPairs);
    if (point) pattern.append(u".").append(static_cast<std::size_t>(decimals), u'0');
    if ((flags & kPercent) != 0) pattern += u'%';
    return pattern;
}

/// A negative value as the page writes it, or with a minus when it wrote none.
std::u16string negated(std::u16string_view section, unsigned flags, std::u16string_view minus) {
    std::u16string mark(minus);
    if ((flags & kBlackTriangle) != 0) mark = u"▲";
    if ((flags & kWhiteTriangle) != 0) mark = u"△";
    if ((flags & kParentheses) == 0) return mark.append(section);
    return u"(" + std::u16string(section) + u")";
}

/// A section of a format with these digits and the currency sign.
std::u16string positiveSection(const NumberScan& scan, std::u16string_view digits) {
    if (scan.currency == 0) return std::u16string(digits);
    const std::u16string sign = {u'\\', scan.currency};
    return scan.currencyTrails ? std::u16string(digits) + sign : sign + std::u16string(digits);
}

/// A section for negative values, which writes its own sign.
std::u16string negativeSection(const NumberScan& scan, std::u16string_view digits) {
    constexpr std::u16string_view kMinusSign = u"\\-";
    return scan.currencyOutsideSign
               ? positiveSection(scan, negated(digits, scan.flags, kMinusSign))
               : negated(positiveSection(scan, digits), scan.flags, kMinusSign);
}

// Spreadsheets show a value in the first section whose condition it meets, or else in the last,
// and only the first section adds a minus of its own, so every other one that takes negative values
// writes its sign. A format holds two conditions at most: the page's sign gets the page's grouping
// from the least value that fills its groups on (a larger one widens the first group), and grouping
// by thousands below that, which is the Indian way too under a lakh. The other sign is grouped by
// thousands.
std::u16string lakhFormat(const NumberScan& scan) {
    const unsigned flags = scan.flags;
    const std::u16string grouped = digitPattern(flags, scan.decimals, true, scan.lakhPairs);
    const std::u16string thousands = digitPattern(flags, scan.decimals, true, 0);
    const std::u16string limit = lakhLimit(scan.lakhPairs, scan.decimals, (flags & kPercent) != 0);
    if ((flags & (kMinus | kParentheses)) != 0) {
        return u"[>=0]" + positiveSection(scan, thousands) + u";[<=-" + limit + u']' +
               negativeSection(scan, grouped) + u';' + negativeSection(scan, thousands);
    }
    return u"[>=" + limit + u']' + positiveSection(scan, grouped) + u";[<0]" +
           negativeSection(scan, thousands) + u';' + positiveSection(scan, thousands);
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
    const bool sectioned =
        currency != 0 || (flags & (kParentheses | kBlackTriangle | kWhiteTriangle)) != 0;
    if (lakhPairs > 0) return lakhFormat(*this);
    const std::u16string digits = digitPattern(flags, decimals, sectioned, lakhPairs);
    if (currency == 0) return sectioned ? digits + u';' + negated(digits, flags, u"") : digits;
    return positiveSection(*this, digits) + u';' + negativeSection(*this, digits);
}

}  // namespace gridcast
