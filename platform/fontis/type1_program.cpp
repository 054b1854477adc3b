// Cutting a Type 1 file into the parts that a PDF file embeds (ISO 32000-1, 9.9).
#include "platform/fontis/type1_program.h"

#include <cstdint>
#include <string>

#include "common/ascii.h"

namespace qlf {
namespace {

// Turns a PFB or PFA file into one block of clear text, binary ciphertext and trailer, with the
// length of each. Segment headers are removed first, so the search for the part boundaries sees
// the same layout for both kinds of file.
constexpr unsigned char kPfbMarker = 0x80;
constexpr unsigned char kPfbEnd = 3;
constexpr std::size_t kPfbHeaderLength = 6;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// The segments of a PFB file, joined without their headers.
std::optional<std::string> withoutSegmentHeaders(std::string_view file) {
    std::string joined;
    while (file.size() >= 2 && static_cast<unsigned char>(file[0]) == kPfbMarker) {
        if (file[1] == kPfbEnd) return joined;
        // A cut-off header, or a length beyond the end of the file, rejects the whole file. A
        // missing end marker is tolerated.
        if (file.size() < kPfbHeaderLength) return std::nullopt;
        std::size_t length = 0;
        // The length is little-endian, so the loop starts at the highest byte: 10 27 00 00 in
        // hexadecimal is 0x2710, or 10000.
        for (int i = 5; i >= 2; --i) length = length << 8 | static_cast<unsigned char>(file[i]);
        file.remove_prefix(kPfbHeaderLength);
        if (length > file.size()) return std::nullopt;
        joined += file.substr(0, length);
        file.remove_prefix(length);
    }
    return joined;
}

/// The encrypted part may be written in hexadecimal digits; PDF wants its bytes.
std::string asBinary(std::string_view encrypted) {
    std::string digits;
    for (const char c : encrypted) {
        if (isSpace(c)) continue;
        // One character that is neither a digit nor white space shows that the part is binary
        // already; it is returned unchanged, white space included.
        if (tabulon::hexDigitValue(c) < 0) return std::string(encrypted);
        digits += c;
    }
    if (digits.size() < 4) return std::string(encrypted);
    std::string bytes;
    // Two digits make one byte; an odd last digit is dropped.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes += static_cast<char>(tabulon::hexDigitValue(digits[i]) << 4 |
                                   tabulon::hexDigitValue(digits[i + 1]));
    return bytes;
}

}  // namespace

std::optional<FontProgram> wholeType1Program(std::string_view file) {
    std::string text;
    if (!file.empty() && static_cast<unsigned char>(file[0]) == kPfbMarker) {
        auto joined = withoutSegmentHeaders(file);
        if (!joined) return std::nullopt;
        text = std::move(*joined);
    } else {
        text = file;
    }

    constexpr std::string_view kEexec = "eexec";
    std::size_t clearEnd = text.find(kEexec);
    if (clearEnd == std::string::npos) return std::nullopt;
    // The line end after the keyword belongs to the clear text, so it counts in the first length.
    clearEnd += kEexec.size();
    while (clearEnd < text.size() && (text[clearEnd] == '\r' || text[clearEnd] == '\n')) ++clearEnd;

    // The trailer: 512 zeros, with line ends between them, and "cleartomark".
    std::size_t trailerStart = text.rfind("cleartomark");
    // A match inside the clear text does not count. Without the word, the scan below still finds
    // zeros at the end of the file.
    if (trailerStart == std::string::npos || trailerStart < clearEnd) trailerStart = text.size();
    constexpr int kTrailerZeros = 512;
    // Walks back over zeros and white space. The limit of 512 keeps it from eating zeros that end
    // a hexadecimal encrypted part; any other character stops it and stays in that part.
    for (int zeros = 0; trailerStart > clearEnd && zeros < kTrailerZeros; --trailerStart) {
        const char c = text[trailerStart - 1];
        if (c == '0')
            ++zeros;
        else if (!isSpace(c))
            break;
    }

    FontProgram program;
    const std::string encrypted =
        asBinary(std::string_view(text).substr(clearEnd, trailerStart - clearEnd));
    program.data = text.substr(0, clearEnd) + encrypted + text.substr(trailerStart);
    // The middle length is taken after conversion: 40000 hexadecimal digits count as 20000 bytes.
    // The three lengths add up to the size of `data`.
    program.lengths = {clearEnd, encrypted.size(), text.size() - trailerStart};
    return program;
}

}  // namespace qlf
