// Composition and recording of failure messages.
#include "inkwell/core/error.h"

#include "common/unicode.h"
#include "inkwell/core/error_messages.h"

namespace inkwell {
namespace {

std::u16string labelled(std::u16string_view label, std::u16string_view value) {
    return std::u16string(label).append(value);
}

std::u16string fileNameClause(std::u16string_view fileName) {
    return fileName.empty() ? std::u16string() : labelled(u",File name is : ", fileName);
}

}  // namespace

WriteError::WriteError(PL_ERROR code, std::u16string_view suffix)
    : code_(code), message_(messageOf(code).append(suffix)) {}

WriteError WriteError::withMessage(PL_ERROR code, std::u16string_view message) {
    WriteError error(code);
    error.message_ = message;
    return error;
}

WriteError parameterError(PL_ERROR code, std::u16string_view parameter) {
    return WriteError(code, labelled(u"\nParameter type is : ", parameter));
}

WriteError fontError(PL_ERROR code, std::u16string_view faceName, std::u16string_view detail) {
    return WriteError(code, std::u16string(detail) + labelled(u"\nFont name is : ", faceName));
}

WriteError fileError(PL_ERROR code, std::u16string_view fileName, std::u16string_view ending) {
    return WriteError(code, fileNameClause(fileName).append(ending));
}

WriteError rasterImageError(PL_ERROR code, std::string_view reason, std::string_view module,
                            int location, std::u16string_view fileName) {
    const std::u16string detail =
        reason.empty() ? std::u16string() : u" (" + tabulon::toUtf16(reason) + u")";
    return WriteError(
        code, detail + labelled(u"\nFunction name is : ", tabulon::toUtf16(module)) +
                  labelled(u"\nError location is : ", tabulon::toUtf16(std::to_string(location))) +
                  fileNameClause(fileName));
}

PL_ERROR ErrorState::record(const WriteError& error) {
    message_ = error.message();
    code_ = error.code();
    return code_;
}

}  // namespace inkwell
