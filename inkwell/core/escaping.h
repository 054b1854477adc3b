// The escaped form of PDF strings (ISO 32000-1, 7.3.4).
#pragma once

#include <string>
#include <string_view>

namespace inkwell {

/// A string's bytes as they may stand between parentheses, broken into continued lines.
std::string EscapeLiteralString(std::string_view bytes);

/// Appends four upper-case hexadecimal digits for each code unit.
void AppendUtf16Hex(std::u16string_view text, std::string& out);

}  // namespace inkwell
