// The ASCIIHex filter (ISO 32000-1, 7.4.2).
#include <pagewalker/lexer.h>

#include "common/ascii.h"
#include "pagewalker/decoders/codecs.h"

namespace VELLUM {

// Turns pairs of hexadecimal digits into bytes and back. The decoder skips white space, stops at
// '>' or fails at any other character, and counts the stopping character as consumed. Input that
// merely ends is no failure.
void decodeAsciiHex(ByteView input, const FilterParams& params, Decoded& out) {
    bool atHighDigit = true;
    for (const std::uint8_t character : input) {
        ++out.consumed;
        const int digit = tabulon::hexDigitValue(character);
        if (digit >= 0) {
            if (atHighDigit) {
                // The high digit is stored at once, so an odd last digit needs no extra step: "7"
                // gives 0x70.
                put(out.data, static_cast<std::uint8_t>(digit << 4), params);
            } else {
                out.data.back() |= static_cast<std::uint8_t>(digit);
            }
            atHighDigit = !atHighDigit;
        } else if (!isWhiteSpace(character)) {
            if (character != '>') out.result = FilterResult::AsciiHexFailed;
            return;
        }
    }
}

Bytes encodeAsciiHex(ByteView input) {
    Bytes text;
    text.reserve(2 * input.size());
    for (const std::uint8_t byte : input) tabulon::appendHexDigits(text, byte);
    return text;
}

}  // namespace VELLUM
