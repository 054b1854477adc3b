// Cutting the installed data files into lines and fields.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace tabulon::platform {

/// Removes from `text` everything up to and including `separator`, and returns what was before it.
inline std::string_view takeUntil(std::string_view& text, char separator) {
    const std::string_view field = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(text.size(), field.size() + 1));
    return field;
}

/// The number that is all of `digits`.
inline std::optional<int> wholeNumber(std::string_view digits, int base = 10) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, base);
    return error == std::errc() && end == digits.end() ? std::optional(value) : std::nullopt;
}

}  // namespace tabulon::platform
