// From image records to picture files and their boxes.
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/pictor/jpeg_file.h"
#include "platform/pictor/raster_conversion.h"
#include "platform/pictor/raster_file.h"
#include "tests/gridcast/record_page.h"
#include "tests/support/hex.h"
#include "tests/support/scratch_folder.h"

namespace gridcast::test {
namespace {

using namespace platform;
using tabulon::test::contentsOf;
using tabulon::test::fromHex;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// Feeds image, clip and graphics records to a RecordPage, calls finish, and checks the boxes,
// crops and picture files of the resulting items. Y grows downwards, and the record made here puts
// the lower left corner of a picture of 100 by 120 points at (100, 300), so its box is (100, 180,
// 200, 300), which many expected values build on. Clips are added under a number that a later
// image names in clipKeys. The files go away with the RecordPage, so they have to be read while it
// lives.
ImgTD imageOf(ImageType type, RasterFormat format) {
    const Raster raster = Raster::blank(4, 4, ColourModel::Rgb, 8);
    return {.imageId = 1,
            .type = type,
            .data = std::make_shared<tabulon::Bytes>(writeRaster(raster, format)),
            .origin = {100, 300},
            .matrix = {1, 1, 0, 0, 100, 120}};
}

TEST(ImagePlacement, TheSignsOfTheMatrixChooseTheSideOfThePoint) {
    // The first row is 2 x 50 = 100 wide and 3 x 40 = 120 high, and lies to the right of the point
    // and above it. Negative sizes put the box to the left and below, and a rotation of 180 undoes
    // that. A turn of -90, or the -1 entries of the fifth row, exchange the sides to 120 by 100.
    // In the last row the width is 0 x 50, and the box stays, empty.
    const struct {
        std::array<float, 6> matrix;
        int rotation;
        RectTD box;
    } cases[] = {
        {{2, 3, 0, 0, 50, 40}, 0, {100, 180, 200, 300}},
        {{2, 3, 0, 0, -50, -40}, 0, {0, 300, 100, 420}},
        {{2, 3, 0, 0, -50, -40}, 180, {100, 180, 200, 300}},
        {{2, 3, 0, 0, 50, 40}, -90, {-20, 200, 100, 300}},
        {{2, 3, -1, -1, 50, -40}, 0, {-20, 300, 100, 400}},
        {{0, 3, 5, 0, 50, 40}, 0, {100, 180, 100, 300}},
    };
    // The loop takes each row by reference, because the address gives the row's index in a failure
    // message.
    for (const auto& each : cases) {
        EXPECT_EQ(ImagePlacement::FromPlacement({.origin = {100, 300}, .matrix = each.matrix},
                                                each.rotation)
                      .box,
                  each.box)
            << &each - cases;
    }
}

TEST(Images, ARecurringImageKeepsItsFileAndTypeAndGoesWithTheDocument) {
    // Declared outside the block so that it outlives the page, whose end must delete the file.
    std::string path;
    {
        RecordPage page;
        page.add(imageOf(ImageType::Bmp, RasterFormat::Bmp));
        path = page.finish().images.at(0).path;
        // The record brings a BMP, but the file written is a PNG.
        EXPECT_THAT(contentsOf(path), testing::StartsWith("\x89PNG"));

        // The same imageId on a second page must lead to the first page's file and still be known
        // as a PNG, not by the type in the record.
        page.begin(2);
        page.add(imageOf(ImageType::Bmp, RasterFormat::Bmp));
        EXPECT_THAT(page.finish().images,
                    testing::ElementsAre(testing::AllOf(
                        testing::Field(&ImageItem::path, path),
                        testing::Field(&ImageItem::kind, ImageKind::Png),
                        testing::Field(&ImageItem::box, RectTD{100, 180, 200, 300}))));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Images, PixelsWithoutAFileBecomeAPngOfTheirColours) {
    const auto varied = [](ColourModel model, int bits) {
        Raster raster = Raster::blank(3, 2, model, bits);
        // The factor 37 makes neighbouring samples differ, so exchanged rows, pixels or channels
        // would show. The cast keeps the low byte.
        for (std::size_t i = 0; i < raster.samples.size(); ++i)
            raster.samples[i] = static_cast<std::uint8_t>(i * 37);
        return raster;
    };
    for (const Raster& raster : {varied(ColourModel::Rgb, 8), varied(ColourModel::Cmyk, 8),
                                 varied(ColourModel::Gray, 16), varied(ColourModel::Palette, 2)}) {
        // The four rasters have 24, 32, 16 and 2 bits a pixel, so the number alone names the one
        // that failed.
        SCOPED_TRACE(raster.bitsPerPixel());
        RecordPage page;
        page.add({.type = ImageType::Bmp,
                  .raster = std::make_shared<Raster>(raster),
                  .origin = {100, 300},
                  .matrix = {1, 1, 0, 0, 100, 120}});
        const std::string file = contentsOf(page.finish().images.at(0).path);
        const Raster written = readRaster(tabulon::asBytes(file), RasterFormat::Png);
        // The file may use another colour model than the record, so both sides are brought to RGB
        // first.
        EXPECT_EQ(toRgb(written).samples, toRgb(raster).samples);
        // Deeper samples are narrowed to a byte, as in every other raster picture of a sheet.
        EXPECT_LE(written.bitsPerComponent, 8);
    }
}

TEST(Images, ARectangleCutsThePictureAndOtherClipsDrawAMetafileEach) {
    RecordPage page;
    page.add(ClipPath{1, {rectangle({0, 0, 150, 250})}});
    // Leaves a strip 0.3 points wide of a picture that starts at 100.
    page.add(ClipPath{2, {rectangle({0, 0, 100.3F, 250})}});
    const auto line = [](float x, float y) {
        return ContentSubpath{SubpathKind::Line, {{{x, y}}}};
    };
    // A triangle over the whole height and width of the picture, which no crop can express.
    page.add(ClipPath{
        3, {{SubpathKind::Move, {{{100, 180}}}}, line(200, 180), line(100, 300), line(100, 180)}});
    // The rectangle of clip 1, drawn as lines.
    page.add(ClipPath{4,
                      {{SubpathKind::Move, {{{150, 0}}}},
                       line(150, 250),
                       line(0, 250),
                       line(0, 0),
                       line(150, 0)}});
    ImgTD image = imageOf(ImageType::Png, RasterFormat::Png);
    // Seven records give six items: the one with clip 2 is dropped. Items 0 to 3 belong to keys 1,
    // none, 3 and 3, item 4 to key 77, which names no clip, and item 5 to key 4.
    for (const std::vector<int>& keys : {std::vector{1}, {}, {3}, {3}, {2}, {77}, {4}}) {
        image.clipKeys = keys;
        page.add(image);
    }
    const std::vector<ImageItem>& items = page.finish().images;
    ASSERT_THAT(items, SizeIs(6)) << "a clip that leaves a sliver leaves nothing";
    for (const std::size_t i : {0, 5}) {
        EXPECT_EQ(items[i].kind, ImageKind::Png);
        // The clip ends at 150 across and 250 down. It cuts (200 - 150) / 100 = 0.5 from the right
        // and (300 - 250) / 120 from the bottom.
        EXPECT_EQ(items[i].box, (RectTD{100, 180, 150, 250}));
        EXPECT_THAT(items[i].crop, testing::FieldsAre(0, 0, 0.5F, testing::FloatEq(50.0F / 120)));
    }
    // No clip, and a key without a clip.
    for (const std::size_t i : {0, 1, 4})
        EXPECT_EQ(contentsOf(items[i].path), tabulon::asText(*image.data));
    EXPECT_THAT(items[4].crop, testing::FieldsAre(0, 0, 0, 0));
    for (const std::size_t i : {2, 3}) {
        EXPECT_EQ(items[i].kind, ImageKind::Metafile);
        EXPECT_EQ(items[i].box, (RectTD{100, 180, 200, 300}));
    }
    // The same picture under the same clip still gets a file for each time it is drawn.
    EXPECT_NE(items[2].path, items[3].path);
}

TEST(Images, AClipOfAnyShapeThatLeavesASliverLeavesNothing) {
    // The picture lies at 100 to 200 across and 180 to 300 down.
    const auto line = [](float x, float y) {
        return ContentSubpath{SubpathKind::Line, {{{x, y}}}};
    };
    RecordPage page;
    page.add(ClipPath{1, {{SubpathKind::Move, {{{150, 200}}}}, line(150.3F, 250), line(150, 280)}});
    // The clip itself is 60 points wide and 40 high, but the picture ends at 300, so only 0.2
    // points of height remain. What counts is the part they share, not the size of the clip. The
    // first clip is narrow in itself, and the third lies well within the picture.
    page.add(
        ClipPath{2, {{SubpathKind::Move, {{{120, 299.8F}}}}, line(180, 299.8F), line(150, 340)}});
    page.add(ClipPath{3, {{SubpathKind::Move, {{{120, 200}}}}, line(180, 200), line(150, 250)}});
    ImgTD image = imageOf(ImageType::Png, RasterFormat::Png);
    for (const int key : {1, 2, 3}) {
        image.clipKeys = {key};
        page.add(image);
    }
    const std::vector<ImageItem>& items = page.finish().images;
    ASSERT_THAT(items, SizeIs(1));
    EXPECT_EQ(items[0].kind, ImageKind::Metafile);
}

TEST(Images, APictureThatMayBeABackgroundIsWrittenOnlyWhenASheetShowsIt) {
    // As wide as the page, as PNG and as a JPEG that needs converting; then a narrow one.
    ImgTD wide = imageOf(ImageType::Png, RasterFormat::Png);
    wide.origin.x = 0;
    wide.matrix[4] = kPage.width;
    ImgTD converted = imageOf(ImageType::Jpeg, RasterFormat::Jpeg);
    converted.imageId = 2;
    converted.origin.x = 0;
    converted.matrix[4] = kPage.width;
    // A copy, because the bytes are changed below while the record shares its data through a
    // pointer.
    tabulon::Bytes jpeg = *converted.data;
    // Overwrites seven bytes and inserts none, so the rest of the file keeps its place.
    std::ranges::copy(fromHex("e1001045786966"), jpeg.begin() + 3);  // no JFIF
    converted.data = std::make_shared<tabulon::Bytes>(std::move(jpeg));
    ImgTD narrow = imageOf(ImageType::Png, RasterFormat::Png);
    narrow.imageId = 3;
    RecordPage page;
    for (const ImgTD& image : {wide, converted, narrow}) page.add(image);
    // Copied out of the model, since writePendingFile changes the item it is given.
    std::vector<ImageItem> items = page.finish().images;
    ASSERT_THAT(items, SizeIs(3));
    // Only the wide PNG waits. The JPEG is just as wide but has to be converted, and is written at
    // once like the narrow picture.
    EXPECT_EQ(items[0].path, "") << "written before a sheet shows it";
    for (const std::size_t i : {1, 2}) EXPECT_THAT(contentsOf(items[i].path), Not(IsEmpty())) << i;

    ASSERT_TRUE(writePendingFile(items[0]));
    EXPECT_EQ(contentsOf(items[0].path), tabulon::asText(*wide.data));
    EXPECT_EQ(items[0].box, (RectTD{0, 180, kPage.width, 300}));
    const std::string path = items[1].path;
    // For a picture that already has its file the call succeeds and leaves the path alone.
    EXPECT_TRUE(writePendingFile(items[1]));
    EXPECT_EQ(items[1].path, path);
}

TEST(Images, ANarrowCutShowsOnlyThePixelsWithinIt) {
    // Three stripes, red, green and blue, 100 points each; the cuts lie within the green one.
    Raster stripes = Raster::blank(3, 1, ColourModel::Rgb, 8);
    stripes.samples = {255, 0, 0, 0, 160, 0, 0, 0, 255};
    // The widths go down to 0.6 points, which still counts as a picture, unlike the strips of 0.3
    // points above. The second cut starts 0.2 points from the red stripe and the third ends half a
    // point before the blue one.
    const std::vector<RectTD> cuts{{201, 200, 202, 260},
                                   {200.2F, 200, 200.8F, 260},
                                   {298, 180, 299.5F, 300},
                                   {250, 250, 251, 251}};
    RecordPage page;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const RectTD& cut = cuts[i];
        // Keys start at 1, and each picture names the clip added just before it.
        page.add(ClipPath{static_cast<int>(i) + 1,
                          {rectangle({cut.left, cut.top, cut.right, cut.bottom})}});
        page.add({.type = ImageType::Bmp,
                  .raster = std::make_shared<Raster>(stripes),
                  .origin = {100, 300},
                  .matrix = {1, 1, 0, 0, 300, 120},
                  .clipKeys = {static_cast<int>(i) + 1}});
    }
    const std::vector<ImageItem>& items = page.finish().images;
    ASSERT_THAT(items, SizeIs(cuts.size()));
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].box, cuts[i]);
        // No crop is left over, because the file itself has been cut down to the part shown. A
        // crop of the whole picture could let the neighbouring stripes blend in.
        EXPECT_THAT(items[i].crop, testing::FieldsAre(0, 0, 0, 0));
        const Raster shown =
            toRgb(readRaster(tabulon::asBytes(contentsOf(items[i].path)), RasterFormat::Png));
        // Looks at each pixel in turn and stops at the first that is not pure green, so a mixed
        // edge fails too.
        for (std::size_t at = 0; at < shown.samples.size(); at += 3)
            ASSERT_THAT(std::vector(shown.samples.begin() + at, shown.samples.begin() + at + 3),
                        testing::ElementsAre(0, 160, 0));
    }
}

