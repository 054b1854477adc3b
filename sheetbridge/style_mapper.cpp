// Converts the parts of a sheet record into the workbook model's objects.
#include "sheetbridge/style_mapper.h"

#include <algorithm>
#include <cmath>

namespace ILLCpp {
namespace {

using namespace Ledgerloom;

constexpr double kMaxColumnWidth = 500;
constexpr double kMaxRowHeight = 409;

Length points(double value) {
    return {value, Length::Point};
}

int paperSizeOf(CLLPaper paper) {
    switch (paper) {
    case CLLPaper::A5: return PageLayout::psA5;
    case CLLPaper::B5: return PageLayout::psB5;
    case CLLPaper::B4: return PageLayout::psB4;
    case CLLPaper::A3: return PageLayout::psA3;
    default: return PageLayout::psA4;
    }
}

int alignmentOf(CLLHorzAlignment alignment) {
    switch (alignment) {
    case CLLHorzAlignment::Left: return Style::Left;
    case CLLHorzAlignment::Center: return Style::Center;
    case CLLHorzAlignment::Right: return Style::Right;
    case CLLHorzAlignment::Fill: return Style::Fill;
    case CLLHorzAlignment::Distributed: return Style::Distributed;
    // Values without a case of their own end up here, so a new enumerator needs its own case to
    // have any effect.
    default: return Style::General;
    }
}

int alignmentOf(CLLVertAlignment alignment) {
    switch (alignment) {
    case CLLVertAlignment::Top: return Style::Top;
    case CLLVertAlignment::Bottom: return Style::Bottom;
    default: return Style::Middle;
    }
}

int imageTypeOf(CLLImageType type) {
    switch (type) {
    case CLLImageType::Png: return ShapePicture::itPng;
    case CLLImageType::Jpeg: return ShapePicture::itJpeg;
    default: return ShapePicture::itEmf;
    }
}

}  // namespace

// The file keeps the font of a text's first run in the cell's style.
const CLLFontSpec* styleFontOf(const CLLCell& cell) {
    // Without runs there is no font to point at, and the null tells ConvertCellStyle and the style
    // cache's Look to leave the font out. Otherwise the pointer leads into the cell record and is
    // good only as long as that is.
    if (cell.runs.empty()) return nullptr;
    return cell.valueKind == CLLValueKind::String ? &cell.runs.front().font : &cell.font;
}

std::u16string_view numberFormatOf(const CLLCell& cell) {
    const bool isNumber =
        cell.valueKind == CLLValueKind::Double || cell.valueKind == CLLValueKind::Integer;
    // In a number cell the first run's text is the number format and not something to show: a
    // Double cell with the value 1234.5 and the text "#,##0" is written as that number in that
    // format. The view refers to the record's own text.
    if (!isNumber || cell.runs.empty()) return {};
    return cell.runs.front().text;
}

PageLayout SheetStyleMapper::ConvertPageSetup(const CLLPageSetup& setup) {
    PageLayout layout;
    layout.set_PaperSize(paperSizeOf(setup.paper));
    layout.set_Orientation(setup.orientation == CLLOrientation::Landscape ? PageLayout::otLandscape
                                                                          : PageLayout::otPortrait);
    layout.set_LeftMargin2(points(setup.leftMargin));
    layout.set_RightMargin2(points(setup.rightMargin));
    layout.set_TopMargin2(points(setup.topMargin));
    layout.set_BottomMargin2(points(setup.bottomMargin));
    return layout;
}

ColProperties SheetStyleMapper::ConvertColumnWidth(double& width) {
    // A width of 620 becomes 500 both in the result and in the caller's variable, while one of 80
    // stays as it is.
    width = std::min(width, kMaxColumnWidth);
    ColProperties properties;
    properties.set_Width2(points(width));
    return properties;
}

RowProperties SheetStyleMapper::ConvertRowHeight(const CLLRow& row) {
    RowProperties properties;
    // Heights of zero or less, and NaN, which fails the comparison as well, become 0. A height of
    // 500 becomes 409.
    properties.set_Height(row.height > 0 ? std::min(row.height, kMaxRowHeight) : 0);
    return properties;
}

std::unique_ptr<ShapePicture> SheetStyleMapper::ConvertPicture(const CLLPicture& picture) {
    const double width = std::abs(picture.x2 - picture.x1);
    const double height = std::abs(picture.y2 - picture.y1);
    // A half-turned picture is built with no size, which puts its right and bottom edges at x1 and
    // y1. Moving the left and top edges below then reverses the corners: with x1 = 10 and x2 = 40,
    // left becomes 40 and lies beyond the right edge at 10.
    const double shown = picture.halfTurned ? 0 : 1;
    auto shape = std::make_unique<ShapePicture>(imageTypeOf(picture.imageType), picture.path,
                                                points(picture.x1), points(picture.y1),
                                                points(shown * width), points(shown * height));
    // Corners given the other way round flip the picture both ways, which turns it by half a turn.
    if (picture.halfTurned) {
        shape->set_Left(points(picture.x1 + width));
        shape->set_Top(points(picture.y1 + height));
    }
    shape->set_Crop({picture.cropLeft, picture.cropTop, picture.cropRight, picture.cropBottom});
    return shape;
}

std::u16string SheetStyleMapper::JoinRunTexts(const CLLCell& cell) {
    // Needs at least one run, since both front() and subspan(1) are undefined for an empty list.
    // CellWriter checks this before it calls.
    std::u16string text = cell.runs.front().text;
    for (const CLLRun& run : std::span(cell.runs).subspan(1)) text += run.text;
    return text;
}

// Whatever this reads from the cell must also be part of StyleCache::Look. A property used here
// but absent there would let cells that differ in it share the style of whichever came first.
Style SheetStyleMapper::ConvertCellStyle(const CLLCell& cell) const {
    Style style;
    // The number goes through unchanged, unlike the alignments, which are mapped. The enumerators
    // must therefore keep the values that the style expects.
    style.set_Control(static_cast<int>(cell.textControl));
    if (cell.fill) {
        style.set_ForeColor(ConvertColor(*cell.fill));
        style.set_Pattern(Style::Solid);
    }
    for (int side = 0; side < BorderSideCount; ++side)
        style.setBorder(side, ConvertBorder(cell.borders[side]));
    style.set_HorzAlignment(alignmentOf(cell.horzAlignment));
    style.set_VertAlignment(alignmentOf(cell.vertAlignment));
    style.set_Format(std::u16string(numberFormatOf(cell)));
    // The font is converted into a temporary, so the style is given a clone of its own on the
    // heap.
    if (const CLLFontSpec* font = styleFontOf(cell))
        style.set_Font(ConvertFontSpec(*font).clone().release(), true);
    return style;
}

Font SheetStyleMapper::ConvertFontSpec(const CLLFontSpec& spec) const {
    return {spec.name,
            spec.size,
            spec.bold,
            spec.italic,
            Font::NoUnderline,
            false,
            ConvertColor(spec.color),
            Font::NormalScript};
}

Border SheetStyleMapper::ConvertBorder(const CLLBorderSpec& spec) const {
    return spec.present ? Border(ConvertColor(spec.color), Border::Thin) : Border();
}

int SheetStyleMapper::ConvertColor(const CLLColor& color) const {
    const auto level = [](float component) {
        // Negative components and NaN fail the comparison and give 0, and those above 1 are cut to
        // 255. The product is truncated, so 0.5 gives 127. Without these limits the conversion to
        // int could be undefined.
        return component > 0 ? static_cast<int>(std::min(component, 1.0F) * 255.0) : 0;
    };
    return palette_.getColorIndex(level(color.red), level(color.green), level(color.blue));
}

}  // namespace ILLCpp
