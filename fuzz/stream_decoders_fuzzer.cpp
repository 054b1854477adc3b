// Decodes arbitrary bytes with any filter. The first bytes choose the filter and its parameters.
#include <pagewalker/filters.h>

#include <cstdlib>

using namespace VELLUM;

// Turns an eight-byte header into filter parameters, decodes the remaining bytes with them, and
// aborts if the decoder breaks its limits on input consumed or output produced.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kParameterBytes = 8;
    if (size < kParameterBytes) return 0;
    const auto flag = [&](int bit) { return (data[1] >> bit & 1) != 0; };
    // The remainder keeps the kind within 0 to 9, so a byte of 23 selects kind 3. Byte 5 serves
    // twice: 0xFF gives 7 colors and a K of -1.
    const FilterParams params{.kind = static_cast<FilterKind>(data[0] % 10),
                              .columns = data[2] << 8 | data[3],
                              .rows = data[4],
                              .colors = data[5] % 8,
                              .K = static_cast<std::int8_t>(data[5]),
                              .byteAlign = flag(0),
                              .blackIs1 = flag(1),
                              .endOfLine = flag(2),
                              .endOfBlock = flag(3),
                              .predictor = data[6] % 16,
                              .bitsPerComponent = data[7] % 32,
                              .gifLzw = flag(4),
                              .earlyChange = flag(5),
                              .gifCodeSize = data[7] % 16,
                              .indexed = flag(6),
                              .maxDecodedSize = 1 << 18};
    // An input of exactly eight bytes leaves an empty view, which is decoded too.
    const ByteView input(data + kParameterBytes, size - kParameterBytes);
    const Decoded decoded = decodeBytes(input, params);
    // A decoder may not claim more bytes than it was given, nor return more than 262144.
    if (decoded.consumed > input.size() || decoded.data.size() > params.maxDecodedSize)
        std::abort();
    return 0;
}
