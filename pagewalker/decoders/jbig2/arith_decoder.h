// The arithmetic decoder (ITU-T T.88, Annexes E and G) and the integer decoders on it (Annex A).
#pragma once

#include <array>
#include <optional>

#include "pagewalker/decoders/jbig2/bitmap.h"

namespace jbig2 {

// What has been learnt in one context: its row of table E.1, doubled, plus the likelier bit.
enum class ContextState : std::uint8_t {};
using Statistics = std::vector<ContextState>;

Statistics freshStatistics(unsigned contextBits, Budget& budget);

struct ProbabilityState {
    std::uint16_t qe;
    ContextState afterLikely;
    ContextState afterUnlikely;
};

// Indexed by ContextState.
extern const std::array<ProbabilityState, 94> kProbabilityStates;

// Beyond its data it goes on as after a marker, so it never fails.
class Jbig2ArithDecoder {
public:
    explicit Jbig2ArithDecoder(ByteView data) : data_(data), code_((byteAt(0) ^ 0xFF) << 16) {
        byteIn();
        code_ <<= 7;
        bitsLeft_ -= 7;
    }

    unsigned decode(ContextState& context) {
        const ProbabilityState& state = kProbabilityStates[static_cast<std::size_t>(context)];
        const unsigned likely = static_cast<unsigned>(context) & 1;
        const std::uint32_t qe = std::uint32_t{state.qe} << 16;
        interval_ -= qe;
        bool isLikely = true;
        if (code_ < interval_) {
            if (interval_ >= kHalf) return likely;
            isLikely = interval_ >= qe;
        } else {
            code_ -= interval_;
            isLikely = interval_ < qe;
            interval_ = qe;
        }
        context = isLikely ? state.afterLikely : state.afterUnlikely;
        renormalise();
        return isLikely ? likely : likely ^ 1;
    }

private:
    // The interval is scaled by 2^16, so that it compares with the whole code register.
    static constexpr std::uint32_t kHalf = 0x80000000;
    static constexpr std::uint32_t kFirstMarker = 0x90;

    std::uint32_t byteAt(std::size_t index) const {
        return index < data_.size() ? data_[index] : 0xFF;
    }

    void byteIn() {
        const std::uint32_t next = byteAt(position_ + 1);
        bitsLeft_ = 8;
        if (byteAt(position_) != 0xFF) {
            code_ += 0xFF00 - (next << 8);
            ++position_;
        } else if (next < kFirstMarker) {
            code_ += 0xFE00 - (next << 9);
            bitsLeft_ = 7;
            ++position_;
        }
    }

    void renormalise() {
        do {
            if (bitsLeft_ == 0) byteIn();
            interval_ <<= 1;
            code_ <<= 1;
            --bitsLeft_;
        } while (interval_ < kHalf);
    }

    ByteView data_;
    std::size_t position_ = 0;
    std::uint32_t code_;
    std::uint32_t interval_ = kHalf;
    int bitsLeft_ = 0;
};

// One kind of integer (A.2).
class Jbig2IntDecoder {
public:
    // Nothing for the out-of-band value.
    std::optional<std::int64_t> decode(Jbig2ArithDecoder& decoder);

private:
    std::array<ContextState, 512> contexts_{};
};

// Symbol numbers (A.3).
class Jbig2IaidDecoder {
public:
    Jbig2IaidDecoder(unsigned codeLength, Budget& budget)
        : codeLength_(codeLength), contexts_(freshStatistics(codeLength, budget)) {}

    std::size_t decode(Jbig2ArithDecoder& decoder);

private:
    unsigned codeLength_;
    Statistics contexts_;
};

}  // namespace jbig2
