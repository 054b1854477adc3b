// Images come as files that look as the page does.
#include <set>

#include "common/byte_cursor.h"
#include "common/deflate.h"
#include "platform/pictor/png_file.h"
#include "platform/pictor/raster_conversion.h"
#include "tests/platform/page_records.h"
#include "tests/support/pdf_judges.h"
#include "tests/support/scratch_folder.h"

namespace tabulon::platform {
namespace {

// Two rows of three pixels: red, green, blue, then yellow, cyan, gray. No two are alike, so a
// wrong turn or mirroring cannot go unnoticed.
constexpr std::string_view kSixColours =
    "/Width 3/Height 2/BitsPerComponent 8/ColorSpace/DeviceRGB";
constexpr std::string_view kSixColourData = "ff0000 00ff00 0000ff ffff00 00ffff 808080>";

// The entries must give the size and colours but no /Filter, which is set here. The end mark > is
// not added; it belongs in the data. Returns the reference under which other objects name the
// image.
std::string hexImage(PdfBuilder& pdf, std::string_view entries, std::string_view data) {
    return pdf.addStream(fmt::format("/Subtype/Image/Filter/ASCIIHexDecode{}", entries), data);
}

// Adds a page of 200 by 200 points that knows the image as /Im, and returns the whole file so far.
// Called again with the same builder, it gives a file with one page more.
std::string pageWith(PdfBuilder& pdf, std::string_view content, const std::string& image) {
    pdf.addPage(content,
                {.width = 200, .height = 200, .resources = "/XObject<</Im " + image + ">>"});
    return pdf.build();
}

/// Compares the middles of 6 by 6 cells of the image's box with mutool's rendering.
void expectLooksAsRendered(const std::string& pdf) {
    // Six can be divided by both 2 and 3, so with a picture of 3 by 2 pixels each cell lies within
    // one pixel, turned or not, and its middle keeps clear of the blurred borders between pixels.
    constexpr int kCells = 6;
    const ScratchFolder folder;
    const Rendering page = render(folder.write("a.pdf", pdf));
    const ImgTD image = readPage(pdf).images.at(0);
    // The rendering has no alpha, so the image's opacity must be worked into its colours before
    // the two can be compared.
    const Raster raster = resized(toRgb(flattened(image.pixels())), kCells, kCells);
    const RectTD box = image.box();
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            // The middle of the cell in page points, counted from the top as the box is: in a box
            // 90 points wide, the first is at 0.5 * 90 / 6 = 7.5 points from its left side.
            const Rgb wanted = page.at(box.left + (x + 0.5) * box.width() / kCells,
                                       box.top + (y + 0.5) * box.height() / kCells);
            const ByteView found = raster.row(y).subspan(3 * x);
            // Blending and scaling round differently in the two programs, so a difference of 2
            // levels is let pass.
            EXPECT_NEAR(found[0], wanted.red, 2) << x << ", " << y;
            EXPECT_NEAR(found[1], wanted.green, 2) << x << ", " << y;
            EXPECT_NEAR(found[2], wanted.blue, 2) << x << ", " << y;
        }
    }
}

TEST(ImageRecords, AreTurnedAsSeen) {
    // The four ways to mirror a picture along its axes, each without and with a quarter turn,
    // which makes the eight placements that keep its sides parallel to the page's. From 100, 100
    // none reaches past the page.
    for (const char* matrix : {"90 0 0 60", "-90 0 0 60", "90 0 0 -60", "-90 0 0 -60", "0 90 60 0",
                               "0 -90 60 0", "0 90 -60 0", "0 -90 -60 0"}) {
        SCOPED_TRACE(matrix);
        PdfBuilder pdf;
        expectLooksAsRendered(pageWith(pdf, fmt::format("{} 100 100 cm /Im Do", matrix),
                                       hexImage(pdf, kSixColours, kSixColourData)));
    }
}

TEST(ImageRecords, OfASlantedImageHaveTransparentCorners) {
    PdfBuilder pdf;
    const ImgTD image = readPage(pageWith(pdf, "50 50 -50 50 100 50 cm /Im Do",
                                          hexImage(pdf, kSixColours, kSixColourData)))
                            .images.at(0);
    // The unit square's corners land on 100,50 and 150,100 and 100,150 and 50,100. The image
    // stands on its tip, and its box has four empty corners.
    EXPECT_EQ(image.box(), (RectTD{50, 50, 150, 150}));
    EXPECT_FALSE(image.data) << "pixels with alpha are encoded only where a file is needed";
    // Nine cells a side put a whole cell in the empty corner, and a middle row, 4, that runs
    // through the left tip. Its second cell is well inside the first pixel.
    const Raster raster = resized(image.pixels(), 9, 9);
    EXPECT_EQ(raster.alpha.at(0), 0);
    // The first pixel, which is red, has turned to the left corner.
    EXPECT_THAT(toBytes(raster.row(4).subspan(3, 3)), ElementsAre(255, 0, 0));
}

