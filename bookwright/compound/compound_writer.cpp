// Writes a version 3 compound file: header, streams, allocation tables, their index, directory.
#include <system_error>

#include "bookwright/compound/compound_file.h"
#include "bookwright/compound/layout.h"
#include "common/temporary_file.h"

namespace Ledgerloom {
namespace {

using namespace compound;

constexpr std::size_t kSectorSize = 1 << kSmallSectorShift;
constexpr std::size_t kNumbersPerSector = kSectorSize / kSectorNumberSize;
/// The last number of an index sector links to the next one.
constexpr std::size_t kNumbersPerIndexSector = kNumbersPerSector - 1;
constexpr std::size_t kSectorsPerWrite = 512;
constexpr std::size_t kMaxStreamSize = 0x7FFFFFFF;

// Rounds up: 513 bytes take two pieces of 512, and 0 bytes take none.
constexpr std::size_t piecesFor(std::size_t size, std::size_t pieceSize) {
    return (size + pieceSize - 1) / pieceSize;
}

constexpr std::size_t paddingFor(std::size_t size, std::size_t pieceSize) {
    return piecesFor(size, pieceSize) * pieceSize - size;
}

/// Consecutive sectors.
struct Extent {
    // An extent without sectors keeps this value, so it can be stored as it is as the start of an
    // empty chain.
    std::uint32_t first = kEndOfChain;
    std::size_t count = 0;
};

/// Hands out sectors one after the other.
class AllocationTable {
public:
    // Links each new sector to the one after it. Three sectors in a table of five get 5 -> 6, 6 ->
    // 7 and 7 -> kEndOfChain, the last as mark() left it.
    Extent chain(std::size_t count) {
        const Extent extent = mark(count, kEndOfChain);
        for (std::uint32_t i = 1; i < count; ++i) next_[extent.first + i - 1] = extent.first + i;
        return extent;
    }

    // Gives every new sector the same value and no links. This suits the sectors of the table and
    // its index, which are not found through a chain.
    Extent mark(std::size_t count, std::uint32_t kind) {
        if (count == 0) return {};
        const Extent extent{static_cast<std::uint32_t>(next_.size()), count};
        next_.resize(next_.size() + count, kind);
        return extent;
    }

    [[nodiscard]] std::size_t size() const { return next_.size(); }

