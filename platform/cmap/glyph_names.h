// What glyph names mean in Unicode, by the Adobe Glyph List and its rules.
#pragma once

#include <string>
#include <string_view>

namespace tabulon::platform {

/// The text of a name such as "Aacute", "f_f_i", "one.oldstyle", "uni20AC" or "u1D400"; empty when
/// the name says nothing. The list is read on first use; std::system_error tells that it is
/// missing.
std::u16string unicodeOfGlyphName(std::string_view name);

/// The same for the names of the ZapfDingbats font, such as "a20".
std::u16string unicodeOfDingbatName(std::string_view name);

}  // namespace tabulon::platform
