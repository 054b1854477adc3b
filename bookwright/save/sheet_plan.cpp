// Collects a sheet's resources, merged ranges, links and used range.
#include "bookwright/save/sheet_plan.h"

#include "bookwright/base/checks.h"
#include "bookwright/save/sheet_internals.h"

namespace Ledgerloom {
namespace {

/// A cell's runs in the form that the file needs.
struct OrderedRuns {
    const Font* firstFont =
        nullptr;                    ///< of the run at position 0, which goes into the cell's style
    std::vector<StoredRun> others;  ///< strictly ascending, and inside the text
};

OrderedRuns orderRuns(const Cell& cell, ResMap& tables) {
    std::map<std::uint16_t, const Font*> fonts;
    for (const MultiFontStruct& run : cell.get_MultiFonts()) fonts[run.position] = &run.font;

    OrderedRuns runs;
    for (const auto& [position, font] : fonts) {
        if (position != 0 && position >= cell.get_StringValue().size()) break;
        const std::uint16_t index = tables.fontIndex(*font);
        if (position == 0)
            runs.firstFont = font;
        else
            runs.others.push_back({position, index});
    }
    return runs;
}

CellIndexes indexesOf(const Cell& cell, ResMap& tables) {
    CellIndexes indexes{.xf = LineProperties::defaultStyleIndex};
    OrderedRuns runs;
    if (cell.get_ValueType() == Cell::StringValue) {
        runs = orderRuns(cell, tables);
        indexes.string = tables.strings().indexOf(cell.get_StringValue(), runs.others);
    }
    Style* style = cell.heldStyle().get();
    // A run from the first character is stored as the font of the cell's format. The cell keeps
    // its style, which other cells may share: the format is made from a copy of it.
    if (runs.firstFont != nullptr)
        indexes.xf = tables.styleIndex(style != nullptr ? *style : Style(), *runs.firstFont);
    else if (style != nullptr)
        indexes.xf = tables.styleIndex(*style);
    return indexes;
}

MergedRange rangeOf(const Cell& cell, std::uint16_t xf) {
    const auto [extraRows, extraColumns] = cell.get_Merge();
    const MergedRange range{{cell.get_Row(), cell.get_Row() + extraRows + 1},
                            {cell.get_Column(), cell.get_Column() + extraColumns + 1},
                            xf};
    if (range.rows.end > kRowCount || range.columns.end > kColumnCount)
        throw ErrorInfo::makeError(ArgOutOfRange, "Worksheet.getCell",
                                   "a merged range leaves its sheet");
    return range;
}

void collectCell(const Cell& cell, SheetPlan& plan, MergeSweep& merged, ResMap& tables) {
    const CellIndexes indexes = plan.cells.emplace_back(indexesOf(cell, tables));
    if (cell.get_HyperLink() != nullptr) plan.links.push_back(&cell);

    const MergedRange range = rangeOf(cell, indexes.xf);
    const bool merges = cell.get_Merge() != CellExtent{} && !merged.overlaps(range);
    if (merges) {
        merged.add(range);
        plan.merges.push_back(range);
    }
    plan.usedRows.cover({range.rows.first, merges ? range.rows.end : range.rows.first + 1});
    plan.usedColumns.cover(
        {range.columns.first, merges ? range.columns.end : range.columns.first + 1});
}

void collectLine(LineProperties& line, int highestIndex, ResMap& tables) {
    if (Style* style = line.heldStyle().get()) line.set_StyleIndex(tables.styleIndex(*style));
    if (line.get_StyleIndex() < 0 || line.get_StyleIndex() > highestIndex)
        failSave("the style index of a row or column does not fit in the file");
}

}  // namespace

// An earlier range starts no lower than this one, so it overlaps only if it reaches its first row.
bool MergeSweep::overlaps(const MergedRange& range) const {
    for (int column = range.columns.first; column < range.columns.end; ++column)
        if (covers(range.rows.first, column)) return true;
    return false;
}

void MergeSweep::add(const MergedRange& range) {
    std::fill(columns_.begin() + range.columns.first, columns_.begin() + range.columns.end,
              Column{range.rows.end, range.xf});
    endColumn_ = std::max(endColumn(range.rows.first), range.columns.end);
    rows_.cover(range.rows);
}

SheetPlan collectResources(Worksheet& sheet, ResMap& tables) {
    SheetPlan plan{sheet};
    MergeSweep merged;
    for (const auto& [row, cells] : sheet.rows())
        for (const Cell* cell : cells) collectCell(*cell, plan, merged, tables);
    for (auto& [row, properties] : SheetInternals::rowProperties(sheet))
        collectLine(properties, kRowXfMask, tables);
    for (auto& [column, properties] : SheetInternals::colProperties(sheet))
        collectLine(properties, kMaxUInt16, tables);
    return plan;
}

}  // namespace Ledgerloom
