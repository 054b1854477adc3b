// Reading and writing files.
#include "common/file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <system_error>
#include <utility>

namespace tabulon {
namespace {

constexpr int kClosed = -1;
constexpr mode_t kModeBeforeUmask = 0666;

}  // namespace

void throwFileError(const std::string& path) {
    throw std::system_error(errno, std::generic_category(), path);
}

File::File(std::string path, int flags)
    : path_(std::move(path)),
      descriptor_(::open(path_.c_str(), flags | O_CLOEXEC, kModeBeforeUmask)) {
    if (descriptor_ == kClosed) throwFileError(path_);
}

File::File(File&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, kClosed)) {}

File& File::operator=(File&& other) noexcept {
    std::swap(path_, other.path_);
    std::swap(descriptor_, other.descriptor_);
    return *this;
}

File::~File() {
    if (descriptor_ != kClosed) ::close(descriptor_);
}

Bytes File::readToEnd(std::size_t most) {
    Bytes contents;
    std::array<std::uint8_t, 65536> piece;
    while (contents.size() <= most) {
        const ssize_t count = TEMP_FAILURE_RETRY(::read(descriptor_, &piece, piece.size()));
        if (count == 0) break;
        if (count < 0) throwFileError(path_);
        append(contents, ByteView(piece).first(static_cast<std::size_t>(count)));
    }
    return contents;
}

void File::write(ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(::write(descriptor_, bytes.data(), bytes.size()));
        if (count < 0) throwFileError(path_);
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
}

void File::close() {
    if (::close(std::exchange(descriptor_, kClosed)) != 0) throwFileError(path_);
}

Bytes readFile(const std::string& path) {
    return File(path, O_RDONLY).readToEnd();
}

void writeFile(const std::string& path, ByteView bytes) {
    File file(path, O_WRONLY | O_CREAT | O_TRUNC);
    file.write(bytes);
    file.close();
}

MappedFile::MappedFile(const std::string& path) {
    File file(path, O_RDONLY);
    struct stat status {};
    if (::fstat(file.descriptor(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        const auto size = static_cast<std::size_t>(status.st_size);
        void* start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.descriptor(), 0);
        if (start != MAP_FAILED) mapping_ = {static_cast<std::uint8_t*>(start), size};
    }
    if (mapping_.empty()) copy_ = file.readToEnd();
}

MappedFile::~MappedFile() {
    if (!mapping_.empty()) ::munmap(mapping_.data(), mapping_.size());
}

}  // namespace tabulon
