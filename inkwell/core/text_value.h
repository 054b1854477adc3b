// Texts as they enter the writer: nullable C strings and ICU strings.
#pragma once

#include <string>
#include <string_view>

#include <unicode/unistr.h>

namespace inkwell {

/// A null pointer is the empty text.
std::u16string UnicodeFromWide(const char16_t* text);

/// A bogus string is the empty text.
std::u16string ToWideString(const icu::UnicodeString& text);

/// The bytes for a name, URI or path: UTF-8, up to the first U+0000.
std::string Utf8Text(std::u16string_view text);

/// A null pointer is the empty string.
std::string bytesFrom(const char* text);
std::string bytesFrom(const unsigned char* text);

}  // namespace inkwell
