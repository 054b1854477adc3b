// The JBIG2 filter: the decoder's page with PDF's colours.
#include <algorithm>

#include "pagewalker/decoders/codecs.h"
#include "pagewalker/decoders/jbig2/decoder.h"

namespace VELLUM {

void decodeJbig2(ByteView input, const FilterParams& params, Decoded& out) {
    // Enough for a page and its regions of A3 at 1200 dpi.
    constexpr std::size_t kMaxWorkingBytes = std::size_t{128} << 20;
    // Even the smallest image needs room for its statistics.
    constexpr std::size_t kMinWorkingBytes = std::size_t{1} << 20;
    constexpr std::size_t kWorkPerOutputByte = 8;
    const std::size_t workingBytes =
        std::clamp(params.maxDecodedSize, kMinWorkingBytes, kMaxWorkingBytes / kWorkPerOutputByte) *
        kWorkPerOutputByte;

    auto [result, page, consumed] =
        jbig2::Jbig2Decoder(params.jbig2Globals, input, jbig2::Budget(8 * workingBytes));
    out.consumed = consumed;
    if (page) {
        requireRoom(page->height(), page->stride(), params);
        out.image = bilevelImage(page->width(), page->height());
        out.data = std::move(*page).takeBytes();
        for (std::uint8_t& byte : out.data) byte = static_cast<std::uint8_t>(~byte);
    }
    if (result == jbig2::JBIG2_RESULT::TooLarge) throw OutputTooLarge();
    if (result != jbig2::JBIG2_RESULT::Ok) out.result = FilterResult::Jbig2Failed;
}

}  // namespace VELLUM
