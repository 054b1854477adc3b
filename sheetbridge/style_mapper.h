// Converts the parts of a sheet record into the workbook model's objects.
#pragma once

#include <bookwright/workbook.h>
#include <sheetbridge/sheet_records.h>

namespace ILLCpp {

/// The font that goes into a cell's style; null for a cell without runs.
const CLLFontSpec* styleFontOf(const CLLCell& cell);
/// Empty unless the cell holds a number.
std::u16string_view numberFormatOf(const CLLCell& cell);

class SheetStyleMapper {
public:
    /// Colours are snapped to this palette.
    explicit SheetStyleMapper(const Ledgerloom::Palette& palette) : palette_(palette) {}

    static Ledgerloom::PageLayout ConvertPageSetup(const CLLPageSetup& setup);
    /// Lowers an excessive width in place.
    static Ledgerloom::ColProperties ConvertColumnWidth(double& width);
    static Ledgerloom::RowProperties ConvertRowHeight(const CLLRow& row);
    static std::unique_ptr<Ledgerloom::ShapePicture> ConvertPicture(const CLLPicture& picture);
    static std::u16string JoinRunTexts(const CLLCell& cell);

    [[nodiscard]] Ledgerloom::Style ConvertCellStyle(const CLLCell& cell) const;
    [[nodiscard]] Ledgerloom::Font ConvertFontSpec(const CLLFontSpec& spec) const;
    [[nodiscard]] Ledgerloom::Border ConvertBorder(const CLLBorderSpec& spec) const;
    [[nodiscard]] int ConvertColor(const CLLColor& color) const;

private:
    Ledgerloom::Palette palette_;
};

}  // namespace ILLCpp
