// Image files, as mutool reads them and as we read them back.
#include "platform/pictor/raster_file.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <pagewalker/filters.h>

#include "common/file.h"
#include "platform/pictor/imgfold.h"
#include "platform/pictor/jpeg_file.h"
#include "platform/pictor/png_file.h"
#include "platform/pictor/raster_conversion.h"
#include "platform/pictor/raster_image.h"
#include "tests/support/hex.h"
#include "tests/support/pdf_judges.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/zero_source.h"

namespace tabulon::platform {
namespace {

using namespace tabulon::test;

/// Three pixels in a row and two rows, so that every format has to pad.
Raster picture(ColourModel model, int bits, Bytes samples) {
    // Rows start on a byte boundary: three pixels of 2 bits fill six bits, and the last two are
    // padding.
    return {.width = 3,
            .height = 2,
            .model = model,
            .bitsPerComponent = bits,
            .samples = std::move(samples),
            .resolution = Resolution{72, 72}};
}

TEST(RasterFile, LosslessFormatsKeepEveryPixel) {
    // The first row holds the indices 0, 1, 2 and the second 2, 1, 3, the last of which lies past
    // the three palette entries.
    Raster palette = picture(ColourModel::Palette, 2, {0x18, 0x9C});
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // Alpha 51 is a fifth, so black over white paper gives 255 * 0.8 = 204.
    Raster translucent = picture(ColourModel::Gray, 8, Bytes(6, 0));
    translucent.alpha = {255, 0, 51, 0, 0, 255};
    // Index 2 is clear at both of its pixels here, so its opacity could be stored with the
    // palette. In the faded picture it is opaque above and clear below, which a palette entry
    // cannot express.
    Raster keyed = palette;
    keyed.alpha = {255, 255, 0, 0, 255, 255};
    Raster faded = palette;
    faded.alpha = {255, 255, 255, 0, 255, 255};
    struct Case {
        Raster raster;
        Rgb topRight, bottomLeft;
    };
    // In the CMYK picture a row takes three bytes. 0xC0 sets the third pixel's cyan to its full 3,
    // which leaves green and blue. 0x01 sets the first pixel's black to 1 of 3, so 255 * 2/3 = 170
    // remains.
    const Case cases[] = {
        {picture(ColourModel::Gray, 1, {0x20, 0x40}), {255, 255, 255}, {0, 0, 0}},
        {picture(ColourModel::Rgb, 8, {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0}),
         {1, 2, 3},
         {4, 5, 6}},
        {picture(ColourModel::Cmyk, 2, {0, 0, 0xC0, 0x01, 0, 0}), {0, 255, 255}, {170, 170, 170}},
        {palette, {0, 0, 255}, {0, 0, 255}},
        {keyed, {255, 255, 255}, {255, 255, 255}},
        {faded, {0, 0, 255}, {255, 255, 255}},
        {translucent, {204, 204, 204}, {255, 255, 255}},
    };
    const ScratchFolder folder;
    for (const auto& [format, name] :
         {std::pair{RasterFormat::Bmp, "a.bmp"}, {RasterFormat::Png, "a.png"}}) {
        for (const Case& item : cases) {
            SCOPED_TRACE(name + std::to_string(&item - cases));
            const Bytes file = writeRaster(item.raster, format);
            const Rendering seen = render(folder.write(name, asText(file)));
            ASSERT_EQ(seen.width, 3);
            EXPECT_EQ(seen.at(2, 0), item.topRight);
            EXPECT_EQ(seen.at(0, 1), item.bottomLeft);
            // Covers all six pixels, where the two checks above look at one corner each: our own
            // reading, laid over white, has to agree with the other reader's.
            EXPECT_EQ(toRgb(flattened(readRaster(file, format))).samples, seen.samples);
        }
    }
}

TEST(RasterFile, APngKeepsThePaletteWhoseOpacityEachIndexGives) {
    // Two rows of 21 pixels of one bit, index 1 clear and index 0 opaque; then one pixel in the
    // middle of a byte that is half clear.
    Raster raster{.width = 21,
                  .height = 2,
                  .model = ColourModel::Palette,
                  .bitsPerComponent = 1,
                  .samples = {0xF0, 0x0F, 0xA8, 0x33, 0xCC, 0x50},
                  .palette = {{255, 0, 0}, {255, 255, 255}}};
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
            raster.alpha.push_back(unpackSample(raster.row(y), x, 1) == 0 ? 255 : 0);
    Raster uneven = raster;
    // This is pixel 10 of the second row, which has index 0. That index is opaque elsewhere, so it
    // now has two opacities.
    uneven.alpha[21 + 10] = 128;
    for (const bool follows : {true, false}) {
        SCOPED_TRACE(follows);
        const Raster& item = follows ? raster : uneven;
        const Bytes file = writeRaster(item, RasterFormat::Png);
        // The palette survives only if one opacity for each index is enough. Otherwise the writer
        // has to choose another model, but alpha and colours must come back the same either way.
        EXPECT_EQ(readPngPicture(file).raster.model == ColourModel::Palette, follows);
        const Raster read = readRaster(file, RasterFormat::Png);
        EXPECT_EQ(read.alpha, item.alpha);
        EXPECT_EQ(toRgb(read).samples, toRgb(item).samples);
    }
}

TEST(RasterFile, DamagedOrOversizedFilesAreRefused) {
    const Raster gray = picture(ColourModel::Gray, 8, Bytes(6, 9));
    for (const RasterFormat format : {RasterFormat::Bmp, RasterFormat::Png, RasterFormat::Jpeg}) {
        const Bytes file = writeRaster(gray, format);
        // Forty bytes end inside the 54 bytes of a BMP's headers, and soon after the 33 bytes of a
        // PNG's signature and header chunk.
        EXPECT_THROW(readRaster(ByteView(file).first(40), format), RasterError);
        EXPECT_THROW(readRaster({}, format), RasterError);
    }
    Bytes bmp = writeRaster(gray, RasterFormat::Bmp);
    bmp[21] = bmp[25] = 0x7F;  // the top bytes of width and height
    EXPECT_THROW(readRaster(bmp, RasterFormat::Bmp), RasterError);
    bmp = writeRaster(gray, RasterFormat::Bmp);
    // These are the second-lowest bytes, so the width becomes 0x2300 + 3 = 8963 and the height
    // 8962: large, but not absurd like the sizes above.
    bmp[19] = bmp[23] = 0x23;  // some 9,000 by 9,000 pixels, in a file that holds six
    EXPECT_THROW(readRaster(bmp, RasterFormat::Bmp), RasterError);

    // A text chunk after the header that claims 1.75 GiB is refused before it is allocated.
    Bytes png = writeRaster(gray, RasterFormat::Png);
    // The signature takes 8 bytes. The header chunk takes 25: 4 for its length, 4 for its type, 13
    // of data and 4 for the checksum.
    constexpr std::size_t kAfterHeader = 8 + 25;
    const Bytes longChunk = fromHex(
        "70000000"
        "74455874"
        "536f667477617265"
        "00");
    png.insert(png.begin() + kAfterHeader, longChunk.begin(), longChunk.end());
    // The message is checked as well as the type, because it shows that the chunk's length caused
    // the refusal and not some later error.
    try {
        readRaster(png, RasterFormat::Png);
        ADD_FAILURE() << "read a file that ends inside a chunk";
    } catch (const RasterError& error) {
        EXPECT_STREQ(error.what(), "the file ends inside a chunk");
    }
}

TEST(RasterConversion, SamplesThatRunIntoTheNextByteKeepTheirValues) {
    constexpr int kWidth = 13;
    constexpr int kHeight = 7;
    // At these depths samples cross byte boundaries: with 5 bits, the second pixel takes bits 5 to
    // 9 of its row.
    for (const int bits : {3, 5, 6, 7}) {
        SCOPED_TRACE(bits);
        const unsigned top = (1U << bits) - 1;
        const auto value = [&](int x, int y) { return static_cast<unsigned>(x * 5 + y * 3) & top; };
        // The rows, written bit by bit with the highest first.
        Raster gray = Raster::blank(kWidth, kHeight, ColourModel::Gray, bits);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int b = 0; b < bits; ++b) {
                    // The position of the bit within the row. Bit b = 0 is the sample's highest,
                    // and 0x80 is the highest of a byte, so position 9 sets 0x40 in the second
                    // byte.
                    const std::size_t at = static_cast<std::size_t>(x) * bits + b;
                    if (value(x, y) >> (bits - 1 - b) & 1)
                        gray.row(y)[at / 8] |= static_cast<std::uint8_t>(0x80 >> at % 8);
                }
        const Raster doubled = toRgb(resized(gray, 2 * kWidth, 2 * kHeight));
        // Two quarter turns make a half turn, so the pixel at x, y lands at kWidth - 1 - x,
        // kHeight - 1 - y.
        const Raster turned = toRgb(oriented(gray, Orientation::clockwise(2)));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The division drops the remainder, and the comparisons are exact, so the
                // conversion has to round down too: 5 of 7 gives 1275 / 7 = 182.
                const auto level = static_cast<std::uint8_t>(value(x, y) * 255 / top);
                EXPECT_EQ(doubled.samples[3 * ((2 * y + 1) * 2 * kWidth + 2 * x)], level)
                    << x << "," << y;
                EXPECT_EQ(turned.samples[3 * ((kHeight - 1 - y) * kWidth + kWidth - 1 - x)], level)
                    << x << "," << y;
            }
    }
}

