// What xlrd and olefile make of an .xls file. Texts are UTF-8, lengths points, and colours "rrggbb"
// or "auto". Rows and columns count from 0.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tabulon::test {

struct XlsFont {
    std::string name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    int underline = 0;
    bool struckOut = false;
    int script = 0;
    std::string colour;
};

struct XlsBorder {
    int lineStyle = 0;  ///< 0 none, 1 thin
    std::string colour;
};

struct XlsStyle {
    std::string format;  ///< "General" if there is none
    XlsFont font;
    std::array<XlsBorder, 6> borders;  ///< left, right, top, bottom, falling and rising diagonal
    int pattern = 0;
    std::string fill;    ///< empty without a pattern
    int horizontal = 0;  ///< 0 general, 1 left, 2 centred, 3 right, 7 distributed
    int vertical = 0;    ///< 0 top, 1 centred, 2 bottom
    bool wrap = false;
    bool shrink = false;
    int rotation = 0;
    int indent = 0;
    bool locked = false;
    bool hidden = false;

    /// The letters, out of "LRTB\/" and in that order, of the borders that have a line.
    std::string edges() const;
};

struct XlsCell {
    std::string text;  ///< empty for a blank and for a number
    std::optional<double> number;
    XlsStyle style;
    std::map<int, XlsFont> runs;  ///< by UTF-16 position; before the first, the style's font holds
};

/// The last row and column belong to it.
struct XlsRange {
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    bool operator==(const XlsRange&) const = default;
};
std::ostream& operator<<(std::ostream& out, const XlsRange& range);

struct XlsLink {
    XlsRange range;
    std::string target;
    std::string description;
};

struct XlsShape {
    std::string kind;      ///< "png", "jpeg", "emf", "line" or "rectangle"
    std::string imageMd5;  ///< of a picture's file, in hexadecimal
    XlsRange cells;        ///< those in which its corners lie
    /// How far the left, top, right and bottom edge lie inside those cells, in 1024ths of a column
    /// and 256ths of a row.
    std::array<int, 4> offsets{};
    bool flippedHorizontally = false;
    bool flippedVertically = false;
    std::map<int, std::uint32_t> properties;  ///< by OfficeArt property number
};

struct XlsPage {
    std::string header;
    std::string footer;
    int paper = 0;  ///< 8 A3, 9 A4, 11 A5, 12 B4, 13 B5
    int scale = 0;
    bool landscape = false;
    std::array<double, 4> margins{};  ///< left, right, top, bottom; -1 if not set
};

/// A row or a column.
struct XlsLine {
    double size = 0;
    XlsStyle style;
};

struct XlsSheet {
    std::string name;
    std::map<std::pair<int, int>, XlsCell> cells;  ///< by row and column
    std::vector<XlsRange> merges;
    double standardRowHeight = 0;
    std::map<int, XlsLine> rows;
    std::map<int, XlsLine> columns;
    std::vector<int> pageBreaks;
    std::vector<XlsLink> links;
    std::vector<XlsShape> shapes;
    XlsPage page;

    /// Throws if the file has no record for the cell.
    const XlsCell& at(int row, int column) const { return cells.at({row, column}); }
    /// The texts and numbers of each row that has any, without the blanks.
    std::vector<std::vector<std::string>> values() const;
};

struct XlsWorkbook {
    std::vector<XlsSheet> sheets;
    std::vector<XlsStyle> styles;                   ///< by XF index
    std::map<std::string, std::string> properties;  ///< title, subject, author, keywords, company
};

/// Throws if a reader has any complaint, or the records, offsets and ids do not fit together.
XlsWorkbook readWorkbook(const std::string& path);

}  // namespace tabulon::test
