// The compound file [MS-CFB]: a small file system that holds the workbook's streams.
#pragma once

#include <optional>
#include <string>

#include "bookwright/base/fields.h"

namespace Ledgerloom {

constexpr std::u16string_view kWorkbookStream = u"Workbook";
constexpr std::u16string_view kSummaryStream = u"\005SummaryInformation";
constexpr std::u16string_view kDocumentSummaryStream = u"\005DocumentSummaryInformation";

struct NamedStream {
    std::u16string_view name;  ///< ASCII, at most 31 characters
    LLOutputStream& contents;  ///< not read from yet
};

/// Writes a file with these streams in its root, whole or not at all. Throws std::system_error.
void saveCompoundFile(const std::string& path, std::span<const NamedStream> streams);

/// Finds the streams in the root of a compound file. Damage throws LoadFailed or TruncatedInput.
class CompoundReader {
public:
    /// The bytes must outlive the reader.
    explicit CompoundReader(ByteView file);

    /// The stream's contents, or nothing if there is no stream of that name.
    [[nodiscard]] std::optional<Bytes> read(std::u16string_view name) const;

private:
    /// An area cut into sectors, and the table that links each sector to the next.
    struct Sectors {
        ByteView area;
        std::size_t sectorSize;
        const std::vector<std::uint32_t>& next;

        [[nodiscard]] Bytes chain(std::uint32_t first, std::optional<std::size_t> size) const;
    };

    struct Entry {
        std::u16string name;
        bool isStream;
        std::uint32_t left, right, child, firstSector, size;
    };

    void readAllocationTable(ByteView headerIndex, std::uint32_t nextIndexSector,
                             std::size_t count);
    [[nodiscard]] Sectors sectors() const { return {area_, sectorSize_, fat_}; }
    [[nodiscard]] Entry entry(std::uint32_t index) const;
    [[nodiscard]] std::optional<Entry> find(std::u16string_view name) const;

    ByteView area_;
    std::size_t sectorSize_ = 0;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    Bytes directory_;
    Bytes miniStream_;
};

}  // namespace Ledgerloom
