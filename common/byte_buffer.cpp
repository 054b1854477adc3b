// The growable buffer in which codecs take their input and leave their output.
#include "common/byte_buffer.h"

#include <algorithm>

#include "common/mem_stream.h"

namespace tabulon {

// Reading and writing share one cursor, which never passes the end of the data. Emptying the
// buffer or handing its bytes over resets the cursor, while reads and appends move it past the
// bytes they transfer. Reading back what was appended therefore needs a rewind that keeps the
// contents.
void ByteBuffer::initWithCapacity(std::size_t size) {
    rewind(Rewind::Empty);
    data_.reserve(size);
}

Bytes ByteBuffer::release() {
    cursor_ = 0;
    return std::exchange(data_, {});
}

void ByteBuffer::rewind(Rewind mode) {
    cursor_ = 0;
    if (mode == Rewind::Empty) data_.clear();
}

void ByteBuffer::swap(ByteBuffer& other) noexcept {
    data_.swap(other.data_);
    std::swap(cursor_, other.cursor_);
}

std::size_t ByteBuffer::read(std::span<std::uint8_t> destination) {
    const std::size_t count = std::min(destination.size(), data_.size() - cursor_);
    std::ranges::copy(bytes().subspan(cursor_, count), destination.begin());
    cursor_ += count;
    return count;
}

void ByteBuffer::append(ByteView source) {
    if (source.empty()) return;
    // With the cursor at 4 of 10 bytes, the last 6 go before the new ones are added; an empty
    // source has already returned and drops nothing.
    data_.resize(cursor_);
    tabulon::append(data_, source);
    cursor_ = data_.size();
}

void ByteBuffer::appendStream(MemStream& stream) {
    const std::int64_t position = stream.tell();
    if (position < 0) return;
    const std::size_t count = stream.size() - static_cast<std::size_t>(position);
    if (count == 0) return;
    data_.resize(cursor_ + count);
    cursor_ += stream.read(std::span(data_).subspan(cursor_));
}

}  // namespace tabulon
