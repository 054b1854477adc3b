// Writing and reading little-endian fields.
#include "bookwright/base/fields.h"

#include <array>

#include "bookwright/base/checks.h"
#include "common/unicode.h"

namespace Ledgerloom {

using tabulon::isHighSurrogate;
using tabulon::isLowSurrogate;

Fields& Fields::utf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
            u16(unit).u16(text[++i]);
        else
            u16(isHighSurrogate(unit) || isLowSurrogate(unit) ? tabulon::kReplacementCharacter
                                                              : unit);
    }
    return *this;
}

std::u16string terminatedUtf16(ByteView bytes) {
    const std::u16string text = tabulon::fromUtf16Bytes(bytes, tabulon::ByteOrder::Little);
    return text.substr(0, text.find(u'\0'));
}

Bytes readExactly(LLInputStream& in, std::size_t count) {
    Bytes bytes(count);
    if (in.read(reinterpret_cast<char*>(bytes.data()), 0, count) != count)
        failLoad("a record ends too early");
    return bytes;
}

Bytes readToEnd(LLInputStream& in) {
    Bytes bytes;
    std::array<char, 8192> piece;
    while (const std::size_t count = in.read(piece.data(), 0, piece.size()))
        tabulon::append(bytes, tabulon::asBytes({piece.data(), count}));
    return bytes;
}

int emit(LLOutputStream& out, ByteView bytes, bool sizeOnly) {
    if (!sizeOnly) out.write(bytes);
    return static_cast<int>(bytes.size());
}

}  // namespace Ledgerloom
