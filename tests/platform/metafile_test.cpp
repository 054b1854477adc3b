// The structure and frame of metafiles, and the reshaping of their paths.
#include "common/byte_cursor.h"
#include "common/file.h"
#include "platform/emfwright/emf_create.h"
#include "platform/emfwright/outline.h"
#include "tests/platform/page_records.h"
#include "tests/support/scratch_folder.h"

namespace tabulon::platform {
namespace {

// Feeds paths, images and text from small PDF pages to the metafile writer, closes the file and
// reads its raw records back as 32-bit words. SetUp opens an A4 metafile in a scratch folder,
// readContent supplies the items, and close() finishes the file and returns its frame. Only then
// can records() walk it, because the header totals that it checks are those of a complete file.
// The outline tests at the end write no metafile and work on subpaths directly.
class Metafile : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(emf.createEMFFile(toUtf16(path), {0, 0, 595, 842}, u"test"));
    }

    RectTD close() {
        EXPECT_TRUE(emf.closeEMFFile());
        RectTD rect;
        emf.getEmfRect(rect);
        return rect;
    }

    static constexpr int kAnyType = 0;

    /// The 32-bit words of each record of a type, after checking that the records fill the file.
    std::vector<std::vector<std::int32_t>> records(int type) const {
        const Bytes file = readFile(path);
        std::vector<std::vector<std::int32_t>> all;
        for (ByteCursor in(file); !in.atEnd();) {
            // A record starts with its type and its size. The braces fix the order of the two
            // reads, which function arguments would not. The size is in bytes and includes these
            // two words, so a record of 24 bytes has four more words to read.
            auto& words =
                all.emplace_back(std::vector{in.little<std::int32_t>(), in.little<std::int32_t>()});
            EXPECT_EQ(words[1] % 4, 0);
            while (std::ssize(words) < words[1] / 4) words.push_back(in.little<std::int32_t>());
        }
        // Words 12 and 13 of the header hold the file's length in bytes and its number of records,
        // and type 14 is the record that ends a metafile. The filter by type comes after these
        // checks, so they run whichever type is asked for.
        EXPECT_EQ(all.front().at(12), std::ssize(file));
        EXPECT_EQ(all.front().at(13), std::ssize(all));
        EXPECT_EQ(all.back().at(0), 14);
        if (type != kAnyType)
            std::erase_if(all, [&](const auto& words) { return words[0] != type; });
        return all;
    }

    // The order of these members matters: the initialiser of path calls folder, so folder has to
    // be built first.
    ScratchFolder folder;
    std::string path = folder.file("a.emf");
    CEMFCreate emf;
};

TEST_F(Metafile, IsFramedByItsInkWithinClipsAndPage) {
    const PageRecords page =
        readContent("8 w 72 698 m 900 698 l S 0 0 595 700 re W n 76 554 m 76 800 l S");
    // The null entry stands for a clip that is missing, and the path must still be drawn within
    // the other one.
    const ClippingPathTD* clips[] = {nullptr, &page.clips.at(0)};
    EXPECT_TRUE(emf.outPutGraphics(page.paths.at(0), {}));
    EXPECT_TRUE(emf.outPutGraphics(page.paths.at(1), clips));
    // Half the line width counts on each side. The first stroke lies at 842 - 698 = 144, so it
    // begins at 140, and at 72 - 4 = 68 on the left; the page cuts its right end to 595. The
    // second would reach up to 42, but its clip stops it at 142, and it ends at 288 + 4 = 292.
    EXPECT_EQ(close(), (RectTD{68, 140, 595, 292}));
    // In twips, and then in hundredths of a millimetre.
    const auto header = records(1).at(0);
    EXPECT_THAT(std::vector(header.begin() + 2, header.begin() + 10),
                ElementsAre(1360, 2800, 11900, 5840, 2399, 4939, 20990, 10301));
    EXPECT_EQ(records(33).size(), records(34).size()) << "every saved state is restored";
}

TEST_F(Metafile, BlendsATranslucentFillOverWhatLiesUnderIt) {
    // Red at 30 %, which looks pink on white paper.
    GraphicGroupTD tint = readContent("1 0 0 rg 100 100 50 20 re f").paths.at(0);
    // The colour is given as it looks on white, 1 - 0.3 = 0.7 for green and blue. The writer has
    // to take the white out again to find the pure red that it blends.
    tint.fillColour = {1, 0.7F, 0.7F};
    tint.fillOpacity = 0.3F;
    EXPECT_TRUE(emf.outPutGraphics(tint, {}));
    EXPECT_EQ(close(), (RectTD{100, 722, 150, 742}));
    EXPECT_THAT(records(62), IsEmpty()) << "no opaque fill";
    // Type 67 makes the current path a clip. A blend record (114) covers a rectangle, so the path
    // has to limit it to the shape.
    EXPECT_EQ(records(67).size(), 1U) << "the path is the clip of the blend";
    const std::vector<std::int32_t> blend = records(114).at(0);
    // One pixel, blended by its own alpha: red, with the alpha multiplied in.
    EXPECT_EQ(blend.at(10), 0x01FF0000);
    // An opacity of 0.3 is 76.5 of 255, rounded to 77 or 0x4D. Red is 255 times the opacity and so
    // has the same value.
    EXPECT_EQ(static_cast<std::uint32_t>(blend.back()), 0x4D4D0000U);  // blue, green, red, alpha
    EXPECT_EQ(records(33).size(), records(34).size()) << "every saved state is restored";
}

