// What a document takes from the world around it: the time and a unique identifier.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "common/random.h"

namespace inkwell {

/// A moment in local time, with the offset from UTC that is in force.
class LocalTime {
public:
    explicit LocalTime(std::time_t moment);

    std::string pdfDate() const;  ///< D:20240131143005+09'00'
    std::string xmpDate() const;  ///< 2024-01-31T14:30:05+09:00
    const std::tm& fields() const { return fields_; }

private:
    std::string utcOffset(char separator) const;

    std::tm fields_{};
};

/// Replace both to make output repeatable.
struct Environment {
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };
    std::function<std::string()> newUuid = tabulon::newUuid;

    LocalTime now() const { return LocalTime(clock()); }
};

}  // namespace inkwell
