// Reading BIFF8 records and strings.
#include "bookwright/biff/record_reader.h"

#include "bookwright/base/checks.h"
#include "common/unicode.h"

namespace Ledgerloom {

RawRecord readRecord(ByteCursor& stream) {
    const auto id = static_cast<RecordId>(readUInt16(stream));
    return {id, stream.take(readUInt16(stream))};
}

void readBof(ByteCursor& stream, Substream type) {
    const RawRecord record = readRecord(stream);
    ByteCursor body(record.body);
    if (record.id != RecordId::Bof || readUInt16(body) != kBiff8 ||
        readUInt16(body) != static_cast<std::uint16_t>(type))
        failLoad("a BIFF8 substream does not begin where it should");
}

std::u16string decodeCharacters(ByteView bytes, bool wide) {
    if (wide) return tabulon::fromUtf16Bytes(bytes, tabulon::ByteOrder::Little);
    return {bytes.begin(), bytes.end()};
}

void ContinuedBody::readContinueHeader() {
    const RawRecord next = readRecord(stream_);
    if (next.id != RecordId::Continue)
        throw ErrorInfo::makeError(LoadFailed, "", "a record is not continued");
    piece_ = ByteCursor(next.body);
}

std::uint8_t ContinuedBody::u8() {
    while (piece_.atEnd()) readContinueHeader();
    return piece_.u8();
}

std::uint16_t ContinuedBody::u16() {
    const std::uint8_t low = u8();
    return static_cast<std::uint16_t>(low | u8() << 8);
}

std::uint32_t ContinuedBody::u32() {
    const std::uint32_t low = u16();
    return low | std::uint32_t{u16()} << 16;
}

void ContinuedBody::skip(std::size_t count) {
    while (count > piece_.remaining()) {
        count -= piece_.remaining();
        readContinueHeader();
    }
    piece_.skip(count);
}

std::u16string ContinuedBody::readCharacters(std::size_t count, bool wide) {
    std::u16string text;
    while (text.size() < count) {
        // Each continuation says anew how wide its characters are.
        if (piece_.atEnd()) wide = (u8() & kWideCharacters) != 0;
        const std::size_t wanted = (count - text.size()) * (wide ? 2 : 1);
        const ByteView bytes = piece_.take(std::min(wanted, piece_.remaining()));
        if (wide && bytes.size() % 2 != 0) failLoad("a record ends inside a character");
        text += decodeCharacters(bytes, wide);
    }
    return text;
}

StoredString ContinuedBody::readUnicodeString(CountWidth width) {
    const std::size_t count = width == CountWidth::Byte ? u8() : u16();
    const std::uint8_t options = u8();
    const std::size_t runCount = (options & kHasRuns) != 0 ? u16() : 0;
    const std::size_t phoneticSize = (options & kHasPhoneticData) != 0 ? u32() : 0;

    StoredString string{.text = readCharacters(count, (options & kWideCharacters) != 0)};
    for (std::size_t i = 0; i < runCount; ++i) string.runs.push_back({u16(), u16()});
    skip(phoneticSize);
    return string;
}

}  // namespace Ledgerloom
