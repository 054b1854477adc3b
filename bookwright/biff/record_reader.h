// Reading BIFF8 records and strings. Input that ends too early throws tabulon::TruncatedInput.
#pragma once

#include "bookwright/base/fields.h"
#include "bookwright/biff/format.h"

namespace Ledgerloom {

struct RawRecord {
    RecordId id;
    ByteView body;
};

RawRecord readRecord(ByteCursor& stream);

/// Reads the BOF record that must start a substream; throws LoadFailed for anything else.
void readBof(ByteCursor& stream, Substream type);

/// The characters of a string: UTF-16, or one byte of Latin-1 each.
std::u16string decodeCharacters(ByteView bytes, bool wide);

struct StoredString {
    std::u16string text;
    std::vector<StoredRun> runs;
};

/// Reads a record's body and then, as far as asked, those of the CONTINUE records that follow it.
class ContinuedBody {
public:
    /// `stream` stands right after the record.
    ContinuedBody(ByteView body, ByteCursor& stream) : piece_(body), stream_(stream) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    void skip(std::size_t count);
    StoredString readUnicodeString(CountWidth width);

private:
    void readContinueHeader();
    std::u16string readCharacters(std::size_t count, bool wide);

    ByteCursor piece_;
    ByteCursor& stream_;
};

}  // namespace Ledgerloom
