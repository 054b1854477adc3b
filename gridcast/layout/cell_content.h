// Hands cell texts and pictures over as the sheet bridge's records.
#pragma once

#include <sheetbridge/sheet_records.h>

#include <string>

#include "gridcast/input/font_table.h"
#include "gridcast/input/image_item.h"
#include "gridcast/layout/cell_text.h"

namespace gridcast {

namespace CellContent {

/// Scans the text and stores the result in `cell.content`. Only a single run can be a number.
/// Call it before the operations below.
ContentKind Kind(CellText& cell);

/// Whether the cell is a plain number whose minus sign is a triangle.
bool NumberFlags(const CellText& cell);

std::u16string JoinedText(const CellText& cell);

/// One record per run. For a number that is its format and, as `cell.content.IsFloat()` says,
/// either its double or its integer value. The texts of the runs move into the records.
ILLCpp::CLLArray<ILLCpp::CLLRun> ExportRuns(CellText&& cell, const FontTable& fonts);

}  // namespace CellContent

ILLCpp::CLLFontSpec ExportFont(const CharFormat& format, const FontTable& fonts);

/// The picture at its place on the page.
ILLCpp::CLLPicture ExportPicture(const ImageItem& item);

inline ILLCpp::CLLColor exportColour(const ContentColor& colour) {
    return {colour.red, colour.green, colour.blue};
}

}  // namespace gridcast
