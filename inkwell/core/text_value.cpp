// Conversions of the caller's texts.
#include "inkwell/core/text_value.h"

#include "common/unicode.h"

namespace inkwell {

// Copies nullable C strings and ICU strings into standard strings that own their text, with null
// as empty.
std::u16string UnicodeFromWide(const char16_t* text) {
    return text ? text : u"";
}

std::u16string ToWideString(const icu::UnicodeString& text) {
    // ICU gives a null buffer for a bogus string.
    const char16_t* units = text.getBuffer();
    return units ? std::u16string(units, static_cast<std::size_t>(text.length()))
                 : std::u16string();
}

std::string Utf8Text(std::u16string_view text) {
    // Without a U+0000, find gives npos and substr keeps the whole text.
    return tabulon::toUtf8(text.substr(0, text.find(u'\0')));
}

std::string bytesFrom(const char* text) {
    return text ? text : "";
}

std::string bytesFrom(const unsigned char* text) {
    return bytesFrom(reinterpret_cast<const char*>(text));
}

}  // namespace inkwell
