// Reads a worksheet's substream into the model.
#include "bookwright/load/sheet_reader.h"

#include "bookwright/base/checks.h"
#include "bookwright/biff/hyperlink.h"

namespace Ledgerloom {
namespace {

// Turns the records of one worksheet substream into cells, row and column properties and the page
// setup of the model. loadSheet walks the records up to the sheet's own EOF and hands those at its
// level to a SheetReader, which picks a method by record id. Cell records share a path that finds
// the cell, gives it a style from the globals' tables and then calls a value reader. The tables
// must be filled before the first sheet is read, and their byte count runs on from sheet to sheet.
constexpr std::size_t kMaxCopiedBytes = std::size_t{1} << 30;
// The top bit is not part of the height and would add 32768 twips to it.
constexpr std::uint16_t kRowHeightMask = 0x7FFF;
/// The height in twips of a row that a writer gives a record only for its cells.
constexpr int kPlainRowHeight = 270;
// Serves both an XF index beyond the style table and a record with fewer entries than its columns.
constexpr std::string_view kMissingEntry = "invalid vector<T> subscript";

// The first cell and how far the range goes beyond it, so a single cell has an extent of zero rows
// and zero columns.
struct CellRange {
    int row;
    int column;
    CellExtent extent;
};

// Rows 2 to 4 in column 1 give {2, 1, {2, 0}}. The stored order is both rows, then both columns.
CellRange readRange(ByteCursor& in) {
    const int firstRow = readUInt16(in);
    const int lastRow = readUInt16(in);
    const int firstColumn = readUInt16(in);
    const int lastColumn = readUInt16(in);
    if (lastRow < firstRow || lastColumn < firstColumn) failLoad("a cell range is inverted");
    return {firstRow, firstColumn, {lastRow - firstRow, lastColumn - firstColumn}};
}

/// A stored column width, with the margin; the model refuses one outside its limits.
Length readWidth(ByteCursor& in) {
    return {readUInt16(in) / kWidthSteps, Length::ColumnUnit};
}

// An RK number keeps its flags in the low bits and either a signed integer or the top bits of a
// double above them. The arithmetic shift keeps the integer's sign. With both flags set, 12345
// becomes 123.45; with neither, 0x3FF00000 becomes the high half of the double 1.0.
void setRkValue(Cell& cell, std::uint32_t rk) {
    const int integer = static_cast<std::int32_t>(rk) >> kRkFlagBits;
    const bool isInteger = (rk & kRkIsInteger) != 0;
    const double value =
        isInteger ? integer
                  : std::bit_cast<double>(std::uint64_t{rk >> kRkFlagBits} << (32 + kRkFlagBits));
    // Dividing gives the nearest double to the decimal number; multiplying by 0.01 does not.
    if ((rk & kRkInHundredths) != 0)
        cell.set_DoubleValue(value / 100);
    else if (isInteger)
        cell.set_IntValue(integer);
    else
        cell.set_DoubleValue(value);
}

class SheetReader {
public:
    SheetReader(Worksheet& sheet, LoadedTables& tables) : sheet_(sheet), tables_(tables) {}

    // The cursor starts afresh with each record, so a method may leave the rest of a body unread.
    // Records with other ids are ignored.
    void read(const RawRecord& record) {
        ByteCursor in(record.body);
        switch (record.id) {
        case RecordId::Blank: return readCell(in, &SheetReader::readBlank);
        case RecordId::LabelSst: return readCell(in, &SheetReader::readLabelSst);
        case RecordId::Rk: return readCell(in, &SheetReader::readRk);
        case RecordId::Number: return readCell(in, &SheetReader::readNumber);
        case RecordId::MulBlank: return readCells(in, &SheetReader::readBlank, kBlankEntrySize);
        case RecordId::MulRk: return readCells(in, &SheetReader::readRk, kRkEntrySize);
        case RecordId::Row: return readRow(in);
        case RecordId::ColInfo: return readColInfo(in);
        case RecordId::MergedCells: return readMergedCells(in);
        case RecordId::HLink: return readHLink(in);
        case RecordId::DefaultRowHeight: return readDefaultRowHeight(in);
        case RecordId::StandardWidth: return sheet_.set_StdColWidth2(readWidth(in));
        case RecordId::LeftMargin:
        case RecordId::RightMargin:
        case RecordId::TopMargin:
        case RecordId::BottomMargin:
        case RecordId::Setup: return readPageLayout(record);
        default: return;
        }
    }

private:
    using ValueReader = void (SheetReader::*)(Cell&, ByteCursor&);
    /// The XF index, and for an RK cell its number.
    static constexpr std::size_t kBlankEntrySize = 2;
    static constexpr std::size_t kRkEntrySize = 6;