/// Which pixels of `raster` lie within `reach` pixels of one that can be seen, across, down or
/// aslant: a distance map by one pass forwards and one backwards.
std::vector<bool> nearSeenPixels(const Raster& raster, int reach) {
    const int width = raster.width;
    const int height = raster.height;
    // Starts at 0 for a seen pixel and otherwise at width + height, more than the distance between
    // two pixels of the raster can be, yet small enough to add 1 without overflow. The raster must
    // have an alpha plane.
    std::vector<int> distance(raster.pixelCount());
    for (std::size_t i = 0; i < distance.size(); ++i)
        distance[i] = raster.alpha[i] != 0 ? 0 : width + height;
    // Forwards the pass runs from the top left, backwards from the bottom right, rows and columns
    // alike. The first carries distances down, the second carries them up.
    const auto pass = [&](int from, int to, int step) {
        for (int y = from; y != to; y += step)
            for (int x = from == 0 ? 0 : width - 1; x >= 0 && x < width; x += step) {
                // A reference, so that the pixels that follow in the same pass build on the new
                // value.
                int& here = distance[y * width + x];
                // These are the four neighbours that the pass has already visited: forwards the
                // left one and the three above, backwards the right one and the three below. A
                // step aslant costs 1 like a straight one, so from a seen pixel at 0, 0 the pixel
                // at 2, 1 gets distance 2.
                for (const auto& [dx, dy] : {std::pair(-step, 0), std::pair(-step, -step),
                                             std::pair(0, -step), std::pair(step, -step)}) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= 0 && nx < width && ny >= 0 && ny < height)
                        here = std::min(here, distance[ny * width + nx] + 1);
                }
            }
    };
    pass(0, height, 1);
    pass(height - 1, -1, -1);
    std::vector<bool> near(distance.size());
    for (std::size_t i = 0; i < near.size(); ++i) near[i] = distance[i] <= reach;
    return near;
}

// Places a picture of 2 by 2 pixels on its tip, with the first pixel at the left corner. The size
// is set here, so the entries must leave it out.
ImgTD slantedTwoByTwo(std::string_view entries, std::string_view data) {
    PdfBuilder pdf;
    return readPage(pageWith(pdf, "50 50 -50 50 100 50 cm /Im Do",
                             hexImage(pdf, fmt::format("/Width 2/Height 2{}", entries), data)))
        .images.at(0);
}

TEST(ImageRecords, OfASlantedImageShowOnlyTheirNearestEdgeThroughTheirCorners) {
    // Pictures whose first pixel differs from the rest, turned so that this pixel lies at the left
    // corner: smoothing the edges must not spread its colour along the other three.
    constexpr int kSmoothing = 4;
    // The member rest is the level that the three other pixels have in red, green and blue alike.
    // In the second case the rows are 01 and 11 in bits, one black pixel before three white ones,
    // so rest is 255.
    const struct {
        std::string_view entries;
        std::string_view data;
        std::uint8_t rest;
    } cases[] = {
        {"/BitsPerComponent 8/ColorSpace/DeviceRGB", "0000ff 808080 808080 808080>", 128},
        {"/BitsPerComponent 1/ColorSpace/DeviceGray", "40 c0>", 255},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.entries);
        const Raster raster = toRgb(slantedTwoByTwo(each.entries, each.data).pixels());
        // The distance map reads one alpha value for each pixel, so a raster without that plane
        // must stop the test here.
        ASSERT_EQ(raster.alpha.size(), raster.pixelCount());
        const std::vector<bool> near = nearSeenPixels(raster, kSmoothing);
        int seeThrough = 0;
        for (int y = 0; y < raster.height; ++y) {
            // The first pixel covers the left quarter of the tilted square and ends at its centre.
            // From the middle column on, the nearest edge belongs to one of the other three
            // pixels.
            for (int x = raster.width / 2; x < raster.width; ++x) {
                // Of interest are pixels that cannot be seen themselves but lie beside one that
                // can. A viewer that smooths the edge mixes in their colour although their alpha
                // is 0.
                if (raster.alpha[y * raster.width + x] != 0 || !near[y * raster.width + x])
                    continue;
                ++seeThrough;
                ASSERT_THAT(toBytes(raster.row(y).subspan(3 * x, 3)),
                            ElementsAre(each.rest, each.rest, each.rest))
                    << x << ", " << y;
            }
        }
        // Without this the test would also pass if the loop had found no such pixel. For a height
        // of 100 it asks for more than 200.
        EXPECT_GT(seeThrough, raster.height * kSmoothing / 2);
    }
}

TEST(ImageRecords, OfASlantedImageLeaveTheirFarCornersBlank) {
    // Four colours at the four edges; far from them, nothing of them is carried into the corners,
    // which a file then holds in few bytes.
    constexpr int kFar = 40;
    const Raster raster = toRgb(
        slantedTwoByTwo("/BitsPerComponent 8/ColorSpace/DeviceRGB", "ff0000 00ff00 0000ff ffff00>")
            .pixels());
    const std::vector<bool> near = nearSeenPixels(raster, kFar);
    std::set<Bytes> far;
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
            if (!near[y * raster.width + x]) far.insert(toBytes(raster.row(y).subspan(3 * x, 3)));
    // Exactly one colour, black, is expected. An empty set fails as well, so the corners must
    // really reach more than 40 pixels away from the picture.
    EXPECT_THAT(far, ElementsAre(ElementsAre(0, 0, 0)));
}

TEST(ImageRecords, OfASlantedImageAreCutOnlyByClipsWithinItsOutline) {
    // The clips are set after cm and so are measured in the picture's own unit square. The first
    // three contain the whole square and hide nothing that the transparent corners do not hide
    // already; the half and the triangle cut into it and must be kept with the image.
    for (const auto& [clip, cuts] :
         {std::pair{"0 0 1 1 re W n", false}, std::pair{"-.1 -.1 1.2 1.2 re W n", false},
          std::pair{"0 0 m 1 0 l 1 1 l 0 1 l h W n", false}, std::pair{"0 0 .5 1 re W n", true},
          std::pair{"0 0 m 1 0 l 0 1 l h W n", true}}) {
        SCOPED_TRACE(clip);
        PdfBuilder pdf;
        const ImgTD image =
            readPage(pageWith(pdf, fmt::format("50 50 -50 50 100 50 cm {} /Im Do", clip),
                              hexImage(pdf, kSixColours, kSixColourData)))
                .images.at(0);
        EXPECT_EQ(image.clipKeys.empty(), !cuts);
    }
}

