// Choosing the output encoding and converting to it.
#include "glyphpull/output_encoding.h"

#include <cstring>

#include "common/ascii.h"
#include "common/unicode.h"
#include "glyphpull/extract_error.h"

namespace glyphpull {
namespace {

/// In small letters and without hyphens, so that "Windows-31J" is "windows31j".
std::string canonicalName(const ExtractOptions& options) {
    if (options.encoding[0] == '\0' || options.language[0] == '\0') return "windows31j";
    std::string name;
    for (const char c : std::span(options.encoding, strnlen(options.encoding, EXTRACT_TEXT_SIZE)))
        if (c != '-') name += tabulon::toAsciiLower(c);
    return name;
}

/// The most bytes of a UTF-8 text that still count as one character, by its first byte.
std::size_t longestSingleUtf8(std::uint8_t first) {
    if (first >= 0xF0) return 5;
    if (first >= 0xE0) return 3;
    return first >= 0xC2 ? 2 : 1;
}

}  // namespace

OutputEncoding::OutputEncoding(const ExtractOptions& options) {
    constexpr unsigned kWindows31J = 932;
    const std::string name = canonicalName(options);
    if (name == "utf8") {
        kind_ = Kind::Utf8;
    } else if (name == "utf16") {
        kind_ = Kind::Utf16;
        if (options.byteOrder != EXTRACT_BIG_ENDIAN) order_ = tabulon::ByteOrder::Little;
    } else {
        if (name == "windows31j") codePage_ = tabulon::CodePage::numbered(kWindows31J);
        if (!codePage_) throw ExtractError(EXTRACT_UNKNOWN_ENCODING);
    }
}

std::string OutputEncoding::encode(std::u16string_view text) const {
    if (kind_ == Kind::Utf8) return tabulon::toUtf8(text);
    if (kind_ == Kind::Windows31J) return codePage_->encode(text);
    return std::string(tabulon::asText(tabulon::toUtf16Bytes(text, order_)));
}

std::string OutputEncoding::byteOrderMark() const {
    return kind_ == Kind::Windows31J ? std::string() : encode(u"\uFEFF");
}

bool OutputEncoding::IsMultiCharacterRun(std::string_view bytes) const {
    if (bytes.size() < 2) return false;
    const auto first = static_cast<std::uint8_t>(bytes[0]);
    if (kind_ == Kind::Utf8) return bytes.size() > longestSingleUtf8(first);
    if (kind_ == Kind::Windows31J) return first <= 0x80 || bytes.size() > 2;
    return bytes.size() > 3;
}

}  // namespace glyphpull
