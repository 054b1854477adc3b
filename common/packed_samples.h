// Samples of 1 to 16 bits packed into rows of bytes, the highest bits first.
#pragma once

#include "common/bytes.h"

namespace tabulon {

/// The bytes of a row of `count` samples; with one bit a sample, the bytes of `count` bits.
constexpr std::size_t packedSize(std::size_t count, int bitsPerSample) {
    return (count * bitsPerSample + 7) / 8;
}

/// Sample `index` of a packed row.
inline unsigned unpackSample(ByteView row, std::size_t index, int bitsPerSample) {
    if (bitsPerSample == 8) return row[index];
    if (bitsPerSample == 16) return row[2 * index] << 8 | row[2 * index + 1];
    const std::size_t bit = index * bitsPerSample;
    return row[bit / 8] >> (8 - bitsPerSample - bit % 8) & ((1U << bitsPerSample) - 1);
}

/// Replaces sample `index` of a packed row by `value`, of which only the low bits count. At most
/// 8 bits a sample.
inline void packSample(std::span<std::uint8_t> row, std::size_t index, int bitsPerSample,
                       unsigned value) {
    const std::size_t bit = index * bitsPerSample;
    const int shift = static_cast<int>(8 - bitsPerSample - bit % 8);
    const unsigned mask = ((1U << bitsPerSample) - 1) << shift;
    std::uint8_t& byte = row[bit / 8];
    byte = static_cast<std::uint8_t>((byte & ~mask) | (value << shift & mask));
}

}  // namespace tabulon
