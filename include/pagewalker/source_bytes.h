// The bytes of a file being read, wherever they are kept.
#pragma once

#include <atomic>
#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>

#include <pagewalker/bytes.h>
#include <tabulon/export.h>

namespace VELLUM {

/// A source that cannot be read at all; what() says why.
class TABULON_API CFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Immutable bytes. Copies share them.
class TABULON_API SourceBytes {
public:
    /// Maps a file into memory, or reads it when it cannot be mapped. Throws CFileError.
    static SourceBytes fromFile(const std::string& path);
    /// Reads a whole stream, from its beginning if it can seek. Throws CFileError.
    static SourceBytes fromStream(std::istream& stream);
    static SourceBytes fromBytes(Bytes bytes);
    /// Refers to bytes that the caller keeps alive.
    static SourceBytes borrowing(ByteView bytes) { return SourceBytes(bytes, nullptr); }

    ByteView bytes() const { return bytes_; }
    /// False once a mapped file has been cut short by another program: what lay past its new end
    /// has read as zeros.
    bool isWhole() const { return !cut_ || !cut_->load(); }
    /// False once another program has written to a mapped file, so that what has been read of it
    /// may come from two versions of it. Asks the file each time.
    bool isUnchanged() const { return !changed_ || !changed_(); }

private:
    SourceBytes(ByteView bytes, std::shared_ptr<const void> owner,
                std::shared_ptr<const std::atomic<bool>> cut = nullptr,
                std::function<bool()> changed = nullptr)
        : bytes_(bytes),
          owner_(std::move(owner)),
          cut_(std::move(cut)),
          changed_(std::move(changed)) {}

    ByteView bytes_;
    std::shared_ptr<const void> owner_;
    std::shared_ptr<const std::atomic<bool>> cut_;
    std::function<bool()> changed_;
};

}  // namespace VELLUM
