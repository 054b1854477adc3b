// The generic refinement region decoding procedure (ITU-T T.88, 6.3).
#pragma once

#include "pagewalker/decoders/jbig2/generic_region.h"

namespace jbig2 {

// The bitmap being refined, and where its top left pixel lies in the result.
struct Reference {
    const Jbig2Bitmap& bitmap;
    std::int64_t x = 0;
    std::int64_t y = 0;
};

struct Jbig2RefinementRegion {
    // Template 1 has none.
    void readAdaptivePixels(tabulon::ByteCursor& data);
    unsigned contextBits() const { return templateNumber == 0 ? 13 : 10; }

    // Fills a white bitmap. `statistics` has contextBits().
    void decode(Jbig2Bitmap& region, const Reference& reference, Jbig2ArithDecoder& decoder,
                Statistics& statistics) const;

    unsigned templateNumber = 0;
    bool typicalPrediction = false;
    Offset adaptiveInRegion;
    Offset adaptiveInReference;
};

}  // namespace jbig2
