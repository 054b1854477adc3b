// What a piece of text looks like, as far as that helps to find a table's cells.
#pragma once

#include <string_view>

namespace gridcast {

/// Digits with their punctuation and at most a footnote letter: amounts, percentages, dates. This
/// is wider than what becomes a number in the sheet.
bool isFigure(std::u16string_view text);

/// A dash, a dagger or the like, standing where a figure is missing.
bool isPlaceholder(std::u16string_view text);

/// A bullet, or an enumerator such as "3." or "(b)".
bool isListMarker(std::u16string_view text);

bool isCurrencySign(std::u16string_view text);

/// Whether the two could be one number with a space between its thousands: "12" and "500".
bool areDigitGroups(std::u16string_view left, std::u16string_view right);

/// Whether the line cannot be the beginning of an entry: it opens in lower case or with a bracket.
bool startsMidSentence(std::u16string_view line);

/// Whether the line cannot be the end of an entry: it stops at a comma, a hyphen or the like.
bool endsMidSentence(std::u16string_view line);

}  // namespace gridcast
