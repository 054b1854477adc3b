// The memory stream, the byte buffer, the cursors and bounded reading of streams.
#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

#include "common/bit_cursor.h"
#include "common/byte_buffer.h"
#include "common/mem_stream.h"
#include "common/stream_reading.h"
#include "tests/support/zero_source.h"

namespace tabulon {
namespace {

// Runs the in-memory streams, the cursors and the bounded reader up to and past the end of their
// input. MemStream and ByteBuffer report a short count there, while the cursors throw
// TruncatedInput. Several tests go on using an object after a refused call, because its position
// afterwards is part of what callers rely on.
std::string readUpTo(auto& source, std::size_t count) {
    Bytes bytes(count);
    // The count that read returns trims the buffer, so a read at the end gives a shorter string,
    // not one filled up with zeros.
    bytes.resize(source.read(bytes));
    return std::string(asText(bytes));
}

TEST(StreamReading, ReadsNoMoreThanTheLimitAndMeasuresWhatCanSeek) {
    constexpr std::size_t kMost = 100'000;
    struct Case {
        std::optional<std::streamoff> size;
        bool seekable;
        bool whole;
        std::size_t mostDelivered;
    };
    // A seekable source one byte too long must be refused with nothing read. Without seeking, only
    // reading can show the excess, and it may run at most 32,768 bytes past the limit.
    for (const Case& source : {
             Case{kMost, true, true, kMost},
             Case{kMost, false, true, kMost},
             Case{kMost + 1, true, false, 0},
             Case{kMost + 1, false, false, kMost + 32'768},
             Case{std::nullopt, false, false, kMost + 32'768},
         }) {
        SCOPED_TRACE(testing::Message() << source.size.value_or(-1) << " " << source.seekable);
        test::ZeroSource zeros(source.size, source.seekable);
        std::istream stream(&zeros);
        const std::optional<std::string> bytes = readStreamAtMost<std::string>(stream, kMost);
        EXPECT_EQ(bytes.has_value(), source.whole);
        if (bytes) {
            EXPECT_EQ(*bytes, std::string(kMost, '\0'));
        }
        EXPECT_LE(zeros.delivered(), source.mostDelivered);
    }
}

TEST(StreamReading, StartsAtTheReadPositionAndLeavesTheCallersStateAlone) {
    std::istringstream stream("skipped, then read");
    // With this mask a read that runs into the end would throw at the caller, so the function has
    // to keep such failures to itself and put the mask and state back.
    stream.exceptions(std::ios::failbit);
    stream.ignore(9);
    // Ignoring 9 characters leaves "then read", which is 9 long, so a limit of 8 fails. The next
    // call still gets all 9, so the refusal must restore the position.
    EXPECT_EQ(readStreamAtMost<Bytes>(stream, 8), std::nullopt);
    const std::optional<Bytes> rest = readStreamAtMost<Bytes>(stream, 100);
    ASSERT_TRUE(rest);
    EXPECT_EQ(asText(*rest), "then read");
    EXPECT_TRUE(stream.good());
}

TEST(MemStream, DerivesItsBlockSizeFromTheHint) {
    // The sizes fit rounding up to the next higher multiple of 32: 1 gives 32, and 32 gives 64.
    // The last fits 13 equal blocks: 100000 / 13 = 7692, rounded up to 7712.
    for (const auto& [hint, size] :
         {std::pair{0U, 8192U}, {1, 32}, {32, 64}, {8160, 8192}, {8192, 8224}, {100000, 7712}})
        EXPECT_EQ(MemStream(hint).blockSize(), size) << hint;
}

TEST(MemStream, ReadsBackFromEveryPositionAcrossBlocks) {
    std::string text(96, 0);
    std::iota(text.begin(), text.end(), ' ');
    for (std::size_t start = 0; start <= text.size(); ++start) {
        // A hint of 1 gives blocks of 32 bytes, so the 96 characters fill three, and starts of 32
        // and 64 make unget step back over a block's edge.
        MemStream stream(1);
        stream << text;
        stream.seek(std::int64_t(start) - 96, SEEK_END);
        EXPECT_EQ(stream.tell(), std::int64_t(start));
        if (start > 0) {
            EXPECT_EQ(stream.unget().get(), text[start - 1]);
        }
        EXPECT_EQ(readUpTo(stream, 100), text.substr(start));
    }
}

TEST(MemStream, AppendsWhileReadingAndStaysFailedAfterTheEnd) {
    MemStream stream;
    stream.write(asBytes("0123456789"));
    stream.seek(4, SEEK_SET);
    // Past the end, seek returns 0 yet does not move; an unknown origin returns 1. The read that
    // follows still starts at 4.
    EXPECT_EQ(stream.seek(11, SEEK_SET), 0);
    EXPECT_EQ(stream.seek(0, 3), 1);
    EXPECT_EQ(readUpTo(stream, 3), "456");
    stream.write(asBytes("abcde"));
    EXPECT_EQ(readUpTo(stream, 20), "789abcde");
    // The read of 20 found only 8 bytes and failed the stream. This seek returns 0 all the same,
    // so its result alone does not show that the stream is usable.
    EXPECT_EQ(stream.seek(0, SEEK_SET), 0);
    EXPECT_EQ(stream.tell(), -1);
    EXPECT_EQ(readUpTo(stream, 1), "");
}

TEST(ByteBuffer, AppendsAtItsCursorAndReadsNoFurtherThanItsEnd) {
    MemStream stream;
    stream << "-def";
    stream.seek(1, SEEK_SET);
    ByteBuffer buffer;
    buffer.appendChars("abc");
    buffer.appendStream(stream);
    buffer.rewind(ByteBuffer::Rewind::KeepContents);
    EXPECT_EQ(readUpTo(buffer, 2), "ab");
    EXPECT_EQ(readUpTo(buffer, 9), "cdef");
    buffer.rewind(ByteBuffer::Rewind::KeepContents);
    // Appending at the rewound cursor drops everything after it: "abcdef" becomes "x", not
    // "xbcdef".
    buffer.appendChars("x");
    EXPECT_EQ(asText(buffer.bytes()), "x");
    buffer.rewind(ByteBuffer::Rewind::Empty);
    EXPECT_EQ(readUpTo(buffer, 1), "");
}

TEST(ByteCursor, ReadsBothOrdersAndNeverLeavesItsInput) {
    const Bytes input{0xFE, 0xFF, 0x01, 0x02, 0x03};
    ByteCursor cursor(input);
    EXPECT_EQ(cursor.little<std::int16_t>(), -2);
    EXPECT_THROW(cursor.big<std::uint32_t>(), TruncatedInput);
    // Added to the position, 2, this count would wrap round to 1, so it has to be compared with
    // the bytes that remain. The read below also shows that neither failure moved the cursor.
    EXPECT_THROW(cursor.skip(SIZE_MAX), TruncatedInput);
    EXPECT_EQ(cursor.big<std::uint16_t>(), 0x0102);
}

TEST(BitCursor, PeeksZerosButDoesNotReadBeyondItsInput) {
    const Bytes input{0xA1, 0x23, 0x45, 0x67, 0x89, 0, 0, 0, 0x0F};
    BitCursor cursor(input);
    EXPECT_EQ(cursor.read(4), 0xAU);
    EXPECT_EQ(cursor.read(32), 0x12345678U);
    cursor.alignToByte();
    // 4 + 32 bits end inside the fifth byte, alignment moves on to 40, and 28 more make 68 of 72.
    // The peek finds the four bits of F and fills up with zeros.
    cursor.skip(28);
    EXPECT_EQ(cursor.peek(8), 0xF0U);
    EXPECT_THROW(cursor.read(5), TruncatedInput);
}

TEST(LowBitFirstCursor, TakesEachFieldFromTheLowBitsUpAndStopsAtTheEnd) {
    // 1011'0101 0000'0011, read from the right of each byte: 101, then 10, then 11 and 101.
    const Bytes input{0xB5, 0x03};
    LowBitFirstCursor cursor(input);
    EXPECT_EQ(cursor.read(3), 0x5U);
    EXPECT_EQ(cursor.read(2), 0x2U);
    // The first byte's last three bits, 101, are the low part and the next byte's 11 the high
    // part: 5 + 3 * 8 = 29. That makes 10 bits read, which bytesUsed rounds up to 2 bytes.
    EXPECT_EQ(cursor.read(5), 0x1DU);
    EXPECT_EQ(cursor.bytesUsed(), 2U);
    EXPECT_EQ(cursor.read(6), 0U);
    EXPECT_THROW(cursor.read(1), TruncatedInput);
}

}  // namespace
}  // namespace tabulon
