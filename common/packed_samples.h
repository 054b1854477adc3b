// Samples of 1 to 16 bits packed into rows of bytes, the highest bits first.
#pragma once

#include "common/bytes.h"

namespace tabulon {

/// The bytes of a row of `count` samples; with one bit a sample, the bytes of `count` bits.
constexpr std::size_t packedSize(std::size_t count, int bitsPerSample) {
    return (count * bitsPerSample + 7) / 8;
}

namespace detail {

/// The bytes that hold sample `index`, as one number whose lowest bit ends the sample at `shift`.
struct SampleWindow {
    std::size_t first;  ///< The first byte.
    std::size_t count;  ///< 1 to 3 bytes.
    int shift;
};

constexpr SampleWindow sampleWindow(std::size_t index, int bitsPerSample) {
    const std::size_t bit = index * bitsPerSample;
    const std::size_t end = bit + bitsPerSample;
    const std::size_t first = bit / 8;
    const std::size_t count = (end + 7) / 8 - first;
    return {first, count, static_cast<int>((first + count) * 8 - end)};
}

}  // namespace detail

/// Sample `index` of a packed row. A sample of 3, 5, 6 or 7 bits may run on into the next byte.
inline unsigned unpackSample(ByteView row, std::size_t index, int bitsPerSample) {
    if (bitsPerSample == 8) return row[index];
    if (bitsPerSample == 16) return row[2 * index] << 8 | row[2 * index + 1];
    const detail::SampleWindow window = detail::sampleWindow(index, bitsPerSample);
    std::uint32_t bytes = 0;
    for (std::size_t i = 0; i < window.count; ++i) bytes = bytes << 8 | row[window.first + i];
    return bytes >> window.shift & ((1U << bitsPerSample) - 1);
}

/// Replaces sample `index` of a packed row by `value`, of which only the low bits count. At most
/// 16 bits a sample.
inline void packSample(std::span<std::uint8_t> row, std::size_t index, int bitsPerSample,
                       unsigned value) {
    const detail::SampleWindow window = detail::sampleWindow(index, bitsPerSample);
    const std::uint32_t mask = ((1U << bitsPerSample) - 1) << window.shift;
    const std::uint32_t bits = value << window.shift & mask;
    for (std::size_t i = 0; i < window.count; ++i) {
        const int byteShift = static_cast<int>(8 * (window.count - 1 - i));
        std::uint8_t& byte = row[window.first + i];
        byte = static_cast<std::uint8_t>((byte & ~(mask >> byteShift)) | bits >> byteShift);
    }
}

}  // namespace tabulon
