// A stream in memory that grows without moving what it already holds.
#include "common/mem_stream.h"

#include <cstdio>

namespace tabulon {
namespace {

// Stores a stream's bytes in blocks of one size, adding a block when a position reaches the end of
// the last. The get and put areas each lie within one block; underflow and overflow place them
// anew when they run out, and seeking places them at its target. MemStream attaches this buffer to
// a standard stream and adds reads, writes and seeks in the style of C files.
constexpr std::streamoff kRefusedPosition = -1;

std::size_t blockSizeFor(std::size_t hint) {
    constexpr std::size_t kGranule = 32;
    constexpr std::size_t kDefault = ChunkedMemoryStreamBuf::kDefaultBlockSize;
    if (hint == 0) return kDefault;
    const auto divideUp = [](std::size_t a, std::size_t b) { return (a - 1) / b + 1; };
    // Spreads the hint evenly over as many blocks as the default size would need. Were the default
    // 1000, a hint of 2500 would take 3 blocks with a share of 834, rounded below to 864.
    const std::size_t share = divideUp(hint, divideUp(hint, kDefault));
    return (share / kGranule + 1) * kGranule;
}

}  // namespace

char* ChunkedMemoryStreamBuf::blockAt(std::size_t position) {
    const std::size_t index = position / blockSize_;
    // Adds one block at most, so a position must not lie beyond the end of the last block;
    // `seekpos` refuses targets past the size.
    if (index == blocks_.size())
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
    return blocks_[index].get();
}

void ChunkedMemoryStreamBuf::placeGetArea(std::size_t position) {
    char* block = blockAt(position);
    getAreaStart_ = position - position % blockSize_;
    setg(block, block + position % blockSize_,
         block + std::min(blockSize_, size() - getAreaStart_));
}

void ChunkedMemoryStreamBuf::placePutArea(std::size_t position) {
    char* block = blockAt(position);
    // Recorded while the put area still stands at its old place.
    recordedEnd_ = size();
    putAreaStart_ = position;
    setp(block + position % blockSize_, block + blockSize_);
}

auto ChunkedMemoryStreamBuf::overflow(int_type character) -> int_type {
    if (traits_type::eq_int_type(character, traits_type::eof())) return character;
    placePutArea(writePosition());
    return sputc(traits_type::to_char_type(character));
}

auto ChunkedMemoryStreamBuf::underflow() -> int_type {
    // The get area ends where the data ended when it was placed, so bytes written since may follow
    // in the same block.
    if (readPosition() == size()) return traits_type::eof();
    placeGetArea(readPosition());
    return traits_type::to_int_type(*gptr());
}

auto ChunkedMemoryStreamBuf::pbackfail(int_type character) -> int_type {
    if (readPosition() == 0) return traits_type::eof();
    placeGetArea(readPosition() - 1);
    return traits_type::not_eof(character);
}

auto ChunkedMemoryStreamBuf::seekoff(off_type offset, std::ios::seekdir origin,
                                     std::ios::openmode side) -> pos_type {
    std::size_t base = 0;
    if (origin == std::ios::cur) base = side == std::ios::in ? readPosition() : writePosition();
    if (origin == std::ios::end) base = size();
    // A negative offset wraps in the unsigned sum and comes out right as a signed one: 10 and -4
    // give 6, while 10 and -20 give -10, which `seekpos` refuses.
    return seekpos(static_cast<off_type>(base + static_cast<std::size_t>(offset)), side);
}

auto ChunkedMemoryStreamBuf::seekpos(pos_type position, std::ios::openmode side) -> pos_type {
    const auto target = static_cast<std::size_t>(off_type(position));
    if (position < 0 || target > size()) return kRefusedPosition;
    if (side & std::ios::in) placeGetArea(target);
    if (side & std::ios::out) placePutArea(target);
    return position;
}

MemStream::MemStream(std::size_t blockSizeHint)
    : std::iostream(nullptr), buffer_(blockSizeFor(blockSizeHint)) {
    // The base is constructed before `buffer_`, so the buffer can be attached only here; this also
    // clears the error state that a null buffer sets.
    rdbuf(&buffer_);
}

std::size_t MemStream::read(std::span<std::uint8_t> destination) {
    read(reinterpret_cast<char*>(destination.data()), std::ssize(destination));
    return static_cast<std::size_t>(gcount());
}

std::size_t MemStream::write(ByteView source) {
    return write(asText(source).data(), std::ssize(source)) ? source.size() : 0;
}

int MemStream::seek(std::int64_t offset, int origin) {
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) return 1;
    const seekdir from = origin == SEEK_SET ? beg : origin == SEEK_CUR ? cur : end;
    // Moves the read position alone; writing goes on where it was.
    if (!fail()) buffer_.pubseekoff(offset, from, in);
    return 0;
}

std::int64_t MemStream::tell() {
    return fail() ? kRefusedPosition : off_type(buffer_.pubseekoff(0, cur, in));
}

}  // namespace tabulon
