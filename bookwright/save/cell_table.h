// The rows and cells of a sheet substream: blocks of ROW records, cell records and a DBCELL each.
#pragma once

#include "bookwright/save/sheet_plan.h"

namespace Ledgerloom {

/// The rows that get a ROW record, ascending: those with cells, with properties, or in a merge.
std::vector<int> listRows(const SheetPlan& plan);

std::size_t countBlocks(std::span<const int> rows);

/// Returns the stream position of each block's DBCELL record.
std::vector<std::size_t> writeCellDataBlock(LLOutputStream& out, const SheetPlan& plan,
                                            std::span<const int> rows);

int rowHeightInTwips(const Length& height);

}  // namespace Ledgerloom
