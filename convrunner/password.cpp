// Reading a password from a file or a terminal.
#include "convrunner/password.h"

#include <termios.h>
#include <unistd.h>

#include <fmt/core.h>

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

/// The first line must lie within this much of a password file, or of the standard input.
constexpr std::size_t kMostPasswordFileBytes = 64 * 1024;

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

/// How the bytes of a password file are written, and where its text starts after any mark of it.
struct Encoding {
    enum Form { Utf8, Utf16Little, Utf16Big } form = Utf8;
    std::size_t start = 0;
};

/// Editors mark a file of UTF-16 with its byte order, and some mark UTF-8 too. Without a mark, a
/// NUL beside the first letter is the other half of a UTF-16 unit: no password holds a NUL.
Encoding encodingOf(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) return {Encoding::Utf16Little, 2};
    if (bytes.starts_with("\xFE\xFF")) return {Encoding::Utf16Big, 2};
    if (bytes.starts_with("\xEF\xBB\xBF")) return {Encoding::Utf8, 3};
    if (bytes.starts_with('\0')) return {Encoding::Utf16Big, 0};
    if (bytes.size() >= 2 && bytes[1] == '\0') return {Encoding::Utf16Little, 0};
    return {};
}

bool endsLine(std::string_view bytes) {
    const Encoding encoding = encodingOf(bytes);
    const std::string_view text = bytes.substr(std::min(encoding.start, bytes.size()));
    switch (encoding.form) {
    case Encoding::Utf8: return text.ends_with('\n');
    case Encoding::Utf16Little:
        return text.size() % 2 == 0 && text.ends_with(std::string_view("\n\0", 2));
    case Encoding::Utf16Big:
        return text.size() % 2 == 0 && text.ends_with(std::string_view("\0\n", 2));
    }
    return false;
}

/// Reads up to the end of the first line, and no further, so that a pipe or a device that goes on
/// is not read without end.
std::string firstLineOf(std::istream& input, const std::string& what) {
    std::string bytes;
    char next = 0;
    while (bytes.size() < kMostPasswordFileBytes && !endsLine(bytes) && input.get(next))
        bytes.push_back(next);
    stopIfInterrupted();
    if (input.bad()) tabulon::throwFileError("cannot read " + what);
    if (!endsLine(bytes) && bytes.size() >= kMostPasswordFileBytes)
        throw std::runtime_error(fmt::format("the first line of {} is longer than {} KiB", what,
                                             kMostPasswordFileBytes / 1024));

    const Encoding encoding = encodingOf(bytes);
    std::string text = bytes.substr(std::min(encoding.start, bytes.size()));
    if (encoding.form != Encoding::Utf8) {
        if (text.size() % 2 != 0)
            throw std::runtime_error(
                fmt::format("{} is UTF-16 by its first bytes, but ends inside a character", what));
        const auto order = encoding.form == Encoding::Utf16Little ? tabulon::ByteOrder::Little
                                                                  : tabulon::ByteOrder::Big;
        text = tabulon::toUtf8(tabulon::fromUtf16Bytes(tabulon::asBytes(text), order));
    }
    std::string line = withoutLineEnd(text.substr(0, text.find('\n')));
    if (line.empty()) throw std::runtime_error(fmt::format("the first line of {} is empty", what));
    if (line.find('\0') != std::string::npos)
        throw std::runtime_error(
            fmt::format("the first line of {} holds a NUL byte, which no password has", what));
    return line;
}

}  // namespace

std::string readPasswordFile(const std::string& path) {
    if (path == "-") {
        const auto typed = promptForPassword("Password: ");
        return typed ? *typed : firstLineOf(std::cin, "the standard input");
    }
    const std::string what = "the password file " + path;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) tabulon::throwFileError("cannot read " + what);
    return firstLineOf(file, what);
}

std::optional<std::string> promptForPassword(const std::string& prompt) {
    if (isatty(STDIN_FILENO) == 0) return std::nullopt;
    const EchoOff silence;
    std::cerr << prompt << std::flush;
    return firstLine(std::cin);
}

}  // namespace convrunner
