// The JBIG2 filter: the decoder's page with PDF's colours.
#include <algorithm>

#include "pagewalker/decoders/codecs.h"
#include "pagewalker/decoders/jbig2/decoder.h"

namespace VELLUM {
namespace {

// Regions, symbols and statistics come on top of the page itself.
jbig2::Budget budgetFor(const FilterParams& params) {
    constexpr std::size_t kUnitsPerOutputByte = 64;
    constexpr std::size_t kLeast = std::size_t{1} << 22;
    // Enough for an A3 page at 1200 dpi.
    constexpr std::size_t kMost = std::size_t{1} << 30;
    const std::size_t outputBytes = std::min(params.maxDecodedSize, kMost);
    return jbig2::Budget(std::clamp(outputBytes * kUnitsPerOutputByte, kLeast, kMost));
}

}  // namespace

void decodeJbig2(ByteView input, const FilterParams& params, Decoded& out) {
    auto [result, page, consumed] =
        jbig2::Jbig2Decoder(params.jbig2Globals, input, budgetFor(params));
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
