// The RC4 stream cipher.
#include "common/rc4.h"

#include <numeric>

namespace tabulon {

void RC4Init(ByteView key, RC4State& state) {
    auto& box = state.permutation;
    std::iota(box.begin(), box.end(), std::uint8_t{0});
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < box.size(); ++i) {
        j += box[i] + key[i % key.size()];
        std::swap(box[i], box[j]);
    }
    state.i = state.j = 0;
}

void RC4Crypt(std::span<std::uint8_t> buffer, RC4State& state) {
    auto& [box, i, j] = state;
    for (auto& byte : buffer) {
        j += box[++i];
        std::swap(box[i], box[j]);
        byte ^= box[static_cast<std::uint8_t>(box[i] + box[j])];
    }
}

void RC4Apply(std::span<std::uint8_t> buffer, ByteView key) {
    RC4State state;
    RC4Init(key, state);
    RC4Crypt(buffer, state);
}

}  // namespace tabulon
