// PDFDocEncoding, WinAnsiEncoding and text strings.
#include "common/pdf_text_encoding.h"

#include <algorithm>

#include "common/unicode.h"

namespace tabulon {
namespace {

using namespace std::string_view_literals;
using Table = std::array<char16_t, 256>;

/// What both encodings share with ISO 8859-1.
Table printableLatin1() {
    constexpr char16_t kSoftHyphen = 0xAD;
    Table table{};
    for (char16_t code = u' '; code <= u'ÿ'; ++code)
        if (code <= u'~' || (code >= u'¡' && code != kSoftHyphen)) table[code] = code;
    return table;
}

void place(Table& table, std::size_t firstByte, std::u16string_view characters) {
    std::ranges::copy(characters, table.begin() + firstByte);
}

}  // namespace

SingleByteEncoding::SingleByteEncoding(const Table& characters) : characters_(characters) {}

std::optional<std::uint8_t> SingleByteEncoding::toByte(char16_t character) const {
    if (character == 0) return std::nullopt;
    if (character < characters_.size() && characters_[character] == character) return character;
    const auto* found = std::ranges::find(characters_, character);
    if (found == characters_.end()) return std::nullopt;
    return found - characters_.begin();
}

const SingleByteEncoding& pdfDocEncoding() {
    static const SingleByteEncoding encoding([] {
        Table table = printableLatin1();
        place(table, 0x18, u"˘ˇˆ˙˝˛˚˜");
        place(table, 0x80, u"•†‡…—–ƒ⁄‹›−‰„“”‘’‚™ﬁﬂŁŒŠŸŽıłœšž\0€"sv);
        return table;
    }());
    return encoding;
}

const SingleByteEncoding& winAnsiEncoding() {
    static const SingleByteEncoding encoding([] {
        Table table = printableLatin1();
        place(table, 0x80, u"€\0‚ƒ„…†‡ˆ‰Š‹Œ\0Ž\0\0‘’“”•–—˜™š›œ\0žŸ"sv);
        return table;
    }());
    return encoding;
}

std::optional<std::string> encodePdfDocEncoding(std::u16string_view text) {
    std::string bytes;
    for (const char16_t character : text) {
        if (character == u'\t' || character == u'\n' || character == u'\r') {
            bytes += static_cast<char>(character);
        } else if (const auto byte = pdfDocEncoding().toByte(character)) {
            bytes += static_cast<char>(*byte);
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

std::u16string decodePdfTextString(ByteView bytes) {
    const std::string_view raw = asText(bytes);
    if (raw.starts_with("\xFE\xFF")) return fromUtf16Bytes(bytes.subspan(2), ByteOrder::Big);
    if (raw.starts_with("\xFF\xFE")) return fromUtf16Bytes(bytes.subspan(2), ByteOrder::Little);
    if (raw.starts_with("\xEF\xBB\xBF")) return toUtf16(raw.substr(3));

    std::u16string text;
    for (const std::uint8_t byte : bytes) {
        const char16_t character = pdfDocEncoding().toUnicode(byte);
        text += character != 0 ? character : byte;
    }
    return text;
}

}  // namespace tabulon