    [[nodiscard]] Bytes image() const {
        Bytes bytes;
        Fields out(bytes);
        for (const std::uint32_t next : next_) out.u32(next);
        // Fills the last sector of the table, so that the numbers past the end of the file read as
        // free.
        for (std::size_t i = paddingFor(size(), kNumbersPerSector); i > 0; --i)
            out.u32(kFreeSector);
        return bytes;
    }

private:
    std::vector<std::uint32_t> next_;
};

struct DirectoryEntry {
    std::u16string_view name;
    EntryType type = EntryType::Unused;
    std::uint32_t firstSector = 0;
    std::size_t size = 0;
    bool black = false;
    std::uint32_t left = kNoEntry;
    std::uint32_t right = kNoEntry;
    std::uint32_t child = kNoEntry;
};

/// Links sorted entries into a balanced tree and returns its top. Colouring the full levels black
/// and the rest red makes it a red-black tree.
std::uint32_t linkTree(std::vector<DirectoryEntry>& entries, std::size_t begin, std::size_t end,
                       int fullLevels) {
    if (begin == end) return kNoEntry;
    const std::size_t middle = (begin + end) / 2;
    // Goes below zero on the way down only at empty ranges or past the full levels, where red is
    // right.
    entries[middle].black = fullLevels > 0;
    entries[middle].left = linkTree(entries, begin, middle, fullLevels - 1);
    entries[middle].right = linkTree(entries, middle + 1, end, fullLevels - 1);
    return static_cast<std::uint32_t>(middle);
}

/// `entries` start with the root.
Bytes directoryImage(std::vector<DirectoryEntry> entries) {
    // The root stays at index 0, where readers look for it. Links are indexes into this vector, so
    // the sorting has to be done before linkTree().
    std::ranges::sort(entries.begin() + 1, entries.end(), nameLess, &DirectoryEntry::name);
    // The size counts the root too, so n streams give the whole part of log2(n + 1). Three streams
    // make two full levels, all black; a fourth lands on a third level and is red.
    const int fullLevels = static_cast<int>(std::bit_width(entries.size())) - 1;
    entries.front().child = linkTree(entries, 1, entries.size(), fullLevels);
    // Fills the last sector with unused entries, four to a sector. They go at the end, so the
    // links stay valid.
    entries.resize(entries.size() + paddingFor(entries.size(), kSectorSize / kEntrySize));

    Bytes bytes;
    Fields out(bytes);
    for (const DirectoryEntry& entry : entries) {
        const std::size_t nameSize = 2 * entry.name.size();
        // The stored length is in bytes and includes the terminator, which comes from the fill. A
        // name of 31 characters takes 62 bytes and leaves just the two for it.
        out.utf16(entry.name).fill(kEntryNameSize - nameSize).u16(nameSize == 0 ? 0 : nameSize + 2);
        out.u8(static_cast<std::uint8_t>(entry.type)).u8(entry.black);
        out.u32(entry.left).u32(entry.right).u32(entry.child).fill(kEntryUnusedSize);
        // The size is a 64-bit field. Streams are at most kMaxStreamSize long, so the upper half
        // is 0.
        out.u32(entry.firstSector).u32(entry.size).u32(0);
    }
    return bytes;
}

// The constructor assigns every sector, and write() then puts out the contents in the same order.
// No sector number is checked while writing, so a change to one order must be made in the other.
class CompoundWriter {
public:
    explicit CompoundWriter(std::span<const NamedStream> streams) {
        std::vector<DirectoryEntry> entries(1);
        for (const NamedStream& stream : streams) entries.push_back(place(stream));
        // Comes after all streams are placed, when the mini stream has its final size. If it is
        // empty, the root gets kEndOfChain and size 0.
        entries.front() = {u"Root Entry", EntryType::Root, allocate(miniStream_.size()).first,
                           miniStream_.size(), true};
        directoryImage_ = directoryImage(std::move(entries));
        miniTable_ = allocate(miniFat_.size() * kSectorNumberSize);
        // Needs the directory's size but not its place. The directory is allocated after the
        // tables, and the tables already count its sectors.
        allocateTables();
        directory_ = allocate(directoryImage_.size());
    }

    // Reads the large streams to their end, so it gives the right result only once per set of
    // streams.
    void write(tabulon::ReplacementFile& file) const {
        const auto writeSectors = [&](ByteView bytes) {
            file.write(bytes);
            file.write(Bytes(paddingFor(bytes.size(), kSectorSize)));
        };
        writeSectors(header());
        // Large streams are copied in pieces of 256 KiB rather than held in memory. As every piece
        // is padded to whole sectors, only the last read of a stream may return a size that is not
        // a multiple of kSectorSize.
        Bytes piece(kSectorsPerWrite * kSectorSize);
        for (LLOutputStream* stream : largeStreams_)
            while (const std::size_t size = stream->read(piece))
                writeSectors(ByteView(piece).first(size));
        writeSectors(miniStream_);
        writeSectors(miniFat_.image());
        writeSectors(fat_.image());
        writeSectors(indexImage());
        writeSectors(directoryImage_);
    }

private:
    Extent allocate(std::size_t size) { return fat_.chain(piecesFor(size, kSectorSize)); }

