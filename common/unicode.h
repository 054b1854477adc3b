// UTF-16, the form that text has inside the libraries, and its byte forms at their edges.
#pragma once

#include <array>
#include <string>

#include "common/bytes.h"

namespace tabulon {

constexpr char16_t kReplacementCharacter = u'\uFFFD';

constexpr bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t codePointOf(char16_t highSurrogate, char16_t lowSurrogate) {
    return 0x10000 + ((highSurrogate & 0x3FFU) << 10 | (lowSurrogate & 0x3FFU));
}

/// Such a character takes two units, a surrogate pair.
constexpr bool isBeyondBasicPlane(char32_t codePoint) {
    return codePoint > 0xFFFF;
}

/// The one or two units of a character of Unicode, held in `units`.
constexpr std::u16string_view unitsOf(char32_t codePoint, std::array<char16_t, 2>& units) {
    if (!isBeyondBasicPlane(codePoint)) {
        units[0] = static_cast<char16_t>(codePoint);
        return {units.data(), 1};
    }
    const char32_t offset = codePoint - 0x10000;
    units[0] = static_cast<char16_t>(0xD800 + (offset >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    return {units.data(), 2};
}

/// Appends one or two units; U+FFFD for a value beyond Unicode.
void appendCodePoint(std::u16string& text, char32_t codePoint);

/// The first `limit` units of `text`, or one fewer when that would cut a surrogate pair.
std::u16string_view cutToUnits(std::u16string_view text, std::size_t limit);

/// Ill-formed sequences become U+FFFD in both directions.
std::string toUtf8(std::u16string_view text);
std::u16string toUtf16(std::string_view utf8);

/// Neither writes nor reads a byte-order mark. An odd last byte is ignored.
Bytes toUtf16Bytes(std::u16string_view text, ByteOrder order);
std::u16string fromUtf16Bytes(ByteView bytes, ByteOrder order);

}  // namespace tabulon
