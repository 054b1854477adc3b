// The fonts of this machine, which cells may keep by name.
#pragma once

#include <gridcast/converter.h>

#include <vector>

namespace convrunner {

std::vector<gridcast::LOGFONT_EX> installedFonts();

}  // namespace convrunner
