// Writing BIFF8 records and strings.
#include "bookwright/biff/record_writer.h"

#include "common/unicode.h"

namespace Ledgerloom {
namespace {

constexpr std::size_t kRunSize = 4;

// Latin-1 codes equal the UTF-16 units up to 0xFF, so such text loses nothing at one byte per
// unit. A single unit above that makes the whole string wide.
bool needsWideCharacters(std::u16string_view text) {
    return std::ranges::any_of(text, [](char16_t unit) { return unit > 0xFF; });
}

void writeCharacters(Fields out, std::u16string_view text, bool wide) {
    if (wide)
        out.utf16(text);
    else
        for (const char16_t unit : text) out.u8(unit);
}

/// The start of `text` that goes into `room` bytes.
std::u16string_view fittingPiece(std::u16string_view text, std::size_t room, bool wide) {
    // Readers decode each record on its own, so a surrogate pair must not straddle two.
    if (wide) return tabulon::cutToUnits(text, room / 2);
    return text.size() <= room ? text : text.substr(0, room - room % 2);
}

}  // namespace

void writeSettings(Bytes& out, std::initializer_list<Setting> settings) {
    // Each Record is a temporary whose destructor fills in the length at the end of the statement,
    // so the next header starts behind a finished record.
    for (const Setting& setting : settings) Record(out, setting.id).u16(setting.value);
}

void writeEmptyRecord(Bytes& out, RecordId id) {
    const Record record(out, id);
}

void writeBof(Bytes& out, Substream type) {
    constexpr std::uint16_t kBuild = 0x0DBB;
    constexpr std::uint16_t kBuildYear = 1996;
    constexpr std::uint32_t kHistoryFlags = 9;
    constexpr std::uint32_t kLowestVersion = 0x106;
    Record record(out, RecordId::Bof);
    record.u16(kBiff8).u16(static_cast<std::uint16_t>(type));
    record.u16(kBuild).u16(kBuildYear).u32(kHistoryFlags).u32(kLowestVersion);
}

void writeEof(Bytes& out) {
    writeEmptyRecord(out, RecordId::Eof);
}

// At most one record is ended here, so `size` must not exceed kMaxRecordBody, or it will not fit
// in the new one either.
void ContinuedRecord::keepTogether(std::size_t size) {
    if (size > room()) endRecord();
}

void ContinuedRecord::spread(ByteView bytes) {
    while (!bytes.empty()) {
        // A full record has to make way first: with no room, `count` would be 0 and the loop would
        // not advance.
        keepTogether(1);
        const std::size_t count = std::min(bytes.size(), room());
        fields().bytes(bytes.first(count));
        bytes = bytes.subspan(count);
    }
}

// The first record bears id_, the later ones Continue. The temporary Record has patched its length
// in by the time `record` is written. Nothing does this on destruction, so the caller must end the
// last record.
void ContinuedRecord::endRecord() {
    Bytes record;
    Record(record, recordCount_++ == 0 ? id_ : RecordId::Continue).bytes(body_);
    out_.write(record);
    body_.clear();
}

void writeUnicodeString(Fields& out, std::u16string_view text, CountWidth width,
                        Characters characters) {
    const bool wide = characters == Characters::Wide || needsWideCharacters(text);
    if (width == CountWidth::Byte)
        out.u8(text.size());
    else
        out.u16(text.size());
    out.u8(wide ? kWideCharacters : 0);
    writeCharacters(out, text, wide);
}

void writeUnicodeString(ContinuedRecord& out, std::u16string_view text,
                        std::span<const StoredRun> runs) {
    const bool wide = needsWideCharacters(text);
    const std::uint8_t widthFlag = wide ? kWideCharacters : 0;

    // The header must share its record with the first character, which may take two units.
    const std::size_t headerSize = runs.empty() ? 3 : 5;
    out.keepTogether(headerSize + std::min<std::size_t>(text.size(), 2) * (wide ? 2 : 1));
    // The count is that of the whole string in UTF-16 units, not of the piece that fits here.
    out.fields().u16(text.size()).u8(widthFlag | (runs.empty() ? 0 : kHasRuns));
    if (!runs.empty()) out.fields().u16(runs.size());

    for (;;) {
        const std::u16string_view piece = fittingPiece(text, out.room(), wide);
        writeCharacters(out.fields(), piece, wide);
        text.remove_prefix(piece.size());
        // An empty string, or one that just fills the record, leaves here without starting a
        // continuation.
        if (text.empty()) break;
        out.endRecord();
        // A continuation of the characters begins with its own width flag. It leaves out kHasRuns,
        // as the run count stands only in the header.
        out.fields().u8(widthFlag);
    }

    // Runs follow the last character. One may start a new record, without a flag byte, but its
    // four bytes are not split.
    for (const StoredRun& run : runs) {
        out.keepTogether(kRunSize);
        out.fields().u16(run.position).u16(run.fontIndex);
    }
}

}  // namespace Ledgerloom