TEST(ImageRecords, HaveTheColoursAndMasksOfTheirDictionary) {
    const std::string size = "/Width 3/Height 2";
    // Compares one combination of image and mask with the rendering. Without a mask key the
    // picture stands alone; otherwise the mask is added as an object of its own and named under
    // that key.
    const auto check = [&](const std::string& entries, std::string_view data,
                           std::string_view maskKey = {}, const std::string& maskEntries = {},
                           std::string_view maskData = {}) {
        SCOPED_TRACE(entries + maskEntries);
        PdfBuilder pdf;
        const std::string mask =
            maskKey.empty() ? ""
                            : fmt::format("/{} {}", maskKey, hexImage(pdf, maskEntries, maskData));
        // The green fill colour matters to the stencils, which have no colour of their own. The
        // box is 120 points wide, so that a cell measures 20.
        expectLooksAsRendered(pageWith(pdf, "0 .5 0 rg 120 0 0 120 20 20 cm /Im Do",
                                       hexImage(pdf, entries + mask, data)));
    };
    const std::string rgb(kSixColours);
    // Rows start on a whole byte: a0 gives 101 and 40 gives 010, and the other bits are padding.
    // /Decode[1 0] turns the 1s black.
    check(size + "/BitsPerComponent 1/ColorSpace/DeviceGray/Decode[1 0]", "a0 40>");
    // In two-bit samples, 18 is 0, 1, 2 and 90 is 2, 1, 0, followed by one unused sample in each
    // row.
    check(size + "/BitsPerComponent 2/ColorSpace[/Indexed/DeviceRGB 2<ff0000 00ff00 102030>]",
          "18 90>");
    check(size + "/BitsPerComponent 16/ColorSpace/DeviceGray", "0000 4000 8000 c000 ffff 2000>");
    // Four digits make one pixel: pure cyan, magenta and yellow, then pure black, white, and black
    // at 8/15.
    check(size + "/BitsPerComponent 4/ColorSpace/DeviceCMYK", "f000 0f00 00f0 000f 0000 0008>");
    // Halves red, inverts green and leaves blue: the first pixel, ff0000, becomes half red with
    // full green.
    check(rgb + "/Decode[0 .5 1 0 0 1]", kSixColourData);
    // Hides the colours with red 0, green 255 and whatever blue, which are the green and the cyan
    // pixel.
    check(rgb + "/Mask[0 0 255 255 0 255]", kSixColourData);
    check(size + "/ImageMask true", "a0 40>");
    check(size + "/ImageMask true/Decode[1 0]", "a0 40>");
    // The mask has six columns over the picture's three, with the bits 010100. A 1 hides, so the
    // right halves of the first two picture columns disappear, which a mask reduced to the
    // picture's size could not show.
    check(rgb, kSixColourData, "Mask", "/Width 6/Height 1/ImageMask true", "50>");
    check(rgb, kSixColourData, "SMask",
          "/Width 1/Height 2/BitsPerComponent 8/ColorSpace/DeviceGray", "40 c0>");
    // Colours that were blended with black, the mask's matte colour; a mask of another size
    // cannot have been.
    const std::string matted = "200000 002000 000020 906000 006090 303030>";
    // Dividing by the opacity brings back the colour before blending: 20 under the mask value 40
    // is half, about 128, and 90 under c0 is three quarters, about 191.
    check(rgb, matted, "SMask",
          "/Width 3/Height 2/BitsPerComponent 8/ColorSpace/DeviceGray/Matte[0 0 0]",
          "404040 c0c0c0>");
    check(rgb, matted, "SMask",
          "/Width 1/Height 2/BitsPerComponent 8/ColorSpace/DeviceGray/Matte[0 0 0]", "40 c0>");
}

TEST(ImageRecords, CarryTheOpacityThatTheyArePaintedWith) {
    const Bytes jpeg = writeRaster(Raster::blank(3, 2, ColourModel::Rgb, 8), RasterFormat::Jpeg);
    for (const char* opacity : {".2", ".5"}) {
        // Takes a function that adds an image to the builder, so that pictures, stencils,
        // soft-masked pictures and JPEG files go through the same page. Each call has a builder of
        // its own.
        const auto check = [&](const auto& addImage) {
            PdfBuilder pdf;
            const std::string image = addImage(pdf);
            SCOPED_TRACE(opacity + std::string(" ") + image);
            // /A gs must come before Do, since the opacity is part of the graphics state in which
            // the image is painted.
            pdf.addPage("0 .5 0 rg /A gs 120 0 0 120 20 20 cm /Im Do",
                        {.width = 200,
                         .height = 200,
                         .resources = fmt::format("/XObject<</Im {}>>/ExtGState<</A<</ca {}>>>>",
                                                  image, opacity)});
            expectLooksAsRendered(pdf.build());
        };
        check([](PdfBuilder& pdf) { return hexImage(pdf, kSixColours, kSixColourData); });
        check([](PdfBuilder& pdf) {
            return hexImage(pdf, "/Width 3/Height 2/ImageMask true", "a0 40>");
        });
        // Here two opacities meet, the mask's and the painting's, and have to be multiplied: 40
        // under .5 leaves about an eighth.
        check([](PdfBuilder& pdf) {
            const std::string mask = hexImage(
                pdf, "/Width 1/Height 2/BitsPerComponent 8/ColorSpace/DeviceGray", "40 c0>");
            return hexImage(pdf, std::string(kSixColours) + "/SMask " + mask, kSixColourData);
        });
        // JPEG has no alpha channel, so this image cannot reach the reader as the bytes it was
        // stored in.
        check([&](PdfBuilder& pdf) {
            return pdf.addStream(
                "/Subtype/Image/Width 3/Height 2/ColorSpace/DeviceRGB/BitsPerComponent "
                "8/Filter/DCTDecode",
                asText(jpeg));
        });
    }
}

