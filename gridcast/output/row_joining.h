// Every text line makes a row. These steps put the lines of one table cell together again.
#pragma once

#include <vector>

#include "gridcast/output/sheet_row.h"

namespace gridcast {

/// Joins the cells that the rules enclose in one box. A box whose lines are the records of a table
/// without row rules is left alone: a figure never joins another, nor leaves its row.
void joinBoxes(std::vector<SheetRow>& rows);

/// Where no box decides, joins a row with the next when they are one record: a label that wraps, or
/// cells on slightly different baselines.
void joinWrappedRows(std::vector<SheetRow>& rows);

/// Marks the rows that the joins have made superfluous, so that one record is one row of the sheet.
void collapseRows(std::vector<SheetRow>& rows);

}  // namespace gridcast
