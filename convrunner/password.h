// Where passwords come from. Never the command line, which other users can read.
#pragma once

#include <optional>
#include <string>

namespace convrunner {

/// The first line of the file; of the standard input for "-". Throws when it cannot be read.
std::string readPasswordFile(const std::string& path);

/// Asks without echo. Empty when the standard input is not a terminal.
std::optional<std::string> promptForPassword(const std::string& prompt);

}  // namespace convrunner
