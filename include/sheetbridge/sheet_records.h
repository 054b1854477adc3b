// The plain records that describe a document and its sheets to the bridge. Lengths are in points.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ILLCpp {

/// The list type of every record. Elements are held by value.
template <typename T>
using CLLArray = std::vector<T>;

/// A colour, each component from 0 to 1. It is snapped to the nearest of the 56 palette colours.
struct CLLColor {
    float red = 0;
    float green = 0;
    float blue = 0;

    bool operator==(const CLLColor&) const = default;
};

/// The character format of a cell or of a run.
struct CLLFontSpec {
    std::u16string name;  ///< Cut to 31 units in the file; empty stands for the default face.
    double size = 0;      ///< Kept between 1 and 409 in the file.
    CLLColor color;
    bool bold = false;
    bool italic = false;

    bool operator==(const CLLFontSpec&) const = default;
};

/// A stretch of a cell's text in one font, or the value of a number cell.
struct CLLRun {
    std::u16string text;     ///< In a number cell: the number format, empty for General.
    int intValue = 0;        ///< The value of a CLLValueKind::Integer cell.
    double doubleValue = 0;  ///< The value of a CLLValueKind::Double cell.
    CLLFontSpec font;        ///< Read in text cells only.
};

/// One edge of a cell. An edge that is present is drawn as a thin line.
struct CLLBorderSpec {
    CLLColor color;
    bool present = false;
};

/// Indexes into CLLCell::borders.
enum CLLBorderSide : std::uint8_t {
    LeftBorder,
    RightBorder,
    TopBorder,
    BottomBorder,
    FallingDiagonal,  ///< From top left to bottom right.
    RisingDiagonal,   ///< From bottom left to top right.
    BorderSideCount,
};

enum class CLLValueKind : std::uint8_t { None = 0, String = 1, Double = 2, Integer = 3 };

enum class CLLHorzAlignment : std::uint8_t {
    General = 0,
    Left = 1,
    Center = 2,
    Right = 3,
    Fill = 4,
    Distributed = 5,
};

enum class CLLVertAlignment : std::uint8_t { Top = 0, Center = 1, Bottom = 2 };

enum class CLLTextControl : std::uint8_t { None = 0, ShrinkToFit = 1, Wrap = 2 };

/// One cell, or the top-left cell of a merged range. A cell without runs is blank.
struct CLLCell {
    /// A text cell shows the runs' texts joined, at most 32767 units in all. A number cell takes
    /// its value and its format from the first run.
    CLLArray<CLLRun> runs;
    std::optional<CLLColor> fill;
    std::array<CLLBorderSpec, BorderSideCount> borders{};  ///< A merged range's outline.
    CLLValueKind valueKind = CLLValueKind::None;
    CLLHorzAlignment horzAlignment = CLLHorzAlignment::General;
    CLLVertAlignment vertAlignment = CLLVertAlignment::Top;
    CLLTextControl textControl = CLLTextControl::None;
    int row = 0;         ///< 0 to 65535. A cell with a negative row or row span is skipped.
    int rowSpan = 0;     ///< Further rows that the cell covers: 0 for a single row.
    int column = 0;      ///< 0 to 255.
    int columnSpan = 0;  ///< Further columns that the cell covers: 0 for a single column.
    CLLFontSpec font;    ///< The font of a number cell. Text takes the fonts of its runs.
};

struct CLLRow {
    double height = 0;        ///< Kept between 0, which hides the row, and 409.
    CLLArray<CLLCell> cells;  ///< Each is placed by its own row and column.
};

enum class CLLImageType : std::uint8_t { Emf = 0, Png = 1, Jpeg = 2 };

/// A picture whose top-left corner is (x1, y1), measured from the sheet's top-left corner, and
/// whose size is |x2 - x1| by |y2 - y1|.
struct CLLPicture {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    /// The file is read by writeExcelSheet(), which shows what it holds then; it may change or go
    /// afterwards. Where it has gone, a later sheet shows what an earlier one read from it.
    std::u16string path;
    CLLImageType imageType = CLLImageType::Emf;
    /// The shares of the image's width and height, from 0 to 1, that are cut off each side: the
    /// box shows what is left.
    double cropLeft = 0;
    double cropTop = 0;
    double cropRight = 0;
    double cropBottom = 0;
    /// Shows what the crop leaves turned by half a turn.
    bool halfTurned = false;
};

enum class CLLPaper : std::uint8_t { A5 = 0, B5 = 1, A4 = 2, B4 = 3, A3 = 4 };

enum class CLLOrientation : std::uint8_t { Portrait = 0, Landscape = 1 };

struct CLLPageSetup {
    CLLPaper paper = CLLPaper::A4;
    CLLOrientation orientation = CLLOrientation::Portrait;
    double leftMargin = 0;
    double rightMargin = 0;
    double topMargin = 0;
    double bottomMargin = 0;
};

/// One worksheet.
struct CLLSheet {
    /// 1 to 31 units, none of them one of . \ / ? * [ ] : and no apostrophe at either end. Two
    /// sheets' names must differ in more than letter case.
    std::u16string name;
    CLLArray<CLLRow> rows;  ///< Entry i gives row i its height. At most 65536.
    /// Entry i is the width of column i: at most 256 entries, none below 3.75. The bridge lowers a
    /// width over 500 to 500, here in the record too.
    CLLArray<double> columnWidths;
    CLLArray<CLLPicture> pictures;
    CLLPageSetup pageSetup;
    /// Printed on every page; empty for none, cut to 255 units. An ampersand starts a formatting
    /// code such as "&P", so a literal one is written "&&".
    std::u16string pageHeader;
    std::u16string pageFooter;
    CLLArray<int> pageBreaks;  ///< The rows that start a new printed page. The first 1026 count.
};

/// The document's summary information.
struct CLLDocProperty {
    std::u16string title;
    std::u16string subject;
    std::u16string author;
    std::u16string company;
};

}  // namespace ILLCpp