TEST(RasterImage, AFileAboveTheLargestSizeIsRefusedBeforeItIsRead) {
    // One byte more than is allowed. That no byte is delivered shows that the length was found
    // without reading the data.
    ZeroSource huge(static_cast<std::streamoff>(kMaxRasterBytes) + 1);
    std::istream stream(&huge);
    const qlgs::GS_Graphic graphic(stream, 72);
    EXPECT_FALSE(graphic.Loaded);
    EXPECT_EQ(graphic.errCode(), "the file is too large");
    EXPECT_EQ(huge.delivered(), 0U);
}

TEST(PngFile, ReadsTheSizeFromTheHeaderAndRefusesOtherFiles) {
    const Bytes png = writePng(Raster::blank(37, 5, ColourModel::Gray, 8));
    const auto header = readPngHeader(png);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 37);
    EXPECT_EQ(header->height, 5);
    Bytes notPng = png;
    // Byte 1 belongs to the signature; the size fields are untouched, so only the signature can
    // cause the refusal.
    notPng[1] = 'X';
    EXPECT_FALSE(readPngHeader(notPng));
    // The width fills bytes 16 to 19 and the height 20 to 23, so this cut keeps the width and
    // loses the height.
    EXPECT_FALSE(readPngHeader(ByteView(png).first(20)));
}

