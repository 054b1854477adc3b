// Reads a worksheet's substream into the model.
#pragma once

#include <bookwright/resource.h>
#include <bookwright/worksheet.h>

#include "bookwright/biff/record_reader.h"

namespace Ledgerloom {

/// What the globals substream provides for all sheets.
struct LoadedTables {
    Resource resource;
    std::vector<StoredString> strings;

    /// Counts bytes that are copied out of the tables, and throws LoadFailed beyond a limit. A few
    /// bytes in a file can name a long text again and again.
    void charge(std::size_t bytes);

private:
    std::size_t copiedBytes_ = 0;
};

/// `stream` stands at the sheet's BOF record, and afterwards behind its EOF record.
void loadSheet(Worksheet& sheet, ByteCursor& stream, LoadedTables& tables);

}  // namespace Ledgerloom