TEST(ImageRecords, AreNotEnlargedByTheirMasksPastWhatThePlacementShows) {
    // A picture of 2 by 2 pixels with a soft mask of 600 by 60; 300 pixels an inch are kept.
    std::string mask;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 600; ++x) mask += fmt::format("{:02x}", (x + y) % 256);
    struct Case {
        const char* matrix;
        std::uint32_t width;
        std::uint32_t height;
    };
    // A point shows 300 / 72 pixels, so 36 by 18 points show 150 by 75, and the mask's own 60 rows
    // limit the height. At 360 points, 1500 pixels would be shown but the mask has 600. At .2
    // points less than one pixel is shown, and the picture keeps its own 2 by 2.
    for (const auto& [matrix, width, height] :
         {Case{"36 0 0 18", 150, 60}, Case{"0 36 18 0", 60, 150}, Case{"360 0 0 180", 600, 60},
          Case{".2 0 0 .2", 2, 2}}) {
        SCOPED_TRACE(matrix);
        PdfBuilder pdf;
        const std::string smask = hexImage(
            pdf, "/Width 600/Height 60/BitsPerComponent 8/ColorSpace/DeviceGray", mask + ">");
        const std::string picture = hexImage(
            pdf,
            "/Width 2/Height 2/BitsPerComponent 8/ColorSpace[/Indexed/DeviceRGB 1<ff0000 0000ff>]"
            "/SMask " +
                smask,
            "00 01 01 00>");
        const ImgTD image =
            readPage(pageWith(pdf, fmt::format("{} 10 10 cm /Im Do", matrix), picture))
                .images.at(0);
        // An opacity that varies from pixel to pixel needs a format with alpha.
        ASSERT_EQ(image.type, ImageType::Png);
        // The width and height of the picture, which is turned as the page shows it.
        const Raster pixels = image.pixels();
        EXPECT_EQ(static_cast<std::uint32_t>(pixels.width), width);
        EXPECT_EQ(static_cast<std::uint32_t>(pixels.height), height);
    }
}

TEST(ImageRecords, KeepTheFineLinesOfAMaskThatIsReduced) {
    // Masks of 600 by 60 pixels that let every fourth column through, placed 36 points wide: 150
    // pixels are kept, and each shows a quarter of its mask's opacity.
    const std::string stencil(75 * 2, '7');  // 0111 0111: where a stencil is 0 it paints
    std::string soft;
    for (int x = 0; x < 600; ++x) soft += x % 4 == 0 ? "ff" : "00";
    // The same pattern as a stencil mask and as a soft mask: a 0 bit lets the picture through in
    // the first, ff in the second.
    for (const auto& [key, entries, row] :
         {std::tuple{"Mask", "/ImageMask true", stencil},
          std::tuple{"SMask", "/BitsPerComponent 8/ColorSpace/DeviceGray", soft}}) {
        SCOPED_TRACE(key);
        std::string rows;
        for (int y = 0; y < 60; ++y) rows += row;
        PdfBuilder pdf;
        const std::string mask =
            hexImage(pdf, fmt::format("/Width 600/Height 60{}", entries), rows + ">");
        const std::string picture =
            hexImage(pdf,
                     fmt::format("/Width 2/Height 2/BitsPerComponent 8/ColorSpace/DeviceGray/{} {}",
                                 key, mask),
                     "00 40 80 c0>");
        const ImgTD image =
            readPage(pageWith(pdf, "36 0 0 18 10 10 cm /Im Do", picture)).images.at(0);
        const Raster raster = image.pixels();
        // 36 points at 300 pixels an inch give 150 columns; the 60 rows are fewer than the 75 that
        // 18 points would show, so they stay.
        ASSERT_EQ(raster.alpha.size(), 150U * 60);
        // One open column in four gives 255 / 4, about 64. A reduction that picked single columns
        // instead of averaging would give 0 or 255 and lose the lines or fill the area.
        for (const std::uint8_t level : raster.alpha) ASSERT_NEAR(level, 64, 1);
    }
}

