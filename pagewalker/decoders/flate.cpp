// The Flate filter, over zlib.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>

#include "common/deflate.h"
#include "pagewalker/decoders/codecs.h"

namespace VELLUM {
namespace {

// zlib counts in 32 bits.
uInt pieceOf(std::size_t size) {
    return static_cast<uInt>(std::min<std::size_t>(size, std::numeric_limits<uInt>::max()));
}

class Inflater {
public:
    Inflater() {
        if (inflateInit(&stream_) != Z_OK) throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Goes on from where the last call stopped; returns zlib's status.
    int inflateInto(std::span<std::uint8_t> output, ByteView input) {
        stream_.next_in = input.data() + consumed();
        stream_.avail_in = pieceOf(input.size() - consumed());
        stream_.next_out = output.data() + produced();
        stream_.avail_out = pieceOf(output.size() - produced());
        return inflate(&stream_, Z_NO_FLUSH);
    }

    std::size_t consumed() const { return stream_.total_in; }
    std::size_t produced() const { return stream_.total_out; }

private:
    z_stream stream_{};
};

}  // namespace

void decodeFlate(ByteView input, const FilterParams& params, Decoded& out) {
    // The input may be the rest of a content stream, so its size says little about the output's.
    constexpr std::size_t kFirstPiece = 8192;
    if (input.empty()) return;
    Inflater inflater;
    int status = Z_OK;
    while (status == Z_OK && inflater.produced() <= params.maxDecodedSize) {
        if (inflater.produced() == out.data.size()) {
            // One byte beyond the limit tells output that just fits from output that does not.
            const std::size_t room = params.maxDecodedSize - out.data.size();
            const std::size_t wanted = std::max(kFirstPiece, out.data.size());
            const std::size_t size = out.data.size() + std::min(wanted, room) + 1;
            out.data.reserve(size);
            out.data.resize(size);
        }
        status = inflater.inflateInto(out.data, input);
    }
    out.data.resize(std::min(inflater.produced(), params.maxDecodedSize));
    out.consumed = inflater.consumed();
    if (inflater.produced() > params.maxDecodedSize) throw OutputTooLarge();
    out.truncated = status == Z_BUF_ERROR;
    if (status != Z_STREAM_END && !out.truncated) out.result = FilterResult::FlateFailed;
}

Encoded encodeFlate(ByteView input) {
    std::optional<Bytes> output = tabulon::deflated(input);
    if (!output) return {.result = FilterResult::FlateFailed};
    return {std::move(*output)};
}

}  // namespace VELLUM
