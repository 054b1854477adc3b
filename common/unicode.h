// UTF-16, the form that text has inside the libraries, and its byte forms at their edges.
#pragma once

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
