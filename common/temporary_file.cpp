// Files that remove themselves.
#include "common/temporary_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <utility>

namespace tabulon {
namespace {

namespace fs = std::filesystem;

std::string withLinksFollowed(const std::string& path) {
    std::error_code error;
    const fs::path resolved = fs::canonical(path, error);
    return error ? path : resolved.string();
}

File openReplacementFor(const std::string& target) {
    struct stat earlier {};
    const bool exists = ::stat(target.c_str(), &earlier) == 0;
    if (exists && !S_ISREG(earlier.st_mode)) return {target, O_WRONLY};

    std::random_device entropy;
    const auto name = fmt::format(".tabulon-{:08x}{:08x}", entropy(), entropy());
    try {
        File sibling(fs::path(target).replace_filename(name), O_WRONLY | O_CREAT | O_EXCL);
        if (exists) ::fchmod(sibling.descriptor(), earlier.st_mode & ACCESSPERMS);
        return sibling;
    } catch (const std::system_error& error) {
        throw std::system_error(error.code(), target);
    }
}

}  // namespace

std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// Delegating completes the object first, so the destructor removes the file if writing fails.
TemporaryFile::TemporaryFile(std::string_view suffix, ByteView contents, std::string_view prefix)
    : TemporaryFile() {
    std::string path = fmt::format("{}/{}XXXXXX{}", temporaryFolder(), prefix, suffix);
    const int descriptor = ::mkostemps(path.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (descriptor < 0) throwFileError(temporaryFolder());
    ::close(descriptor);
    path_ = std::move(path);
    if (!contents.empty()) writeFile(path_, contents);
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : path_(std::exchange(other.path_, {})) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    path_.swap(other.path_);
    return *this;
}

TemporaryFile::~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

ReplacementFile::ReplacementFile(const std::string& target)
    : target_(withLinksFollowed(target)),
      file_(openReplacementFor(target_)),
      pending_(file_.path() != target_) {}

ReplacementFile::~ReplacementFile() {
    if (pending_) ::unlink(file_.path().c_str());
}

void ReplacementFile::commit() {
    file_.close();
    if (pending_ && ::rename(file_.path().c_str(), target_.c_str()) != 0) throwFileError(target_);
    pending_ = false;
}

}  // namespace tabulon
