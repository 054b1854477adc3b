// Flate compression, over zlib.
#include "common/deflate.h"

#include <zlib.h>

namespace tabulon {

std::optional<Bytes> deflated(ByteView input) {
    uLongf size = compressBound(input.size());
    Bytes output(size);
    if (compress2(output.data(), &size, input.data(), input.size(), Z_BEST_COMPRESSION) != Z_OK)
        return std::nullopt;
    output.resize(size);
    return output;
}

}  // namespace tabulon
