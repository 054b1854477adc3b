// Reading cross-reference tables and streams (ISO 32000-1, 7.5.4 to 7.5.8).
#include "pagewalker/objects/cross_reference.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>

#include <pagewalker/filter_chain.h>
#include <pagewalker/lexer.h>
#include "common/bytes.h"
#include "pagewalker/objects/object_number.h"

namespace VELLUM {
namespace {

using tabulon::asText;

constexpr std::size_t kMaxSections = 4096;
// For all sections together, so that sections that overlap cannot multiply the work.
constexpr std::size_t kMaxEntriesRead = 4 * kMaxObjects;
constexpr std::size_t kMaxStreamBytes = std::size_t{256} << 20;
constexpr int kMaxInt = std::numeric_limits<int>::max();

// The three big-endian fields of a cross-reference stream's entries.
class EntryLayout {
public:
    static std::optional<EntryLayout> read(const CObj& widths) {
        constexpr int kMaxFieldBytes = 8;
        EntryLayout layout;
        for (std::size_t i = 0; i < layout.widths_.size(); ++i) {
            const int width = widths[i].integer(-1);
            if (width < 0 || width > kMaxFieldBytes) return std::nullopt;
            layout.widths_[i] = static_cast<std::size_t>(width);
        }
        return layout.size() > 0 ? std::optional(layout) : std::nullopt;
    }

    std::size_t size() const { return widths_[0] + widths_[1] + widths_[2]; }

    // Consumes one entry, which `data` must hold.
    ObjectLocation take(ByteView& data) const {
        const std::uint64_t type = widths_[0] > 0 ? takeField(data, widths_[0]) : 1;
        const std::uint64_t place = takeField(data, widths_[1]);
        const auto last = std::min<std::uint64_t>(takeField(data, widths_[2]), kMaxInt);
        if (type == 1) return {ObjectLocation::Kind::InFile, static_cast<int>(last), place};
        if (type == 2) return {ObjectLocation::Kind::InObjectStream, 0, place};
        return {};
    }

private:
    static std::uint64_t takeField(ByteView& data, std::size_t width) {
        std::uint64_t value = 0;
        for (const std::uint8_t byte : data.first(width)) value = value << 8 | byte;
        data = data.subspan(width);
        return value;
    }

    std::array<std::size_t, 3> widths_{};
};

// Reads sections from the newest to the oldest, so the first entry met for a number holds.
class SectionChain {
public:
    SectionChain(ByteView file, const SectionReaders& readers) : file_(file), readers_(readers) {}

    std::optional<CFileInfo> read(std::int64_t offset) {
        std::set<std::int64_t> visited;
        while (visited.insert(offset).second) {
            if (visited.size() > kMaxSections || !readSection(offset)) return std::nullopt;
            offset = trailers_.back().unresolved("Prev").longInteger();
            if (offset == 0) break;
        }
        return CFileInfo{std::move(objects_), mergeTrailers(trailers_)};
    }

private:
    bool inFile(std::int64_t offset) const {
        return offset > 0 && static_cast<std::uint64_t>(offset) < file_.size();
    }

    bool readSection(std::int64_t offset) {
        if (!inFile(offset)) return false;
        TextScanner scanner(file_, static_cast<std::size_t>(offset));
        const CObj trailer = scanner.skipKeyword("xref") ? readTable(scanner) : readStream(offset);
        trailers_.push_back(trailer);
        return trailer.isDictionary();
    }

    // Gives the section's trailer, or null.
    CObj readTable(TextScanner& scanner) {
        // A hybrid file lists as free what its /XRefStm holds, so these count only after that.
        std::vector<int> freeNumbers;
        while (!scanner.skipKeyword("trailer")) {
            if (!readSubsection(scanner, freeNumbers)) return {};
        }
        CObj trailer = readers_.value(scanner.position());
        const std::int64_t hybrid = trailer.unresolved("XRefStm").longInteger();
        if (hybrid != 0 && (!inFile(hybrid) || readStream(hybrid).isNull())) return {};
        for (const int number : freeNumbers) {
            if (!enter(number, {})) return {};
        }
        return trailer;
    }

