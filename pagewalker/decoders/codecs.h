// The decoders and encoders behind the filter layer.
#pragma once

#include <pagewalker/filters.h>

#include <exception>

#include "common/packed_samples.h"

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

// Throws unless the limit allows that many rows.
inline void requireRoom(std::size_t rows, std::size_t rowBytes, const FilterParams& params) {
    if (rowBytes > 0 && rows > params.maxDecodedSize / rowBytes) throw OutputTooLarge();
}

// Whether an encoder's input is a whole image of the size that `params` gives.
inline bool holdsRows(ByteView input, const FilterParams& params, std::size_t rowBytes) {
    return params.columns > 0 && params.rows > 0 && rowBytes > 0 &&
           input.size() / rowBytes >= static_cast<std::size_t>(params.rows);
}

constexpr ImageInfo bilevelImage(int width, int height) {
    return {width, height, 1, 1, ColourCode::Gray};
}

using tabulon::packedSize;
using tabulon::packSample;
using tabulon::unpackSample;

// Decoders fill a fresh `out`, and may throw OutputTooLarge and std::bad_alloc.
void decodeFlate(ByteView input, const FilterParams& params, Decoded& out);
void decodeLzw(ByteView input, const FilterParams& params, Decoded& out);
void decodeAsciiHex(ByteView input, const FilterParams& params, Decoded& out);
void decodeAscii85(ByteView input, const FilterParams& params, Decoded& out);
void decodeRunLength(ByteView input, const FilterParams& params, Decoded& out);
void decodeFax(ByteView input, const FilterParams& params, Decoded& out);
void decodeJpeg(ByteView input, const FilterParams& params, Decoded& out);
void decodeJbig2(ByteView input, const FilterParams& params, Decoded& out);
void decodeJpx(ByteView input, const FilterParams& params, Decoded& out);

// Replaces predicted rows by their samples. After a failure `data` holds the rows before it.
FilterResult undoPredictor(Bytes& data, const FilterParams& params);

Encoded encodeFlate(ByteView input);
Bytes encodeAsciiHex(ByteView input);
Bytes encodeAscii85(ByteView input, Finish finish);
Bytes encodeRunLength(ByteView input);
Encoded encodeFax(ByteView input, const FilterParams& params);
Encoded encodeJpeg(ByteView input, const FilterParams& params);
Encoded encodeJpx(ByteView input, const FilterParams& params);

}  // namespace VELLUM
