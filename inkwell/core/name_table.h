// The PDF name of an enumerator that the caller has passed.
#pragma once

#include <span>
#include <string_view>

#include "inkwell/core/error.h"

namespace inkwell {

/// `names` is in the order of the enumeration. PL_ERR_INVALID_PARAMETER for a value outside it.
inline std::string_view nameAt(std::span<const std::string_view> names, int value) {
    if (value < 0 || value >= std::ssize(names)) throw WriteError(PL_ERR_INVALID_PARAMETER);
    return names[static_cast<std::size_t>(value)];
}

/// The same for a value that may lie outside the enumeration, which stands for `fallback`.
inline std::string_view nameOr(std::span<const std::string_view> names, int value,
                               std::string_view fallback = {}) {
    return value >= 0 && value < std::ssize(names) ? names[static_cast<std::size_t>(value)]
                                                   : fallback;
}

}  // namespace inkwell
