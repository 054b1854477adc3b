// Bytes as hexadecimal text, for test vectors.
#pragma once

#include <string_view>

#include "common/ascii.h"
#include "common/bytes.h"

namespace tabulon::test {

using tabulon::hexText;

/// Pairs of digits, in either case.
inline Bytes fromHex(std::string_view digits) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(hexDigitValue(digits[i]) << 4 |
                                                  hexDigitValue(digits[i + 1])));
    return bytes;
}

}  // namespace tabulon::test