TEST(JpegFile, FindsAJfifSegmentInFrontOfTheCompressedData) {
    const Bytes jfif = writeJpeg(picture(ColourModel::Gray, 8, Bytes(6, 128)), 90);
    Bytes exif = jfif;
    // Overwrites the second marker byte, the length and the name. The length stays 16, so the
    // segments behind it are still found where they were.
    std::ranges::copy(fromHex("e1001045786966"), exif.begin() + 3);  // an Exif segment in its place
    EXPECT_TRUE(hasJfifSegment(jfif));
    EXPECT_TRUE(hasJfifSegment(ByteView(jfif).first(20)));  // cut short after it
    EXPECT_FALSE(hasJfifSegment(exif));
    // A length counts its own two bytes, so 0 is impossible. It must end the search.
    EXPECT_FALSE(hasJfifSegment(fromHex("ffd8ffe00000")));
}

/// The encoder's JPEG file of a picture in `model`, with `segments` in place of its JFIF segment.
Bytes jpegWithout(ColourModel model, std::string_view segments) {
    // Two bytes of start marker, two of segment marker and the segment's 16. The start marker has
    // to stay, so the cut begins at 2.
    constexpr std::size_t kJfifEnd = 20;
    const int components = model == ColourModel::Gray ? 1 : 3;
    Bytes file = writeJpeg(picture(model, 8, Bytes(6 * components, 90)), 90);
    file.erase(file.begin() + 2, file.begin() + kJfifEnd);
    const Bytes inserted = fromHex(segments);
    file.insert(file.begin() + 2, inserted.begin(), inserted.end());
    return file;
}

