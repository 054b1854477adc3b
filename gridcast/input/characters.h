// The character classes that decide where runs are cut and joined.
#pragma once

#include <string>
#include <string_view>

#include "common/ascii.h"

namespace gridcast {

inline constexpr char16_t kIdeographicSpace = u'\u3000';

inline bool isBlank(char16_t c) {
    return c == u' ' || c == kIdeographicSpace;
}
using tabulon::isAsciiDigit;
/// An ASCII or fullwidth digit.
inline bool isDigit(char16_t c) {
    return isAsciiDigit(c) || (c >= u'０' && c <= u'９');
}
/// A control character, the space or the no-break space.
inline bool isControlOrSpace(char16_t c) {
    return c <= u' ' || (c >= u'\u007F' && c <= u'\u00A0');
}

/// The mark after a date's year or month, or the end of an era's name: 2010年5月, 平成12年.
inline bool isDateMark(char16_t c) {
    return c == u'年' || c == u'月' || c == u'成' || c == u'和';
}

/// Whether the unit belongs to an East Asian wide or fullwidth character. Such scripts have no
/// word spaces, so their runs join across wider gaps.
bool isWide(char16_t c);

/// The text without the control characters and spaces at its ends.
std::u16string_view TrimText(std::u16string_view text);

}  // namespace gridcast