TEST(ImageRecords, KeepAStencilNoFinerThanItsPlacementShows) {
    // A stencil of 600 by 60 pixels, red where it paints, whose rows repeat 0111, 0011 and 0001 in
    // turn. Placed 36 by 18 points, which shows 150 by 75 pixels, it keeps 150 by 60, each pixel
    // as opaque as the share of its four samples that paint; placed larger, it keeps its own.
    constexpr std::string_view kDigits = "731";
    std::string rows;
    // A digit is four samples, so 150 equal digits fill a row of 600, and a reduced pixel covers
    // exactly one digit.
    for (int y = 0; y < 60; ++y) rows += std::string(75 * 2, kDigits[y % 3]);
    for (const bool reduced : {true, false}) {
        for (const bool inverted : {false, true}) {
            SCOPED_TRACE(fmt::format("reduced {}, inverted {}", reduced, inverted));
            PdfBuilder pdf;
            const std::string stencil =
                hexImage(pdf,
                         fmt::format("/Width 600/Height 60/ImageMask true{}",
                                     inverted ? "/Decode[1 0]" : ""),
                         rows + ">");
            // 36 points show 150 columns and force a reduction, while 180 points would show 750,
            // more than the stencil's 600.
            const ImgTD image = readPage(pageWith(pdf,
                                                  fmt::format("1 0 0 rg {} 0 0 18 10 10 cm /Im Do",
                                                              reduced ? 36 : 180),
                                                  stencil))
                                    .images.at(0);
            ASSERT_EQ(image.type, ImageType::Png);
            const Raster raster = image.pixels();
            const int width = reduced ? 150 : 600;
            ASSERT_EQ(raster.width, width);
            ASSERT_EQ(raster.height, 60);
            // One paint colour at a few opacities fits a palette, so no full colour samples are
            // needed.
            ASSERT_EQ(raster.model, ColourModel::Palette);
            // Reduced, the rows have the opacities 1/4, 2/4 and 3/4, too many for one bit.
            // Unreduced, a pixel is either painted or not.
            EXPECT_EQ(raster.bitsPerComponent, reduced ? 2 : 1) << "as few as the levels need";
            const std::vector<RgbColour> colours = raster.colourTable();
            for (int y = 0; y < raster.height; ++y) {
                const unsigned digit = kDigits[y % 3] - '0';
                for (int x = 0; x < width; ++x) {
                    const auto paints = [&](int bit) {
                        // Bit 0 is the leftmost sample, the highest of the digit's four. A stencil
                        // paints where the sample is 0, or where it is 1 if /Decode[1 0] inverts
                        // it.
                        return (digit >> (3 - bit) & 1) == (inverted ? 1U : 0U);
                    };
                    int painted = 0;
                    for (int bit = 0; bit < 4; ++bit) painted += paints(bit) ? 1 : 0;
                    // Adding 2 before dividing by 4 rounds to the nearest level: one painted
                    // sample gives 64, two give 128, three 191. In the unreduced stencil x % 4
                    // finds the sample within its digit.
                    const int wanted = reduced ? (painted * 255 + 2) / 4 : paints(x % 4) ? 255 : 0;
                    ASSERT_NEAR(raster.alpha[y * width + x], wanted, 1) << x << ", " << y;
                    // The colour of a pixel that cannot be seen is left open here.
                    if (wanted > 0) {
                        ASSERT_EQ(
                            colours.at(unpackSample(raster.row(y), x, raster.bitsPerComponent)),
                            (RgbColour{255, 0, 0}));
                    }
                }
            }

            // The file keeps the indexes, with their opacities in its palette.
            const Picture file = readPngPicture(image.file());
            EXPECT_EQ(file.raster.model, ColourModel::Palette);
            // Equal samples show that the file was written from the indexes themselves and not
            // from colours that were looked up and sorted anew.
            EXPECT_EQ(file.raster.samples, raster.samples);
            EXPECT_EQ(readRaster(image.file(), RasterFormat::Png).alpha, raster.alpha);
        }
    }
    // Turned and reduced, it still looks as the page does.
    for (const char* matrix : {"0 60 -30 0 100 10", "-60 0 0 -30 150 150", "0 -60 30 0 50 150"}) {
        SCOPED_TRACE(matrix);
        // Painted across the top third, on the left of the middle third, and not below.
        std::string bands;
        for (int y = 0; y < 600; ++y)
            bands += y < 200   ? std::string(150, '0')
                     : y < 400 ? std::string(75, '0') + std::string(75, 'f')
                               : std::string(150, 'f');
        PdfBuilder pdf;
        // 60 points show 250 pixels and 30 show 125, so the 600 samples are reduced in both
        // directions. The bands change at 200, 300 and 400 samples, which are borders of the cells
        // that are compared.
        expectLooksAsRendered(
            pageWith(pdf, fmt::format("0 0 1 rg {} cm /Im Do", matrix),
                     hexImage(pdf, "/Width 600/Height 600/ImageMask true", bands + ">")));
    }
}

TEST(ImageRecords, KeepTheMaskThatMakesAGrayPictureLargeWithinTheLimit) {
    // A soft mask of 8,200 by 8,200 pixels makes a gray picture of 67 million pixels, whose
    // samples and alpha plane each fit the limit.
    constexpr int kSide = 8200;
    // Compressed, because 67,240,000 bytes written as hexadecimal digits would double in size. One
    // even opacity packs into very little.
    const std::optional<Bytes> opacity = deflated(Bytes(std::size_t{kSide} * kSide, 0x80), 1);
    ASSERT_TRUE(opacity);
    PdfBuilder pdf;
    const std::string mask = pdf.addStream(
        fmt::format("/Subtype/Image/Width {0}/Height {0}/BitsPerComponent 8/ColorSpace/DeviceGray"
                    "/Filter/FlateDecode",
                    kSide),
        {reinterpret_cast<const char*>(opacity->data()), opacity->size()});
    const std::string picture =
        hexImage(pdf, "/Width 2/Height 2/BitsPerComponent 8/ColorSpace/DeviceGray/SMask " + mask,
                 "00 40 80 c0>");
    // 2000 points show 8333 pixels at 300 an inch, more than the mask's 8200, so the placement
    // gives no ground for reducing it.
    const ImgTD image =
        readPage(pageWith(pdf, "2000 0 0 2000 0 0 cm /Im Do", picture)).images.at(0);
    // Samples and alpha together come to about 134 million bytes. If they were counted as one
    // against the limit, the mask might be dropped.
    ASSERT_EQ(image.type, ImageType::Png) << "the picture keeps its mask";
    const Raster pixels = image.pixels();
    EXPECT_EQ(static_cast<std::uint32_t>(pixels.width), std::uint32_t{kSide});
    EXPECT_EQ(static_cast<std::uint32_t>(pixels.height), std::uint32_t{kSide});
}

