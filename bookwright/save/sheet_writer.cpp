// Writes a worksheet's substream.
#include "bookwright/save/sheet_writer.h"

#include "bookwright/biff/hyperlink.h"
#include "bookwright/save/cell_table.h"
#include "bookwright/save/sheet_internals.h"
#include "common/unicode.h"

namespace Ledgerloom {
namespace {

constexpr std::size_t kMaxHeaderLength = 255;
constexpr std::size_t kMaxPageBreaks = 1026;
// A full record takes 2 + 1024 * 8 = 8194 bytes, within the 8224 that BIFF8 allows.
constexpr std::size_t kMergesPerRecord = 1024;
// The four 16-bit fields of writeRange.
constexpr std::size_t kRangeSize = 8;

int widthInSteps(const Length& width) {
    return truncated(width.getValue(Length::ColumnUnit) * kWidthSteps, 0, kMaxUInt16);
}

// A LineSpan ends after its last line, but the file names the last line itself: rows 2 to 5 are
// stored as 2 and 4. Both spans must hold at least one line, as an end of 0 would give -1.
void writeRange(Fields& out, LineSpan rows, LineSpan columns) {
    out.u16(rows.first).u16(rows.end - 1).u16(columns.first).u16(columns.end - 1);
}

// The rows must ascend, since the first and last give the span: rows 3, 7 and 40 are stored as 3
// and 41. The size depends on nothing but the number of positions, and writeSheet relies on that
// when it replaces the record.
Bytes indexRecord(std::span<const int> rows, std::span<const std::size_t> dbCells) {
    const LineSpan span = rows.empty() ? LineSpan{} : LineSpan{rows.front(), rows.back() + 1};
    Bytes bytes;
    {
        Record record(bytes, RecordId::Index);
        record.u32(0).u32(span.first).u32(span.end).u32(0);
        for (const std::size_t position : dbCells) record.u32(position);
    }
    // The inner block has destroyed the record by now, so its work on the bytes is finished before
    // they are returned.
    return bytes;
}

void writeSheetSettings(Bytes& out, const Worksheet& sheet) {
    constexpr std::uint16_t kAutomatic = 1;
    constexpr std::uint16_t kMaxIterations = 100;
    constexpr std::uint16_t kA1References = 1;
    constexpr double kIterationTolerance = 0.001;
    constexpr std::size_t kGutterFieldsSize = 8;
    constexpr std::uint16_t kUsualWorkspace = 0x04C1;

    writeSettings(out, {
                           {RecordId::CalcMode, kAutomatic},
                           {RecordId::CalcCount, kMaxIterations},
                           {RecordId::RefMode, kA1References},
                           {RecordId::Iteration, false},
                       });
    // The one setting here that is a floating-point number, so it stands between the two lists.
    Record(out, RecordId::Delta).f64(kIterationTolerance);
    writeSettings(out, {
                           {RecordId::SaveRecalc, true},
                           {RecordId::PrintHeaders, false},
                           {RecordId::PrintGridLines, false},
                           {RecordId::GridSet, true},
                       });
    Record(out, RecordId::Guts).fill(kGutterFieldsSize);
    Record(out, RecordId::DefaultRowHeight)
        .u16(sheet.get_StdRowHeight() != RowProperties::heDef)
        .u16(rowHeightInTwips(sheet.get_StdRowHeight2()));
    Record(out, RecordId::WsBool).u16(kUsualWorkspace);
}

void writePageText(Bytes& out, RecordId id, std::u16string_view text) {
    // Created even for an empty text, which gives a record without a body.
    Record record(out, id);
    if (!text.empty())
        writeUnicodeString(record, tabulon::cutToUnits(text, kMaxHeaderLength), CountWidth::Word,
                           Characters::Wide);
}

void writePageBreaks(Bytes& out, std::span<const int> rows) {
    if (rows.empty()) return;
    // Breaks beyond the limit are dropped. A full record takes 2 + 1026 * 6 = 6158 bytes.
    rows = rows.first(std::min(rows.size(), kMaxPageBreaks));
    Record record(out, RecordId::HorizontalPageBreaks);
    record.u16(rows.size());
    for (const int row : rows)
        record.u16(std::clamp(row, 0, RowProperties::idxMax)).u16(0).u16(ColProperties::idxMax);
}

// Neighbouring columns with equal properties share a record: if columns 2, 3, 4 and 6 are alike,
// the records cover 2 to 4 and 6 to 6.
void writeColInfo(Bytes& out, const std::map<int, ColProperties>& columns) {
    constexpr std::uint16_t kWidthSetByUser = 0x0002;
    for (auto next = columns.begin(); next != columns.end();) {
        // These refer to the map's element and not to the iterator, so they stay valid while
        // `next` moves on.
        const auto& [first, properties] = *next;
        int last = first;
        // `next` advances before the comparison and so stops at the first column of the following
        // group, where the outer loop goes on.
        while (++next != columns.end() && next->first == last + 1 &&
               next->second.equals(properties))
            ++last;
        Record record(out, RecordId::ColInfo);
        record.u16(first).u16(last).u16(widthInSteps(properties.get_Width2()));
        // The style index fits in 16 bits because collectLine has refused larger ones.
        record.u16(properties.get_StyleIndex()).u16(kWidthSetByUser).u16(0);
    }
}

/// What stands between the INDEX record and the rows.
void writeHead(LLOutputStream& out, const SheetPlan& plan) {
    constexpr std::uint16_t kDefaultColumnCharacters = 8;
    Worksheet& sheet = plan.sheet;
    Bytes bytes;
    writeSheetSettings(bytes, sheet);
    writePageText(bytes, RecordId::Header, sheet.get_PageHeader());
    writePageText(bytes, RecordId::Footer, sheet.get_PageFooter());
    writePageBreaks(bytes, sheet.get_PageBreaks());
    writeSettings(bytes, {{RecordId::HCenter, false}, {RecordId::VCenter, false}});
    // The page layout writes straight to the stream, so the records gathered up to here must go
    // out first. The exchange leaves the buffer empty for the rest.
    out.write(std::exchange(bytes, {}));

    SheetInternals::pageLayout(sheet).save(out, false);

    Record(bytes, RecordId::DefColWidth).u16(kDefaultColumnCharacters);
    writeColInfo(bytes, sheet.colProperties());
    // Unlike writeRange, this record takes the ends as they are, one past the last line. A sheet
    // without cells gives 0 to 0.
    Record(bytes, RecordId::Dimensions)
        .u32(plan.usedRows.first)
        .u32(plan.usedRows.end)
        .u16(plan.usedColumns.first)
        .u16(plan.usedColumns.end)
        .u16(0);
    out.write(bytes);
}

/// Shows the top-left corner of the sheet, with its first cell selected.
void writeView(Bytes& out, bool isFirst) {
    constexpr std::uint16_t kUsualView = 0x00B6;
    constexpr std::uint16_t kSelectedAndShown = 0x0600;
    constexpr int kTopRow = 0, kLeftColumn = 0, kUsualZoom = 0;
    // One sheet alone may be marked as selected, or the application would open the workbook with
    // several sheets grouped. The first sheet gets 0x00B6 | 0x0600 = 0x06B6.
    Record(out, RecordId::Window2)
        .u16(kUsualView | (isFirst ? kSelectedAndShown : 0))
        .u16(kTopRow)
        .u16(kLeftColumn)
        .u32(Palette::ctDefault)
        .u16(kUsualZoom)
        .u16(kUsualZoom)
        .u32(0);

    constexpr int kOnlyPane = 3, kActiveRange = 0, kRangeCount = 1;
    Record selection(out, RecordId::Selection);
    selection.u8(kOnlyPane).u16(kTopRow).u16(kLeftColumn).u16(kActiveRange).u16(kRangeCount);
    // Rows take two bytes here and columns one, unlike in writeRange.
    selection.u16(kTopRow).u16(kTopRow).u8(kLeftColumn).u8(kLeftColumn);
}

void writeMergedCells(Bytes& out, std::span<const MergedRange> ranges) {
    // 1500 ranges give a record of 1024 and one of 476; without ranges there is no record.
    while (!ranges.empty()) {
        const std::size_t count = std::min(ranges.size(), kMergesPerRecord);
        Record record(out, RecordId::MergedCells);
        record.u16(count);
        for (const MergedRange& range : ranges.first(count))
            writeRange(record, range.rows, range.columns);
        ranges = ranges.subspan(count);
    }
}

void writeHLink(Bytes& out, const Cell& cell) {
    const auto reach = [](int first, int extra, int count) {
        return LineSpan{first, first + 1 + std::clamp(extra, 0, count - 1 - first)};
    };
    const HyperLink& link = *cell.get_HyperLink();
    std::u16string_view description;
    // For a cell that holds no string the description stays empty.
    if (cell.get_ValueType() == Cell::StringValue) description = cell.get_StringValue();

    Record record(out, RecordId::HLink);
    writeRange(record, reach(cell.get_Row(), link.extent.extraRows, kRowCount),
               reach(cell.get_Column(), link.extent.extraColumns, kColumnCount));
    // The range already takes 8 bytes of the record's body, so the link gets what is left.
    writeHyperlink(record, link.target, description, kMaxRecordBody - kRangeSize);
}

/// What follows the rows and the drawing.
void writeTail(Bytes& out, const SheetPlan& plan, bool isFirst) {
    constexpr int kPhoneticFont = 6, kPhoneticOptions = 0x0035, kPhoneticRanges = 0;
    writeView(out, isFirst);
    const Length& standardWidth = plan.sheet.get_StdColWidth2();
    // A width equal to that of a newly made ColProperties is left out.
    if (standardWidth != ColProperties().get_Width2())
        Record(out, RecordId::StandardWidth).u16(widthInSteps(standardWidth));
    writeMergedCells(out, plan.merges);
    Record(out, RecordId::PhoneticInfo)
        .u16(kPhoneticFont)
        .u16(kPhoneticOptions)
        .u16(kPhoneticRanges);
    for (const Cell* cell : plan.links) writeHLink(out, *cell);
    writeEof(out);
}

}  // namespace

void writeSheet(LLOutputStream& out, const SheetPlan& plan, const Drawing* drawing, bool isFirst) {
    Bytes bytes;
    writeBof(bytes, Substream::Worksheet);
    out.write(std::exchange(bytes, {}));

    // The index points at records that follow it, so it is written once more when they are placed.
    const std::vector<int> rows = listRows(plan);
    const std::size_t indexAt = out.size();
    // Zeros hold the place of the positions. Their number must equal that of the positions which
    // writeCellDataBlock returns, or the final index would not fit the gap exactly.
    out.write(indexRecord(rows, std::vector<std::size_t>(countBlocks(rows))));
    writeHead(out, plan);
    // The argument is evaluated first: writeCellDataBlock appends the rows to the stream and
    // returns the positions, and then the index is overwritten. The rows thus follow the head
    // although the call stands inside this one.
    out.overwrite(indexAt, indexRecord(rows, writeCellDataBlock(out, plan, rows)));

    // The buffer is empty again here, so the drawing and the tail go out together, with the
    // drawing first.
    if (drawing != nullptr) writeMsoDrawing(bytes, plan.sheet, *drawing);
    writeTail(bytes, plan, isFirst);
    out.write(bytes);
}

}  // namespace Ledgerloom
