// The compound file writer against olefile, and the reader against the writer and damage.
#include "bookwright/compound/compound_file.h"

#include "common/file.h"
#include "common/md5.h"
#include "tests/bookwright/book_fixture.h"
#include "tests/support/command.h"
#include "tests/support/hex.h"

namespace Ledgerloom {
namespace {

using CompoundFile = BookTest;

// Prints one MD5 per name, in the order of the arguments. With DEFECT_UNSURE olefile raises even
// on doubtful defects, so a slightly malformed file gives no digests instead of passing.
constexpr const char* kListStreams = R"(
import hashlib, olefile, sys
container = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_UNSURE)
for name in sys.argv[2:]:
    print(hashlib.md5(container.openstream(name).read()).hexdigest())
)";

Bytes contentsOfSize(std::size_t size) {
    Bytes bytes(size);
    // Marks one byte in 61, which shifts against the 512-byte sectors, so misplaced sectors change
    // the digest. A size of 100 sets byte 0 to 100 and byte 61 to 101.
    for (std::size_t i = 0; i < size; i += 61) bytes[i] = static_cast<std::uint8_t>(i / 61 + size);
    return bytes;
}

void saveStreams(const std::string& path, const std::map<std::u16string, Bytes>& contents) {
    // A deque leaves its elements in place as it grows, so whatever a NamedStream refers to in an
    // earlier buffer stays valid.
    std::deque<LLOutputStream> buffers;
    std::vector<NamedStream> streams;
    for (const auto& [name, bytes] : contents) {
        buffers.emplace_back(0).write(bytes);
        streams.push_back({name, buffers.back()});
    }
    saveCompoundFile(path, streams);
}

// The header has room for 109 table sectors of 128 entries, which cover 109 * 128 * 512 =
// 7'143'424 bytes. The stream of 7'100'000 bytes takes 13'868 sectors, and together with the other
// streams and the table itself it passes that limit, so a first index sector is needed.
TEST_F(CompoundFile, HoldsStreamsOfEverySize) {
    // Around the mini stream's cutoff, the first table sector's end, and one and two index sectors.
    for (const std::size_t size : {0, 1, 4095, 4096, 59'904, 60'416, 7'100'000, 15'500'000}) {
        const Bytes first = contentsOfSize(size);
        const Bytes second = contentsOfSize(100);
        const Bytes third = contentsOfSize(4096);
        saveStreams(path, {{u"Longest", third}, {u"b", first}, {u"Cc", second}});

        const auto line = [](ByteView bytes) { return hexText(tabulon::MD5Digest(bytes)) + "\n"; };
        EXPECT_EQ(outputOf({kPython, "-c", kListStreams, path, "b", "Cc", "Longest"}),
                  line(first) + line(second) + line(third))
            << size;
        const Bytes file = tabulon::readFile(path);
        const CompoundReader reader(file);
        // Asking for "B" must find "b", since names in a compound file are compared without regard
        // to case.
        EXPECT_TRUE(reader.read(u"B") == first && reader.read(u"Cc") == second &&
                    reader.read(u"Longest") == third)
            << size;
        EXPECT_EQ(reader.read(u"c"), std::nullopt);
    }
}

TEST_F(CompoundFile, CirclesAreRefused) {
    // The header, eight sectors of the stream, one of the table, and the directory.
    constexpr std::size_t kTable = 9 * 512;
    constexpr std::size_t kStreamsLeftSibling = 10 * 512 + 128 + 68;
    saveStreams(path, {{u"a", contentsOfSize(4096)}});
    // Writing 1 into the table's entry 3 makes the chain run 0, 1, 2, 3, 1 and so on. Writing it
    // into the second link makes directory entry 1 its own left sibling.
    for (const std::size_t link : {kTable + 4 * 3, kStreamsLeftSibling}) {
        Bytes file = tabulon::readFile(path);
        std::ranges::copy(Bytes{1, 0, 0, 0}, &file.at(link));
        const auto readAll = [&] {
            for (const auto* name : {u"a", u"b"}) (void)CompoundReader(file).read(name);
        };
        EXPECT_THAT(readAll, FailsWith(LoadFailed));
    }
}

}  // namespace
}  // namespace Ledgerloom
