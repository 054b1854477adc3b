// The growable buffer in which codecs take their input and leave their output.
#pragma once

#include <utility>

#include "common/bytes.h"

namespace tabulon {

class MemStream;

/// Bytes with one cursor, at which the next append writes and the next read reads. After an append
/// the cursor is at the end. The buffer doubles as it grows; std::bad_alloc reports a failure.
class ByteBuffer {
public:
    enum class Rewind { KeepContents, Empty };

    ByteBuffer() = default;
    /// Takes the bytes over, with the cursor at their start.
    explicit ByteBuffer(Bytes contents) : data_(std::move(contents)) {}

    ByteView bytes() const { return data_; }

    /// Empties the buffer and makes room for `size` bytes.
    void initWithCapacity(std::size_t size);
    /// Hands the bytes over and leaves the buffer empty, without memory.
    Bytes release();
    void rewind(Rewind mode);
    void swap(ByteBuffer& other) noexcept;

    /// Fills as much of `destination` as there are bytes after the cursor; returns their count.
    std::size_t read(std::span<std::uint8_t> destination);

    /// Writes at the cursor. Whatever followed the cursor is dropped.
    void append(ByteView source);
    void appendChars(std::string_view source) { append(asBytes(source)); }
    /// Appends the stream's bytes from its read position to its end.
    void appendStream(MemStream& stream);

private:
    Bytes data_;
    std::size_t cursor_ = 0;
};

}  // namespace tabulon