    Cell& cellAt(int row, int column) { return *sheet_.getCell(row, column); }

    // Returns the table's own pointer, so that cells with the same XF index share one style
    // instead of copying it.
    [[nodiscard]] const std::shared_ptr<Style>& style(std::size_t xf) const {
        if (xf >= tables_.resource.styles.size()) fail(IndexOutOfRange, kMissingEntry);
        return tables_.resource.styles[xf];
    }

    // The XF index comes before the value in single and in multiple cell records alike, so the
    // style has to be read first.
    void readStyleAndValue(Cell& cell, ByteCursor& in, ValueReader readValue) {
        cell.shareStyle(style(readUInt16(in)));
        (this->*readValue)(cell, in);
    }

    void readCell(ByteCursor& in, ValueReader readValue) {
        const int row = readUInt16(in);
        readStyleAndValue(cellAt(row, readUInt16(in)), in, readValue);
    }

    /// Neighbours in one record, which ends with the last one's column.
    void readCells(ByteCursor& in, ValueReader readValue, std::size_t entrySize) {
        const int row = readUInt16(in);
        const int first = readUInt16(in);
        // Takes all but the last two bytes, which leaves `in` at the last column for the loop
        // below to read.
        ByteCursor entries(in.take(in.remaining() - sizeof(std::uint16_t)));
        const std::size_t count = entries.remaining() / entrySize;
        // With 18 bytes of RK entries there are 3 entries: columns 2 to 4 use them up, while a
        // last column of 5 fails at the fourth. A last column before the first gives no cells.
        for (int column = first, last = readUInt16(in); column <= last; ++column) {
            if (static_cast<std::size_t>(column - first) >= count)
                fail(IndexOutOfRange, kMissingEntry);
            readStyleAndValue(cellAt(row, column), entries, readValue);
        }
    }

    void readBlank(Cell& /*cell*/, ByteCursor& /*in*/) {}
    void readRk(Cell& cell, ByteCursor& in) { setRkValue(cell, readUInt32(in)); }
    void readNumber(Cell& cell, ByteCursor& in) { cell.set_DoubleValue(readDouble(in)); }

    // The text is set before the runs because addMultiFont refuses a cell that holds no text. Both
    // are charged before they are copied, at two bytes for each UTF-16 unit.
    void readLabelSst(Cell& cell, ByteCursor& in) {
        const std::size_t index = readUInt32(in);
        if (index >= tables_.strings.size()) failLoad("a shared string is missing");
        const StoredString& string = tables_.strings[index];
        tables_.charge(2 * string.text.size());
        cell.set_StringValue(string.text);

        std::vector<MultiFontStruct> runs;
        for (const StoredRun& run : string.runs) {
            const Font* font = tables_.resource.findFont(run.fontIndex);
            if (font == nullptr) failLoad("a run names a font that is not there");
            tables_.charge(sizeof(MultiFontStruct) + 2 * font->get_Name().size());
            runs.push_back({run.position, *font});
        }
        if (!runs.empty()) cell.addMultiFont(std::move(runs));
    }

