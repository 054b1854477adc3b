// Converts a PDF made for a test, and reads the workbook back with xlrd.
#pragma once

#include <gmock/gmock.h>
#include <gridcast/converter.h>

#include <string>
#include <vector>

#include "tests/support/pdf_builder.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/workbook_judge.h"

namespace gridcast::test {

using namespace tabulon::test;
using Matrix = std::vector<std::vector<std::string>>;

struct ConversionSetup {
    std::uint32_t options = kDefaultOptions;
    std::string settings;  ///< The bytes of a setting file; empty for none.
    PFXLErr expected = PFXLErr::Ok;
};

XlsWorkbook convert(const std::string& pdf, const ConversionSetup& setup = {});
/// The one sheet of a one-page document.
XlsSheet convertPage(const std::string& content, const ConversionSetup& setup = {});

/// The row and column of the first cell that shows this text or number.
std::pair<int, int> placeOf(const XlsSheet& sheet, const std::string& value);
const XlsCell& cellWith(const XlsSheet& sheet, const std::string& value);

// Content operators, with y as PDF has it: upward.

std::string strokedLine(double x0, double y0, double x1, double y1);
std::string thinBar(double x0, double y0, double x1, double y1);
using LinePainter = std::string (*)(double, double, double, double);
std::string grid(const std::vector<double>& xs, const std::vector<double>& ys,
                 LinePainter line = strokedLine);
/// A font whose codes are the UTF-16 units they show, each as wide as its size: for texts beyond
/// WinAnsi. `mappings` are the CMap sections that say which units it shows; `widths`, a /W array,
/// may give some of them other widths.
std::string unicodeFont(PdfBuilder& pdf, std::string_view name, std::string_view mappings,
                        std::string_view widths = "[]");
/// Ten-point text in that font, named F9, one code a unit, in the order the page shows them.
std::string unicodeText(double x, double y, std::u16string_view text);
/// Ten-point texts, each starting at its column's x, in rows going down from baseline `y`.
std::string textRows(const Matrix& rows, const std::vector<double>& xs, double y,
                     double pitch = 20);

}  // namespace gridcast::test
