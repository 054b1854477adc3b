// Decoding the rows of fax data by table lookup.
#include "pagewalker/decoders/fax/fax_row_decoder.h"

#include <algorithm>
#include <bit>

namespace VELLUM::fax {
namespace {

// Decodes fax rows by looking up the next bits in tables built at compile time. Each row starts by
// making the previous line the reference, then adds colour changes until the position reaches the
// width. Runs and modes share one failure path, which keeps what was decoded and leaves the rest
// white.
constexpr int kNoCode = -1;
constexpr int kPassMode = 2 * kMaxVerticalOffset + 1;
constexpr int kHorizontalMode = kPassMode + 1;

// What the next `Bits` bits begin with.
template <unsigned Bits>
class CodeTable {
public:
    constexpr void add(Code code, int value) {
        // A code shorter than the index fills every entry that starts with it: 3 bits in a 7-bit
        // table take 16 entries.
        const unsigned spare = Bits - code.length;
        std::fill_n(
            entries_.begin() + (code.bits << spare), 1U << spare,
            Entry{static_cast<std::int16_t>(value), static_cast<std::uint8_t>(code.length)});
    }

    int read(tabulon::BitCursor& bits) const {
        const Entry entry = entries_[bits.peek(Bits)];
        // Length 0 marks bits that begin no code. The second test rejects a code that would run
        // past the end of the data.
        if (entry.length == 0 || entry.length > bits.remainingBits()) return kNoCode;
        bits.skip(entry.length);
        return entry.value;
    }

private:
    struct Entry {
        std::int16_t value = 0;
        std::uint8_t length = 0;
    };

    std::array<Entry, 1U << Bits> entries_{};
};

constexpr auto runTable(Colour colour) {
    CodeTable<13> table;
    for (int run = 0; run < kMakeUpStep; ++run) table.add(kTerminatingCodes[colour][run], run);
    for (int run = kMakeUpStep; run <= kLongestMakeUp; run += kMakeUpStep)
        table.add(makeUpCode(colour, run), run);
    return table;
}

constexpr std::array kRunTables{runTable(White), runTable(Black)};

// A vertical mode's value is its index in kVerticalCodes.
constexpr auto kModeTable = [] {
    CodeTable<7> table;
    for (int mode = 0; mode < kPassMode; ++mode) table.add(kVerticalCodes[mode], mode);
    table.add(kPass, kPassMode);
    table.add(kHorizontal, kHorizontalMode);
    return table;
}();

}  // namespace

void RowDecoder::startLine() {
    // For the first row both lines are still blank, so the reference is all white.
    std::swap(reference_, line_);
    line_.clear();
}

bool RowDecoder::abandonLine(int position) {
    // Closes an open black run at the damage. The position may still be -1, before the first
    // pixel.
    if (line_.colour() == Black) line_.addChange(std::max(position, 0));
    return false;
}

int RowDecoder::readRun(Colour colour) {
    for (int run = 0;;) {
        const int part = kRunTables[colour].read(bits_);
        if (part == kNoCode) return kNoCode;
        // Capping at each step keeps a long chain of make-up codes from overflowing.
        run = std::min(run + part, line_.width());
        // Only a terminating code, below kMakeUpStep, ends a run.
        if (part < kMakeUpStep) return run;
    }
}

bool RowDecoder::addRun(int& position) {
    const int run = readRun(line_.colour());
    if (run == kNoCode) return false;
    position = std::min(std::max(position, 0) + run, line_.width());
    // A run of length zero repeats the last position and cancels that change, which still flips
    // the colour as it should.
    line_.addChange(position);
    return true;
}

bool RowDecoder::decodeOneDimensional() {
    startLine();
    for (int position = 0; position < line_.width();)
        if (!addRun(position)) return abandonLine(position);
    return true;
}

bool RowDecoder::decodeTwoDimensional() {
    startLine();
    ReferenceCursor above(reference_);
    // Starting at -1 lets a reference change at position 0 count as lying to the right of a0.
    for (int a0 = -1; a0 < line_.width();) {
        const int mode = kModeTable.read(bits_);
        if (mode == kNoCode) return abandonLine(a0);
        if (mode == kHorizontalMode) {
            // Both runs are read even if the first reaches the width, since the second code is in
            // the data regardless.
            for (int run = 0; run < 2; ++run)
                if (!addRun(a0)) return abandonLine(a0);
            continue;
        }
        const auto [b1, b2] = above.changesAfter(a0, line_.colour());
        if (mode == kPassMode) {
            // Pass mode adds no change, so the colour carries on.
            a0 = b2;
        } else {
            // The table value minus kMaxVerticalOffset is the signed distance from b1. The clamp
            // keeps damaged data from moving left or past the width.
            a0 = std::clamp(b1 + mode - kMaxVerticalOffset, std::max(a0, 0), line_.width());
            line_.addChange(a0);
        }
    }
    return true;
}

std::size_t skipZeros(tabulon::BitCursor& bits) {
    constexpr unsigned kWindow = 32;
    for (std::size_t total = 0;;) {
        // The cap keeps the count from running past the end of the data.
        const auto zeros =
            std::min<std::size_t>(std::countl_zero(bits.peek(kWindow)), bits.remainingBits());
        bits.skip(zeros);
        total += zeros;
        if (zeros < kWindow) return total;
    }
}

bool skipEndOfLine(tabulon::BitCursor& bits) {
    // Works on a copy, so the caller's cursor stays put when no end-of-line code is found.
    tabulon::BitCursor ahead = bits;
    if (skipZeros(ahead) < kEndOfLine.length - 1 || ahead.remainingBits() == 0) return false;
    ahead.skip(1);
    bits = ahead;
    return true;
}

}  // namespace VELLUM::fax
