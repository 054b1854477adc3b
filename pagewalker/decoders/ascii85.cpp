// The ASCII85 filter (ISO 32000-1, 7.4.3).
#include <algorithm>
#include <array>
#include <climits>

#include "pagewalker/decoders/codecs.h"

namespace VELLUM {
namespace {

// Converts between bytes and ASCII85 text, four bytes to five base-85 digits. The decoder takes
// runs of unbroken groups through a table in batches, and falls back to gathering one character at
// a time where white space, a 'z', the end mark, a short last group or the output limit gets in
// the way. Both paths must agree on every group, since the decoder switches between them whenever
// no digits are pending. The encoder works group by group and breaks lines only between groups.
constexpr unsigned kBase = 85;
constexpr std::size_t kGroupBytes = 4;
constexpr std::size_t kGroupDigits = 5;
constexpr std::uint8_t kFirstDigit = '!';
constexpr std::uint8_t kLastDigit = 'u';
constexpr std::uint8_t kZeroGroup = 'z';
constexpr std::size_t kLineLength = 64;

// The digits read since the last whole group.
class DigitGroup {
public:
    bool empty() const { return count_ == 0; }
    bool full() const { return count_ == kGroupDigits; }

    void add(std::uint8_t character) {
        value_ = value_ * kBase + (character - kFirstDigit);
        ++count_;
    }

    // n digits give n - 1 bytes.
    void flush(Bytes& out, const FilterParams& params) {
        // The count is saved first because the padding below raises it to five. An empty group
        // thus writes nothing, and so does a single digit.
        const std::size_t digits = count_;
        while (!full()) add(kLastDigit);
        for (std::size_t i = 1; i < digits; ++i)
            put(out, static_cast<std::uint8_t>(value_ >> (8 * (kGroupBytes - i))), params);
        *this = {};
    }

private:
    std::uint32_t value_ = 0;
    std::size_t count_ = 0;
};

bool isDigit(std::uint8_t character) {
    return character >= kFirstDigit && character <= kLastDigit;
}

// Digit values end at 84, below 0x80, so this bit is set in no digit and survives when several
// values are combined by OR.
constexpr std::uint8_t kNotADigit = 0x80;

// The value of each digit; kNotADigit for every other character.
constexpr std::array<std::uint8_t, 256> kDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(kNotADigit);
    for (unsigned digit = 0; digit < kBase; ++digit)
        values[kFirstDigit + digit] = static_cast<std::uint8_t>(digit);
    return values;
}();

// The whole groups of five digits that begin `text`, decoded at once as far as the limit leaves
// room for their bytes; returns the number of characters read.
std::size_t decodeWholeGroups(ByteView text, const FilterParams& params, Bytes& out) {
    constexpr std::size_t kBatchGroups = 64;
    std::array<std::uint8_t, kBatchGroups * kGroupBytes> batch;
    // Leaving out a group that would pass the limit means extend() cannot throw here. With room
    // for 6 bytes, one group is decoded here and the next goes through DigitGroup, which stores 2
    // more bytes before put() throws.
    const std::size_t most =
        std::min(text.size() / kGroupDigits, (params.maxDecodedSize - out.size()) / kGroupBytes);
    std::size_t groups = 0;
    while (groups < most) {
        std::size_t batched = 0;
        for (; batched < kBatchGroups && groups < most; ++batched, ++groups) {
            const std::uint8_t* digit = text.data() + groups * kGroupDigits;
            const unsigned d0 = kDigitValues[digit[0]], d1 = kDigitValues[digit[1]],
                           d2 = kDigitValues[digit[2]], d3 = kDigitValues[digit[3]],
                           d4 = kDigitValues[digit[4]];
            // One test covers all five characters. The group is not counted, so the caller resumes
            // at its first character.
            if (((d0 | d1 | d2 | d3 | d4) & kNotADigit) != 0) break;
            // A group past 2^32 - 1 wraps, as in DigitGroup.
            const std::uint32_t value =
                (((d0 * kBase + d1) * kBase + d2) * kBase + d3) * kBase + d4;
            std::uint8_t* bytes = batch.data() + batched * kGroupBytes;
            for (std::size_t i = 0; i < kGroupBytes; ++i)
                bytes[i] = static_cast<std::uint8_t>(value >> (CHAR_BIT * (kGroupBytes - 1 - i)));
        }
        if (batched == 0) break;
        std::ranges::copy(std::span(batch).first(batched * kGroupBytes),
                          extend(out, batched * kGroupBytes, params).begin());
        // A short batch with groups still to go means that a character other than a digit stopped
        // it.
        if (batched < kBatchGroups && groups < most) break;
    }
    return groups * kGroupDigits;
}

// Returns the number of characters written.
std::size_t encodeGroup(ByteView group, Bytes& text) {
    // Takes one to four bytes; missing ones count as zeros, and n bytes give n + 1 digits.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < kGroupBytes; ++i)
        value = value << 8 | (i < group.size() ? group[i] : 0U);
    // Only a full group may become 'z', which decodes to four bytes. A single zero byte is written
    // as "!!".
    if (value == 0 && group.size() == kGroupBytes) {
        text.push_back(kZeroGroup);
        return 1;
    }
    std::array<std::uint8_t, kGroupDigits> digits{};
    for (std::size_t i = kGroupDigits; i-- > 0; value /= kBase)
        digits[i] = static_cast<std::uint8_t>(kFirstDigit + value % kBase);
    for (std::size_t i = 0; i <= group.size(); ++i) text.push_back(digits[i]);
    return group.size() + 1;
}

}  // namespace

