// Small PDF files for tests.
#include "tests/support/pdf_builder.h"

#include <fmt/format.h>

namespace tabulon::test {
namespace {

// Collects the bodies of PDF objects as text and joins them into a file with a cross-reference
// table. Numbers are handed out as objects are added, so callers can refer to them before the file
// exists. build() must therefore write the two fixed objects first and the rest in the order they
// were added.
constexpr std::size_t kFixedObjects = 2;

// The names follow from the order of the list, /F1 to /F4, so a new font belongs at the end.
std::string standardFonts() {
    std::string entries;
    int number = 0;
    for (const char* name : {"Helvetica", "Helvetica-Bold", "Times-Roman", "Courier"})
        entries += fmt::format(
            "/F{} << /Type /Font /Subtype /Type1 /BaseFont /{} /Encoding /WinAnsiEncoding >> ",
            ++number, name);
    return entries;
}

}  // namespace

std::string PdfBuilder::addObject(std::string body) {
    // Added before the number is taken: the first object gets 2 + 1, "3 0 R".
    objects_.push_back(std::move(body));
    return fmt::format("{} 0 R", kFixedObjects + objects_.size());
}

// /Length counts the data alone, not the line break before endstream.
std::string PdfBuilder::addStream(std::string_view entries, std::string_view data) {
    return addObject(
        fmt::format("<< {} /Length {} >>\nstream\n{}\nendstream", entries, data.size(), data));
}

std::string PdfBuilder::addPage(std::string_view content, const PageSetup& setup) {
    // The content takes a number of its own, so a first page is object 4 and its content 3.
    const std::string contents = addStream("", content);
    pages_.push_back(
        addObject(fmt::format("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {} {}] /Contents {} "
                              "/Resources << /Font << {}{} >> {} >> {} >>",
                              setup.width, setup.height, contents, standardFonts(), setup.fonts,
                              setup.resources, setup.entries)));
    return pages_.back();
}

std::string PdfBuilder::build() const {
    std::string file = "%PDF-1.7\n";
    std::string table = "0000000000 65535 f \n";
    std::size_t number = 0;
    const auto write = [&](const std::string& body) {
        // The size before appending is the object's offset, 9 for the first, right after the
        // header line. Each entry must be exactly 20 bytes long.
        table += fmt::format("{:010} 00000 n \n", file.size());
        file += fmt::format("{} 0 obj\n{}\nendobj\n", ++number, body);
    };
    write(fmt::format("<< /Type /Catalog /Pages 2 0 R {} >>", catalogEntries_));
    write(fmt::format("<< /Type /Pages /Kids [{}] /Count {} >>", fmt::join(pages_, " "),
                      pages_.size()));
    for (const auto& body : objects_) write(body);
    // The count includes the free entry 0, and the size of `file` is still the offset of "xref".
    return file + fmt::format(
                      "xref\n0 {0}\n{1}trailer\n<< /Size {0} /Root 1 0 R {2} >>\n"
                      "startxref\n{3}\n%%EOF\n",
                      number + 1, table, trailerEntries_, file.size());
}

std::string onePagePdf(std::string_view content, const PageSetup& setup) {
    PdfBuilder pdf;
    pdf.addPage(content, setup);
    return pdf.build();
}

std::string textAt(double x, double y, std::string_view text, double size, std::string_view font) {
    std::string escaped;
    for (const char character : text) {
        // Unescaped, these would end or nest the string: "a(b" becomes "a\(b".
        if (character == '(' || character == ')' || character == '\\') escaped += '\\';
        escaped += character;
    }
    return fmt::format("BT /{} {} Tf {:.3f} {:.3f} Td ({}) Tj ET\n", font, size, x, y, escaped);
}

}  // namespace tabulon::test
