// Reading a password from a file or a terminal.
#include "convrunner/password.h"

#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "common/file.h"
#include "common/unicode.h"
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

/// The first line must lie within this much of a password file.
constexpr std::streamsize kMostPasswordFileBytes = 64 * 1024;

std::string withoutLineEnd(std::string line) {
    if (line.ends_with('\r')) line.pop_back();
    return line;
}

std::string firstLine(std::istream& input) {
    std::string line;
    std::getline(input, line);
    stopIfInterrupted();
    return withoutLineEnd(std::move(line));
}

/// Editors mark a file of UTF-16 with its byte order, and some mark UTF-8 too.
std::string asUtf8(std::string text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        const auto order = text[0] == '\xFF' ? tabulon::ByteOrder::Little : tabulon::ByteOrder::Big;
        return tabulon::toUtf8(tabulon::fromUtf16Bytes(tabulon::asBytes(text).subspan(2), order));
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace

std::string readPasswordFile(const std::string& path) {
    if (path == "-") {
        const auto typed = promptForPassword("Password: ");
        return typed ? *typed : firstLine(std::cin);
    }
    std::ifstream file(path, std::ios::binary);
    std::string start(kMostPasswordFileBytes, '\0');
    file.read(start.data(), kMostPasswordFileBytes);
    if (!file.is_open() || file.bad()) tabulon::throwFileError("cannot read " + path);
    start.resize(static_cast<std::size_t>(file.gcount()));
    const std::string text = asUtf8(std::move(start));
    return withoutLineEnd(text.substr(0, text.find('\n')));
}

std::optional<std::string> promptForPassword(const std::string& prompt) {
    if (isatty(STDIN_FILENO) == 0) return std::nullopt;
    const EchoOff silence;
    std::cerr << prompt << std::flush;
    return firstLine(std::cin);
}

}  // namespace convrunner
