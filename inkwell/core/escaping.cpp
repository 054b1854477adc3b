// The escaped form of PDF strings.
#include "inkwell/core/escaping.h"

namespace inkwell {
namespace {

constexpr std::size_t kStringLineLength = 128;
constexpr std::string_view kLineContinuation = "\\\r";

std::string WrapLiteralStringLines(std::string_view escaped) {
    std::string wrapped;
    while (escaped.size() > kStringLineLength) {
        // A break right after a backslash would split an escape. A line of nothing but backslashes
        // holds whole pairs, so it may end at its full length.
        const std::size_t lastPlain = escaped.find_last_not_of('\\', kStringLineLength - 1);
        const std::size_t length =
            lastPlain == std::string_view::npos ? kStringLineLength : lastPlain + 1;
        wrapped.append(escaped.substr(0, length)).append(kLineContinuation);
        escaped.remove_prefix(length);
    }
    return wrapped.append(escaped);
}

}  // namespace

std::string EscapeLiteralString(std::string_view bytes) {
    constexpr std::string_view kSpecial = "\\()\t\n\r";
    constexpr std::string_view kEscapeLetter = "\\()tnr";
    std::string escaped;
    for (const char byte : bytes) {
        if (const std::size_t special = kSpecial.find(byte); special != std::string_view::npos) {
            escaped += {'\\', kEscapeLetter[special]};
        } else {
            escaped += byte;
        }
    }
    return WrapLiteralStringLines(escaped);
}

void AppendUtf16Hex(std::u16string_view text, std::string& out) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    for (const char16_t unit : text) {
        for (const unsigned shift : {12U, 8U, 4U, 0U}) out += kDigits[(unit >> shift) & 0xFU];
    }
}

}  // namespace inkwell
