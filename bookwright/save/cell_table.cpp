// The rows and cells of a sheet substream.
#include "bookwright/save/cell_table.h"

namespace Ledgerloom {
namespace {

// Turns the rows and cells of a sheet plan into blocks of BIFF8 records. listRows gives the row
// numbers and writeCellDataBlock cuts them into blocks of at most 32. For each block, writeBlock
// draws the cells from one shared RowSource, which joins the sheet's own cells with blanks for
// merges, and puts out the ROW records, then the cell records, then a DBCELL that locates them.
// RowSource only moves forward, so the rows must come in ascending order with none left out.
constexpr std::size_t kRowsPerBlock = 32;
// Four bytes of record header and the 16 bytes of body that writeRowData fills. The distances in
// DBCELL rest on this size, so a change to the ROW fields must change it too.
constexpr std::size_t kRowRecordSize = 20;
constexpr int kMaxRowTwips = 8192;
// An RK number has 30 bits for a signed integer, so -536870912 to 536870911 fit; storedForm turns
// other integers into doubles.
constexpr int kRkIntegerLimit = 1 << 29;

/// How a cell is stored. Only neighbours of the last two kinds share a record.
enum class Storage { LabelSst, Number, Rk, Blank };

struct StoredCell {
    int column;
    std::uint16_t xf;
    Storage storage = Storage::Blank;
    std::uint32_t word = 0;  ///< the string index or the RK number
    double number = 0;
};

StoredCell storedForm(const Cell& cell, CellIndexes indexes) {
    const int column = cell.get_Column();
    switch (cell.get_ValueType()) {
    case Cell::StringValue: return {column, indexes.xf, Storage::LabelSst, indexes.string};
    case Cell::DoubleValue: return {column, indexes.xf, Storage::Number, 0, cell.get_DoubleValue()};
    case Cell::IntValue: {
        const int value = cell.get_IntValue();
        if (value < -kRkIntegerLimit || value >= kRkIntegerLimit)
            return {column, indexes.xf, Storage::Number, 0, static_cast<double>(value)};
        // The integer moves up past the flag bits, and the integer flag goes below it: 5 becomes 5
        // * 4 + 2 = 22.
        return {column, indexes.xf, Storage::Rk,
                static_cast<std::uint32_t>(value) << kRkFlagBits | kRkIsInteger};
    }
    default: return {column, indexes.xf};
    }
}

/// Hands out the cells of one row after another. The cells that a merge covers take its style,
/// and are made up as blanks where the sheet has none.
class RowSource {
public:
    explicit RowSource(const SheetPlan& plan)
        : plan_(plan),
          nextRow_(plan.sheet.rows().begin()),
          nextIndexes_(plan.cells.begin()),
          nextMerge_(plan.merges.begin()) {}

    /// Must be called for every row that has cells or lies in a merge, in ascending order.
    std::span<const StoredCell> cellsOf(int row) {
        // A merge is taken up only on the exact row where it begins. The merges must therefore be
        // sorted by first row, and a skipped row would hold back its merge and those after it.
        for (; nextMerge_ != plan_.merges.end() && nextMerge_->rows.first == row; ++nextMerge_)
            merged_.add(*nextMerge_);
        cells_.clear();
        if (nextRow_ != plan_.sheet.rows().end() && nextRow_->first == row) {
            for (const Cell* cell : (nextRow_++)->second) {
                addCoveredBlanks(row, cell->get_Column());
                // The indexes carry no row or column: they match the cells by order alone, so
                // exactly one must be used up for each cell.
                StoredCell& stored = cells_.emplace_back(storedForm(*cell, *nextIndexes_++));
                if (merged_.covers(row, stored.column)) stored.xf = merged_.xf(stored.column);
            }
        }
        addCoveredBlanks(row, kColumnCount);
        // The span points into cells_, so it holds only until the next call.
        return cells_;
    }

private:
    // Fills the gap between the last stored cell and endColumn, which keeps cells_ in ascending
    // column order. With a merge over columns 1 to 3 and a cell only in column 1, the call before
    // that cell adds nothing and the call after the loop adds 2 and 3.
    void addCoveredBlanks(int row, int endColumn) {
        endColumn = std::min(endColumn, merged_.endColumn(row));
        for (int column = cells_.empty() ? 0 : cells_.back().column + 1; column < endColumn;
             ++column)
            if (merged_.covers(row, column)) cells_.push_back({column, merged_.xf(column)});
    }

