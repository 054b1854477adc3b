// The RunLength filter (ISO 32000-1, 7.4.5).
#include <algorithm>

#include "common/bytes.h"
#include "pagewalker/decoders/codecs.h"

namespace VELLUM {
namespace {

constexpr std::uint8_t kEndOfData = 128;
constexpr std::size_t kMaxRun = 128;
// A repeat of n bytes has the length byte 257 - n.
constexpr std::size_t kRepeatBias = 257;

std::size_t repeatLength(ByteView data) {
    const std::size_t limit = std::min(data.size(), kMaxRun);
    std::size_t length = 1;
    while (length < limit && data[length] == data[0]) ++length;
    return length;
}

// Two equal bytes already start a repeat.
std::size_t literalLength(ByteView data) {
    const ByteView window = data.first(std::min(data.size(), kMaxRun + 1));
    const auto length = std::ranges::adjacent_find(window) - window.begin();
    return std::min(static_cast<std::size_t>(length), kMaxRun);
}

}  // namespace

void decodeRunLength(ByteView input, const FilterParams& params, Decoded& out) {
    while (out.consumed < input.size()) {
        const std::uint8_t length = input[out.consumed++];
        if (length == kEndOfData) return;
        const ByteView rest = input.subspan(out.consumed);
        const std::size_t operands = length < kEndOfData ? length + 1U : 1U;
        const ByteView run = rest.first(std::min(operands, rest.size()));
        out.consumed += run.size();
        out.truncated = run.size() < operands;
        if (length < kEndOfData) {
            std::ranges::copy(run, extend(out.data, run.size(), params).begin());
        } else if (!run.empty()) {
            std::ranges::fill(extend(out.data, kRepeatBias - length, params), run[0]);
        }
    }
}

Bytes encodeRunLength(ByteView input) {
    Bytes encoded;
    while (!input.empty()) {
        std::size_t length = repeatLength(input);
        if (length > 1) {
            encoded.push_back(static_cast<std::uint8_t>(kRepeatBias - length));
            encoded.push_back(input[0]);
        } else {
            length = literalLength(input);
            encoded.push_back(static_cast<std::uint8_t>(length - 1));
            tabulon::append(encoded, input.first(length));
        }
        input = input.subspan(length);
    }
    encoded.push_back(kEndOfData);
    return encoded;
}

}  // namespace VELLUM
