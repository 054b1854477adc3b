// The CCITTFax filter's encoder: Group 3 in one dimension (ITU-T T.4) and Group 4 (T.6).
#include <algorithm>
#include <cstdlib>

#include "pagewalker/decoders/codecs.h"
#include "pagewalker/decoders/fax/fax_line.h"

namespace VELLUM {
namespace {

using namespace fax;

// Encodes a packed bilevel image as fax data. Each row is scanned into its colour changes, which
// are written as runs alone or, for Group 4, relative to the row above; the two line objects swap
// roles after every row. The codes gather in a bit writer that emits whole bytes and holds back at
// most seven bits between calls.
class CodeWriter {
public:
    void write(Code code) {
        pending_ = pending_ << code.length | code.bits;
        for (pendingBits_ += code.length; pendingBits_ >= 8; pendingBits_ -= 8)
            bytes_.push_back(static_cast<std::uint8_t>(pending_ >> (pendingBits_ - 8)));
    }

    void writeRun(Colour colour, int run) {
        // With the T.4 step of 64, a run of 200 becomes 192 and 8. A run of exactly 64 still needs
        // the terminating code for 0.
        while (run >= kMakeUpStep) {
            const int part = std::min(run / kMakeUpStep * kMakeUpStep, kLongestMakeUp);
            write(makeUpCode(colour, part));
            run -= part;
        }
        write(kTerminatingCodes[colour][run]);
    }

    void alignToByte() {
        while (pendingBits_ > 0) write("0");
    }

    Bytes finish() {
        alignToByte();
        return std::move(bytes_);
    }

private:
    Bytes bytes_;
    std::uint32_t pending_ = 0;
    unsigned pendingBits_ = 0;
};

Colour colourBefore(std::size_t change) {
    return change % 2 == 0 ? White : Black;
}

void encodeOneDimensional(const Line& line, CodeWriter& out) {
    int position = 0;
    for (std::size_t i = 0; position < line.width(); ++i) {
        // A row that begins with black has its first change at 0, so it opens with a white run of
        // length zero.
        out.writeRun(colourBefore(i), line.change(i) - position);
        position = line.change(i);
    }
}

void encodeTwoDimensional(const Line& line, const Line& reference, CodeWriter& out) {
    ReferenceCursor above(reference);
    std::size_t next = 0;
    for (int a0 = -1; a0 < line.width();) {
        const Colour colour = colourBefore(next);
        const int a1 = line.change(next);
        const auto [b1, b2] = above.changesAfter(a0, colour);
        // The reference has a whole run that ends before the next change here. `next` stays, as
        // that change is still to be coded.
        if (b2 < a1) {
            out.write(kPass);
            a0 = b2;
        } else if (std::abs(a1 - b1) <= kMaxVerticalOffset) {
            out.write(kVerticalCodes[a1 - b1 + kMaxVerticalOffset]);
            a0 = a1;
            ++next;
        } else {
            const int a2 = line.change(next + 1);
            out.write(kHorizontal);
            // At the start of a row a0 is -1, but the run is counted from pixel 0.
            out.writeRun(colour, a1 - std::max(a0, 0));
            out.writeRun(opposite(colour), a2 - a1);
            a0 = a2;
            next += 2;
        }
    }
}

}  // namespace

Encoded encodeFax(ByteView input, const FilterParams& params) {
    const std::size_t stride = packedSize(params.columns, 1);
    if (params.columns > kMaxWidth || !holdsRows(input, params, stride))
        return {.result = FilterResult::FaxEncodingFailed};

    const bool group4 = params.K != 0;
    CodeWriter out;
    // The first row is coded against an all-white line.
    Line reference(params.columns);
    Line line(params.columns);
    for (int row = 0; row < params.rows; ++row) {
        line.scan(input.subspan(row * stride, stride));
        if (group4) {
            encodeTwoDimensional(line, reference, out);
        } else {
            encodeOneDimensional(line, out);
        }
        if (params.byteAlign) out.alignToByte();
        // The scanned row becomes the reference; scan() clears the older one before reuse.
        std::swap(reference, line);
    }
    if (group4) {
        // Two end-of-line codes in a row form the end-of-block mark of T.6.
        out.write(kEndOfLine);
        out.write(kEndOfLine);
    }
    return {out.finish()};
}

}  // namespace VELLUM
