// Choosing the output encoding and converting to it.
#include "glyphpull/output_encoding.h"

#include <cstring>

#include "common/ascii.h"
#include "common/unicode.h"
#include "glyphpull/extract_error.h"

namespace glyphpull {
namespace {

constexpr std::string_view kDefaultEncoding = "WINDOWS31J";

/// The caller's name, or the default one when either of the names is empty.
std::string requestedName(const ExtractOptions& options) {
    if (options.encoding[0] == '\0' || options.language[0] == '\0')
        return std::string(kDefaultEncoding);
    return {options.encoding, strnlen(options.encoding, EXTRACT_TEXT_SIZE)};
}

/// In any case and with or without hyphens, as in "Windows-31J".
bool namesWindows31J(std::string_view name) {
    std::string letters;
    for (const char c : name)
        if (c != '-') letters += tabulon::toAsciiLower(c);
    return letters == "windows31j";
}

/// The most bytes of a UTF-8 text that still count as one character, by its first byte.
std::size_t longestSingleUtf8(std::uint8_t first) {
    if (first >= 0xF0) return 5;
    if (first >= 0xE0) return 3;
    return first >= 0xC2 ? 2 : 1;
}

}  // namespace

OutputEncoding::OutputEncoding(const ExtractOptions& options) {
    const std::string name = requestedName(options);
    codePage_ = tabulon::CodePage::named(name);
    // The file is written piece by piece.
    if (!codePage_ || !codePage_->joinsPieces()) throw ExtractError(EXTRACT_UNKNOWN_ENCODING);
    const bool bigEndian = options.byteOrder == EXTRACT_BIG_ENDIAN;
    const std::string known = codePage_->name();
    if (namesWindows31J(name)) {
        kind_ = Kind::Windows31J;
    } else if (known == "UTF-8") {
        kind_ = Kind::Utf8;
    } else if (known.starts_with("UTF-16")) {
        // A name that states the byte order wins over the options.
        kind_ = Kind::Utf16;
        const bool big =
            known.starts_with("UTF-16BE") || (!known.starts_with("UTF-16LE") && bigEndian);
        order_ = big ? tabulon::ByteOrder::Big : tabulon::ByteOrder::Little;
    } else if (known == "UTF-32") {
        // Its converter would begin every piece of text with a mark of its own. The file gets
        // one, as the name does not say the byte order.
        codePage_ = tabulon::CodePage::named(bigEndian ? "UTF-32BE" : "UTF-32LE");
        marked_ = true;
    }
}

std::string OutputEncoding::encode(std::u16string_view text) const {
    if (kind_ == Kind::Utf8) return tabulon::toUtf8(text);
    if (kind_ == Kind::Utf16)
        return std::string(tabulon::asText(tabulon::toUtf16Bytes(text, order_)));
    return codePage_->encode(text);
}

std::string OutputEncoding::byteOrderMark() const {
    const bool marked = marked_ || kind_ == Kind::Utf8 || kind_ == Kind::Utf16;
    return marked ? encode(u"\uFEFF") : std::string();
}

bool OutputEncoding::IsMultiCharacterRun(std::string_view bytes) const {
    if (bytes.size() < 2) return false;
    const auto first = static_cast<std::uint8_t>(bytes[0]);
    if (kind_ == Kind::Utf8) return bytes.size() > longestSingleUtf8(first);
    if (kind_ == Kind::Windows31J) return first <= 0x80 || bytes.size() > 2;
    return bytes.size() > 3;
}

}  // namespace glyphpull
