// The bytes of a file being read, wherever they are kept.
#include <pagewalker/source_bytes.h>

#include <istream>
#include <system_error>

#include "common/file.h"

namespace VELLUM {

SourceBytes SourceBytes::fromFile(const std::string& path) {
    try {
        const auto file = std::make_shared<const tabulon::MappedFile>(path);
        return {file->bytes(), file, std::shared_ptr<const std::atomic<bool>>(file, &file->cut()),
                [file] { return file->changed(); }};
    } catch (const std::system_error& error) {
        throw CFileError(error.what());
    }
}

SourceBytes SourceBytes::fromStream(std::istream& stream) {
    constexpr std::size_t kPieceSize = std::size_t{1} << 16;
    // A folder opened as a file claims the largest size there is.
    constexpr std::streamoff kLargestSizeHint = std::streamoff{1} << 36;
    if (stream.fail()) throw CFileError("the input stream is not readable");
    const std::streamoff size = stream.seekg(0, std::ios::end).tellg();
    stream.clear();
    stream.seekg(0);
    stream.clear();
    Bytes bytes;
    if (size > 0 && size < kLargestSizeHint)
        bytes.reserve(static_cast<std::size_t>(size) + kPieceSize);
    while (stream) {
        const std::size_t filled = bytes.size();
        bytes.resize(filled + kPieceSize);
        stream.read(reinterpret_cast<char*>(&bytes[filled]), kPieceSize);
        bytes.resize(filled + static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad()) throw CFileError("reading the input stream failed");
    stream.clear();
    return fromBytes(std::move(bytes));
}

SourceBytes SourceBytes::fromBytes(Bytes bytes) {
    const auto owner = std::make_shared<const Bytes>(std::move(bytes));
    return {*owner, owner};
}

}  // namespace VELLUM
