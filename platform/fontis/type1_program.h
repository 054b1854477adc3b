// A Type 1 font program in the three parts that a PDF file embeds.
#pragma once

#include <optional>
#include <string_view>

#include "platform/fontis/font_program.h"

namespace qlf {

/// From a PFB or PFA file: clear text, the encrypted part in binary, and the trailer of zeros.
/// Empty when the file has no encrypted part.
std::optional<FontProgram> wholeType1Program(std::string_view file);

}  // namespace qlf