TEST(Images, ATranslucentFillOrStrokeDrawnRightOverAPictureIsLaidIntoItsPixels) {
    // Red at 0.3 over a blue picture of 8 by 8 pixels, 300 by 200 points; on white paper it shows
    // as (1, .7, .7). The fill is a box from (150, 150) to (250, 250), the stroke a line 8 points
    // wide from (150, 180) to (250, 220), whose normal is (-.371, .928).
    Raster blue = Raster::blank(8, 8, ColourModel::Rgb, 8);
    // Sets the third channel of each pixel; the other two stay 0.
    for (std::size_t i = 2; i < blue.samples.size(); i += 3) blue.samples[i] = 255;
    // The colour is given as it looks on white paper. Taking the paper out again gives (1 - 0.7) /
    // 0.3 = 1 for red and (0.7 - 0.7) / 0.3 = 0 for the others, so it is pure red that has to be
    // laid over the blue.
    const GraphicGroupTD fill{.subpaths = {rectangle({150, 150, 250, 250})},
                              .paintMode = PaintMode::Fill,
                              .fillOpacity = 0.3F,
                              .fillColour = {1, 0.7F, 0.7F}};
    const GraphicGroupTD stroke{
        .subpaths = {{SubpathKind::Move, {{{150, 180}}}}, {SubpathKind::Line, {{{250, 220}}}}},
        .paintMode = PaintMode::Stroke,
        .strokeOpacity = 0.3F,
        .strokeColour = {1, 0.7F, 0.7F},
        .lineWidth = 8};
    // The stroke reaches 4 points to either side of its line. Its inner point is about 2.5 points
    // off the line and the first outer one about 6. The other two lie on the line's course, 3
    // points before its start and 3 beyond its end, so a line lengthened by half its width would
    // wrongly colour them.
    const struct {
        GraphicGroupTD tint;
        FloatPoint inside;
        std::vector<FloatPoint> outside;
    } cases[] = {
        {fill, {245, 245}, {{120, 120}, {255, 200}}},
        {stroke, {199.1F, 202.3F}, {{197.8F, 205.6F}, {147.2F, 178.9F}, {252.8F, 221.1F}}}};
    const auto pixelAt = [](const Raster& shown, FloatPoint point) {
        // The picture starts at (100, 100). Taking the width and height from the file and not from
        // the source keeps the lookup right if the file has more than 8 by 8 pixels.
        const auto column = static_cast<std::size_t>((point.x - 100) / 300 * shown.width);
        const auto row = static_cast<int>((point.y - 100) / 200 * shown.height);
        const auto pixel = shown.row(row).subspan(3 * column, 3);
        return std::vector<int>(pixel.begin(), pixel.end());
    };
    for (const auto& each : cases) {
        for (const int between : {0, 1}) {
            SCOPED_TRACE(testing::Message() << &each - cases << " " << between);
            RecordPage page;
            page.add({.type = ImageType::Bmp,
                      .raster = std::make_shared<Raster>(blue),
                      .origin = {100, 300},
                      .matrix = {1, 1, 0, 0, 300, 200},
                      .groupNumber = 1});
            GraphicGroupTD tint = each.tint;
            // The picture is group 1. Group 2 follows it directly and may be laid into it; group 3
            // leaves a number free, as if something had been drawn in between.
            tint.groupNumber = 2 + between;
            page.add(tint);
            PageModel& model = page.finish();
            ASSERT_THAT(model.images, SizeIs(1));
            // Drawn after something else, it stays over the picture; a fill as line art.
            if (&each == cases) {
                EXPECT_EQ(model.graphics.pictures.size(), static_cast<std::size_t>(between));
            }
            const Raster shown = toRgb(
                readRaster(tabulon::asBytes(contentsOf(model.images[0].path)), RasterFormat::Png));
            // Red at 0.3 over blue gives 0.3 x 255 = 76.5 and 0.7 x 255 = 178.5, rounded up to 77
            // and 179. With a group in between, the pixels stay blue.
            EXPECT_THAT(pixelAt(shown, each.inside), between == 0
                                                         ? testing::ElementsAre(77, 0, 179)
                                                         : testing::ElementsAre(0, 0, 255));
            for (const FloatPoint point : each.outside)
                EXPECT_THAT(pixelAt(shown, point), testing::ElementsAre(0, 0, 255));
        }
    }
}

