// The messages of the workbook library's errors.
#include <bookwright/exception.h>

#include <array>

namespace Ledgerloom {
namespace {

/// By code, from 1. Callers match on these texts, so their spelling and blanks stay.
constexpr std::array<std::string_view, LoadFailed> kPrefixes{
    "Illegal value type", "Arg out of range ",  "Null pointer ",    "Invalid Value ",
    "Too long length ",   "Save file faile: ",  "Duple sheet name", "Index out of range ",
    "No Worksheet ",      "Load file failed: ",
};

}  // namespace

LLException::LLException(int code, std::string message, std::string reason)
    : message_(std::move(message)), reason_(std::move(reason)), code_(code) {}

const char* LLException::what() const noexcept {
    return message_.c_str();
}

LLException ErrorInfo::makeError(int code, std::string_view where, std::string_view reason) {
    std::string message;
    if (code >= IllegalValueType && code <= LoadFailed)
        message.append(kPrefixes[code - IllegalValueType]).append(where);
    return {code, std::move(message), std::string(reason)};
}

}  // namespace Ledgerloom
