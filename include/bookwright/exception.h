// How the workbook library reports a failure.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include <tabulon/export.h>

namespace Ledgerloom {

/// The values of LLException::code().
enum ErrorCode : int {
    IllegalValueType = 1,    ///< A cell was used as another kind than it is.
    ArgOutOfRange = 2,       ///< A value lies outside its limits.
    NullPointer = 3,         ///< A setter was given no object.
    InvalidValue = 4,        ///< A sheet name is empty or holds a forbidden character.
    TooLong = 5,             ///< A text is longer than its limit.
    SaveFailed = 6,          ///< The file could not be written.
    DuplicateSheetName = 7,  ///< The workbook already has a sheet of that name.
    IndexOutOfRange = 8,     ///< An index lies outside its list.
    NoWorksheet = 9,         ///< A workbook without sheets cannot be saved.
    LoadFailed = 10,         ///< The file is missing, truncated or corrupt.
};

/// Thrown by every failing operation. A rejected setter has changed nothing.
class TABULON_API LLException : public std::exception {
public:
    LLException(int code, std::string message, std::string reason = {});

    /// A fixed prefix for the code, followed by the name of the operation.
    [[nodiscard]] const char* what() const noexcept override;
    [[nodiscard]] int code() const noexcept { return code_; }
    /// For a failed save or load, the cause in words that a user can act on; otherwise empty.
    [[nodiscard]] const std::string& reason() const noexcept { return reason_; }

private:
    std::string message_;
    std::string reason_;
    int code_;
};

class TABULON_API ErrorInfo {
public:
    /// Builds, but does not throw, the exception for a code. An unknown code has no message.
    [[nodiscard]] static LLException makeError(int code, std::string_view where,
                                               std::string_view reason = {});
};

}  // namespace Ledgerloom