TEST(Images, UnreadableAndOffPageImagesAreDropped) {
    RecordPage page;
    // PNG data under the type Bmp cannot be read as what it claims to be.
    ImgTD unreadable = imageOf(ImageType::Bmp, RasterFormat::Png);
    ImgTD beside = imageOf(ImageType::Png, RasterFormat::Png);
    // The picture extends to the right of its origin, so no part of it touches the page.
    beside.origin.x = kPage.width + 1;
    page.add(unreadable);
    page.add(beside);
    EXPECT_THAT(page.finish().images, SizeIs(0));
}

TEST(Images, AJpegWithoutJfifSegmentGetsOneAndKeepsItsData) {
    ImgTD image = imageOf(ImageType::Jpeg, RasterFormat::Jpeg);
    // Coded again, a blank picture would come out as it went in.
    Raster speckled = Raster::blank(16, 16, ColourModel::Rgb, 8);
    for (std::size_t i = 0; i < speckled.samples.size(); ++i)
        speckled.samples[i] = static_cast<std::uint8_t>(i * 97 % 251);
    tabulon::Bytes bytes = writeRaster(speckled, RasterFormat::Jpeg);
    ASSERT_TRUE(tabulon::platform::hasJfifSegment(bytes));
    // The new bytes cover the old ones in place, so the first segment still ends at byte 20.
    std::ranges::copy(fromHex("e1001045786966"),
                      bytes.begin() + 3);  // an Exif segment in its place
    ASSERT_FALSE(tabulon::platform::hasJfifSegment(bytes));

    image.data = std::make_shared<tabulon::Bytes>(bytes);
    RecordPage page;
    page.add(image);
    const std::string written = contentsOf(page.finish().images.at(0).path);
    // Two bytes of file start, two of marker and two of length come before the name.
    EXPECT_EQ(written.substr(6, 4), "JFIF");
    constexpr std::size_t kAfterFirstSegment = 20;
    // The rest must agree byte for byte, which lossy coding of these speckled pixels would not
    // give. It also shows that the new segment took the room of the old one: an inserted one would
    // have moved everything behind it.
    EXPECT_EQ(written.substr(kAfterFirstSegment),
              tabulon::asText(tabulon::ByteView(bytes).subspan(kAfterFirstSegment)))
        << "decoded and coded again";
}