TEST_F(Metafile, WithoutInkHasAZeroFrame) {
    // Nine bytes without a width or height are no picture. The refused image must add nothing to
    // the frame.
    EXPECT_FALSE(emf.outPutImages({.data = std::make_shared<Bytes>(9)}, {}));
    EXPECT_EQ(close(), RectTD{});
    // The file is already closed here, so drawing has to fail.
    EXPECT_FALSE(emf.outPutGraphics({}, {}));
    EXPECT_FALSE(emf.createEMFFile(toUtf16(folder.file("no/a.emf")), {}, u""));
}

TEST_F(Metafile, SpacesTextAlikeWhereverItsAdvancesStart) {
    TxtTD text = readContent(textAt(100, 700, "iW1")).texts.at(0);
    emf.outPutText(text);
    // Moves all advances by the same distance. The gaps between them stay the same, and the two
    // text records must come out equal word for word.
    for (float& advance : text.advances) advance += text.origin.x;
    emf.outPutText(text);
    close();
    const auto texts = records(84);
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[0], texts[1]);
    // A text record ends with the spacing of its characters, in twips: 2.2 points for the narrow
    // i, 9.45 for the W and 5.55 for the 1.
    EXPECT_THAT(std::vector(texts[0].end() - 3, texts[0].end()), ElementsAre(44, 189, 111));
}

TEST_F(Metafile, CutsAnImageToItsClip) {
    const PageRecords page = readContent(
        "100 742 m 150 742 l 100 792 l W n 200 0 0 200 50 600 cm BI /W 1/H 1/BPC 8/CS/G ID x EI");
    const ClippingPathTD* clips[] = {&page.clips.at(0)};
    EXPECT_TRUE(emf.outPutImages(page.images.at(0), clips));
    // The image covers 50 to 250 across and 42 to 242 down, so this frame is that of the triangle
    // alone.
    EXPECT_EQ(close(), (RectTD{100, 50, 150, 100}));
    EXPECT_EQ(records(67).size(), 1U);
    EXPECT_EQ(records(81).size(), 1U);
}

TEST_F(Metafile, DrawsOnlyThePixelsThatItsClipLetsBeSeen) {
    // 100 by 100 pixels over 200 by 200 points, of which a triangle shows 50 by 50.
    const PageRecords page = readContent(
        "100 742 m 150 742 l 100 792 l W n 200 0 0 200 50 600 cm BI /W 100/H 100/BPC "
        "8/CS/G/F/AHx ID " +
        std::string(20000, '8') + "> EI");
    const ClippingPathTD* clips[] = {&page.clips.at(0)};
    EXPECT_TRUE(emf.outPutImages(page.images.at(0), clips));
    EXPECT_EQ(close(), (RectTD{100, 50, 150, 100}));
    // Words 10 and 11 are the width and height of the source pixels. A pixel is 2 points wide, so
    // 50 points need 25 pixels, and one more on each side makes 27.
    const std::vector<std::int32_t> bitmap = records(81).at(0);
    // Its columns and rows, and one more on each side.
    EXPECT_EQ(bitmap.at(10), 27);
    EXPECT_EQ(bitmap.at(11), 27);
}

TEST_F(Metafile, IntersectsRectanglesBeforeOtherClips) {
    // LibreOffice drops the earlier path clips when it meets a rectangle after them.
    const PageRecords page = readContent(
        "100 742 m 150 742 l 100 792 l W n 0 0 120 842 re W n "
        "200 0 0 200 50 600 cm BI /W 1/H 1/BPC 8/CS/G ID x EI");
    // With fewer than two clips the order checked below would prove nothing.
    ASSERT_EQ(page.images.at(0).clipKeys.size(), 2U);
    std::vector<const ClippingPathTD*> clips;
    for (const int key : page.images.at(0).clipKeys)
        clips.push_back(&*std::ranges::find(page.clips, key, &ClippingPathTD::id));
    EXPECT_TRUE(emf.outPutImages(page.images.at(0), clips));
    close();
    constexpr int kIntersectClipRectangle = 30;
    constexpr int kSelectClipPath = 67;
    std::vector<int> clipTypes;
    for (const auto& words : records(kAnyType))
        if (words[0] == kIntersectClipRectangle || words[0] == kSelectClipPath)
            clipTypes.push_back(words[0]);
    // The page sets the triangle first and the rectangle second. An intersection does not depend
    // on the order, so the writer may turn them round.
    EXPECT_THAT(clipTypes, ElementsAre(kIntersectClipRectangle, kSelectClipPath));
}

