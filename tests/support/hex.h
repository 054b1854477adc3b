// Bytes as hexadecimal text, for test vectors.
#pragma once

#include <fmt/format.h>

#include <string>

#include "common/bytes.h"

namespace tabulon::test {

inline std::string toHex(ByteView bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

inline Bytes fromHex(std::string_view digits) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16));
    return bytes;
}

}  // namespace tabulon::test
