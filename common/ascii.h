// ASCII letters and hexadecimal digits, read the same whatever the locale.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/bytes.h"

namespace tabulon {

inline constexpr std::string_view kHexDigits = "0123456789abcdef";

inline constexpr auto kHexDigitValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (std::int8_t value = 0; value < 16; ++value) {
        values[kHexDigits[value]] = value;
        values["0123456789ABCDEF"[value]] = value;
    }
    return values;
}();

/// -1 for any other character.
constexpr int hexDigitValue(std::uint8_t character) {
    return kHexDigitValues[character];
}

template <class Text>
void appendHexDigits(Text& text, std::uint8_t byte) {
    text.push_back(kHexDigits[byte >> 4]);
    text.push_back(kHexDigits[byte & 0xF]);
}

/// Two lower-case digits for each byte.
inline std::string hexText(ByteView bytes) {
    std::string text;
    text.reserve(2 * bytes.size());
    for (const std::uint8_t byte : bytes) appendHexDigits(text, byte);
    return text;
}

// The classes and cases below take 8-bit and UTF-16 units alike. A case mapping leaves every
// other unit as it is.

template <class Unit>
constexpr bool isAsciiDigit(Unit c) {
    return c >= '0' && c <= '9';
}

template <class Unit>
constexpr bool isAsciiCapital(Unit c) {
    return c >= 'A' && c <= 'Z';
}

template <class Unit>
constexpr bool isAsciiSmall(Unit c) {
    return c >= 'a' && c <= 'z';
}

template <class Unit>
constexpr bool isAsciiLetter(Unit c) {
    return isAsciiCapital(c) || isAsciiSmall(c);
}

template <class Unit>
constexpr Unit toAsciiLower(Unit c) {
    return isAsciiCapital(c) ? static_cast<Unit>(c - 'A' + 'a') : c;
}

template <class Unit>
constexpr Unit toAsciiUpper(Unit c) {
    return isAsciiSmall(c) ? static_cast<Unit>(c - 'a' + 'A') : c;
}

}  // namespace tabulon
