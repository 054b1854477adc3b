// Hands cell texts and pictures over as the sheet bridge's records.
#include "gridcast/layout/cell_content.h"

#include "common/unicode.h"
#include "gridcast/input/characters.h"
#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace tabulon;
using TolerantFloat::SnapToZero;

namespace {

/// The number's format, each of whose sections shows the footnote mark after the number.
std::u16string formatWithMark(const NumberScan& content, std::u16string_view mark) {
    std::u16string format = content.FormatString();
    if (mark.empty()) return format;
    // The quotes make the mark literal text in the format, so that its characters are not read as
    // format codes.
    const std::u16string literal = u"\"" + std::u16string(mark) + u"\"";
    std::u16string marked;
    for (const char16_t unit : format) {
        // A semicolon ends a section, so the mark goes in before each one, and the return adds it
        // to the last section. With the mark "²", the format 0;-0 becomes 0"²";-0"²".
        if (unit == u';') marked += literal;
        marked += unit;
    }
    return marked + literal;
}

/// Raised digits that follow a figure mark a footnote, not one more digit of it: "1,234²".
constexpr std::u16string_view kRaisedDigits = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
// A longer tail of raised digits is not split off, and the text is then scanned whole.
constexpr std::size_t kLongestMark = 2;

ILLCpp::CLLRun ExportValue(PageRun&& run, const NumberScan& content, std::u16string_view mark,
                           const FontTable& fonts) {
    // For a number the text field carries the format, and the run's own characters are not handed
    // over; the value follows in one of the two number fields.
    ILLCpp::CLLRun record{
        .text = content.isNumber() ? formatWithMark(content, mark) : std::move(run.text),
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
    // A second scan of the same cell must not keep the mark that an earlier one found.
    cell.footnoteMark.clear();
    if (cell.runs.size() == 1 && !cell.runs.front().overprinted && !cell.runs.front().notANumber) {
        const std::u16string_view text = cell.runs.front().text;
        // For "1,234²" this gives 5, one less than the size. When the text is empty or has raised
        // digits only, the search returns npos, and adding 1 wraps it to 0, which the test below
        // rejects.
        const std::size_t figureEnd = text.find_last_not_of(kRaisedDigits) + 1;
        const bool marked = figureEnd > 0 && figureEnd < text.size() &&
                            text.size() - figureEnd <= kLongestMark &&
                            std::u16string_view(u"0123456789)%").find(text[figureEnd - 1]) !=
                                std::u16string_view::npos;
        // The mark must follow a digit, a closing bracket or a percent sign, so "m²" is scanned
        // whole.
        cell.content = NumberFormatScan(marked ? text.substr(0, figureEnd) : text);
        if (marked && cell.content.isNumber()) {
            cell.footnoteMark = text.substr(figureEnd);
        } else if (marked) {
            // What stands before the mark is no number, so the raised digits belong to the text
            // and the result must describe all of it.
            cell.content = NumberFormatScan(text);
        }
    } else {
        // This replaces the whole scan result, so no value or flags of an earlier scan remain.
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
        records.push_back(ExportValue(std::move(run), cell.content, cell.footnoteMark, fonts));
    return records;
}

ILLCpp::CLLFontSpec ExportFont(const CharFormat& format, const FontTable& fonts) {
    ILLCpp::CLLFontSpec font{.size = SnapToZero(format.fontSize),
                             .color = exportColour(format.textColour),
                             .bold = format.bold,
                             .italic = format.italic};
    // An assigned output font takes precedence over the run's own font name. An index outside the
    // table makes at() throw.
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
            .cropBottom = item.crop.bottom,
            .halfTurned = item.halfTurned};
}

}  // namespace gridcast
