// The JBIG2 decoder (ITU-T T.88) for the embedded organisation that PDF uses.
#pragma once

#include <optional>

#include "pagewalker/decoders/jbig2/bitmap.h"

namespace jbig2 {

struct DecodedPage {
    JBIG2_RESULT result = JBIG2_RESULT::Ok;
    // The first page, with 1 for black; after a failure, with what had been drawn on it.
    std::optional<Jbig2Bitmap> bitmap;
    std::size_t consumed = 0;
};

// `globals` holds the segments that several images share, and may be empty.
DecodedPage Jbig2Decoder(ByteView globals, ByteView data, Budget budget);

}  // namespace jbig2
