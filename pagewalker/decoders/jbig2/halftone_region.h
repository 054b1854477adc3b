// Pattern dictionaries and halftone regions (ITU-T T.88, 6.6, 6.7, 7.4.4 and 7.4.5).
#pragma once

#include "common/byte_cursor.h"
#include "pagewalker/decoders/jbig2/bitmap.h"

namespace jbig2 {

struct Jbig2PatternDictionary {
    std::vector<Jbig2Bitmap> patterns;  // by gray value; at least one, all of one size
};

Jbig2PatternDictionary decodePatternDictionary(tabulon::ByteCursor data, Budget& budget);

// Decodes the data after the region information into a bitmap of the region's size.
Jbig2Bitmap decodeHalftoneRegionSegment(tabulon::ByteCursor data, std::int64_t width,
                                        std::int64_t height,
                                        const Jbig2PatternDictionary& dictionary, Budget& budget);

}  // namespace jbig2
