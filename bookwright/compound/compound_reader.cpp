// Reads the streams in the root of a compound file of version 3 or 4.
#include "bookwright/base/checks.h"
#include "bookwright/compound/compound_file.h"
#include "bookwright/compound/layout.h"

namespace Ledgerloom {
namespace {

using namespace compound;

// Offsets of the header's fields.
constexpr std::size_t kSectorShiftAt = 30;
constexpr std::size_t kTableCountAt = 44;
constexpr std::size_t kDirectoryAt = 48;
constexpr std::size_t kMiniTableAt = 60;
constexpr std::size_t kIndexAt = 68;
constexpr std::size_t kHeaderIndexAt = 76;

// Goes through a cursor so that offsets taken from a damaged file end in TruncatedInput instead of
// a read outside the bytes.
ByteView slice(ByteView bytes, std::size_t offset, std::size_t size) {
    ByteCursor cursor(bytes);
    cursor.seek(offset);
    return cursor.take(size);
}

template <typename T>
T fieldAt(ByteView bytes, std::size_t offset) {
    return ByteCursor(slice(bytes, offset, sizeof(T))).little<T>();
}

void appendSectorNumbers(std::vector<std::uint32_t>& numbers, ByteView bytes) {
    for (ByteCursor in(bytes); !in.atEnd();) numbers.push_back(readUInt32(in));
}

}  // namespace

// With a size, the walk stops once that many bytes are there, and a size of 0 does not even look
// at `first`. Without one, it runs to kEndOfChain.
Bytes CompoundReader::Sectors::chain(std::uint32_t first, std::optional<std::size_t> size) const {
    Bytes bytes;
    std::vector<bool> visited(next.size());
    for (std::uint32_t sector = first; size ? bytes.size() < *size : sector != kEndOfChain;
         sector = next[sector]) {
        // A chain that ends before its size is reached is caught here too, since kEndOfChain is
        // beyond the table. The visited marks stop a chain that loops.
        if (sector >= next.size() || visited[sector]) failLoad("a chain of sectors is broken");
        visited[sector] = true;
        // The last sector may be used in part: 1000 bytes in sectors of 512 are read as 512 and
        // then 488.
        const std::size_t count = size ? std::min(sectorSize, *size - bytes.size()) : sectorSize;
        tabulon::append(bytes, slice(area, sector * sectorSize, count));
    }
    return bytes;
}

CompoundReader::CompoundReader(ByteView file) {
    if (!tabulon::asText(file).starts_with(tabulon::asText(kSignature)))
        failLoad("this is not an .xls file");
    const int shift = fieldAt<std::uint16_t>(file, kSectorShiftAt);
    if (shift != kSmallSectorShift && shift != kLargeSectorShift)
        failLoad("the sector size is not supported");
    sectorSize_ = std::size_t{1} << shift;
    // This slice must come before the subspan below, because it throws if the file is shorter than
    // one sector. The header takes up a whole sector, so sector 0 begins right after it.
    const ByteView header = slice(file, 0, sectorSize_);
    area_ = file.subspan(sectorSize_);

    const auto field = [&](std::size_t offset) { return fieldAt<std::uint32_t>(header, offset); };
    // The order matters from here on: following the directory's chain needs the allocation table,
    // and finding the mini stream needs the root entry in the directory.
    readAllocationTable(slice(header, kHeaderIndexAt, kHeaderIndexSize * kSectorNumberSize),
                        field(kIndexAt), field(kTableCountAt));
    directory_ = sectors().chain(field(kDirectoryAt), std::nullopt);
    // The root entry's own chain holds the mini stream. That lies in ordinary sectors, as does its
    // table, so both are read through sectors().
    if (const Entry root = entry(0); root.size > 0) {
        miniStream_ = sectors().chain(root.firstSector, root.size);
        appendSectorNumbers(miniFat_, sectors().chain(field(kMiniTableAt), std::nullopt));
    }
}

void CompoundReader::readAllocationTable(ByteView headerIndex, std::uint32_t nextIndexSector,
                                         std::size_t count) {
    // This also ends the walk along an index that runs in a circle.
    if (count > area_.size() / sectorSize_)
        failLoad("the allocation table is larger than the file");
    const auto sector = [&](std::size_t number) {
        return slice(area_, number * sectorSize_, sectorSize_);
    };

    std::vector<std::uint32_t> tableSectors;
    appendSectorNumbers(tableSectors, headerIndex);
    // The header gives the first 109 numbers. Each index sector adds as many as it holds, less the
    // last, which is the link to the next index sector. With 512-byte sectors and a count of 300,
    // the list grows from 109 to 236 to 363.
    while (tableSectors.size() < count) {
        appendSectorNumbers(tableSectors, sector(nextIndexSector));
        nextIndexSector = tableSectors.back();
        tableSectors.pop_back();
    }
    // Drops the unused slots at the end of the header's list or of the last index sector, which do
    // not name sectors.
    tableSectors.resize(count);
    for (const std::uint32_t number : tableSectors) appendSectorNumbers(fat_, sector(number));
}

// The fields are read in the order they are stored, so the skips between them must stay in place.
// An index past the directory throws in slice().
CompoundReader::Entry CompoundReader::entry(std::uint32_t index) const {
    ByteCursor in(slice(directory_, index * kEntrySize, kEntrySize));
    Entry entry{.name = terminatedUtf16(in.take(kEntryNameSize))};
    in.skip(2);  // the name's length
    entry.isStream = in.u8() == static_cast<std::uint8_t>(EntryType::Stream);
    in.skip(1);  // the colour
    entry.left = readUInt32(in);
    entry.right = readUInt32(in);
    entry.child = readUInt32(in);
    in.skip(kEntryUnusedSize);
    entry.firstSector = readUInt32(in);
    entry.size = readUInt32(in);
    return entry;
}

// Not every writer keeps its tree in order, so the whole of it is searched.
std::optional<CompoundReader::Entry> CompoundReader::find(std::u16string_view name) const {
    // A sound tree reaches an entry at most once, so more visits than there are entries mean a
    // loop.
    std::size_t visitsLeft = directory_.size() / kEntrySize;
    for (std::vector<std::uint32_t> pending{entry(0).child}; !pending.empty();) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        if (index == kNoEntry) continue;
        if (visitsLeft-- == 0) failLoad("the directory runs in a circle");
        Entry found = entry(index);
        // Names are equal when neither sorts before the other, which ignores ASCII case.
        if (found.isStream && !nameLess(found.name, name) && !nameLess(name, found.name))
            return found;
        // Only siblings are followed, not `child`, so the search stays among the root's direct
        // entries.
        pending.insert(pending.end(), {found.left, found.right});
    }
    return std::nullopt;
}

std::optional<Bytes> CompoundReader::read(std::u16string_view name) const {
    const std::optional<Entry> stream = find(name);
    if (!stream) return std::nullopt;
    // The size alone decides where a stream lies: one of 4095 bytes is in the mini stream, one of
    // 4096 in ordinary sectors. The numbers of its chain count in that area's own units.
    const Sectors home = stream->size < kMiniStreamCutoff
                             ? Sectors{miniStream_, kMiniSectorSize, miniFat_}
                             : sectors();
    return home.chain(stream->firstSector, stream->size);
}

}  // namespace Ledgerloom
