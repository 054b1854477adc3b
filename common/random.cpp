// Unpredictable bytes and unique identifiers.
#include "common/random.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

#include "common/ascii.h"

namespace tabulon {

void fillRandom(std::span<std::uint8_t> out) {
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
        throw std::runtime_error("the system gives no random bytes");
}

std::string newUuid() {
    std::array<std::uint8_t, 16> bytes{};
    fillRandom(bytes);
    bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version
    bytes[8] = (bytes[8] & 0x3F) | 0x80;  // variant
    std::string text = hexText(bytes);
    for (const std::size_t dash : {8, 13, 18, 23}) text.insert(dash, 1, '-');
    return text;
}

}  // namespace tabulon