    const SheetPlan& plan_;
    std::map<int, Worksheet::CellRow>::const_iterator nextRow_;
    std::deque<CellIndexes>::const_iterator nextIndexes_;
    std::vector<MergedRange>::const_iterator nextMerge_;
    MergeSweep merged_;
    std::vector<StoredCell> cells_;
};

RecordId recordFor(Storage storage, bool several) {
    switch (storage) {
    case Storage::LabelSst: return RecordId::LabelSst;
    case Storage::Number: return RecordId::Number;
    case Storage::Rk: return several ? RecordId::MulRk : RecordId::Rk;
    default: return several ? RecordId::MulBlank : RecordId::Blank;
    }
}

/// The cells at the start of `cells` that go into one record.
std::span<const StoredCell> firstRun(std::span<const StoredCell> cells) {
    // Needs at least one cell. RK numbers in columns 2, 3 and 5 give a run of two, and the next
    // call returns 5 alone.
    const Storage storage = cells.front().storage;
    std::size_t count = 1;
    if (storage == Storage::Rk || storage == Storage::Blank) {
        while (count < cells.size() && cells[count].storage == storage &&
               cells[count].column == cells[count - 1].column + 1)
            ++count;
    }
    return cells.first(count);
}

void writeCellData(Bytes& out, int row, std::span<const StoredCell> cells) {
    while (!cells.empty()) {
        const std::span<const StoredCell> run = firstRun(cells);
        Record record(out, recordFor(run.front().storage, run.size() > 1));
        record.u16(row).u16(run.front().column);
        for (const StoredCell& cell : run) {
            record.u16(cell.xf);
            if (cell.storage == Storage::Number)
                record.f64(cell.number);
            else if (cell.storage != Storage::Blank)
                record.u32(cell.word);
        }
        // Only MULRK and MULBLANK end with the last column; up to here their layout is that of the
        // single-cell records.
        if (run.size() > 1) record.u16(run.back().column);
        cells = cells.subspan(run.size());
    }
}

void writeRowData(Bytes& out, const Worksheet& sheet, int row, std::span<const StoredCell> cells) {
    const auto found = sheet.rowProperties().find(row);
    const RowProperties* own = found != sheet.rowProperties().end() ? &found->second : nullptr;
    const int height =
        rowHeightInTwips(own != nullptr ? own->get_Height2() : sheet.get_StdRowHeight2());
    const LineSpan columns =
        cells.empty() ? LineSpan{} : LineSpan{cells.front().column, cells.back().column + 1};

    Record record(out, RecordId::Row);
    record.u16(row).u16(columns.first).u16(columns.end).u16(height).u32(0);
    // A height of 0 hides the row, even where it comes from the sheet's standard height.
    record.u16((own != nullptr ? kRowHasOwnHeight | kRowHasStyle | kRowReserved : 0) |
               (height == 0 ? kRowHidden : 0));
    record.u16(own != nullptr ? own->get_StyleIndex() : LineProperties::defaultStyleIndex);
}

/// Returns the stream position of the block's DBCELL record.
std::size_t writeBlock(LLOutputStream& out, const Worksheet& sheet, std::span<const int> rows,
                       RowSource& source) {
    Bytes block;
    Bytes cellRecords;
    // How far each row's first cell is from that of the row before; at first, from the second ROW.
    Bytes distances;
    // For three rows the first distance is 20 * 2 = 40. If the first row's cells take 28 bytes,
    // the second entry is 28; the last row's size is not written. `rows` must not be empty, or the
    // subtraction wraps round.
    std::size_t distance = kRowRecordSize * (rows.size() - 1);
    for (const int row : rows) {
        Fields(distances).u16(distance);
        const std::span<const StoredCell> cells = source.cellsOf(row);
        const std::size_t start = cellRecords.size();
        writeRowData(block, sheet, row, cells);
        writeCellData(cellRecords, row, cells);
        distance = cellRecords.size() - start;
    }
    tabulon::append(block, cellRecords);

    // Taken before the DBCELL is added, since it serves as the distance back to the block's first
    // ROW and as the offset for the returned position.
    const std::size_t dbCellAt = block.size();
    Record(block, RecordId::DbCell).u32(dbCellAt).bytes(distances);
    const std::size_t blockAt = out.size();
    out.write(block);
    return blockAt + dbCellAt;
}

}  // namespace

int rowHeightInTwips(const Length& height) {
    return truncated(height.points() * kTwipsPerPoint, 0, kMaxRowTwips);
}

std::vector<int> listRows(const SheetPlan& plan) {
    std::vector<int> rows;
    for (const auto& [row, cells] : plan.sheet.rows()) rows.push_back(row);
    for (const auto& [row, properties] : plan.sheet.rowProperties()) rows.push_back(row);
    // `row` carries over from merge to merge, so overlapping merges add a row once: after rows 2
    // to 5, a merge of rows 4 to 8 goes on at 6. This too relies on merges sorted by first row.
    int row = 0;
    for (const MergedRange& range : plan.merges)
        for (row = std::max(row, range.rows.first); row < range.rows.end; ++row)
            rows.push_back(row);
    std::ranges::stable_sort(rows);
    // unique drops only neighbouring duplicates, so the sort must come first.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::size_t countBlocks(std::span<const int> rows) {
    // Rounds up: 32 rows make one block, 33 make two, and no rows make none.
    return (rows.size() + kRowsPerBlock - 1) / kRowsPerBlock;
}

std::vector<std::size_t> writeCellDataBlock(LLOutputStream& out, const SheetPlan& plan,
                                            std::span<const int> rows) {
    // One source serves all the blocks, because it carries the place in the sheet and the merges
    // still open from one block to the next.
    RowSource source(plan);
    std::vector<std::size_t> dbCells;
    while (!rows.empty()) {
        const std::size_t count = std::min(rows.size(), kRowsPerBlock);
        dbCells.push_back(writeBlock(out, plan.sheet, rows.first(count), source));
        rows = rows.subspan(count);
    }
    return dbCells;
}

}  // namespace Ledgerloom