/// The clips that `keys` name, in their order.
std::vector<const ClippingPathTD*> clipsOf(const PageRecords& page, std::span<const int> keys) {
    std::vector<const ClippingPathTD*> clips;
    // The pointers lead into page.clips, so the page has to outlive the result. readPage expects
    // each key to match exactly one clip, which the dereference relies on.
    for (const int key : keys)
        clips.push_back(&*std::ranges::find(page.clips, key, &ClippingPathTD::id));
    return clips;
}

TEST_F(Metafile, WritesAClipThatItemsShareOnce) {
    // Three strokes within one outline, each also cut by a triangle of its own.
    std::string content = "50 50 m 545 60 l 540 800 l 300 780 l 60 790 l h W n ";
    for (const int y : {100, 300, 500})
        content += fmt::format("q 100 {0} m 300 {0} l 100 {1} l h W n 30 {2} m 400 {2} l S Q ", y,
                               y + 150, y + 50);
    const PageRecords page = readContent(content);
    ASSERT_EQ(page.paths.size(), 3U);
    for (const GraphicGroupTD& path : page.paths) {
        ASSERT_EQ(path.clipKeys.size(), 2U);
        EXPECT_TRUE(emf.outPutGraphics(path, clipsOf(page, path.clipKeys)));
    }
    close();
    constexpr int kSaveState = 33, kRestoreState = 34, kSelectClipPath = 67;
    // One clip path for the shared outline and three for the triangles. Writing both clips for
    // each stroke would give six. The four saved states fit this nesting: one around the outline
    // and one around each triangle, so that a triangle can be undone without losing the outline.
    EXPECT_EQ(records(kSelectClipPath).size(), 4U);
    EXPECT_EQ(records(kSaveState).size(), 4U);
    EXPECT_EQ(records(kRestoreState).size(), 4U) << "every saved state is restored";
}

TEST_F(Metafile, TellsClipsWithoutIdsApartByTheirShape) {
    const PageRecords page =
        readContent("100 100 m 300 100 l 100 250 l h W n 90 150 m 400 150 l S");
    ClippingPathTD same = page.clips.at(0);
    ClippingPathTD other = same;
    // An id of 0 identifies nothing, so only the shape can tell these clips apart. Element 1 is
    // the line to x = 300, which moves to 320 in the second clip.
    same.id = other.id = 0;
    other.subpaths.at(1).points[0].x += 20;
    for (const ClippingPathTD* clip : {&same, &same, &other, &same}) {
        const ClippingPathTD* clips[] = {clip};
        EXPECT_TRUE(emf.outPutGraphics(page.paths.at(0), clips));
        // The copy has the same shape at another address, so comparing pointers would not be
        // enough.
        const ClippingPathTD copy = *clip;
        const ClippingPathTD* copies[] = {&copy};
        EXPECT_TRUE(emf.outPutGraphics(page.paths.at(0), copies));
    }
    close();
    // Eight strokes, but the shape changes only twice after the first clip: same, other, same.
    EXPECT_EQ(records(67).size(), 3U);
}

TEST(Outline, DashesRunRoundCorners) {
    const GraphicGroupTD path = readContent("[8 3] 0 d 0 842 m 5 842 l 5 828 l S").paths.at(0);
    std::vector<float> ends;
    const auto dashes = cutIntoDashes(path.subpaths, path.dashes);
    for (const ContentSubpath& element : dashes.value()) ends.push_back(element.points[0].y);
    // The first dash of 8 runs 5 across and 3 down, so it has three points, at heights 0, 0 and 3.
    // The gap of 3 ends at 6, and the second dash runs from there to 14, the end of the path.
    EXPECT_THAT(ends, ElementsAre(0, 0, 3, 6, 14));
}

TEST(Outline, FiguresAreFilledApartUnlessOneIsAHole) {
    const PageRecords page =
        readContent("0 0 90 90 re 9 9 20 20 re f 0 0 90 90 re 9 29 20 -20 re f");
    // Both squares of the first path turn the same way, so the inner one is filled too and can
    // stand apart. The negative height turns the second inner square the other way; its winding
    // cancels to 0, and it must stay with the outer one to remain a hole.
    EXPECT_EQ(nonzeroParts(page.paths.at(0).subpaths).size(), 2U);
    EXPECT_EQ(nonzeroParts(page.paths.at(1).subpaths).size(), 1U);
}

}  // namespace
}  // namespace tabulon::platform
