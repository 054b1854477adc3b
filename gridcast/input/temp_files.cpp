// The temporary files that hold a document's pictures until its workbook is saved.
#include "gridcast/input/temp_files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/unicode.h"
#include "gridcast/input/err_exception.h"

namespace gridcast {

using namespace tabulon;

TemporaryFile MakeTempImageName(std::string_view extension) {
    std::optional<TemporaryFile> file;
    try {
        file.emplace(extension, ByteView{}, "xlImage");
    } catch (const std::system_error& error) {
        throw CErrException(ErrorCode::InputFailed,
                            std::string("cannot make a temporary file in ") + error.what());
    }
    // The workbook takes pictures by paths in UTF-16.
    if (const std::string folder = temporaryFolder(); toUtf8(toUtf16(folder)) != folder)
        throw CErrException(ErrorCode::InputFailed,
                            "cannot write a picture in the temporary folder " + folder +
                                ": its name is not valid UTF-8");
    return std::move(*file);
}

void FailPictureWrite(std::error_code cause) {
    throw CErrException(ErrorCode::InputFailed, "cannot write a picture in the temporary folder " +
                                                    temporaryFolder() + ": " + cause.message());
}

std::string TempFileList::keep(TemporaryFile file) {
    // The workbook tells pictures apart by their paths, so a removed file's name must stay unused.
    while (released_.contains(file.path())) {
        TemporaryFile renamed =
            MakeTempImageName(std::filesystem::path(file.path()).extension().string());
        if (::rename(file.path().c_str(), renamed.path().c_str()) != 0)
            FailPictureWrite({errno, std::generic_category()});
        file = std::move(renamed);
    }
    std::string path = file.path();
    files_.emplace(path, std::move(file));
    return path;
}

void TempFileList::release(const std::string& path) {
    if (files_.erase(path) > 0) released_.insert(path);
}

}  // namespace gridcast
