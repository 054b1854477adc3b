// Running other programs from a test.
#pragma once

#include <string>
#include <vector>

namespace tabulon::test {

/// Debian's own Python, which is the one that sees the python3-* packages.
constexpr const char* kPython = "/usr/bin/python3";

struct CommandResult {
    int exitCode = 0;  ///< 128 plus the signal for a program that was killed
    std::string out;
    std::string err;
};

/// Runs a program, without a shell, to its end. Throws when it cannot be started, so a missing tool
/// fails the test.
CommandResult run(const std::vector<std::string>& command, std::string_view input = {});

/// The standard output of a program that must succeed; otherwise throws with its messages.
std::string outputOf(const std::vector<std::string>& command);

}  // namespace tabulon::test
