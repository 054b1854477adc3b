// A stream in memory that grows without moving what it already holds.
#pragma once

#include <istream>
#include <memory>

#include "common/bytes.h"

namespace tabulon {

/// A stream buffer that keeps its bytes in equal blocks. Reading and writing have a position each.
class ChunkedMemoryStreamBuf : public std::streambuf {
public:
    static constexpr std::size_t kDefaultBlockSize = 8192;

    explicit ChunkedMemoryStreamBuf(std::size_t blockSize = kDefaultBlockSize)
        : blockSize_(blockSize) {}

    std::size_t blockSize() const { return blockSize_; }
    /// The highest position written so far.
    std::size_t size() const { return std::max(recordedEnd_, writePosition()); }

protected:
    int_type overflow(int_type character) override;
    int_type underflow() override;
    int_type pbackfail(int_type character) override;
    pos_type seekoff(off_type offset, std::ios::seekdir origin, std::ios::openmode side) override;
    pos_type seekpos(pos_type position, std::ios::openmode side) override;

private:
    std::size_t readPosition() const { return getAreaStart_ + (gptr() - eback()); }
    std::size_t writePosition() const { return putAreaStart_ + (pptr() - pbase()); }
    void placeGetArea(std::size_t position);
    void placePutArea(std::size_t position);
    char* blockAt(std::size_t position);

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockSize_;
    std::size_t getAreaStart_ = 0;  ///< position of eback() in the contents
    std::size_t putAreaStart_ = 0;  ///< position of pbase() in the contents
    std::size_t recordedEnd_ = 0;   ///< size() when the put area last moved
};

/// An iostream over a ChunkedMemoryStreamBuf, with operations in the manner of <cstdio>.
///
/// Writes append. A read that meets the end of the data leaves the stream failed: from then on
/// `read` gives nothing, `seek` moves nothing and `tell` gives -1.
class MemStream : public std::iostream {
public:
    /// `blockSizeHint` is rounded up to the next multiple of 32, after a hint above the default
    /// block size has been split into equal parts; 0 gives the default.
    explicit MemStream(std::size_t blockSizeHint = 0);

    std::size_t blockSize() const { return buffer_.blockSize(); }
    std::size_t size() const { return buffer_.size(); }

    using std::iostream::read;
    using std::iostream::write;
    /// Both return the number of bytes moved.
    std::size_t read(std::span<std::uint8_t> destination);
    std::size_t write(ByteView source);

    /// Moves the read position from SEEK_SET, SEEK_CUR or SEEK_END. Returns 1 for any other origin,
    /// else 0, also when a position outside the data was refused.
    int seek(std::int64_t offset, int origin);
    std::int64_t tell();
    bool error() const { return bad(); }

private:
    ChunkedMemoryStreamBuf buffer_;
};

}  // namespace tabulon
