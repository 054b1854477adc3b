// The message text of every result code.
#pragma once

#include <string>

#include <inkwell/errors.h>

namespace inkwell {

/// Empty for the few codes whose whole message comes from where they are raised.
std::u16string messageOf(PL_ERROR code);

}  // namespace inkwell
