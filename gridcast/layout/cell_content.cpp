// Hands cell texts and pictures over as the sheet bridge's records.
#include "gridcast/layout/cell_content.h"

#include "common/unicode.h"
#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace tabulon;
using TolerantFloat::SnapToZero;

namespace {

ILLCpp::CLLRun ExportValue(PageRun&& run, const NumberScan& content, const FontTable& fonts) {
    ILLCpp::CLLRun record{.text = content.isNumber() ? content.FormatString() : std::move(run.text),
                          .font = ExportFont(run.format, fonts)};
    if (!content.isNumber()) return record;
    if (content.IsFloat()) {
        record.doubleValue = content.value;
    } else {
        record.intValue = static_cast<int>(content.value);
    }
    return record;
}

ILLCpp::CLLImageType imageTypeOf(ImageKind kind) {
    if (kind == ImageKind::Metafile) return ILLCpp::CLLImageType::Emf;
    return kind == ImageKind::Png ? ILLCpp::CLLImageType::Png : ILLCpp::CLLImageType::Jpeg;
}

}  // namespace

ContentKind CellContent::Kind(CellText& cell) {
    if (cell.runs.size() == 1 && !cell.runs.front().overprinted) {
        cell.content = NumberFormatScan(cell.runs.front().text);
    } else {
        cell.content = {.kind = cell.empty() ? ContentKind::Empty : ContentKind::Text};
    }
    return cell.content.kind;
}

bool CellContent::NumberFlags(const CellText& cell) {
    using namespace NumberFormatFlags;
    return cell.content.kind == ContentKind::Number &&
           (cell.content.flags & (kBlackTriangle | kWhiteTriangle)) != 0;
}

std::u16string CellContent::JoinedText(const CellText& cell) {
    std::u16string text;
    for (const PageRun& run : cell.runs) text += run.text;
    return text;
}

ILLCpp::CLLArray<ILLCpp::CLLRun> CellContent::ExportRuns(CellText&& cell, const FontTable& fonts) {
    ILLCpp::CLLArray<ILLCpp::CLLRun> records;
    records.reserve(cell.runs.size());
    for (PageRun& run : cell.runs)
        records.push_back(ExportValue(std::move(run), cell.content, fonts));
    return records;
}

ILLCpp::CLLFontSpec ExportFont(const CharFormat& format, const FontTable& fonts) {
    ILLCpp::CLLFontSpec font{.size = SnapToZero(format.fontSize),
                             .color = exportColour(format.textColour),
                             .bold = format.bold,
                             .italic = format.italic};
    if (format.outputFontIndex != CharFormat::kOwnFont) {
        font.name = fonts.OutputNames().at(static_cast<std::size_t>(format.outputFontIndex));
    } else if (format.fontName) {
        font.name = *format.fontName;
    }
    return font;
}

ILLCpp::CLLPicture ExportPicture(const ImageItem& item) {
    return {.x1 = SnapToZero(item.box.left),
            .y1 = SnapToZero(item.box.top),
            .x2 = SnapToZero(item.box.right),
            .y2 = SnapToZero(item.box.bottom),
            .path = toUtf16(item.path),
            .imageType = imageTypeOf(item.kind),
            .cropLeft = item.crop.left,
            .cropTop = item.crop.top,
            .cropRight = item.crop.right,
            .cropBottom = item.crop.bottom};
}

}  // namespace gridcast
