// Bounds-checked reading of bit fields, from the highest bit of each byte or from the lowest.
#pragma once

#include <cstring>

#include "common/byte_cursor.h"

namespace tabulon {

/// A bit position in bytes that someone else owns. Fields are 0 to 32 bits wide.
class BitCursor {
public:
    explicit BitCursor(ByteView input) : input_(input) {}

    std::size_t remainingBits() const { return input_.size() * 8 - position_; }
    /// The bytes read so far, a begun one included.
    std::size_t bytesUsed() const { return (position_ + 7) / 8; }

    /// The next bits without consuming them. Bits beyond the input read as 0, so that a table of
    /// codes can be indexed near the end.
    std::uint32_t peek(unsigned count) const {
        if (count == 0) return 0;
        return static_cast<std::uint32_t>(window() << (position_ % 8) >> (64 - count));
    }

    /// Throws TruncatedInput rather than pass the end.
    void skip(std::size_t count) {
        if (count > remainingBits()) throw TruncatedInput();
        position_ += count;
    }

    std::uint32_t read(unsigned count) {
        const std::uint32_t value = peek(count);
        skip(count);
        return value;
    }

    void alignToByte() { position_ = bytesUsed() * 8; }

private:
    /// The eight bytes from the current one on, as a big-endian number.
    std::uint64_t window() const {
        const std::size_t first = position_ / 8;
        std::uint64_t word = 0;
        if (input_.size() - first >= sizeof word) {
            std::memcpy(&word, input_.data() + first, sizeof word);
            return __builtin_bswap64(word);
        }
        for (std::size_t i = first; i < first + sizeof word; ++i)
            word = word << 8 | (i < input_.size() ? input_[i] : 0U);
        return word;
    }

    ByteView input_;
    std::size_t position_ = 0;
};

/// The same for fields packed from the lowest bit of each byte up, as GIF packs its codes.
class LowBitFirstCursor {
public:
    explicit LowBitFirstCursor(ByteView input) : input_(input) {}

    std::size_t remainingBits() const { return input_.size() * 8 - position_; }
    std::size_t bytesUsed() const { return (position_ + 7) / 8; }

    /// Throws TruncatedInput rather than pass the end.
    std::uint32_t read(unsigned count) {
        if (count > remainingBits()) throw TruncatedInput();
        std::uint64_t window = 0;
        for (std::size_t i = (position_ + count + 7) / 8; i-- > position_ / 8;)
            window = window << 8 | input_[i];
        const unsigned shift = position_ % 8;
        position_ += count;
        return static_cast<std::uint32_t>(window >> shift & ((std::uint64_t{1} << count) - 1));
    }

private:
    ByteView input_;
    std::size_t position_ = 0;
};

}  // namespace tabulon
