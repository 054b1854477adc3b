// The shared string table.
#include "bookwright/save/shared_strings.h"

#include <utility>

namespace Ledgerloom {
namespace {

constexpr std::size_t kFirstSlotCount = 256;

// The runs are part of the key, so one text with two different run lists gets two entries. The
// slot keeps the result, which lets grow() move slots without reading a text again.
std::uint32_t hashOf(std::u16string_view text, std::span<const StoredRun> runs) {
    std::size_t hash = std::hash<std::u16string_view>()(text);
    for (const StoredRun& run : runs) hash = (hash * 31 + run.position) * 31 + run.fontIndex;
    return static_cast<std::uint32_t>(hash);
}

}  // namespace

std::span<const StoredRun> SharedStrings::runsOf(const Entry& entry) const {
    return std::span(runs_).subspan(entry.firstRun, entry.runCount);
}

void SharedStrings::grow() {
    // The count starts at 256 and doubles, so it stays a power of two and `& (count - 1)` wraps a
    // place around the table.
    const std::size_t count = std::max(kFirstSlotCount, 2 * slots_.size());
    for (const Slot& slot : std::exchange(slots_, std::vector<Slot>(count))) {
        if (slot.entry == Slot::kFree) continue;
        std::size_t place = slot.hash;
        while (slots_[place & (count - 1)].entry != Slot::kFree) ++place;
        slots_[place & (count - 1)] = slot;
    }
}

std::uint32_t SharedStrings::indexOf(std::u16string_view text, std::span<const StoredRun> runs) {
    // Growing comes before the search because it replaces slots_, into which `slot` refers. It
    // also keeps free slots in the table, without which the search for a new text would not end:
    // 256 slots become 512 once 128 entries are in.
    if (2 * entries_.size() >= slots_.size()) grow();
    const std::uint32_t hash = hashOf(text, runs);
    for (std::size_t place = hash;; ++place) {
        Slot& slot = slots_[place & (slots_.size() - 1)];
        if (slot.entry == Slot::kFree) {
            slot = {hash, static_cast<std::uint32_t>(entries_.size())};
            entries_.push_back({text, static_cast<std::uint32_t>(runs_.size()),
                                static_cast<std::uint32_t>(runs.size())});
            runs_.insert(runs_.end(), runs.begin(), runs.end());
            return slot.entry;
        }
        if (slot.hash != hash) continue;
        const Entry& entry = entries_[slot.entry];
        if (entry.text == text && std::ranges::equal(runsOf(entry), runs)) return slot.entry;
    }
}

void SharedStrings::writeSst(LLOutputStream& out) const {
    ContinuedRecord table(out, RecordId::Sst);
    table.fields().u32(entries_.size()).u32(entries_.size());
    // Entries go out in the order of adding, so an entry's place in the record is the index that
    // indexOf returned for it.
    for (const Entry& entry : entries_) writeUnicodeString(table, entry.text, runsOf(entry));
    table.endRecord();
}

}  // namespace Ledgerloom
