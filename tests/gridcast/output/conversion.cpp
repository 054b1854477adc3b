// Converts a PDF made for a test.
#include "tests/gridcast/output/conversion.h"

#include <fmt/core.h>

namespace gridcast::test {

// Writes the PDF and any settings to a scratch folder, runs the converter on them and reads the
// result back; the other functions draw page content for it or look up cells in what it returns.
// The checks are expectations, not assertions, so a failed step is reported and the workbook is
// still read.
XlsWorkbook convert(const std::string& pdf, const ConversionSetup& setup) {
    const ScratchFolder folder;
    const std::string settings =
        setup.settings.empty() ? "" : folder.write("regions", setup.settings);
    CPFXLConverter converter;
    PWDTYPE lock{};
    EXPECT_EQ(converter.PFXL_OpenPDFFile(folder.write("in.pdf", pdf), lock), PFXLErr::Ok);
    // A test may expect another result, such as TooManyColumns, and still examine the workbook.
    EXPECT_EQ(converter.PFXL_ConvertToExcel(setup.options, folder.file("out.xls"), settings),
              setup.expected)
        << converter.PFXL_GetErrorText();
    return readWorkbook(folder.file("out.xls"));
}

XlsSheet convertPage(const std::string& content, const ConversionSetup& setup) {
    return convert(onePagePdf(content), setup).sheets.at(0);
}

std::pair<int, int> placeOf(const XlsSheet& sheet, const std::string& value) {
    // Numbers compare in their shortest form: 1,234.50 read as a number is found by "1234.5". A
    // text cell with the same characters matches too, so a caller checks `number` itself.
    for (const auto& [place, cell] : sheet.cells)
        if ((cell.number ? fmt::format("{}", *cell.number) : cell.text) == value) return place;
    throw std::runtime_error("no cell shows " + value + " in " +
                             testing::PrintToString(sheet.values()));
}

// The reference points into `sheet`, which must outlive it.
const XlsCell& cellWith(const XlsSheet& sheet, const std::string& value) {
    return sheet.cells.at(placeOf(sheet, value));
}

std::string strokedLine(double x0, double y0, double x1, double y1) {
    return fmt::format("{} {} m {} {} l S\n", x0, y0, x1, y1);
}

// A filled bar half a point thick that reaches 0.25 past both ends: (100, 700) to (200, 700) gives
// "99.75 699.75 100.5 0.5 re f".
std::string thinBar(double x0, double y0, double x1, double y1) {
    return fmt::format("{} {} {} {} re f\n", std::min(x0, x1) - 0.25, std::min(y0, y1) - 0.25,
                       std::abs(x1 - x0) + 0.5, std::abs(y1 - y0) + 0.5);
}

// Lines run between the first and last values, so these must be the outermost; either direction
// works.
std::string grid(const std::vector<double>& xs, const std::vector<double>& ys, LinePainter line) {
    std::string content;
    for (const double x : xs) content += line(x, ys.front(), x, ys.back());
    for (const double y : ys) content += line(xs.front(), y, xs.back(), y);
    return content;
}

std::string unicodeFont(PdfBuilder& pdf, std::string_view name, std::string_view mappings,
                        std::string_view widths) {
    const std::string toUnicode = pdf.addStream(
        "", fmt::format("1 begincodespacerange <0000> <FFFF> endcodespacerange\n{}", mappings));
    return pdf.addObject(fmt::format(
        "<< /Type /Font /Subtype /Type0 /BaseFont /{0} /Encoding /Identity-H /ToUnicode {1}"
        " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /{0} /DW 1000 /W {2}"
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>] >>",
        name, toUnicode, widths));
}

std::string unicodeText(double x, double y, std::u16string_view text) {
    std::string codes;
    // Identity-H reads two bytes a code, hence four hex digits: u"年" gives 5E74.
    for (const char16_t unit : text) codes += fmt::format("{:04X}", unsigned{unit});
    return fmt::format("BT /F9 10 Tf {} {} Td <{}> Tj ET\n", x, y, codes);
}

std::string textRows(const Matrix& rows, const std::vector<double>& xs, double y, double pitch) {
    std::string content;
    for (const auto& row : rows) {
        // An empty text leaves its column blank.
        for (std::size_t i = 0; i < row.size(); ++i)
            if (!row[i].empty()) content += textAt(xs.at(i), y, row[i]);
        y -= pitch;
    }
    return content;
}

}  // namespace gridcast::test
