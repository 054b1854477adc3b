// Failures: thrown where they arise, and recorded and turned into a code by the exported function.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include <inkwell/errors.h>

namespace inkwell {

class WriteError : public std::exception {
public:
    /// The message is the code's text followed by `suffix`.
    explicit WriteError(PL_ERROR code, std::u16string_view suffix = {});

    /// For a message that does not start with the code's own text.
    static WriteError withMessage(PL_ERROR code, std::u16string_view message);

    PL_ERROR code() const { return code_; }
    const std::u16string& message() const { return message_; }
    const char* what() const noexcept override { return "PDF writer failure"; }

private:
    PL_ERROR code_;
    std::u16string message_;
};

/// Names the parameter at fault on a second line.
WriteError parameterError(PL_ERROR code, std::u16string_view parameter);

/// Names the font on a second line, after `detail` if there is one.
WriteError fontError(PL_ERROR code, std::u16string_view faceName, std::u16string_view detail = {});

/// Names the file, if its name is known, and then adds `ending`.
WriteError fileError(PL_ERROR code, std::u16string_view fileName, std::u16string_view ending = {});

/// Gives the image library's reason, says where in that library the failure arose, and names the
/// file if its name is known.
WriteError rasterImageError(PL_ERROR code, std::string_view reason, std::string_view module,
                            int location, std::u16string_view fileName);

/// The last failure of a document. Success never clears it.
class ErrorState {
public:
    PL_ERROR record(const WriteError& error);

    PL_ERROR LastErrorCode() const { return code_; }
    const std::u16string& LastErrorMessage() const { return message_; }

private:
    PL_ERROR code_ = PL_OK;
    std::u16string message_;
};

}  // namespace inkwell
