// Opening the caller's files and reading the caller's streams.
#include "inkwell/core/file_streams.h"

#include <filesystem>
#include <limits>

#include "common/stream_reading.h"
#include "common/unicode.h"
#include "inkwell/core/error.h"

namespace inkwell {
namespace {

template <class Stream>
std::unique_ptr<Stream> openFile(const std::string& path, std::ios::openmode mode) {
    auto stream = std::make_unique<Stream>(path, mode | std::ios::binary);
    std::error_code ignored;
    if (!*stream || std::filesystem::is_directory(path, ignored))
        throw fileError(PL_ERR_FILE_OPEN, tabulon::toUtf16(path));
    return stream;
}

}  // namespace

std::unique_ptr<std::ifstream> OpenInputFile(const std::string& path) {
    return openFile<std::ifstream>(path, std::ios::in);
}

std::unique_ptr<std::ofstream> OpenOutputFile(const std::string& path, bool update) {
    return openFile<std::ofstream>(
        path, update ? std::ios::in | std::ios::out | std::ios::ate : std::ios::out);
}

void removeOutputFile(const std::string& path) noexcept {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
}

std::optional<std::string> ReadStreamAtMost(std::istream& stream, std::size_t most) {
    if (stream.fail()) throw WriteError(PL_ERR_STREAM_READ);
    try {
        return tabulon::readStreamAtMost<std::string>(stream, most);
    } catch (const std::ios_base::failure&) {
        throw WriteError(PL_ERR_STREAM_READ);
    }
}

std::string ReadStreamToString(std::istream& stream) {
    return *ReadStreamAtMost(stream, std::numeric_limits<std::size_t>::max() / 2);
}

std::string CopyStreamBytes(std::istream& stream) {
    std::istream cursor(stream.rdbuf());
    const auto start = cursor.tellg();
    std::string bytes = ReadStreamToString(stream);
    if (start >= 0) cursor.seekg(start);
    return bytes;
}

}  // namespace inkwell