TEST(Images, AJfifJpegLosesAnExifTurnThatThePageDoesNotShow) {
    tabulon::Bytes bytes =
        writeRaster(Raster::blank(16, 8, ColourModel::Rgb, 8), RasterFormat::Jpeg);
    ASSERT_TRUE(tabulon::platform::hasJfifSegment(bytes));
    constexpr std::size_t kAfterJfif = 20;
    // Copied before the insertion; this is what the written file has to equal.
    const tabulon::Bytes original = bytes;
    // Exif, little-endian, whose one entry turns the picture a quarter.
    const tabulon::Bytes exif = fromHex(
        "ffe10022457869660000"
        "49492a0008000000"
        "0100"
        "120103000100000006000000"
        "00000000");
    // Goes in behind the JFIF segment, which takes the file's first 20 bytes together with the
    // start marker. The picture must therefore be cleaned although it needs no new JFIF segment.
    bytes.insert(bytes.begin() + kAfterJfif, exif.begin(), exif.end());

    ImgTD image = imageOf(ImageType::Jpeg, RasterFormat::Jpeg);
    image.data = std::make_shared<tabulon::Bytes>(bytes);
    RecordPage page;
    page.add(image);
    // Equality with the file as it was before means that the Exif segment is taken out whole and
    // the picture data is not coded again.
    EXPECT_EQ(contentsOf(page.finish().images.at(0).path), tabulon::asText(original));
}

}  // namespace
}  // namespace gridcast::test
