// UTF-16 and its byte forms.
#include "common/unicode.h"

#include <unicode/unistr.h>
#include <unicode/utf16.h>

namespace tabulon {

void appendCodePoint(std::u16string& text, char32_t codePoint) {
    if (codePoint <= 0xFFFF) {
        text += static_cast<char16_t>(codePoint);
    } else if (codePoint <= 0x10FFFF) {
        text += U16_LEAD(codePoint);
        text += U16_TRAIL(codePoint);
    } else {
        text += kReplacementCharacter;
    }
}

std::u16string_view cutToUnits(std::u16string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    return text.substr(0, limit > 0 && isHighSurrogate(text[limit - 1]) ? limit - 1 : limit);
}

std::string toUtf8(std::u16string_view text) {
    std::string utf8;
    const icu::UnicodeString alias(false, text.data(), static_cast<std::int32_t>(text.size()));
    return alias.toUTF8String(utf8);
}

std::u16string toUtf16(std::string_view utf8) {
    const auto text = icu::UnicodeString::fromUTF8(utf8);
    return {text.getBuffer(), static_cast<std::size_t>(text.length())};
}

Bytes toUtf16Bytes(std::u16string_view text, ByteOrder order) {
    const auto appendUnit =
        order == ByteOrder::Big ? appendBig<std::uint16_t> : appendLittle<std::uint16_t>;
    Bytes bytes;
    bytes.reserve(2 * text.size());
    for (const char16_t unit : text) appendUnit(bytes, unit);
    return bytes;
}

std::u16string fromUtf16Bytes(ByteView bytes, ByteOrder order) {
    const std::size_t high = order == ByteOrder::Big ? 0 : 1;
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(bytes[2 * i + high] << 8 | bytes[2 * i + 1 - high]);
    return text;
}

}  // namespace tabulon
