// One sheet of a workbook: cells, row and column sizes, print setup and shapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <bookwright/cell.h>
#include <bookwright/length.h>
#include <bookwright/line_properties.h>
#include <bookwright/page_layout.h>
#include <bookwright/shape.h>
#include <tabulon/export.h>

namespace Ledgerloom {

/// Rows are numbered 0 to 65535 and columns 0 to 255; operations that store something throw
/// ArgOutOfRange beyond that. Cells, properties and shapes stay where they are for the sheet's
/// life.
class TABULON_API Worksheet {
public:
    // Sheet kinds.
    static constexpr int stWorksheet = 0;
    static constexpr int stGraph = 2;
    static constexpr std::size_t maxNameLength = 31;

    /// The cells of one row, from left to right.
    using CellRow = std::vector<Cell*>;

    /// Throws InvalidValue for a name that is empty, holds one of . \ / ? * [ ] : or has an
    /// apostrophe at either end, and TooLong beyond maxNameLength.
    explicit Worksheet(std::u16string name);
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;
    ~Worksheet();

    [[nodiscard]] const std::u16string& get_Name() const { return name_; }

    /// The cell at a position, created blank if there is none yet.
    Cell* getCell(int row, int column);
    /// The rows that have cells, by row number.
    [[nodiscard]] const std::map<int, CellRow>& rows() const { return rows_; }

    /// Stores a copy, unless the row or column has properties already: the first ones stay.
    void setRowProperties(int row, const RowProperties& properties);
    void setColProperties(int column, const ColProperties& properties);
    /// Stores default properties first if there are none.
    const RowProperties& getRowProperties(int row);
    const ColProperties& getColProperties(int column);
    /// All stored properties, by row or column number.
    [[nodiscard]] const std::map<int, RowProperties>& rowProperties() const {
        return rowProperties_;
    }
    [[nodiscard]] const std::map<int, ColProperties>& colProperties() const {
        return colProperties_;
    }
    /// The stored size, or else the standard one.
    [[nodiscard]] const Length& getRowHeight(int row) const;
    [[nodiscard]] const Length& getColWidth(int column) const;

    /// The width of columns without properties, in characters or as a length with the margin.
    [[nodiscard]] double get_StdColWidth() const { return ColProperties::characters(stdColWidth_); }
    void set_StdColWidth(double width);
    [[nodiscard]] const Length& get_StdColWidth2() const { return stdColWidth_; }
    void set_StdColWidth2(const Length& width);
    /// The height of rows without properties, in points or as a length.
    [[nodiscard]] double get_StdRowHeight() const { return stdRowHeight_.points(); }
    void set_StdRowHeight(double points);
    [[nodiscard]] const Length& get_StdRowHeight2() const { return stdRowHeight_; }
    void set_StdRowHeight2(const Length& height);

    [[nodiscard]] const PageLayout& get_PageLayout() const { return pageLayout_; }
    void set_PageLayout(const PageLayout& layout) { pageLayout_ = layout; }
    /// The file holds the first 255 units. "&" starts a formatting code and "&&" is an ampersand.
    [[nodiscard]] const std::u16string& get_PageHeader() const { return pageHeader_; }
    void set_PageHeader(std::u16string text) { pageHeader_ = std::move(text); }
    [[nodiscard]] const std::u16string& get_PageFooter() const { return pageFooter_; }
    void set_PageFooter(std::u16string text) { pageFooter_ = std::move(text); }
    /// The rows that start a new printed page. The file holds the first 1026.
    [[nodiscard]] const std::vector<int>& get_PageBreaks() const { return pageBreaks_; }
    void set_PageBreaks(std::vector<int> rows) { pageBreaks_ = std::move(rows); }

    /// The sheet owns the shape from now on. Later shapes lie on top.
    void addShape(Shape* shape);
    [[nodiscard]] const std::vector<std::unique_ptr<Shape>>& shapes() const { return shapes_; }
    /// The number of shapes.
    [[nodiscard]] int hasShape() const { return static_cast<int>(shapes_.size()); }
    /// The index of the first picture at or after an index, or -1.
    [[nodiscard]] int findPicture(int start) const;

    /// These take the index of a picture among the shapes, and throw IndexOutOfRange for any other.
    [[nodiscard]] ShapePicture& getPicture(int index) const;
    void setBlipID(int index, int id) { getPicture(index).set_BlipID(id); }
    [[nodiscard]] int getBlipID(int index) const { return getPicture(index).get_BlipID(); }
    [[nodiscard]] const std::uint8_t* getUID(int index) const {
        return getPicture(index).get_MD5();
    }
    [[nodiscard]] int getPictureSize(int index) const {
        return getPicture(index).get_PictureSize();
    }

    /// As of the last save: the number of shapes with the group that holds them, and one more than
    /// the last shape id.
    [[nodiscard]] int get_ShapeNumber() const { return shapeNumber_; }
    [[nodiscard]] int get_MaxShapeID() const { return maxShapeId_; }

private:
    friend struct SheetInternals;

    std::u16string name_;
    std::deque<Cell> cells_;
    std::map<int, CellRow> rows_;
    std::map<int, RowProperties> rowProperties_;
    std::map<int, ColProperties> colProperties_;
    Length stdColWidth_{ColProperties::wiDef, Length::ColumnUnit};
    Length stdRowHeight_{RowProperties::heDef, Length::Point};
    PageLayout pageLayout_;
    std::u16string pageHeader_;
    std::u16string pageFooter_;
    std::vector<int> pageBreaks_;
    std::vector<std::unique_ptr<Shape>> shapes_;
    int shapeNumber_ = 0;
    int maxShapeId_ = 0;
};

}  // namespace Ledgerloom
