// The RC4 stream cipher of PDF's older security revisions. Encrypting and decrypting are the same.
#pragma once

#include <array>

#include "common/bytes.h"

namespace tabulon {

struct RC4State {
    std::array<std::uint8_t, 256> permutation;
    std::uint8_t i;
    std::uint8_t j;
};

/// `key` has 1 to 256 bytes.
void RC4Init(ByteView key, RC4State& state);
/// Works in place. A message may be processed in several calls with one state.
void RC4Crypt(std::span<std::uint8_t> buffer, RC4State& state);
/// A whole message in place.
void RC4Apply(std::span<std::uint8_t> buffer, ByteView key);

}  // namespace tabulon
