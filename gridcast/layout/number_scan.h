// Recognises the numbers among cell texts and chooses their spreadsheet formats.
#pragma once

#include <string>
#include <string_view>

namespace gridcast {

enum class ContentKind { Empty = 0, Text = 1, Number = 2, Currency = 3 };

/// The marks that a number was written with.
namespace NumberFormatFlags {
inline constexpr unsigned kMinus = 0x02;
inline constexpr unsigned kDecimalPoint = 0x04;
inline constexpr unsigned kParentheses = 0x08;
inline constexpr unsigned kThousands = 0x10;
inline constexpr unsigned kPercent = 0x20;
inline constexpr unsigned kBlackTriangle = 0x40;  ///< A minus written U+25B2; comes with kMinus.
inline constexpr unsigned kWhiteTriangle = 0x80;  ///< A minus written U+25B3; comes with kMinus.
}  // namespace NumberFormatFlags

/// What a text turned out to be. Everything but the kind is set for numbers only.
struct NumberScan {
    ContentKind kind = ContentKind::Empty;
    unsigned flags = 0;
    int decimals = 0;
    char16_t currency = 0;             ///< The sign to show: dollar or yen.
    bool currencyTrails = false;       ///< The sign follows the digits: "12$".
    bool currencyOutsideSign = false;  ///< As in "$(12)" and "$-5", not "($12)" and "-$5".
    int lakhPairs = 0;                 ///< Groups of two before the last three: 1 in "12,34,567".
    double value = 0;                  ///< With its sign; a percentage is already divided by 100.

    bool isNumber() const { return kind == ContentKind::Number || kind == ContentKind::Currency; }
    /// Whether the value needs a double, because it has decimals or is too large for an integer
    /// cell.
    bool IsFloat() const;
    /// The spreadsheet number format that shows the value as it was written, and a value of the
    /// other sign with the same marks.
    std::u16string FormatString() const;
};

/// Reads a whole text. Whatever is not plainly a number, or would not keep its digits as one, is
/// text.
NumberScan NumberFormatScan(std::u16string_view text);

}  // namespace gridcast
