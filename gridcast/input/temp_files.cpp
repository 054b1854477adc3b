// The temporary files that hold a document's pictures until its workbook is saved.
#include "gridcast/input/temp_files.h"

#include <system_error>

#include "gridcast/input/err_exception.h"

namespace gridcast {

using namespace tabulon;

TemporaryFile MakeTempImageName(std::string_view extension) {
    try {
        return TemporaryFile(extension, {}, "xlImage");
    } catch (const std::system_error& error) {
        throw CErrException(ErrorCode::InputFailed,
                            std::string("cannot make a temporary file in ") + error.what());
    }
}

void FailPictureWrite(std::error_code cause) {
    throw CErrException(ErrorCode::InputFailed, "cannot write a picture in the temporary folder " +
                                                    temporaryFolder() + ": " + cause.message());
}

}  // namespace gridcast
