// The workbook that the bridge is building, and the writing of records into it.
#include "sheetbridge/sheet_document.h"

#include <filesystem>
#include <stdexcept>

#include "common/unicode.h"
#include "sheetbridge/style_cache.h"

namespace ILLCpp {
namespace {

using namespace Ledgerloom;

constexpr double kDefaultFontSize = 11;

// Writes the cells of one sheet. One writer serves all rows of the sheet, so cells that look alike
// share a style across rows too. Its style cache keeps views into the texts of the records, so
// these must stay alive and unchanged while the writer is in use.
class CellWriter {
public:
    CellWriter(Worksheet& sheet, const Palette& palette) : sheet_(sheet), mapper_(palette) {}

    void WriteCells(const CLLArray<CLLCell>& records) {
        for (const CLLCell& record : records) {
            if (record.row < 0 || record.rowSpan < 0) continue;
            Cell& cell = *sheet_.getCell(record.row, record.column);
            cell.clear();
            cell.merge(record.rowSpan, record.columnSpan);
            cell.shareStyle(styles_.styleOf(record));
            // A cell without runs still gets its merge and its style, but no value. The check also
            // guards WriteCellValue, whose runs.front() and JoinRunTexts need at least one run.
            if (!record.runs.empty()) WriteCellValue(cell, record);
        }
    }

private:
    void WriteCellValue(Cell& cell, const CLLCell& record) const {
        switch (record.valueKind) {
        case CLLValueKind::String:
            cell.set_StringValue(SheetStyleMapper::JoinRunTexts(record));
            AddRunFonts(cell, record);
            break;
        case CLLValueKind::Double: cell.set_DoubleValue(record.runs.front().doubleValue); break;
        case CLLValueKind::Integer: cell.set_IntValue(record.runs.front().intValue); break;
        default: break;
        }
    }

    /// The first run's font is in the cell's style already.
    void AddRunFonts(Cell& cell, const CLLCell& record) const {
        std::size_t position = 0;
        // Each later font starts where the texts before it end, counted in UTF-16 units: the runs
        // "ab", "cde" and "f" add fonts at 2 and 5.
        for (std::size_t i = 1; i < record.runs.size(); ++i) {
            position += record.runs[i - 1].text.size();
            cell.addMultiFont(static_cast<int>(position),
                              mapper_.ConvertFontSpec(record.runs[i].font));
        }
    }

    Worksheet& sheet_;
    // Must stay declared before styles_, which is initialized with a reference to it.
    SheetStyleMapper mapper_;
    StyleCache styles_{mapper_};
};

}  // namespace

Workbook& SheetDocument::workbook() {
    if (!workbook_) throw std::logic_error("no document has been created");
    return *workbook_;
}

void SheetDocument::create() {
    // Replaces any earlier workbook, so a second call starts again from an empty one.
    workbook_.emplace(Workbook::japaneseLocale);
    const Font font(Workbook::japaneseFontName, kDefaultFontSize, false, false, Font::NoUnderline,
                    false, Palette::ctDefault, Font::NormalScript);
    auto style = std::make_unique<Style>();
    style->set_Font(font.clone().release(), true);
    workbook_->set_Style(style.release(), true);
}

void SheetDocument::setProperties(const CLLDocProperty& record) {
    BookProperties& properties = *workbook().get_Properties();
    properties.set_Title(record.title);
    properties.set_Subject(record.subject);
    properties.set_Author(record.author);
    properties.set_Company(record.company);
}

void SheetDocument::writeSheet(CLLSheet& record) {
    Worksheet& sheet = *workbook().addWorksheet(record.name);
    sheet.set_PageLayout(SheetStyleMapper::ConvertPageSetup(record.pageSetup));
    // The width is taken by reference because ConvertColumnWidth may lower it, so the caller finds
    // the widths that were really used in its record.
    for (int column = 0; double& width : record.columnWidths)
        sheet.setColProperties(column++, SheetStyleMapper::ConvertColumnWidth(width));

    CellWriter cells(sheet, workbook().get_Palette());
    for (int number = 0; const CLLRow& row : record.rows) {
        sheet.setRowProperties(number++, SheetStyleMapper::ConvertRowHeight(row));
        cells.WriteCells(row.cells);
    }

    std::unordered_map<std::u16string, ShapePicture::Image> read;  // by this sheet
    for (const CLLPicture& picture : record.pictures) {
        std::unique_ptr<ShapePicture> shape = SheetStyleMapper::ConvertPicture(picture);
        ShapePicture::Image& image = read[picture.path];
        // The first picture with a path gets its image from imageNow, and later ones on this sheet
        // reuse it. A file is thus looked at once per sheet, and the next sheet looks again.
        image = shape->holdImage(image ? image : imageNow(*shape));
        sheet.addShape(shape.release());
    }
    sheet.set_PageHeader(record.pageHeader);
    sheet.set_PageFooter(record.pageFooter);
    sheet.set_PageBreaks(record.pageBreaks);
}

ShapePicture::Image SheetDocument::imageNow(ShapePicture& shape) {
    ShapePicture::Image& earlier = images_[shape.get_Path()];
    std::error_code unknown;
    // The earlier image is returned here only if the file is known to be gone. If the check itself
    // fails, unknown is set and the code goes on to read the file, so that a real error is not
    // hidden behind an old image.
    if (earlier && !std::filesystem::exists(tabulon::toUtf8(shape.get_Path()), unknown) && !unknown)
        return earlier;
    ShapePicture::Image now = shape.holdImage();
    // One image in memory for the sheets that show the same bytes.
    if (!earlier || *earlier != *now) earlier = std::move(now);
    return earlier;
}

void SheetDocument::save(std::string_view path) {
    // The workbook takes its path in UTF-16, and must not end up under a mangled name.
    const std::u16string widePath = tabulon::toUtf16(path);
    // A path that changes on the way to UTF-16 and back held something that UTF-16 could not
    // carry. It is refused before anything is written.
    if (tabulon::toUtf8(widePath) != path)
        throw std::invalid_argument("the output path is not valid UTF-8");
    workbook().save(widePath);
}

}  // namespace ILLCpp
