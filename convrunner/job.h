// What the command line asks for, and how the command can end.
#pragma once

#include <gridcast/converter.h>

#include <optional>
#include <string>
#include <variant>

namespace convrunner {

enum class ExitCode { Converted = 0, TooManyColumns = 8, Failed = 16, BadArguments = 255 };

struct PageRange {
    int first = 1;
    int last = 1;
};

struct Job {
    std::string input;
    std::string output;
    std::optional<PageRange> pages;
    std::string passwordFile;  ///< "-" is the standard input
    std::string regionFile;
    std::uint32_t options = gridcast::kDefaultOptions;
};

/// The job, or the code to exit with after help, the version or a complaint has been printed.
std::variant<Job, ExitCode> parseCommandLine(int argc, const char* const* argv);

}  // namespace convrunner
