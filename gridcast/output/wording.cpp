// What a piece of text looks like.
#include "gridcast/output/wording.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "gridcast/input/characters.h"

namespace gridcast {
namespace {

constexpr std::u16string_view kBullets = u"•◦▪▫■□●○·‣⁃◆♦►➢✓\uFFFD";
constexpr std::u16string_view kDashes = u"-–—−";
constexpr std::size_t kDigitsPerGroup = 3;

bool isAmong(char16_t unit, std::u16string_view set) {
    return set.find(unit) != set.npos;
}

// No letter comes before 'A', so digits and common punctuation are settled without a lookup.
bool isLetter(char16_t unit) {
    return unit >= u'A' && u_isalpha(unit) != 0;
}

/// Symbol fonts deliver their bullets in the private use area.
bool isBullet(char16_t unit) {
    return isAmong(unit, kBullets) || u_charType(unit) == U_PRIVATE_USE_CHAR;
}

}  // namespace

// One letter is allowed anywhere: "1,234a" passes, "12 kg" does not, and neither does a text
// without digits.
bool isFigure(std::u16string_view text) {
    int letters = 0;
    for (const char16_t unit : text)
        if (isLetter(unit) && ++letters > 1) return false;
    return std::ranges::any_of(text, isDigit);
}

// A dash passes because it is not among the bullets; "n/a" fails for its letters.
bool isPlaceholder(std::u16string_view text) {
    constexpr std::size_t kLongest = 3;
    return !text.empty() && text.size() <= kLongest &&
           std::ranges::none_of(text, [](char16_t unit) {
               return isLetter(unit) || isDigit(unit) || isBullet(unit);
           });
}

bool isListMarker(std::u16string_view text) {
    // A lone "o" is taken for a bullet, while any other lone letter or digit needs a full stop or
    // bracket after it.
    if (text.size() == 1) return isBullet(text[0]) || isAmong(text[0], kDashes) || text[0] == u'o';
    if (text.starts_with(u'(')) text.remove_prefix(1);
    if (!text.ends_with(u'.') && !text.ends_with(u')')) return false;
    text.remove_suffix(1);
    if (text.size() == 1) return isLetter(text[0]) || isDigit(text[0]);
    // Two digits at most, so "12." is a marker and "100." is not. Small Roman numerals are checked
    // only for their letters, so "iv)" passes and so would "vvv)".
    return (text.size() == 2 && std::ranges::all_of(text, isDigit)) ||
           (!text.empty() && text.find_first_not_of(u"ivx") == text.npos);
}

bool isCurrencySign(std::u16string_view text) {
    return text.size() == 1 && u_charType(text[0]) == U_CURRENCY_SYMBOL;
}

// Compares the digits that end `left` with those that start `right`. "12" and "500" match; "1234"
// has too many digits, and "1.500" already uses another separator. Text after the three digits
// does not matter, so "500,00" may follow "12".
bool areDigitGroups(std::u16string_view left, std::u16string_view right) {
    const auto leftGroup = std::find_if_not(left.rbegin(), left.rend(), isDigit);
    const auto leftDigits = static_cast<std::size_t>(leftGroup - left.rbegin());
    const auto rightDigits =
        static_cast<std::size_t>(std::ranges::find_if_not(right, isDigit) - right.begin());
    const bool afterSeparator = leftGroup != left.rend() && isAmong(*leftGroup, u".,");
    return leftDigits >= 1 && leftDigits <= kDigitsPerGroup && !afterSeparator &&
           rightDigits == kDigitsPerGroup;
}

bool startsMidSentence(std::u16string_view line) {
    return !line.empty() && (u_islower(line.front()) != 0 || isAmong(line.front(), u"(&"));
}

bool endsMidSentence(std::u16string_view line) {
    // A lone dash is more likely an entry of its own than a broken line, hence the minimum of two
    // units. U+00AD is the soft hyphen.
    return line.size() > 1 && isAmong(line.back(), u",-/&\u00AD");
}

}  // namespace gridcast
