// The decoders and encoders behind the filter layer.
#pragma once

#include <pagewalker/filters.h>

#include <exception>

namespace VELLUM {

// Thrown by a decoder whose output would pass the limit. What it has decoded stays.
struct OutputTooLarge : std::exception {};

// Lengthens the output by `count` zero bytes and returns them.
inline std::span<std::uint8_t> extend(Bytes& output, std::size_t count,
                                      const FilterParams& params) {
    if (count > params.maxDecodedSize - output.size()) throw OutputTooLarge();
    output.resize(output.size() + count);
    return std::span(output).last(count);
}

inline void put(Bytes& output, std::uint8_t byte, const FilterParams& params) {
    if (output.size() == params.maxDecodedSize) throw OutputTooLarge();
    output.push_back(byte);
}

// The bytes of a row of `bits`.
constexpr std::size_t packedSize(std::size_t bits) {
    return (bits + 7) / 8;
}

// Decoders fill a fresh `out`, and may throw OutputTooLarge and std::bad_alloc.
void decodeFlate(ByteView input, const FilterParams& params, Decoded& out);
void decodeLzw(ByteView input, const FilterParams& params, Decoded& out);
void decodeAsciiHex(ByteView input, const FilterParams& params, Decoded& out);
void decodeAscii85(ByteView input, const FilterParams& params, Decoded& out);
void decodeRunLength(ByteView input, const FilterParams& params, Decoded& out);

// Replaces predicted rows by their samples. After a failure `data` holds the rows before it.
FilterResult undoPredictor(Bytes& data, const FilterParams& params);

Encoded encodeFlate(ByteView input);
Bytes encodeAsciiHex(ByteView input);
Bytes encodeAscii85(ByteView input, Finish finish);
Bytes encodeRunLength(ByteView input);

}  // namespace VELLUM
