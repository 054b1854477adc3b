// The Flate filter, over zlib.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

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

    // Goes on from where the last call stopped, into `output`; returns zlib's status.
    int inflateInto(std::span<std::uint8_t> output, ByteView input) {
        stream_.next_in = input.data() + consumed();
        stream_.avail_in = pieceOf(input.size() - consumed());
        stream_.next_out = output.data();
        stream_.avail_out = pieceOf(output.size());
        return inflate(&stream_, Z_NO_FLUSH);
    }

    std::size_t consumed() const { return stream_.total_in; }
    std::size_t produced() const { return stream_.total_out; }

private:
    z_stream stream_{};
};

/// Inflated bytes in pieces that are never moved or cleared before they are filled, joined once
/// at the end.
class Pieces {
public:
    /// Room for more bytes, at most one beyond the `allowed`.
    std::span<std::uint8_t> next(std::size_t allowed) {
        // The input may be the rest of a content stream, so its size says little about the
        // output's; pieces grow with the output.
        constexpr std::size_t kFirstPiece = 8192;
        constexpr std::size_t kLargestPiece = std::size_t{1} << 22;
        const std::size_t preferred = std::max(kFirstPiece, std::min(total_, kLargestPiece));
        const std::size_t size = allowed < preferred ? allowed + 1 : preferred;
        pieces_.push_back({std::make_unique_for_overwrite<std::uint8_t[]>(size), size});
        return {pieces_.back().bytes.get(), size};
    }

    /// The output so far, `filled` bytes of the last piece included.
    void add(std::size_t filled) {
        pieces_.back().used = filled;
        total_ += filled;
    }

    void joinInto(Bytes& output) const {
        output.reserve(output.size() + total_);
        for (const Piece& piece : pieces_)
            output.insert(output.end(), piece.bytes.get(), piece.bytes.get() + piece.used);
    }

private:
    struct Piece {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t used = 0;
    };
    std::vector<Piece> pieces_;
    std::size_t total_ = 0;
};

}  // namespace

void decodeFlate(ByteView input, const FilterParams& params, Decoded& out) {
    if (input.empty()) return;
    Inflater inflater;
    Pieces pieces;
    int status = Z_OK;
    while (status == Z_OK && inflater.produced() <= params.maxDecodedSize) {
        // One byte beyond the limit tells output that just fits from output that does not.
        const std::span<std::uint8_t> room =
            pieces.next(params.maxDecodedSize - inflater.produced());
        const std::size_t before = inflater.produced();
        do {
            status = inflater.inflateInto(room.subspan(inflater.produced() - before), input);
        } while (status == Z_OK && inflater.produced() - before < room.size());
        pieces.add(inflater.produced() - before);
    }
    out.consumed = inflater.consumed();
    if (inflater.produced() > params.maxDecodedSize) throw OutputTooLarge();
    pieces.joinInto(out.data);
    out.truncated = status == Z_BUF_ERROR;
    if (status != Z_STREAM_END && !out.truncated) out.result = FilterResult::FlateFailed;
}

Encoded encodeFlate(ByteView input) {
    std::optional<Bytes> output = tabulon::deflated(input);
    if (!output) return {.result = FilterResult::FlateFailed};
    return {std::move(*output)};
}

}  // namespace VELLUM
