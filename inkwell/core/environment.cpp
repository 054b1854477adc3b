// Date texts.
#include "inkwell/core/environment.h"

#include <cstdlib>

#include <fmt/format.h>

namespace inkwell {
namespace {

constexpr int kTmYearBase = 1900;
constexpr long kSecondsPerMinute = 60;
constexpr long kMinutesPerHour = 60;

}  // namespace

LocalTime::LocalTime(std::time_t moment) {
    localtime_r(&moment, &fields_);
}

std::string LocalTime::utcOffset(char separator) const {
    const long minutes = std::labs(fields_.tm_gmtoff) / kSecondsPerMinute;
    return fmt::format("{}{:02}{}{:02}", fields_.tm_gmtoff < 0 ? '-' : '+',
                       minutes / kMinutesPerHour, separator, minutes % kMinutesPerHour);
}

std::string LocalTime::pdfDate() const {
    return fmt::format("D:{:04}{:02}{:02}{:02}{:02}{:02}{}'", fields_.tm_year + kTmYearBase,
                       fields_.tm_mon + 1, fields_.tm_mday, fields_.tm_hour, fields_.tm_min,
                       fields_.tm_sec, utcOffset('\''));
}

std::string LocalTime::xmpDate() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}", fields_.tm_year + kTmYearBase,
                       fields_.tm_mon + 1, fields_.tm_mday, fields_.tm_hour, fields_.tm_min,
                       fields_.tm_sec, utcOffset(':'));
}

}  // namespace inkwell