TEST(JpegFile, GetsAJfifSegmentWhereThatKeepsItsColours) {
    constexpr std::string_view kExif = "ffe1000a4578696600000000";
    // Stops one byte short: the cases add the last byte, which names the colour transform. 01
    // stands for YCbCr and 00 for none, that is, plain RGB.
    constexpr std::string_view kAdobe = "ffee000e41646f6265006400000000";
    Bytes named = jpegWithout(ColourModel::Rgb, "");
    const auto frame = std::ranges::search(named, fromHex("ffc0")).begin() - named.begin();
    // The frame header has 10 bytes before its components, each of which takes 3 and starts with
    // its id. The ids R, G and B mark the data as RGB.
    for (int i = 0; i < 3; ++i) named[frame + 10 + 3 * i] = "RGB"[i];
    // A JFIF file of three components is read as YCbCr. Files that hold plain RGB would change
    // their colours with such a segment, so they get none.
    const struct {
        Bytes file;
        bool kept;
    } cases[] = {
        {jpegWithout(ColourModel::Gray, ""), true},
        {jpegWithout(ColourModel::Rgb, kExif), true},
        {jpegWithout(ColourModel::Rgb, std::string(kAdobe) + "01"), true},
        {jpegWithout(ColourModel::Rgb, std::string(kAdobe) + "00"), false},
        {named, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        const std::optional<Bytes> jfif = withJfifSegment(each.file);
        ASSERT_EQ(jfif.has_value(), each.kept);
        if (!jfif) continue;
        EXPECT_TRUE(hasJfifSegment(*jfif));
        // The search returns a range, which counts as false when it is empty, that is, when
        // nothing was found.
        EXPECT_FALSE(std::ranges::search(*jfif, fromHex("457869660000")))
            << "the Exif segment is left out";
        // From the quantisation tables on, the file is as it was.
        const auto tables = [](ByteView file) {
            return std::ranges::search(file, fromHex("ffdb")).begin() - file.begin();
        };
        EXPECT_TRUE(std::ranges::equal(ByteView(*jfif).subspan(tables(*jfif)),
                                       ByteView(each.file).subspan(tables(each.file))));
        // The picture was filled with 90 throughout, so a wrong reading of the colours would show
        // in the first sample.
        const Raster read = readJpeg(*jfif);
        EXPECT_NEAR(read.samples.at(0), 90, 2);
    }
    // An empty result also means that there is nothing to add, not only that the segment would do
    // harm.
    EXPECT_FALSE(withJfifSegment(writeJpeg(picture(ColourModel::Rgb, 8, Bytes(18, 90)), 90)))
        << "it has one";
    EXPECT_FALSE(withJfifSegment(fromHex("ffd8ffe00000")));
}

TEST(JpegFile, LeavesOutTheExifSegmentsThatTurnThePicture) {
    // Exif segments of one directory entry, little-endian and big-endian.
    const auto exif = [](std::string_view entry, bool little = true) {
        const std::string tiff = little ? "49492a0008000000"
                                          "0100"
                                        : "4d4d002a00000008"
                                          "0001";
        // The length comes to 34 and counts itself but not the marker. It is big-endian in either
        // case, because only the TIFF part inside follows the chosen byte order.
        return fmt::format("ffe1{:04x}457869660000{}{}00000000", 2 + 6 + 8 + 2 + 12 + 4, tiff,
                           entry);
    };
    const std::string turned = exif("120103000100000006000000");
    // Tag 0x0112 is the orientation: 6 and 8 turn the picture, 1 leaves it upright. The last case
    // keeps 40 hex digits, or 20 bytes, and so ends after the entry count while its length still
    // claims 34. The entry would have to come from the JPEG data behind it, so nothing may be
    // removed.
    const struct {
        std::string segments;
        bool kept;
    } cases[] = {
        {turned, false},
        {exif("011200030000000100080000", false), false},
        {exif("120103000100000001000000"), true},  // upright
        {exif("0f0102000600000026000000"), true},  // the maker's name only
        {std::string(turned, 0, 40), true},        // cut short
    };
    const Bytes jfif = writeJpeg(picture(ColourModel::Gray, 8, Bytes(6, 128)), 90);
    constexpr std::size_t kAfterJfif = 20;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.segments);
        Bytes file = jfif;
        const Bytes segments = fromHex(each.segments);
        file.insert(file.begin() + kAfterJfif, segments.begin(), segments.end());
        const std::optional<Bytes> upright = withoutExifTurn(file);
        EXPECT_EQ(upright.has_value(), !each.kept);
        if (upright) {
            // Only the inserted segment may go; all other bytes have to stay as they were.
            EXPECT_EQ(*upright, jfif);
        }
    }
    EXPECT_FALSE(withoutExifTurn(jfif));
    // The file ends after one of the two length bytes.
    EXPECT_FALSE(withoutExifTurn(fromHex("ffd8ffe1ff")));
}

