// Arabic and Hebrew are drawn from the left like any script, but are stored in reading order.
#pragma once

#include <span>
#include <string>

namespace tabulon::platform {

bool startsWithRightToLeftLetter(std::u16string_view text);

/// `text` is not empty.
inline bool isRightToLeft(std::u16string_view text) {
    constexpr char16_t kFirstHebrew = 0x0590;
    return text[0] >= kFirstHebrew && startsWithRightToLeftLetter(text);
}

/// Reverses the characters of one right-to-left glyph, such as a ligature.
void toVisualOrder(std::span<char16_t> text);

bool hasRightToLeftLetter(std::u16string_view text);

/// Reorders a line that is given from left to right. Its length stays, and so do its numbers.
void toReadingOrder(std::u16string& line);

/// Undoes toReadingOrder: the line as it stands on the page, from left to right.
void toDrawingOrder(std::u16string& line);

}  // namespace tabulon::platform
