// The temporary files that hold a document's pictures until its workbook is saved.
#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/temporary_file.h"

namespace gridcast {

/// A new, empty file that goes away with the result. Throws CErrException when none can be made.
tabulon::TemporaryFile MakeTempImageName(std::string_view extension);

/// Throws CErrException for a picture that the temporary folder did not take in full: a workbook
/// without it would pass for a whole one.
[[noreturn]] void FailPictureWrite(std::error_code cause);

/// Removes its files when it is destroyed.
class TempFileList {
public:
    /// Returns the file's path.
    std::string keep(tabulon::TemporaryFile file) {
        return files_.emplace_back(std::move(file)).path();
    }

private:
    std::vector<tabulon::TemporaryFile> files_;
};

}  // namespace gridcast
