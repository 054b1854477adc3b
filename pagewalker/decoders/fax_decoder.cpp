// The CCITTFax filter's decoder: what lies between and after the rows (ISO 32000-1, 7.4.6).
#include "pagewalker/decoders/codecs.h"
#include "pagewalker/decoders/fax/fax_row_decoder.h"

namespace VELLUM {
namespace {

constexpr int kLineEndsInEndOfBlock = 2;
constexpr int kLineEndsInReturnToControl = 6;

class FaxDecoder {
public:
    FaxDecoder(ByteView input, const FilterParams& params, Decoded& out)
        : params_(params),
          out_(out),
          bits_(input),
          rows_(bits_, params.columns),
          hasLineEnds_(params.endOfLine) {}

    void run() {
        while (wantsRow() && findRow() && decodeRow()) {
        }
        if (!wantsRow() && params_.endOfBlock) skipLineEnds();
        out_.consumed = bits_.bytesUsed();

        const fax::Line white(params_.columns);
        while (out_.image->height < params_.rows) addRow(white);
    }

private:
    bool wantsRow() const { return params_.rows <= 0 || out_.image->height < params_.rows; }
    bool isGroup4() const { return params_.K < 0; }
    bool isMixed() const { return params_.K > 0; }

    // Moves to the next row's first bit; false at an end marker or the end of the data.
    bool findRow() {
        const bool isFirst = out_.image->height == 0;
        if (skipLineEnds() >= kLineEndsInEndOfBlock && (!isFirst || isGroup4())) return false;
        tabulon::BitCursor ahead = bits_;
        fax::skipZeros(ahead);
        if (ahead.remainingBits() > 0) return true;
        if (params_.rows > 0) out_.result = FilterResult::FaxFailed;
        return false;
    }

    int skipLineEnds() {
        // With end-of-line codes it is their end that lies on the byte boundary. Without them,
        // padding and the zeros that begin a code must not be taken for one.
        if (params_.byteAlign && !hasLineEnds_) bits_.alignToByte();
        const int limit = isGroup4() ? kLineEndsInEndOfBlock : kLineEndsInReturnToControl;
        int count = 0;
        while (count < limit && skipLineEnd(count > 0)) ++count;
        if (params_.byteAlign && count == 0) bits_.alignToByte();
        hasLineEnds_ |= count > 0;
        return count;
    }

    // In mixed coding the tag bit of one end-of-line code stands before the next.
    bool skipLineEnd(bool followsAnother) {
        tabulon::BitCursor ahead = bits_;
        if (followsAnother && isMixed() && ahead.peek(1) == 1) ahead.skip(1);
        if (!fax::skipEndOfLine(ahead)) return false;
        bits_ = ahead;
        return true;
    }

    // False when decoding cannot go on.
    bool decodeRow() {
        const bool oneDimensional = isMixed() ? bits_.read(1) == 1 : !isGroup4();
        const bool sound =
            oneDimensional ? rows_.decodeOneDimensional() : rows_.decodeTwoDimensional();
        addRow(rows_.line());
        if (sound) return true;
        out_.result = FilterResult::FaxFailed;
        return hasLineEnds_ && findLineEnd();
    }

    bool findLineEnd() {
        for (;;) {
            tabulon::BitCursor ahead = bits_;
            if (fax::skipEndOfLine(ahead)) return true;
            fax::skipZeros(bits_);
            if (bits_.remainingBits() == 0) return false;
            bits_.skip(1);
        }
    }

    void addRow(const fax::Line& line) {
        const auto row = extend(out_.data, packedSize(params_.columns, 1), params_);
        line.paint(row, params_.blackIs1 ? fax::Black : fax::White);
        ++out_.image->height;
    }

    const FilterParams& params_;
    Decoded& out_;
    tabulon::BitCursor bits_;
    fax::RowDecoder rows_;
    bool hasLineEnds_;
};

}  // namespace

void decodeFax(ByteView input, const FilterParams& params, Decoded& out) {
    if (params.columns <= 0 || params.columns > fax::kMaxWidth) {
        out.result = FilterResult::FaxFailed;
        return;
    }
    if (params.rows > 0) requireRoom(params.rows, packedSize(params.columns, 1), params);
    out.image = bilevelImage(params.columns, 0);
    FaxDecoder(input, params, out).run();
}

}  // namespace VELLUM
