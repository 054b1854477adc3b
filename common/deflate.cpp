// Flate compression, over zlib.
#include "common/deflate.h"

#include <zlib.h>

namespace tabulon {

// Compresses the whole input in one call, into a buffer of zlib's upper bound that is then cut to
// the size written.
std::optional<Bytes> deflated(ByteView input, int level) {
    uLongf size = compressBound(input.size());
    Bytes output(size);
    if (compress2(output.data(), &size, input.data(), input.size(), level) != Z_OK)
        return std::nullopt;
    output.resize(size);
    return output;
}

}  // namespace tabulon
