// Decoding the rows of fax data (ITU-T T.4 and T.6), for the fax filter and for JBIG2.
#pragma once

#include "common/bit_cursor.h"
#include "pagewalker/decoders/fax/fax_line.h"

namespace VELLUM::fax {

class RowDecoder {
public:
    // `width` is 1 to kMaxWidth.
    RowDecoder(tabulon::BitCursor& bits, int width)
        : bits_(bits), reference_(width), line_(width) {}

    // False when the data holds no valid code or ends inside the row; line() is then white from the
    // damage on.
    bool decodeOneDimensional();
    bool decodeTwoDimensional();

    const Line& line() const { return line_; }

private:
    void startLine();
    bool abandonLine(int position);
    int readRun(Colour colour);
    bool addRun(int& position);

    tabulon::BitCursor& bits_;
    Line reference_;
    Line line_;
};

// Consumes an end-of-line code with any fill before it, if that is what comes next.
bool skipEndOfLine(tabulon::BitCursor& bits);

// Consumes zero bits and returns how many there were.
std::size_t skipZeros(tabulon::BitCursor& bits);

}  // namespace VELLUM::fax
