// Small PDF files for tests, written by hand and independently of our own PDF writer.
#pragma once

#include <string>
#include <vector>

namespace tabulon::test {

struct PageSetup {
    double width = 595;
    double height = 842;
    std::string fonts;      ///< further entries of the /Font resources: "/F9 7 0 R"
    std::string resources;  ///< further entries of /Resources: "/XObject << /Im1 8 0 R >>"
    std::string entries;    ///< further entries of the page: "/Rotate 90"
};

/// Every page has the fonts /F1 Helvetica, /F2 Helvetica-Bold, /F3 Times-Roman and /F4 Courier, in
/// WinAnsiEncoding.
class PdfBuilder {
public:
    /// Each returns a reference to the new object: "5 0 R".
    std::string addObject(std::string body);
    std::string addStream(std::string_view entries, std::string_view data);
    std::string addPage(std::string_view content, const PageSetup& setup = {});

    void addCatalogEntries(std::string_view entries) { catalogEntries_ += entries; }
    void addTrailerEntries(std::string_view entries) { trailerEntries_ += entries; }

    std::string build() const;

private:
    std::vector<std::string> objects_;  ///< numbered from 3, after the catalog and the page tree
    std::vector<std::string> pages_;
    std::string catalogEntries_;
    std::string trailerEntries_;
};

/// A whole file of one page.
std::string onePagePdf(std::string_view content, const PageSetup& setup = {});

/// The operators that show `text` (WinAnsi bytes) with its baseline starting at (x, y).
std::string textAt(double x, double y, std::string_view text, double size = 10,
                   std::string_view font = "F1");

}  // namespace tabulon::test