void decodeAscii85(ByteView input, const FilterParams& params, Decoded& out) {
    // An estimate only: a 'z' turns one character into four bytes, so the data may still outgrow
    // it.
    out.data.reserve(
        std::min(input.size() / kGroupDigits * kGroupBytes + kGroupBytes, params.maxDecodedSize));
    DigitGroup group;
    bool ended = false;
    std::size_t at = 0;
    while (at < input.size() && !ended) {
        // The batch path needs to start on a group boundary, so it waits until pending digits are
        // flushed.
        if (group.empty()) {
            if (const std::size_t read = decodeWholeGroups(input.subspan(at), params, out.data)) {
                at += read;
                continue;
            }
        }
        const std::uint8_t character = input[at++];
        if (isDigit(character)) {
            group.add(character);
            if (group.full()) group.flush(out.data, params);
        } else if (character == kZeroGroup) {
            // A 'z' inside a group ends decoding as a failure, though the digits before it are
            // still flushed below.
            if (!group.empty()) break;
            extend(out.data, kGroupBytes, params);
        } else {
            // Characters other than '~' are skipped here, even in the middle of a group.
            ended = character == '~';
        }
    }
    group.flush(out.data, params);
    // The '>' is optional: a '~' alone already counts as the end.
    if (ended && at < input.size() && input[at] == '>') ++at;
    out.consumed = at;
    if (!ended) out.result = FilterResult::Ascii85Failed;
}

Bytes encodeAscii85(ByteView input, Finish finish) {
    Bytes text;
    text.reserve(input.size() + input.size() / 3 + kGroupDigits);
    std::size_t column = 0;
    for (; input.size() >= kGroupBytes; input = input.subspan(kGroupBytes)) {
        column += encodeGroup(input.first(kGroupBytes), text);
        // Checked after a whole group, so lines run slightly over: 13 groups of five digits make
        // 65 characters.
        if (column > kLineLength) {
            text.push_back('\n');
            column = 0;
        }
    }
    if (!input.empty()) encodeGroup(input, text);
    if (finish == Finish::Last) text.insert(text.end(), {'~', '>'});
    text.push_back('\n');
    return text;
}

}  // namespace VELLUM