    void readRow(ByteCursor& in) {
        const int row = readUInt16(in);
        in.skip(4);  // the columns in use
        const int height = readUInt16(in) & kRowHeightMask;
        in.skip(4);
        const bool hasStyle = (readUInt16(in) & kRowHasStyle) != 0;
        const std::size_t xf = readUInt16(in) & kRowXfMask;
        // Such a row says nothing of its own, so it gets no properties. A row of 270 twips with a
        // style is kept, at 13.5 points.
        if (height == kPlainRowHeight && !hasStyle) return;
        RowProperties properties;
        properties.set_Height(height / kTwipsPerPoint);
        // The index is looked up only if the flag is set, so a row without a style may hold any
        // number there.
        if (hasStyle) properties.shareStyle(style(xf));
        sheet_.setRowProperties(row, properties);
    }

    void readColInfo(ByteCursor& in) {
        const int first = readUInt16(in);
        // Columns past the model's last one are cut off; a range that lies wholly beyond it ends
        // up inverted and is dropped on the next line.
        const int last = std::min<int>(readUInt16(in), ColProperties::idxMax);
        if (last < first) return;
        ColProperties properties;
        properties.set_Width2(readWidth(in));
        properties.shareStyle(style(readUInt16(in)));
        for (int column = first; column <= last; ++column) {
            // One short record can name a long range, so the cost is counted per column.
            tables_.charge(sizeof properties);
            sheet_.setColProperties(column, properties);
        }
    }

    // Rows 2 to 4 in column 1 become merge(2, 0) on the cell at row 2, column 1. An inverted range
    // fails in the checks, as the first index is the lower bound for the last.
    void readMergedCells(ByteCursor& in) {
        for (int count = readUInt16(in); count > 0; --count) {
            const int firstRow = readUInt16(in);
            const int lastRow = readUInt16(in);
            const int firstColumn = readUInt16(in);
            const int lastColumn = readUInt16(in);
            // The cell checks the extent alone, not where the range ends.
            inRange(lastColumn, firstColumn, ColProperties::idxMax, "Cell.merge");
            inRange(lastRow, firstRow, RowProperties::idxMax, "Cell.merge");
            cellAt(firstRow, firstColumn).merge(lastRow - firstRow, lastColumn - firstColumn);
        }
    }

    void readHLink(ByteCursor& in) {
        const auto [row, column, extent] = readRange(in);
        cellAt(row, column).setHyperLink(readHyperlink(in), extent.extraRows, extent.extraColumns);
    }

    void readDefaultRowHeight(ByteCursor& in) {
        in.skip(2);  // the flags
        sheet_.set_StdRowHeight(readUInt16(in) / kTwipsPerPoint);
    }

    // Changes a copy of the sheet's present layout and puts it back, so margins and setup add up
    // whatever order their records come in. A margin's body is just a number, hence the record id
    // is passed along.
    void readPageLayout(const RawRecord& record) {
        LLInputStream in(record.body.data(), record.body.size());
        PageLayout layout = sheet_.get_PageLayout();
        if (record.id == RecordId::Setup)
            layout.read(in);
        else
            layout.readMargin(in, static_cast<int>(record.id));
        sheet_.set_PageLayout(layout);
    }

    Worksheet& sheet_;
    LoadedTables& tables_;
};

}  // namespace

// The total does not go down again. Exactly 1 GiB still passes; one byte more fails.
void LoadedTables::charge(std::size_t bytes) {
    copiedBytes_ += bytes;
    if (copiedBytes_ > kMaxCopiedBytes) failLoad("the workbook is too large to hold in memory");
}

void loadSheet(Worksheet& sheet, ByteCursor& stream, LoadedTables& tables) {
    readBof(stream, Substream::Worksheet);
    SheetReader reader(sheet, tables);
    // An embedded chart is a substream of its own, whose cells are not the sheet's.
    for (int depth = 1; depth > 0;) {
        // The sheet's BOF is already read, so depth starts at 1. A chart's BOF makes it 2 and its
        // records are skipped; its EOF brings it back to 1, and the sheet's own EOF ends the loop.
        const RawRecord record = readRecord(stream);
        if (record.id == RecordId::Bof)
            ++depth;
        else if (record.id == RecordId::Eof)
            --depth;
        else if (depth == 1)
            reader.read(record);
    }
}

}  // namespace Ledgerloom