    DirectoryEntry place(const NamedStream& stream) {
        const std::size_t size = stream.contents.size();
        if (size > kMaxStreamSize) throw std::system_error(EFBIG, std::generic_category());
        Extent extent;
        // An empty stream comes this way too, and gets no sectors and kEndOfChain as its start.
        if (size < kMiniStreamCutoff) {
            extent = miniFat_.chain(piecesFor(size, kMiniSectorSize));
            // Padding to whole mini sectors keeps the next stream's start in step with the numbers
            // that miniFat_ hands out.
            Fields(miniStream_)
                .bytes(stream.contents.toByteArray())
                .fill(paddingFor(size, kMiniSectorSize));
        } else {
            // largeStreams_ must keep the order of allocation, because write() relies on it to put
            // each stream at its sectors.
            extent = allocate(size);
            largeStreams_.push_back(&stream.contents);
        }
        return {stream.name, EntryType::Stream, extent.first, size};
    }

    /// The table also covers its own sectors and those of its index, so it grows until it fits.
    void allocateTables() {
        const std::size_t others = fat_.size() + directoryImage_.size() / kSectorSize;
        std::size_t tableCount = 0;
        std::size_t indexCount = 0;
        // With 14000 other sectors, 110 tables hold 14080 numbers but 14111 are needed, counting
        // the tables and one index sector. With 111 tables there is room for 14208, and 14112 are
        // needed.
        while (tableCount * kNumbersPerSector < others + tableCount + indexCount) {
            if (++tableCount > kHeaderIndexSize)
                indexCount = piecesFor(tableCount - kHeaderIndexSize, kNumbersPerIndexSector);
        }
        table_ = fat_.mark(tableCount, kTableSector);
        index_ = fat_.mark(indexCount, kIndexSector);
    }

    // Slots past the last table sector are filled with kFreeSector, so a list always has `count`
    // numbers.
    void listTableSectors(Fields& out, std::size_t from, std::size_t count) const {
        for (std::size_t i = from; i < from + count; ++i)
            out.u32(i < table_.count ? table_.first + i : kFreeSector);
    }

    // Fills exactly one sector: 76 bytes of fields and 109 numbers of 4 bytes make 512. Extents
    // without sectors give kEndOfChain and a count of 0.
    [[nodiscard]] Bytes header() const {
        constexpr std::uint16_t kMinorVersion = 0x3E;
        constexpr std::uint16_t kMajorVersion = 3;
        constexpr std::size_t kUnusedSize = 10;
        constexpr std::uint32_t kNoTransaction = 0;
        Bytes bytes;
        Fields out(bytes);
        out.bytes(kSignature).fill(kClassIdSize).u16(kMinorVersion).u16(kMajorVersion);
        out.u16(kLittleEndianMark).u16(kSmallSectorShift).u16(kMiniSectorShift).fill(kUnusedSize);
        out.u32(table_.count).u32(directory_.first).u32(kNoTransaction).u32(kMiniStreamCutoff);
        out.u32(miniTable_.first).u32(miniTable_.count).u32(index_.first).u32(index_.count);
        listTableSectors(out, 0, kHeaderIndexSize);
        return bytes;
    }

    [[nodiscard]] Bytes indexImage() const {
        Bytes bytes;
        Fields out(bytes);
        for (std::size_t i = 0; i < index_.count; ++i) {
            // The first index sector goes on where the header's list stops, at table sector 109,
            // the second at 236.
            listTableSectors(out, kHeaderIndexSize + i * kNumbersPerIndexSector,
                             kNumbersPerIndexSector);
            out.u32(i + 1 < index_.count ? index_.first + i + 1 : kEndOfChain);
        }
        return bytes;
    }

    AllocationTable fat_;
    AllocationTable miniFat_;
    std::vector<LLOutputStream*> largeStreams_;
    Bytes miniStream_;
    Bytes directoryImage_;
    Extent miniTable_, table_, index_, directory_;
};

}  // namespace

void saveCompoundFile(const std::string& path, std::span<const NamedStream> streams) {
    // The layout is finished before the replacement file is set up, so a stream that is too large
    // throws first.
    const CompoundWriter writer(streams);
    tabulon::ReplacementFile file(path);
    writer.write(file);
    // Must stay last: if anything above throws, it is not reached.
    file.commit();
}

}  // namespace Ledgerloom
