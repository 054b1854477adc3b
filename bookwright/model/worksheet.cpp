// One sheet of a workbook.
#include <bookwright/worksheet.h>

#include <algorithm>

#include "bookwright/base/checks.h"
#include "common/unicode.h"

namespace Ledgerloom {
namespace {

// Checks and stores what belongs to one sheet: its name, cells, row and column properties,
// standard sizes and shapes. Cells live in cells_, while rows_ holds pointers to them by row,
// sorted by column; getCell keeps the two in step and creates cells on demand. Rows and columns
// without properties of their own fall back to the standard sizes.
std::u16string checkedName(std::u16string name) {
    if (name.empty() || name.find_first_of(u".\\/?*[]:") != std::u16string::npos ||
        name.starts_with(u'\'') || name.ends_with(u'\''))
        fail(InvalidValue, "Worksheet.SheetName : " + tabulon::toUtf8(name));
    // The length counts UTF-16 units, so a character outside the basic plane counts twice.
    if (name.size() > Worksheet::maxNameLength) fail(TooLong, "Worksheet.SheetName");
    return name;
}

int checkedRow(int row, std::string_view where) {
    return inRange(row, RowProperties::idxMin, RowProperties::idxMax, where);
}

int checkedColumn(int column, std::string_view where) {
    return inRange(column, ColProperties::idxMin, ColProperties::idxMax, where);
}

/// Cells mostly come in reading order, and in rows as long as the one before.
Worksheet::CellRow& cellsOfRow(std::map<int, Worksheet::CellRow>& rows, int row) {
    // Only a row before the last one needs a search of the map. The last row is returned directly,
    // and a new last row is attached at the end.
    if (rows.empty() || row < rows.rbegin()->first) return rows[row];
    auto& [lastRow, lastCells] = *rows.rbegin();
    if (row == lastRow) return lastCells;
    Worksheet::CellRow& cells = rows.try_emplace(rows.end(), row)->second;
    // The length of the previous row is only a guess that saves reallocations.
    cells.reserve(lastCells.size());
    return cells;
}

}  // namespace

Worksheet::Worksheet(std::u16string name) : name_(checkedName(std::move(name))) {}

Worksheet::~Worksheet() = default;

// Returns the existing cell or creates it, so even a mere query can add a cell. Both checks come
// before cellsOfRow, so a refused column does not leave an empty row behind.
Cell* Worksheet::getCell(int row, int column) {
    checkedRow(row, "Worksheet.getCell");
    checkedColumn(column, "Worksheet.getCell");

    CellRow& cells = cellsOfRow(rows_, row);
    auto place = cells.end();
    // Cells that arrive in column order skip the search and are appended. Otherwise the last
    // column is at least the wanted one, so lower_bound cannot return end. With columns 1, 4 and
    // 7, a request for 5 inserts before 7.
    if (!cells.empty() && cells.back()->get_Column() >= column) {
        place = std::ranges::lower_bound(cells, column, {}, &Cell::get_Column);
        if ((*place)->get_Column() == column) return *place;
    }
    // rows_ keeps the address of the new element, so cells_ has to be a container whose elements
    // stay in place as it grows.
    return *cells.insert(place, &cells_.emplace_back(row, column));
}

void Worksheet::setRowProperties(int row, const RowProperties& properties) {
    rowProperties_.try_emplace(rowProperties_.end(), checkedRow(row, "Worksheet.setRowProperties"),
                               properties);
}

void Worksheet::setColProperties(int column, const ColProperties& properties) {
    colProperties_.try_emplace(checkedColumn(column, "Worksheet.setColProperties"), properties);
}

const RowProperties& Worksheet::getRowProperties(int row) {
    // Adds a default entry if the row has none, which is why this method is not const. From then
    // on getRowHeight takes the height from that entry.
    return rowProperties_[checkedRow(row, "Worksheet.getRowProperties")];
}

const ColProperties& Worksheet::getColProperties(int column) {
    return colProperties_[checkedColumn(column, "Worksheet.getColProperties")];
}

// Does not check the row: one without an entry, even out of range, gives the standard height.
const Length& Worksheet::getRowHeight(int row) const {
    const auto found = rowProperties_.find(row);
    return found == rowProperties_.end() ? stdRowHeight_ : found->second.get_Height2();
}

const Length& Worksheet::getColWidth(int column) const {
    const auto found = colProperties_.find(column);
    return found == colProperties_.end() ? stdColWidth_ : found->second.get_Width2();
}

void Worksheet::set_StdColWidth(double width) {
    inRange(width, ColProperties::wiMin, ColProperties::wiMax, "Worksheet.set_StdColWidth");
    stdColWidth_ = ColProperties::fullWidth(width);
}

void Worksheet::set_StdColWidth2(const Length& width) {
    // The limits are in characters, so the width is converted for the check but stored in the unit
    // it came in.
    inRange(ColProperties::characters(width), ColProperties::wiMin, ColProperties::wiMax,
            "Worksheet.set_StdColWidth2");
    stdColWidth_ = width;
}

void Worksheet::set_StdRowHeight(double points) {
    inRange(points, RowProperties::heMin, RowProperties::heMax, "Worksheet.set_StdRowHeight");
    stdRowHeight_ = Length(points, Length::Point);
}

void Worksheet::set_StdRowHeight2(const Length& height) {
    inRange(height.points(), RowProperties::heMin, RowProperties::heMax,
            "Worksheet.set_StdRowHeight2");
    stdRowHeight_ = height;
}

// The sheet takes ownership, so the shape has to come from new, must not be deleted by the caller
// and must not be added twice.
void Worksheet::addShape(Shape* shape) {
    shapes_.push_back(std::unique_ptr<Shape>(notNull(shape, "Worksheet.addShape")));
}

// To visit all pictures, pass the last result plus 1. For a line, a picture, a rectangle and a
// picture, starting at 0 gives 1, at 2 gives 3 and at 4 gives -1. A negative start counts as 0.
int Worksheet::findPicture(int start) const {
    for (int index = std::max(start, 0); index < hasShape(); ++index)
        if (shapes_[index]->getType() == Shape::Picture) return index;
    return -1;
}

// The index counts all shapes and not just pictures, as in findPicture. A shape of another kind
// fails like an index out of range.
ShapePicture& Worksheet::getPicture(int index) const {
    auto* picture = index >= 0 && index < hasShape()
                        ? dynamic_cast<ShapePicture*>(shapes_[index].get())
                        : nullptr;
    if (picture == nullptr) fail(IndexOutOfRange, "Worksheet.getPicture");
    return *picture;
}

}  // namespace Ledgerloom
