// Test data for the reader, and what mutool and qpdf make of it.
#include "tests/pagewalker/fixtures.h"

#include <random>

namespace VELLUM {

// Digits fill each byte from its high bit, so "1 01" gives 0xA0. Characters other than a blank or
// 1 count as 0, and an empty string gives no bytes.
std::string packBits(std::string_view digits) {
    std::string bytes;
    int count = 0;
    for (const char digit : digits) {
        if (digit == ' ') continue;
        if (count % 8 == 0) bytes += '\0';
        // The shift binds more loosely than the remainder but more tightly than the OR, so this
        // sets bit 7 - count % 8.
        if (digit == '1') bytes.back() = static_cast<char>(bytes.back() | 0x80 >> count % 8);
        ++count;
    }
    return bytes;
}

std::string noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    // The low eight bits of each number are used directly. The standard fixes the output of
    // mt19937 but not that of its distributions, so the bytes are the same on each platform.
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    // Replaces the first occurrence. The text must contain `from`, otherwise find gives npos and
    // replace throws std::out_of_range.
    return text.replace(text.find(from), from.size(), to);
}

std::string fileWithStream(std::string_view entries, std::string_view data) {
    PdfBuilder pdf;
    // The stream must be added before the page, as decodedByUs and decodedByMutool look for it
    // under number 3.
    pdf.addStream(entries, data);
    pdf.addPage("");
    return pdf.build();
}

Decoded decodedByUs(const std::string& file, const DecodeOptions& options) {
    return streamData(OpenFile(file).object({3, 0}), options);
}

std::string decodedByMutool(const std::string& file) {
    // The folder has to outlive the command that reads the file in it.
    const ScratchFolder folder;
    return outputOf({"mutool", "show", "-b", folder.write("in.pdf", file), "3"});
}

std::string rewritten(const std::string& file, std::vector<std::string> options) {
    const ScratchFolder folder;
    // qpdf refuses to write files with weak encryption unless this flag is given. The caller's
    // options follow it, then the input file and a dash for standard output.
    options.insert(options.begin(), {"qpdf", "--allow-weak-crypto"});
    options.insert(options.end(), {folder.write("in.pdf", file), "-"});
    return outputOf(options);
}

std::vector<std::string> OpenFile::contents() const {
    std::vector<std::string> all;
    for (const pageRecord& page : pageTree().pages) {
        all.push_back(textOf(page.contents().data));
        // One carriage return is removed at most, so a content that itself ends in one keeps it.
        if (all.back().ends_with('\r')) all.back().pop_back();
    }
    return all;
}

}  // namespace VELLUM