TEST(ImageRecords, OfASlantedImageKeepTheirOwnDetailWhereverTheyArePlaced) {
    // A picture of 600 by 600 pixels turned by 45 degrees, in a box 42 or 425 points wide: a turn
    // into fewer pixels than its own diagonal would drop some of its one-pixel lines.
    std::string gray;
    for (int i = 0; i < 600 * 600; ++i) gray += fmt::format("{:02x}", i * 7 % 256);
    // At 300 pixels an inch the first placement shows about 177 pixels and the second about 1767.
    // The same size is expected of both, so the placement must not decide it.
    for (const auto* matrix : {"21.2 21.2 -21.2 21.2 60 10", "212 212 -212 212 300 10"}) {
        SCOPED_TRACE(matrix);
        PdfBuilder pdf;
        const std::string picture =
            hexImage(pdf, "/Width 600/Height 600/BitsPerComponent 8/ColorSpace/DeviceGray", gray);
        const ImgTD image =
            readPage(pageWith(pdf, fmt::format("{} cm /Im Do", matrix), picture)).images.at(0);
        ASSERT_EQ(image.type, ImageType::Png);
        const Raster pixels = image.pixels();
        // 600 times the square root of 2 is 848.5, and the fraction is dropped.
        constexpr std::uint32_t kDiagonal = 848;
        EXPECT_EQ(static_cast<std::uint32_t>(pixels.width), kDiagonal);
        EXPECT_EQ(static_cast<std::uint32_t>(pixels.height), kDiagonal);
    }
}

TEST(ImageRecords, InlineDataMaySpellItsOwnEnd) {
    // One blank after ID separates it from the data, which are the six bytes " EI Q " for 3 by 2
    // gray pixels. Searching for the first EI would end the image too early, so the length has to
    // come from the size and depth.
    const PageRecords page = readContent(
        "q 40 0 0 40 9 9 cm BI /W 3/H 2/BPC 8/CS/G ID  EI Q \nEI Q " + textAt(9, 90, "after"));
    EXPECT_EQ(page.images.at(0).pixels().samples, toBytes(" EI Q "));
    EXPECT_THAT(page.strings(), ElementsAre("after"));
}

TEST(ImageRecords, PassJpegThroughUnlessItMustChange) {
    const Bytes jpeg = writeRaster(Raster::blank(16, 8, ColourModel::Rgb, 8), RasterFormat::Jpeg);
    // Delivers the same JPEG under a given matrix and with extra dictionary entries, so that the
    // cases differ in nothing else.
    const auto deliver = [&](std::string_view matrix, std::string_view entries) {
        PdfBuilder pdf;
        const auto image = pdf.addStream(
            fmt::format("/Subtype/Image/Width 16/Height 8/ColorSpace/DeviceRGB/Filter/DCTDecode{}",
                        entries),
            asText(jpeg));
        return readPage(pageWith(pdf, fmt::format("{} 99 99 cm /Im Do", matrix), image))
            .images.at(0);
    };
    // Upright and without changes, the file's own bytes come out, not a second encoding that would
    // lose quality.
    EXPECT_EQ(*deliver("50 0 0 50", "").data, jpeg);
    // A quarter turn cannot be left to the reader: the 16 by 8 picture is encoded again, still as
    // JPEG, and is now 8 wide.
    EXPECT_EQ(readRaster(*deliver("0 50 -50 0", "").data, RasterFormat::Jpeg).width, 8);
    // The blank picture is black, and the inverted /Decode makes it white, which the stored bytes
    // alone would not show.
    EXPECT_EQ(deliver("50 0 0 50", "/Decode[1 0 1 0 1 0]").pixels().samples[0], 255);
}

