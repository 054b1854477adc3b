// The temporary files that hold a document's pictures until its workbook is saved.
#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "common/temporary_file.h"

namespace gridcast {

/// A new, empty file that goes away with the result. Throws CErrException when none can be made.
tabulon::TemporaryFile MakeTempImageName(std::string_view extension);

/// Throws CErrException for a picture that the temporary folder did not take in full: a workbook
/// without it would pass for a whole one.
[[noreturn]] void FailPictureWrite(std::error_code cause);

/// Removes its files when it is destroyed, or a picture's as soon as the workbook has read it.
class TempFileList {
public:
    /// Returns the file's path, which no other file of the list has had.
    std::string keep(tabulon::TemporaryFile file);
    void release(const std::string& path);

private:
    std::unordered_map<std::string, tabulon::TemporaryFile> files_;  ///< By path.
    std::unordered_set<std::string> released_;
};

}  // namespace gridcast
