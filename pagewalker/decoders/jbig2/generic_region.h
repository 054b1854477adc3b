// The generic region decoding procedure (ITU-T T.88, 6.2).
#pragma once

#include <array>

#include "common/byte_cursor.h"
#include "pagewalker/decoders/jbig2/arith_decoder.h"

namespace jbig2 {

// Where an adaptive pixel lies, from the pixel being decoded.
struct Offset {
    int x = 0;
    int y = 0;

    static Offset read(tabulon::ByteCursor& data) {
        return {data.big<std::int8_t>(), data.big<std::int8_t>()};
    }

    bool operator==(const Offset&) const = default;
};

struct Jbig2GenericRegion {
    // With the adaptive pixels at their nominal places. `number` is 0 to 3.
    static Jbig2GenericRegion withTemplate(unsigned number);

    void readAdaptivePixels(tabulon::ByteCursor& data);
    unsigned contextBits() const;

    // Fills a white bitmap. `statistics` has contextBits().
    void decode(Jbig2Bitmap& region, Jbig2ArithDecoder& decoder, Statistics& statistics) const;

    unsigned templateNumber = 0;
    std::array<Offset, 4> adaptivePixels;
    bool typicalPrediction = false;
    // Black where a pixel is not coded.
    const Jbig2Bitmap* skip = nullptr;
};

// Fills a white bitmap from MMR-coded data (6.2.6), and consumes the bytes that this took.
void decodeMmr(Jbig2Bitmap& region, tabulon::ByteCursor& data);

}  // namespace jbig2
