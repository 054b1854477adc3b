// Writing BIFF8 records and strings.
#pragma once

#include <span>

#include "bookwright/base/fields.h"
#include "bookwright/biff/format.h"

namespace Ledgerloom {

/// One record at the end of a buffer. Its body is what is appended while the object lives.
class Record : public Fields {
public:
    Record(Bytes& out, RecordId id) : Fields(out), bodyStart_(out.size() + kRecordHeaderSize) {
        u16(static_cast<std::uint16_t>(id)).u16(0);
    }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record() {
        const std::size_t length = out_.size() - bodyStart_;
        out_[bodyStart_ - 2] = static_cast<std::uint8_t>(length);
        out_[bodyStart_ - 1] = static_cast<std::uint8_t>(length >> 8);
    }

private:
    std::size_t bodyStart_;
};

/// A record whose body is one 16-bit value.
struct Setting {
    RecordId id;
    std::uint16_t value;
};

void writeSettings(Bytes& out, std::initializer_list<Setting> settings);
void writeEmptyRecord(Bytes& out, RecordId id);
void writeBof(Bytes& out, Substream type);
void writeEof(Bytes& out);

/// A record that goes on in CONTINUE records for as long as its content needs.
class ContinuedRecord {
public:
    ContinuedRecord(LLOutputStream& out, RecordId id) : out_(out), id_(id) {}

    /// How many more bytes the current record takes.
    [[nodiscard]] std::size_t room() const { return kMaxRecordBody - body_.size(); }
    /// For fields that are known to fit.
    Fields fields() { return Fields(body_); }
    /// Begins a new record unless `size` bytes fit in the current one.
    void keepTogether(std::size_t size);
    /// Fills the current record and as many more as it takes.
    void spread(ByteView bytes);
    /// Writes the current record, also the last one. What follows goes into a new one.
    void endRecord();

    [[nodiscard]] int recordCount() const { return recordCount_; }

private:
    LLOutputStream& out_;
    RecordId id_;
    Bytes body_;
    int recordCount_ = 0;
};

enum class Characters { AsNarrowAsPossible, Wide };

/// A string without runs that fits in its record.
void writeUnicodeString(Fields& out, std::u16string_view text, CountWidth width,
                        Characters characters = Characters::AsNarrowAsPossible);
/// A string with a 16-bit count, split over records where it must be.
void writeUnicodeString(ContinuedRecord& out, std::u16string_view text,
                        std::span<const StoredRun> runs);

}  // namespace Ledgerloom
