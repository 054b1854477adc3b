// The escaped forms of PDF names and strings (ISO 32000-1, 7.3.4 and 7.3.5).
#pragma once

#include <string>
#include <string_view>

namespace inkwell {

/// A name's bytes as they may stand after its "/". TokenWriter::WriteName does this itself.
std::string EscapeName(std::string_view name);

/// A string's bytes as they may stand between parentheses, broken into continued lines.
std::string EscapeLiteralString(std::string_view bytes);

/// Appends four upper-case hexadecimal digits for each code unit.
void AppendUtf16Hex(std::u16string_view text, std::string& out);

}  // namespace inkwell
