// LZW decoding, as PDF has it (ISO 32000-1, 7.4.4) and as GIF has it.
#include <algorithm>

#include "common/bit_cursor.h"
#include "pagewalker/decoders/codecs.h"

namespace VELLUM {
namespace {

// Expands LZW codes into bytes, with one decoder for both formats. decodeCodes reads a code at the
// width that the decoder currently asks for, stops at the end code, and hands the others to
// LzwDecoder, which appends to the output and grows its table. The width must be asked for anew
// before each read, because decoding a code can change it. The formats differ in the cursor, the
// number of literal bits and the moment at which codes widen.
constexpr unsigned kMaxCodeBits = 12;
constexpr unsigned kMaxCodes = 1U << kMaxCodeBits;

// Every string of the table has been written before, so an entry is a piece of the output.
class LzwDecoder {
public:
    LzwDecoder(unsigned literalBits, unsigned earlyChange, const FilterParams& params, Bytes& out)
        : literalBits_(literalBits), earlyChange_(earlyChange), params_(params), out_(out) {
        clearTable();
    }

    unsigned codeBits() const { return codeBits_; }
    unsigned endCode() const { return clearCode() + 1; }

    // False for a code that the table does not have.
    bool decode(unsigned code) {
        if (code == clearCode()) {
            clearTable();
            return true;
        }
        // The new entry is the previous string plus the byte that follows it in the output, which
        // is the first byte of the string about to be written. It is added before that byte
        // exists, so that the current code may already name it. After a clear there is no previous
        // string and nothing is added.
        if (previous_.length > 0) addEntry({previous_.start, previous_.length + 1});
        if (code < clearCode()) {
            previous_ = {out_.size(), 1};
            put(out_, static_cast<std::uint8_t>(code), params_);
            return true;
        }
        if (code - firstEntry() >= table_.size()) return false;
        copy(table_[code - firstEntry()]);
        return true;
    }

private:
    struct Piece {
        std::size_t start = 0;
        std::size_t length = 0;
    };

    unsigned clearCode() const { return 1U << literalBits_; }
    unsigned firstEntry() const { return clearCode() + 2; }

    void clearTable() {
        table_.clear();
        codeBits_ = literalBits_ + 1;
        previous_ = {};
    }

    void addEntry(Piece piece) {
        // A full table stays frozen, and its entries remain usable, until a clear code empties it.
        if (firstEntry() + table_.size() == kMaxCodes) return;
        table_.push_back(piece);
        const std::size_t nextCode = firstEntry() + table_.size();
        // With 8 literal bits the entries start at 258, so the 253rd makes the next code 511:
        // early change moves to 10 bits there, and without it the move waits for 512.
        if (codeBits_ < kMaxCodeBits && nextCode + earlyChange_ >= 1U << codeBits_) ++codeBits_;
    }

    void copy(Piece piece) {
        previous_ = {out_.size(), piece.length};
        // Extending can move the storage, so pieces are kept as offsets and the source address is
        // taken only afterwards.
        const auto target = extend(out_, piece.length, params_);
        // The newest entry ends with the first byte of this very copy, so that byte goes last.
        std::copy_n(&out_[piece.start], piece.length - 1, target.begin());
        // After a literal A, code 258 names the piece at 0 of length 2: the first A is copied to
        // offset 1, then offset 1 to offset 2, giving AAA.
        target.back() = out_[piece.start + piece.length - 1];
    }

    unsigned literalBits_;
    unsigned earlyChange_;
    const FilterParams& params_;
    Bytes& out_;
    std::vector<Piece> table_;
    Piece previous_;
    unsigned codeBits_ = 0;
};

template <class Cursor>
void decodeCodes(Cursor codes, LzwDecoder decoder, Decoded& out) {
    for (;;) {
        if (codes.remainingBits() < decoder.codeBits()) {
            out.truncated = true;
            // Input too short for even one code is a failure; otherwise what was decoded is kept
            // and only marked as truncated.
            if (codes.bytesUsed() == 0) out.result = FilterResult::LzwFailed;
            break;
        }
        const unsigned code = codes.read(decoder.codeBits());
        if (code == decoder.endCode()) break;
        if (!decoder.decode(code)) {
            out.result = FilterResult::LzwFailed;
            break;
        }
    }
    out.consumed = codes.bytesUsed();
}

void decodeGifLzw(ByteView input, const FilterParams& params, Decoded& out) {
    if (params.gifCodeSize < 2 || params.gifCodeSize > 8) {
        out.result = FilterResult::LzwFailed;
        return;
    }
    const auto literalBits = static_cast<unsigned>(params.gifCodeSize);
    decodeCodes(tabulon::LowBitFirstCursor(input), {literalBits, 0, params, out.data}, out);
    const std::int64_t pixels = std::int64_t{params.columns} * params.rows;
    // Only shortens: bytes beyond the image are dropped, and missing ones are not made up.
    if (pixels > 0) out.data.resize(std::min(out.data.size(), static_cast<std::size_t>(pixels)));
}

}  // namespace

void decodeLzw(ByteView input, const FilterParams& params, Decoded& out) {
    if (input.empty()) return;
    if (params.gifLzw) return decodeGifLzw(input, params, out);
    const unsigned earlyChange = params.earlyChange != 0 ? 1 : 0;
    decodeCodes(tabulon::BitCursor(input), {8, earlyChange, params, out.data}, out);
}

}  // namespace VELLUM
