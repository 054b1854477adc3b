// Reading a password from a file or a terminal.
#include "convrunner/password.h"

#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "common/file.h"
#include "convrunner/interruption.h"

namespace convrunner {
namespace {

class EchoOff {
public:
    EchoOff() {
        tcgetattr(STDIN_FILENO, &saved_);
        termios silent = saved_;
        silent.c_lflag = (silent.c_lflag & ~tcflag_t{ECHO}) | ECHONL;
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
    ~EchoOff() { tcsetattr(STDIN_FILENO, TCSANOW, &saved_); }

private:
    termios saved_{};
};

std::string firstLine(std::istream& input) {
    std::string line;
    std::getline(input, line);
    stopIfInterrupted();
    if (line.ends_with('\r')) line.pop_back();
    return line;
}

}  // namespace

std::string readPasswordFile(const std::string& path) {
    if (path == "-") {
        const auto typed = promptForPassword("Password: ");
        return typed ? *typed : firstLine(std::cin);
    }
    std::ifstream file(path);
    std::string password = firstLine(file);
    if (!file.is_open() || file.bad()) tabulon::throwFileError("cannot read " + path);
    return password;
}

std::optional<std::string> promptForPassword(const std::string& prompt) {
    if (isatty(STDIN_FILENO) == 0) return std::nullopt;
    const EchoOff silence;
    std::cerr << prompt << std::flush;
    return firstLine(std::cin);
}

}  // namespace convrunner