    bool readSubsection(TextScanner& scanner, std::vector<int>& freeNumbers) {
        const Token first = scanner.next();
        const Token count = scanner.next();
        if (!isObjectNumber(first) || !isObjectNumber(count)) return false;
        if (first.integer + count.integer > kMaxInt) return false;
        for (int i = 0; i < count.integer; ++i) {
            const int number = static_cast<int>(first.integer) + i;
            const Token offset = scanner.next();
            const Token generation = scanner.next();
            const Token use = scanner.next();
            if (offset.kind != TokenKind::Integer || !isObjectNumber(generation)) return false;
            if (!use.isKeyword("n") && !use.isKeyword("f")) return false;
            if (use.isKeyword("f") || offset.integer == 0) {
                freeNumbers.push_back(number);
            } else if (!enter(number,
                              {ObjectLocation::Kind::InFile, static_cast<int>(generation.integer),
                               static_cast<std::uint64_t>(offset.integer)})) {
                return false;
            }
        }
        return true;
    }

    // Gives the stream's dictionary, or null.
    CObj readStream(std::int64_t offset) {
        const CObj stream = readers_.indirectObject(static_cast<std::size_t>(offset));
        const auto layout = EntryLayout::read(stream["W"]);
        if (!stream.isStream() || !layout) return {};
        const Decoded decoded =
            CFilter(stream).decode(stream.stream()->data, {.maxDecodedSize = streamBytesLeft_});
        streamBytesLeft_ -= std::min(streamBytesLeft_, decoded.data.size());

        ByteView entries = decoded.data;
        const CObj& index = stream["Index"];
        if (!index.isArray() && !readEntries(0, stream["Size"].integer(), *layout, entries)) {
            return {};
        }
        for (std::size_t i = 0; i + 1 < index.size(); i += 2) {
            if (!readEntries(index[i].integer(), index[i + 1].integer(), *layout, entries)) {
                return {};
            }
        }
        return stream.stream()->dictionary;
    }

    bool readEntries(int first, int count, const EntryLayout& layout, ByteView& entries) {
        if (first < 0 || count < 0 || count > kMaxInt - first) return false;
        if (entries.size() / layout.size() < static_cast<std::size_t>(count)) return false;
        for (int i = 0; i < count; ++i) {
            if (!enter(first + i, layout.take(entries))) return false;
        }
        return true;
    }

    bool enter(int number, const ObjectLocation& location) {
        if (++entriesRead_ > kMaxEntriesRead || objects_.size() > kMaxObjects) return false;
        objects_.try_emplace(number, location);
        return true;
    }

    ByteView file_;
    const SectionReaders& readers_;
    ObjectTable objects_;
    std::vector<CObj> trailers_;
    std::size_t entriesRead_ = 0;
    std::size_t streamBytesLeft_ = kMaxStreamBytes;
};

}  // namespace

CObj mergeTrailers(const std::vector<CObj>& trailers) {
    std::vector<DictionaryEntry> entries;
    for (auto trailer = trailers.rbegin(); trailer != trailers.rend(); ++trailer) {
        const auto own = trailer->entries();
        entries.insert(entries.end(), own.begin(), own.end());
    }
    return CObj::makeDictionary(std::move(entries));
}

std::optional<CFileInfo> readCrossReference(ByteView file, const SectionReaders& readers) {
    constexpr std::string_view kKeyword = "startxref";
    const std::size_t keyword = asText(file).rfind(kKeyword);
    if (keyword == std::string_view::npos) return std::nullopt;
    const Token offset = TextScanner(file, keyword + kKeyword.size()).next();
    return SectionChain(file, readers).read(offset.integer);
}

}  // namespace VELLUM
