// The engine's exception: a result code, a sentence for the user and the place that raised it.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace gridcast {

/// The numbers are the results of the converter interface.
enum class ErrorCode {
    MalformedSettingFile = 1,
    InputFailed = 2,  ///< A content-extraction call failed, or no temporary file could be made.
    Unexpected = 4,
    InvalidArgument = 5,
    BridgeFailed = 6,
    TooManyColumns = 8,
    InvalidRotation = 9,
};

class CErrException : public std::runtime_error {
public:
    CErrException(ErrorCode code, const std::string& reason,
                  std::source_location place = std::source_location::current())
        : std::runtime_error(reason), code_(code), place_(place) {}

    ErrorCode code() const { return code_; }
    const char* file() const { return place_.file_name(); }
    unsigned line() const { return place_.line(); }

private:
    ErrorCode code_;
    std::source_location place_;
};

}  // namespace gridcast