TEST(JpegFile, ReadsTheCmykThatTheEncoderWrote) {
    // Three pixels of four components: cyan 200, magenta 100, black 255. If only one side inverted
    // the values, the 200 would come back as 55.
    const Bytes cmyk = {200, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 255};
    const VELLUM::Encoded jpeg =
        VELLUM::encodeBytes(cmyk, {.kind = VELLUM::FilterKind::Dct,
                                   .columns = 3,
                                   .rows = 1,
                                   .quality = 100,
                                   .colors = 4,
                                   .colourCode = VELLUM::ColourCode::Cmyk});
    ASSERT_TRUE(jpeg.ok());
    const Raster read = readJpeg(jpeg.data);
    ASSERT_EQ(read.model, ColourModel::Cmyk);
    ASSERT_EQ(read.samples.size(), cmyk.size());
    for (std::size_t i = 0; i < cmyk.size(); ++i) EXPECT_NEAR(read.samples[i], cmyk[i], 3) << i;
}

TEST(Imgfold, ConvertsAndTurnsClockwise) {
    const ScratchFolder folder;
    const std::string source = folder.file("a.bmp");
    const std::string png = folder.file("a.png");
    writeFile(source,
              writeRaster(picture(ColourModel::Gray, 8, {1, 2, 3, 4, 5, 6}), RasterFormat::Bmp));
    // The picture has the rows 1 2 3 and 4 5 6. A clockwise quarter turn makes the left column,
    // read upwards, the first row: 4 1, then 5 2 and 6 3.
    for (const auto& [degrees, samples] : {std::pair{0, Bytes{1, 2, 3, 4, 5, 6}},
                                           {90, {4, 1, 5, 2, 6, 3}},
                                           {180, {6, 5, 4, 3, 2, 1}},
                                           {-90, {3, 6, 2, 5, 1, 4}}}) {
        ASSERT_EQ(Imgfold_Convert(source, RasterFormat::Bmp, png, RasterFormat::Png, degrees), 0);
        EXPECT_EQ(readRaster(readFile(png), RasterFormat::Png).samples, samples) << degrees;
    }
    ASSERT_EQ(Imgfold_Convert(png, RasterFormat::Png, folder.file("a.jpg"), RasterFormat::Jpeg, 0),
              0);
    // The name JFIF follows the start marker, the segment marker and the length, two bytes each.
    EXPECT_EQ(contentsOf(folder.file("a.jpg")).substr(6, 4), "JFIF");

    // The source is a BMP, so reading it as a JPEG has to fail. Any result but 0 is an error.
    EXPECT_NE(Imgfold_Convert(source, RasterFormat::Jpeg, png, RasterFormat::Png, 0), 0);
    EXPECT_NE(
        Imgfold_Convert(source, RasterFormat::Bmp, folder.file("no/a.png"), RasterFormat::Png, 0),
        0);
}

}  // namespace
}  // namespace tabulon::platform