/// A JBIG2 stream of one page whose generic region covers it, with `code` as its arithmetic code.
std::string jbig2Page(std::uint32_t width, std::uint32_t height, std::string_view code) {
    constexpr char kPageInformation = 48, kImmediateGeneric = 38;
    // Numbers in JBIG2 stand with their highest byte first.
    const auto field = [](std::uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    // The header gives the segment's number, its type, a zero for no segments referred to, the
    // page it belongs to, 1, and the length of its data. The zero is added as a character, since
    // the literal "\0" would add nothing.
    const auto segment = [&](std::uint32_t number, char type, const std::string& data) {
        return field(number) + type + '\0' + '\1' + field(data.size()) + data;
    };
    const std::string size = field(width) + field(height);
    const std::string nominalPixels = "\x03\xFF\xFD\xFF\x02\xFE\xFE\xFE";
    // The page information is the size, two resolutions left at 0, a byte of flags and two bytes
    // for striping, which substr(2) cuts from a four-byte field. The region repeats the size,
    // starts at 0, 0 and has two bytes of flags before its pixels and code.
    return segment(0, kPageInformation, size + field(0) + field(0) + '\0' + field(0).substr(2)) +
           segment(1, kImmediateGeneric,
                   size + field(0) + field(0) + '\0' + '\0' + nominalPixels + std::string(code));
}

TEST(ImageRecords, AJbig2PageFarBeyondTheStatedSizeIsNotDecoded) {
    // The image dictionary states 16 by 16 pixels each time; what varies is the size that the
    // JBIG2 data claims for its page.
    const auto deliver = [](std::uint32_t pageWidth, std::uint32_t pageHeight) {
        // Any bytes are arithmetic code for a bitmap of any size.
        const std::string code = std::string(2000, '\x5A') + "\xFF\xAC";
        PdfBuilder pdf;
        const auto image = pdf.addStream(
            "/Subtype/Image/Width 16/Height 16/BitsPerComponent 1/ColorSpace/DeviceGray"
            "/Filter/JBIG2Decode",
            jbig2Page(pageWidth, pageHeight, code));
        return readPage(pageWith(pdf, "50 0 0 50 99 99 cm /Im Do", image)).images;
    };
    EXPECT_EQ(deliver(24, 16).size(), 1U);  // rows a little wider than the image are usual
    // 64 million pixels stand against 256 stated ones. The image is left out, so a small stream
    // cannot demand that much memory and time.
    EXPECT_THAT(deliver(8000, 8000), IsEmpty());
}

TEST(ImageRecords, EachPictureHasTheMaskItNames) {
    PdfBuilder pdf;
    const std::string gray = "/Width 2/Height 1/BitsPerComponent 8/ColorSpace/DeviceGray";
    const std::string rgb = "/Width 2/Height 1/BitsPerComponent 8/ColorSpace/DeviceRGB";
    const std::array masks{hexImage(pdf, gray, "ff 00>"), hexImage(pdf, gray, "00 80>")};
    // Which mask each of the four pictures names. Their own pixels are the same, so an answer
    // remembered by the picture alone would give the second one the wrong mask, and the last two
    // check the way back to the first mask.
    const std::array used{0, 1, 0, 0};
    std::string names;
    std::string content;
    for (std::size_t i = 0; i < used.size(); ++i) {
        names += fmt::format("/Im{} {}", i,
                             hexImage(pdf, rgb + "/SMask " + masks[used[i]], "ff0000 0000ff>"));
        // The q and Q undo each cm, which would otherwise pile up. The pictures are 10 points high
        // and stand 20 apart, so they do not touch.
        content += fmt::format("q 20 0 0 10 10 {} cm /Im{} Do Q ", 20 * (i + 1), i);
    }
    pdf.addPage(content, {.width = 200, .height = 200, .resources = "/XObject<<" + names + ">>"});
    const std::vector<ImgTD> images = readPage(pdf.build()).images;
    // Checked first, because the loop below reads one image for each entry of used.
    ASSERT_EQ(images.size(), used.size());
    const std::array alphas{Bytes{255, 0}, Bytes{0, 128}};
    for (std::size_t i = 0; i < used.size(); ++i)
        EXPECT_EQ(images[i].pixels().alpha, alphas[used[i]]) << i;
}

TEST(ImageRecords, ShareAnIdOnlyWithTheSameBytes) {
    PdfBuilder builder;
    const auto stencil = hexImage(builder, "/Width 3/Height 2/ImageMask true", "a0 40>");
    // Called for the page that it adds; the file it returns is not needed, since the second call
    // returns one with both pages.
    pageWith(builder, "9 0 0 9 50 50 cm /Im Do", stencil);
    // The second page paints the stencil five times: plain, in red, clipped to its left half,
    // mirrored, and mirrored at 50 times its width to the side. That last one lands at 90 - 20 *
    // 50 = -910 points, outside the page.
    const std::string pdf = pageWith(builder,
                                     "20 0 0 20 90 90 cm /Im Do q 1 0 0 rg /Im Do Q q 0 0 .5 1 re "
                                     "W n /Im Do Q -1 0 0 1 0 0 cm /Im Do "
                                     "1 0 0 1 50 0 cm /Im Do",
                                     stencil);
    const ContentHandle handle = openPdf(pdf);
    const ImgTD first = readPage(handle, 1).images.at(0);
    const std::vector<ImgTD> others = readPage(handle, 2).images;
    ASSERT_EQ(others.size(), 4U);
    // The first page shows it at 9 points and this one at 20, so size and place have no part in
    // the id.
    EXPECT_EQ(others[0].imageId, first.imageId);
    EXPECT_EQ(others[0].raster, first.raster) << "decoded twice";
    EXPECT_NE(others[1].imageId, first.imageId);
    // The clip is kept beside the image and not cut into its pixels.
    EXPECT_EQ(others[2].clipKeys.size(), 1U);
    EXPECT_NE(others[3].imageId, first.imageId);

    // In their original form images are not turned, so the mirrored one has the same file as the
    // first. The fifth, outside the page, is listed here as well.
    const std::vector<ImgTD> originals = readPage(openPdf(pdf, {ImageForm::Original}), 2).images;
    ASSERT_EQ(originals.size(), 5U);
    EXPECT_EQ(originals[3].file(), first.file());
}

TEST(ImageRecords, InlineAndSlantedImagesShareAnIdWithTheirEquals) {
    const auto stencil = [](std::string_view data) {
        return fmt::format("BI /IM true/W 3/H 2/F/AHx ID {}> EI", data);
    };
    // The q and Q make this a unit that can be painted twice; between the two, the content moves
    // the origin by -60, -20, which changes the place but not the angle.
    const std::string turned = "q 20 10 -10 20 150 150 cm /Im Do Q ";
    PdfBuilder pdf;
    const std::string picture = hexImage(pdf, kSixColours, kSixColourData);
    const std::vector<ImgTD> images =
        readPage(pageWith(pdf,
                          fmt::format("q 9 0 0 9 20 20 cm {0} Q q 9 0 0 9 60 20 cm {0} Q "
                                      "q 9 0 0 9 100 20 cm {1} Q q 1 0 0 rg 9 0 0 9 20 60 cm {0} Q "
                                      "q 9 0 0 9 20 100 cm BI /IM true/W 3/H 2/D[1 0]/F/AHx ID "
                                      "a0 40> EI Q {2} 1 0 0 1 -60 -20 cm {2} "
                                      "q 10 20 -20 10 150 150 cm /Im Do Q",
                                      stencil("a0 40"), stencil("a0 60"), turned),
                          picture))
            .images;
    ASSERT_EQ(images.size(), 8U);
    std::vector<int> ids;
    for (const ImgTD& image : images) ids.push_back(image.imageId);
    EXPECT_GT(ids[0], 0);
    EXPECT_EQ(images[1].data, images[0].data) << "decoded twice";
    // The same stencil twice; other bits; another colour; another /Decode; a slanted picture twice
    // at one angle and once at another.
    const std::vector<int> same{0, 0, 2, 3, 4, 5, 5, 7};
    // The pairs are compared and not the ids themselves, because the numbers are free as long as
    // equal images share one and different ones do not.
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            EXPECT_EQ(ids[i] == ids[k], same[i] == same[k]) << i << " and " << k;
}

TEST(ImageRecords, WithoutPicturesTellOnlyWhereTheImagesLie) {
    // The second image's data is no JPEG, so decoding it would fail and leave it out.
    PdfBuilder pdf;
    const std::string broken = pdf.addStream(
        "/Subtype/Image/Width 8/Height 8/BitsPerComponent 8/ColorSpace/DeviceGray"
        "/Filter/DCTDecode",
        "not a picture");
    pdf.addPage("q 40 0 0 20 10 30 cm /Im Do Q q 30 0 0 30 100 100 cm /Broken Do Q",
                {.width = 200,
                 .height = 200,
                 .resources = "/XObject<</Im " + hexImage(pdf, kSixColours, kSixColourData) +
                              "/Broken " + broken + ">>"});
    const std::string file = pdf.build();
    const ContentHandle handle = openPdf(file);
    const PageRecords drawn = readPage(handle, 1);
    // The broken image costs itself and leaves a problem behind, but the good one still arrives.
    ASSERT_EQ(drawn.images.size(), 1U);
    EXPECT_THAT(drawn.problems, testing::Not(IsEmpty()));

    // The same page on the same handle, now without decoding: both images are placed, and nothing
    // is reported about the one that cannot be read.
    const PageRecords placed = readPage(handle, 1, PageMode::WithoutPictures);
    ASSERT_EQ(placed.images.size(), 2U);
    EXPECT_EQ(placed.images[0].box(), drawn.images[0].box());
    // Boxes count from the top of the 200-point page: the image reaches from 100 to 130 above the
    // bottom, which is 70 to 100 from the top.
    EXPECT_EQ(placed.images[1].box(), (RectTD{100, 70, 130, 100}));
    for (const ImgTD& image : placed.images) EXPECT_FALSE(image.hasPicture());
    EXPECT_THAT(placed.problems, IsEmpty());
}

TEST(ImageRecords, ASolidStencilIsARule) {
    // A single sample of 0 paints the whole area, here a strip 200 points long and half a point
    // thick, so it is delivered as a filled path.
    const PageRecords page = readContent("200 0 0 .5 50 42 cm BI /IM true/W 1/H 1/F/AHx ID 00> EI");
    EXPECT_THAT(page.images, IsEmpty());
    // The page is 842 points high: its lower edge at 42 becomes 800 and its upper edge at 42.5
    // becomes 799.5.
    EXPECT_EQ(boundsOf(page.paths.at(0).subpaths), (RectTD{50, 799.5, 250, 800}));
}

TEST(ImageRecords, APatternOfOneTileIsItsPicture) {
    PdfBuilder pdf;
    // The steps equal the tile's box and the picture fills it, so one tile is nothing but the
    // picture. The matrix puts the tile's corner at 10, 22.
    const auto tile = pdf.addStream(
        "/PatternType 1/PaintType 1/BBox[0 0 30 20]/XStep 30/YStep 20/Matrix[1 0 0 1 10 22]"
        "/Resources<</XObject<</Im " +
            hexImage(pdf, kSixColours, kSixColourData) + ">>>>",
        "30 0 0 20 0 0 cm /Im Do");
    // The first rectangle covers exactly one tile and becomes the image. The second spans many
    // tiles and stays a path, which is the one counted at the end.
    pdf.addPage("/Pattern cs /P scn 10 22 30 20 re f 0 100 300 300 re f",
                {.resources = "/Pattern<</P " + tile + ">>"});
    const PageRecords page = readPage(pdf.build());
    ASSERT_EQ(page.images.size(), 1U);
    EXPECT_EQ(page.images[0].box(), (RectTD{10, 800, 40, 820}));
    EXPECT_EQ(page.paths.size(), 1U);
}

}  // namespace
}  // namespace tabulon::platform
