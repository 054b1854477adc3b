// Files that remove themselves: scratch files, and results that appear whole or not at all.
#pragma once

#include "common/file.h"

namespace tabulon {

/// TMPDIR, or /tmp when that is not set.
std::string temporaryFolder();

/// A private file under TMPDIR that exists as long as this object. It holds no descriptor, so there
/// can be thousands.
class TemporaryFile {
public:
    /// `suffix` ends the name: ".png".
    explicit TemporaryFile(std::string_view suffix, ByteView contents = {},
                           std::string_view prefix = "tabulon-");
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    ~TemporaryFile();

    const std::string& path() const { return path_; }

private:
    TemporaryFile() = default;

    std::string path_;
};

/// New contents for `target`, written beside it and renamed by `commit`. Without a commit an
/// earlier file stays as it was and nothing is left behind. A link is followed and permissions are
/// kept; a device or pipe cannot be replaced and is written directly.
class ReplacementFile {
public:
    explicit ReplacementFile(const std::string& target);
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    /// Not buffered: write large pieces.
    void write(ByteView bytes) { file_.write(bytes); }
    void commit();

private:
    std::string target_;
    File file_;
    bool pending_;  ///< `file_` is a sibling of the target that has not been renamed yet
};

}  // namespace tabulon
