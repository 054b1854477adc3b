// Value formats of fields: the viewer's form scripts that keep a value formatted, and the same
// formatting done here, for the appearance that the writer draws.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include <inkwell/forms.h>

namespace inkwell {

/// The keystroke and format scripts of a format; none for a kind without them.
struct FormatScripts {
    std::u16string keystroke;
    std::u16string format;
};
std::optional<FormatScripts> formatScripts(const PL_FieldFormatTD& format);

/// A JavaScript string literal that reads back as `text`, whatever it holds.
std::u16string scriptString(std::u16string_view text);

/// What a viewer running the format script would show. Text that is not a value of the format's
/// kind is left as it is. `today` fills in a year that the text does not give.
std::u16string formatValue(std::u16string_view text, const PL_FieldFormatTD& format,
                           const std::tm& today);

// The pieces, by kind

/// Separator, currency and negative styles as in PL_FieldFormatTD.
struct NumberStyle {
    int decimals = 0;
    int separatorStyle = 0;
    int negativeStyle = 0;
    int currency = 0;
    bool percent = false;
};
std::optional<std::u16string> formatNumber(std::u16string_view text, const NumberStyle& style);

/// Patterns 0 to 23; 20 has none.
std::optional<std::u16string> formatDate(std::u16string_view text, int pattern,
                                         const std::tm& today);
/// Patterns 0 to 3.
std::optional<std::u16string> formatTime(std::u16string_view text, int pattern);
/// Patterns 0 to 3, for texts of digits only.
std::optional<std::u16string> formatSpecial(std::u16string_view text, int pattern);

/// The picture of a date pattern, as the viewer's date scripts take it; empty for none.
std::string_view datePicture(int pattern);

}  // namespace inkwell
