// The byte streams that the model's classes save their records to and read them from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <tabulon/export.h>

namespace Ledgerloom {

/// A growing memory buffer, a caller's stream, or a measuring stream that discards its bytes.
/// Writing appends; the read position is separate and starts at 0.
class TABULON_API LLOutputStream {
public:
    /// A measuring stream.
    LLOutputStream();
    /// A memory stream. It grows in blocks, so the expected size makes no difference.
    explicit LLOutputStream(int expectedSize);
    /// Wraps a stream that must outlive this one.
    explicit LLOutputStream(std::iostream& stream);
    LLOutputStream(const LLOutputStream&) = delete;
    LLOutputStream& operator=(const LLOutputStream&) = delete;
    ~LLOutputStream();

    void write(char byte);
    void write(std::span<const std::uint8_t> bytes);
    void write(const unsigned char* bytes, std::size_t offset, std::size_t count);
    void write(const char* bytes, std::size_t offset, std::size_t count);
    /// Replaces bytes that were written earlier.
    void overwrite(std::size_t position, std::span<const std::uint8_t> bytes);
    /// How many bytes were written through this object, also when it only measures.
    [[nodiscard]] std::size_t size() const { return size_; }

    /// Fills as much of `bytes` as there is after the read position, and returns how much.
    std::size_t read(std::span<std::uint8_t> bytes);
    /// Reads from the read position to the end, so a second call needs a seek() first.
    [[nodiscard]] std::vector<std::uint8_t> toByteArray();
    /// Appends toByteArray() to another stream. Only a memory stream does so.
    void writeTo(LLOutputStream& other);
    /// Moves the read position from the start (origin 0), from itself (1) or from the end (2).
    /// @return 1 for any other origin, else 0.
    int seek(std::int64_t offset, int origin);
    /// The read position, or -1 when the stream has failed.
    [[nodiscard]] std::int64_t tell();
    /// False for a measuring stream.
    [[nodiscard]] bool isValid() const { return stream_ != nullptr; }

private:
    std::unique_ptr<std::iostream> owned_;
    std::iostream* stream_ = nullptr;
    std::size_t size_ = 0;
};

/// Reads a caller's bytes, a caller's stream or a file. Reading past the end is not an error.
class TABULON_API LLInputStream {
public:
    /// A stream without a source.
    LLInputStream();
    /// Wraps a stream that must outlive this one.
    explicit LLInputStream(std::istream& stream);
    /// Reads bytes that are not copied and must outlive this stream.
    LLInputStream(const unsigned char* bytes, std::size_t length);
    /// Opens a file by its UTF-8 path. If that fails, reads return nothing.
    explicit LLInputStream(const std::string& path);
    LLInputStream(const LLInputStream&) = delete;
    LLInputStream& operator=(const LLInputStream&) = delete;
    ~LLInputStream();

    /// The next byte, or -1 at the end.
    int read();
    /// Reads up to `count` bytes to `bytes + offset` and returns how many there were.
    std::size_t read(char* bytes, std::size_t offset, std::size_t count);
    /// Moves by `count` bytes, which may be negative. Returns 1 if that fails, else 0.
    int skip(std::int64_t count);
    /// The length of the whole stream, or 0 if it has no positions.
    [[nodiscard]] std::size_t size();
    /// Closes a file. Any other stream enters the failed state.
    void close();
    /// False only for a stream without a source.
    [[nodiscard]] bool isValid() const { return stream_ != nullptr; }

private:
    std::unique_ptr<std::istream> owned_;
    std::istream* stream_ = nullptr;
};

}  // namespace Ledgerloom
