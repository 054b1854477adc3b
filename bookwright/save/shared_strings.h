// The shared string table, which holds each distinct text of a workbook once.
#pragma once

#include <deque>

#include "bookwright/biff/record_writer.h"

namespace Ledgerloom {

class SharedStrings {
public:
    /// Finds an equal entry or adds one. The text is not copied and must outlive the table.
    std::uint32_t indexOf(std::u16string_view text, std::span<const StoredRun> runs);

    /// The SST record with its CONTINUE records.
    void writeSst(LLOutputStream& out) const;

private:
    struct Entry {
        std::u16string_view text;
        std::uint32_t firstRun;
        std::uint32_t runCount;
    };
    struct Slot {
        static constexpr std::uint32_t kFree = 0xFFFFFFFF;

        std::uint32_t hash = 0;
        std::uint32_t entry = kFree;
    };

    [[nodiscard]] std::span<const StoredRun> runsOf(const Entry& entry) const;
    void grow();

    std::deque<Entry> entries_;
    std::vector<StoredRun> runs_;
    /// Open addressing, at most half full. With a node for each of a large workbook's strings,
    /// std::unordered_map takes as long as the rest of the save.
    std::vector<Slot> slots_;
};

}  // namespace Ledgerloom
