// Bounds-checked reading of binary formats.
#pragma once

#include <stdexcept>

#include "common/bytes.h"

namespace tabulon {

/// Thrown by a cursor that is asked for more than its input holds.
struct TruncatedInput : std::runtime_error {
    TruncatedInput() : std::runtime_error("the data ends too early") {}
};

/// A read position in bytes that someone else owns. No operation leaves the input: one that would
/// throws TruncatedInput and moves nothing.
class ByteCursor {
public:
    explicit ByteCursor(ByteView input) : input_(input) {}

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return input_.size() - position_; }
    bool atEnd() const { return remaining() == 0; }
    ByteView rest() const { return input_.subspan(position_); }

    void seek(std::size_t position) {
        if (position > input_.size()) throw TruncatedInput();
        position_ = position;
    }

    void skip(std::size_t count) { take(count); }

    ByteView take(std::size_t count) {
        if (count > remaining()) throw TruncatedInput();
        position_ += count;
        return input_.subspan(position_ - count, count);
    }

    std::uint8_t u8() { return take(1)[0]; }

    /// An integer stored lowest byte first.
    template <std::integral T>
    T little() {
        const ByteView bytes = take(sizeof(T));
        std::uint64_t value = 0;
        for (std::size_t i = sizeof(T); i-- > 0;) value = value << 8 | bytes[i];
        return static_cast<T>(value);
    }

    /// An integer stored highest byte first.
    template <std::integral T>
    T big() {
        std::uint64_t value = 0;
        for (const std::uint8_t byte : take(sizeof(T))) value = value << 8 | byte;
        return static_cast<T>(value);
    }

private:
    ByteView input_;
    std::size_t position_ = 0;
};

}  // namespace tabulon
