// Reading and writing files. Paths are UTF-8; a failure throws std::system_error.
#pragma once

#include <atomic>
#include <string>

#include "common/bytes.h"

namespace tabulon {

/// Throws std::system_error for the current errno, with `path` in its message.
[[noreturn]] void throwFileError(const std::string& path);

/// An open file descriptor, closed with the object.
class File {
public:
    /// `flags` are those of open(2).
    File(std::string path, int flags);
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    const std::string& path() const { return path_; }
    int descriptor() const { return descriptor_; }

    /// Stops once more than `most` bytes are read, so that an endless file ends.
    Bytes readToEnd(std::size_t most = SIZE_MAX);
    void write(ByteView bytes);
    /// Closes early, to learn of a write that failed late.
    void close();

private:
    std::string path_;
    int descriptor_;
};

Bytes readFile(const std::string& path);
/// Creates or truncates the file. For one that must never be seen half written, see
/// ReplacementFile.
void writeFile(const std::string& path, ByteView bytes);

/// A file's contents without a copy. What cannot be mapped, such as a pipe, is read instead.
///
/// A file that another program cuts short while it is mapped reads as zeros past its new end,
/// and `cut` is then set, so that a reader can tell its result from one of the whole file. One that
/// another program writes into shows its new bytes where the reader has not yet been, which
/// `changed` tells.
class MappedFile {
public:
    explicit MappedFile(const std::string& path);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    ByteView bytes() const { return mapping_.empty() ? ByteView(copy_) : mapping_; }
    const std::atomic<bool>& cut() const;
    /// Whether the mapped file may have been written to since it was mapped: its size, modification
    /// or status change time is another. A new mode, name or link counts too, as when another file
    /// takes its place by its name, although the mapping then keeps the bytes that it had.
    bool changed() const;

private:
    /// What fstat(2) tells of a file's contents, in nanoseconds for the times.
    struct Stamp {
        std::int64_t size = 0;
        std::int64_t modified = 0;
        std::int64_t changed = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(int descriptor);

    File file_;
    Stamp mapped_;
    std::span<std::uint8_t> mapping_;
    Bytes copy_;
    int slot_ = -1;  ///< in the table that the handler of bus errors looks in
};

}  // namespace tabulon
