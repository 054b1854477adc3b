// What qpdf and mutool make of a PDF file.
#include "tests/support/pdf_judges.h"

#include <sstream>

#include "tests/support/command.h"
#include "tests/support/scratch_folder.h"

namespace tabulon::test {
namespace {

/// Drops the remark that mutool makes on every run when it was built without colour management.
std::string realWarnings(const std::string& messages) {
    // Lines that are kept end in a line break, and a message with no other lines gives an empty
    // string, so callers can test for emptiness.
    std::istringstream lines(messages);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.find("ICC support is not available") == std::string::npos) kept += line + "\n";
    return kept;
}

}  // namespace

// Lets a failed comparison print the colour.
std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
    return out << "rgb(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

Rgb Rendering::at(int x, int y) const {
    // Three bytes to a pixel: in a picture 10 wide, (2, 1) starts at 3 * (10 + 2) = 36. Reading
    // past the end of the samples throws, but an x beyond the width lands in the next row.
    const std::size_t first = 3 * (static_cast<std::size_t>(y) * width + x);
    return {samples.at(first), samples.at(first + 1), samples.at(first + 2)};
}

std::string qpdfComplaints(const std::string& path, const std::string& password) {
    const CommandResult result = run({"qpdf", "--password=" + password, "--check", path});
    // On success the standard output is just the ordinary report, so it is left out. On failure it
    // may hold the reason.
    return result.exitCode == 0 ? result.err : result.out + result.err;
}

Rendering render(const std::string& path, const RenderOptions& options) {
    const CommandResult result = run(
        {"mutool", "draw", "-q", "-N", "-A", "0", "-F", "ppm", "-o", "-", "-p", options.password,
         "-r", std::to_string(options.dpi), path, std::to_string(options.page)});
    Rendering rendering{.warnings = realWarnings(result.err)};
    std::istringstream header(result.out);
    std::string magic;
    int maximum = 0;
    // The exit code is not consulted: a missing image header is what counts as failure.
    if (!(header >> magic >> rendering.width >> rendering.height >> maximum))
        throw std::runtime_error("mutool drew nothing: " + result.err);
    // The header ends with a single whitespace byte. Exactly one is skipped, since the first
    // sample may itself look like whitespace.
    rendering.samples = toBytes(asBytes(result.out).subspan(std::size_t(header.tellg()) + 1));
    return rendering;
}

std::string qpdfEncrypted(std::string_view pdf, const std::string& userPassword,
                          const std::string& ownerPassword,
                          const std::vector<std::string>& restrictions) {
    // Must live until qpdf has read the clear file, and goes when the function returns.
    const ScratchFolder folder;
    std::vector<std::string> command{"qpdf", "--encrypt", userPassword, ownerPassword, "256"};
    // Restrictions belong to the encryption options, which "--" closes.
    command.insert(command.end(), restrictions.begin(), restrictions.end());
    command.insert(command.end(), {"--", folder.write("clear.pdf", pdf), "-"});
    return outputOf(command);
}

std::string mutoolText(const std::string& path, const std::string& password) {
    // No page number is passed, so the text of all pages is returned.
    return outputOf({"mutool", "draw", "-q", "-F", "txt", "-o", "-", "-p", password, path});
}

}  // namespace tabulon::test
