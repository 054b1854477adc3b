// Files that appear whole or not at all, and leave nothing behind.
#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "common/file.h"
#include "common/temporary_file.h"
#include "tests/support/scratch_folder.h"

namespace tabulon::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// Writes and maps small files, mostly in a scratch folder of each test's own, and checks both
// their contents and what the folder lists afterwards. A ReplacementFile leaves its target
// untouched until commit puts the new contents there, and going out of scope without commit
// discards them. A MappedFile shows the file as it is on disk now, and reports through cut and
// changed what happened to it since it was mapped.
TEST(ReplacementFile, LeavesTheEarlierFileAloneUntilCommitted) {
    const ScratchFolder folder;
    const std::string target = folder.write("book", "earlier");
    // The object is a temporary that ends with this statement, before any commit.
    ReplacementFile(target).write(asBytes("abandoned"));
    EXPECT_EQ(contentsOf(target), "earlier");
    EXPECT_THAT(folder.list(), ElementsAre("book"));
}

TEST(ReplacementFile, FollowsALinkAndKeepsPermissions) {
    const ScratchFolder folder;
    const std::string target = folder.write("book", "earlier");
    // Mode 0700 differs from what a newly created file gets by default, so finding it after the
    // commit shows that it was carried over.
    fs::permissions(target, fs::perms::owner_all);
    fs::create_symlink(target, folder.file("link"));

    ReplacementFile file(folder.file("link"));
    file.write(asBytes("later"));
    file.commit();
    EXPECT_EQ(asText(MappedFile(target).bytes()), "later");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_all);
    EXPECT_THAT(folder.list(), ElementsAre("book", "link"));
}

TEST(ReplacementFile, ReportsAFullDiskAndAMissingFolder) {
    EXPECT_THROW(ReplacementFile("/dev/full").write(asBytes("x")), std::system_error);
    // The constructor alone has to throw here, since nothing is written.
    EXPECT_THROW(ReplacementFile(ScratchFolder().file("none/book")), std::system_error);
}

TEST(MappedFile, ReadsZerosWhereAFileWasCutUnderIt) {
    const ScratchFolder folder;
    const std::size_t size = 3 * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::string path = folder.write("input", std::string(size, 'x'));
    const MappedFile file(path);
    EXPECT_FALSE(file.cut());
    fs::resize_file(path, 100);
    const ByteView bytes = file.bytes();
    // With pages of 4096 bytes this is index 12287, in the third page, while the file now ends at
    // 100. Touching a mapped page wholly past the end of a file raises SIGBUS, which must not end
    // the program.
    EXPECT_EQ(bytes[size - 1], 0);
    EXPECT_EQ(bytes[99], 'x');
    EXPECT_TRUE(file.cut());
    // Another file mapped later starts whole.
    EXPECT_FALSE(MappedFile(folder.write("other", "abc")).cut());
}

// Its times are set back first, since a write within the same tick of the clock would keep them.
TEST(MappedFile, TellsOfAWriteIntoItButNotOfReading) {
    const ScratchFolder folder;
    const std::string path = folder.write("input", "abcdef");
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const MappedFile file(path);
    EXPECT_EQ(contentsOf(path), "abcdef");
    EXPECT_FALSE(file.changed());
    {
        // Opening for both reading and writing keeps the file's length, where writing alone would
        // truncate it. The block closes the stream, so the bytes are written out before the
        // mapping is looked at.
        std::fstream rewrite(path, std::ios::in | std::ios::out | std::ios::binary);
        rewrite << "xyz";
    }
    EXPECT_EQ(asText(file.bytes()), "xyzdef");
    EXPECT_TRUE(file.changed());
}

TEST(TemporaryFile, LivesAsLongAsItsLastOwner) {
    std::vector<TemporaryFile> owner;
    // The temporary is destroyed at the end of this statement, but the vector's element still owns
    // the file, so it must remain.
    owner.push_back(TemporaryFile(".png", asBytes("pixels")));
    const std::string path = owner[0].path();
    EXPECT_EQ(contentsOf(path), "pixels");
    owner.clear();
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace tabulon::test
