// PDFDocEncoding, WinAnsiEncoding and text strings (ISO 32000-1, 7.9.2 and Annex D).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/bytes.h"

namespace tabulon {

/// A table between bytes and printable characters. Control characters are in no table.
class SingleByteEncoding {
public:
    /// `characters` holds 0 for a byte that stands for nothing.
    explicit SingleByteEncoding(const std::array<char16_t, 256>& characters);

    /// 0 when the byte stands for nothing.
    char16_t toUnicode(std::uint8_t byte) const { return characters_[byte]; }
    std::optional<std::uint8_t> toByte(char16_t character) const;

private:
    std::array<char16_t, 256> characters_;
};

const SingleByteEncoding& pdfDocEncoding();
/// Without the no-break space and the soft hyphen, which PDF treats as duplicates.
const SingleByteEncoding& winAnsiEncoding();

/// Text in PDFDocEncoding, where tab and the two line ends stand for themselves; nothing when a
/// character has no byte there.
std::optional<std::string> encodePdfDocEncoding(std::u16string_view text);

/// A text string: UTF-16 or UTF-8 after a byte-order mark, else PDFDocEncoding.
std::u16string decodePdfTextString(ByteView bytes);

}  // namespace tabulon
