// Raster images from files: pixels, pass-through, masks, reuse and handles.
#include <gif_lib.h>
#include <tiff.h>

#include <filesystem>
#include <sstream>

#include "inkwell/api/c_pdf.h"
#include "tests/inkwell/icc_profiles.h"
#include "tests/inkwell/image_files.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/support/command.h"

namespace inkwell::test {
namespace {

using tabulon::platform::ColourModel;
using tabulon::platform::RgbColour;
using testing::HasSubstr;
using testing::Not;

// Tests use this as width and height alike, so the page is a square. The literal points they read,
// such as (150, 50) for the right half of the lower half, count on a side of 200 units: kSide / 2
// is 100 and a quarter is 50.
constexpr float kSide = TestPdf::kPageSize;

// Runs the whole life of an image record: init, open, put, close, finish. The put is skipped when
// opening fails, but closing and finishing run in either case. The caller gets the code of the
// first step that failed; what closing returns is not passed on. The stream is declared before the
// record, so it outlives it.
PL_ERROR placeFileAt(C_Pdf* pdf, const std::string& file, float x, float y, float width,
                     float height, const char* name = nullptr) {
    std::istringstream stream(file);
    C_Image* image = nullptr;
    pl_InitImage(&image);
    PL_ERROR result = pl_OpenImage_Stream(pdf, stream, image, name);
    if (result == PL_OK) result = pl_PutImage(pdf, image, x, y, width, height);
    pl_CloseImage(pdf, image);
    pl_FinishImage(&image);
    return result;
}

/// Places an image with a mask file over the whole page, or over the part above `bottom`.
PL_ERROR placeWithMask(C_Pdf* pdf, const std::string& image, const std::string& mask,
                       float bottom = 0) {
    // The image and the mask need a stream each. The fixed names "a" and "m" go with them, and a
    // test that wants its own stencil to meet this mask under one name opens the stencil as "m"
    // too.
    std::istringstream imageStream(image), maskStream(mask);
    C_Image* masked = nullptr;
    pl_InitImage(&masked);
    PL_ERROR result = pl_OpenImageWithMask_Stream(pdf, imageStream, maskStream, masked, "a", "m");
    // The height shrinks with the raised bottom, so the image ends at the top edge of the page: a
    // bottom of 100 gives the upper half, from 100 to 200. Closing runs after a successful put,
    // finishing after any outcome.
    if (result == PL_OK) result = pl_PutImage(pdf, masked, 0, bottom, kSide, kSide - bottom);
    if (result == PL_OK) result = pl_CloseImage(pdf, masked);
    pl_FinishImage(&masked);
    return result;
}

/// Places the file over the whole page.
PL_ERROR placeFile(C_Pdf* pdf, const std::string& file, const char* name = nullptr) {
    return placeFileAt(pdf, file, 0, 0, kSide, kSide, name);
}

/// The colour of each pixel of a `columns` by `rows` picture drawn over the whole page.
std::vector<Rgb> pixelsOf(const Rendering& page, int columns, int rows) {
    // Reads the rendering at the middle of each picture cell, where neighbouring cells cannot
    // bleed in through rounding. With a rendering 400 wide and 8 columns, x = 2 reads column 2.5 *
    // 400 / 8 = 125. The result runs row by row from the top, the order expectedPixels() uses, so
    // the two vectors compare directly.
    std::vector<Rgb> pixels;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            pixels.push_back(page.at(static_cast<int>((x + 0.5) * page.width / columns),
                                     static_cast<int>((y + 0.5) * page.height / rows)));
    return pixels;
}

/// How the picture looks, with CMYK inks taken at their plainest.
std::vector<Rgb> expectedPixels(const Raster& raster) {
    std::vector<Rgb> pixels;
    const int bits = raster.bitsPerComponent;
    // Largest value a sample of this depth can hold: 1 for 1 bit, 7 for 3 bits, 65535 for 16 bits.
    // It is the divisor that brings any depth to the range 0 to 255.
    const unsigned top = (1U << bits) - 1;
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x) {
            const auto sample = [&](int component) {
                // The position counts samples from the start of the row, not bytes, so one
                // expression serves packed depths and several components: component 2 of pixel 4
                // in an RGB row is sample 14.
                const unsigned value = tabulon::platform::unpackSample(
                    raster.row(y), static_cast<std::size_t>(x) * raster.components() + component,
                    bits);
                // Scales to 8 bits and rounds to the nearest value, half of the divisor being
                // added first. A 3-bit sample of 3 gives (765 + 3) / 7 = 109. At 16 bits the
                // largest product, 65535 * 255, still fits in 32 bits.
                return static_cast<std::uint8_t>((value * 255 + top / 2) / top);
            };
            switch (raster.model) {
            case ColourModel::Gray: pixels.push_back({sample(0), sample(0), sample(0)}); break;
            case ColourModel::Rgb: pixels.push_back({sample(0), sample(1), sample(2)}); break;
            case ColourModel::Palette: {
                // The index is taken as it is, without the scaling that sample() does. The checked
                // at() throws for an index beyond the palette, so a test picture used here must
                // give an entry to every index it contains.
                const RgbColour colour =
                    raster.palette.at(tabulon::platform::unpackSample(raster.row(y), x, bits));
                pixels.push_back({colour.red, colour.green, colour.blue});
                break;
            }
            case ColourModel::Cmyk: {
                // Black adds to each of the other inks and the sum is cut at 255 before it is
                // taken from white. Ink 100 with black 200 gives 300, cut to 255, so no light is
                // left; cyan alone gives {0, 255, 255}.
                const auto light = [&](int ink) {
                    return static_cast<std::uint8_t>(255 - std::min(255, sample(ink) + sample(3)));
                };
                pixels.push_back({light(0), light(1), light(2)});
                break;
            }
            }
        }
    return pixels;
}

// Four colours in diagonal stripes one pixel wide, so a shift by one column or one row changes
// every pixel. The indices run up to 3, so the depth must be 2 bits or more. Green is 128 here,
// not the 255 of other pictures.
Raster palettePicture(int width, int height, int bits) {
    Raster raster = Raster::blank(width, height, ColourModel::Palette, bits);
    raster.palette = {{255, 0, 0}, {0, 128, 0}, {0, 0, 255}, {255, 255, 0}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            tabulon::packSample(raster.row(y), x, bits, (x + y) % 4);
        }
    return raster;
}

/// Gray from black at the left to white at the right, in samples of any depth.
Raster grayRamp(int width, int height, int bits) {
    // The right-most column must reach the top value, so the division is by width - 1 and a width
    // of 1 is not allowed. With 13 columns of 3 bits, x = 1 gives 7 / 12 = 0, x = 6 gives 42 / 12
    // = 3 and x = 12 gives 7.
    Raster raster = Raster::blank(width, height, ColourModel::Gray, bits);
    const unsigned top = (1U << bits) - 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            tabulon::packSample(raster.row(y), x, bits, x * top / (width - 1));
    return raster;
}

// A checkerboard of black and white, white in the top left corner. It takes depths of 1, 2, 4, 8
// and 16 bits; the depths between go through grayRamp(), which leaves the packing to packSample().
Raster grayPicture(int width, int height, int bits) {
    Raster raster = Raster::blank(width, height, ColourModel::Gray, bits);
    const unsigned top = (1U << bits) - 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // 3x + y has the parity of x + y, which gives the checkerboard. Pixel (0, 0) is white,
            // (1, 0) gives 3 and is black, (1, 1) gives 4 and is white.
            const unsigned value = (x * 3 + y) % 2 == 0 ? top : 0;
            if (bits == 16) {
                // White is 65535 and the cast keeps its low byte, 0xFF, which goes into both
                // halves of the sample. Black gives 0 in both. The two bytes are equal, so this
                // picture alone cannot reveal a swapped byte order.
                raster.row(y)[2 * x] = raster.row(y)[2 * x + 1] = static_cast<std::uint8_t>(value);
                continue;
            }
            // Samples fill a byte from its high bits. At 4 bits, x = 1 starts at bit 4 and is
            // shifted by 8 - 4 - 4 = 0 into the low half. The shift stays at 0 or above because
            // the depth divides 8. The bits are merged by OR, which relies on the row being zero
            // at the start.
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            raster.row(y)[bit / 8] |= value << (8 - bits - bit % 8);
        }
    return raster;
}

// Pure cyan, magenta, yellow and black in diagonal stripes one pixel wide. Each pixel holds a
// single full ink, so a swap of channels or an inversion changes the colours on the page.
Raster cmykPicture(int width, int height) {
    Raster raster = Raster::blank(width, height, ColourModel::Cmyk, 8);
    const std::uint8_t inks[4][4] = {
        {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {0, 0, 0, 255}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) std::copy_n(inks[(x + y) % 4], 4, &raster.row(y)[4 * x]);
    return raster;
}

// Ties a file to the picture it must show. The raster supplies the expected pixels and the grid to
// read them on; the file is what gets placed. The last two fields choose how the document codes it
// and default to CCITT G4 without an ASCII filter.
struct LosslessCase {
    std::string label;
    Raster raster;
    std::string file;
    PL_MonoCompressMethodE mono = PL_MONO_CCITT_G4;
    bool ascii = false;
};

// Builds every file from the raster stored beside it, so the expectation stays the same however
// the file stores it: the min-is-white TIFF is compared with the same bilevel raster as the PNG,
// although its samples are inverted.
std::vector<LosslessCase> losslessCases() {
    const Raster rgb = stripes(8, 3);
    // Seven pixels of 2 bits take 14 bits and leave 2 spare bits at the end of a row; the 13
    // bilevel pixels below leave 3. A coder that lets such padding count as pixels shifts the rows
    // that follow.
    const Raster odd = palettePicture(7, 5, 2);
    const Raster bilevel = grayPicture(13, 6, 1);
    // The checkerboard has equal bytes in each sample, so one pixel is overwritten with 0x8010.
    // Read in the right order it shows as 128, read with its bytes swapped, as 0x1080, it shows as
    // 16.
    Raster gray16 = grayPicture(5, 3, 16);
    gray16.row(1)[0] = 0x80;  // a middle gray tells the byte orders apart
    gray16.row(1)[1] = 0x10;
    // The table below refers to these by position, so an entry added in the middle renumbers the
    // ones after it. Order: gray of 4 bits, CMYK, ramps of 3, 5 and 7 bits, palette of 3 bits.
    std::vector<Raster> tiffOnly{grayPicture(9, 4, 4), cmykPicture(6, 2),
                                 grayRamp(13, 7, 3),   grayRamp(13, 7, 5),
                                 grayRamp(11, 3, 7),   palettePicture(13, 5, 3)};
    // The tiled case is 36 by 20 pixels so that tiles of 16 overrun it on both sides: two full
    // tiles and 4 columns across, one full tile and 4 rows down. The uneven sizes of the other
    // pictures serve the same end for rows and interlacing.
    return {
        {"png rgb", rgb, pngFile(rgb)},
        {"png rgb ascii85", rgb, pngFile(rgb), PL_MONO_CCITT_G4, true},
        {"png palette of 2 bits, odd width", odd, pngFile(odd)},
        {"png palette ascii85", odd, pngFile(odd), PL_MONO_CCITT_G4, true},
        {"png bilevel G4", bilevel, pngFile(bilevel), PL_MONO_CCITT_G4},
        {"png bilevel G3", bilevel, pngFile(bilevel), PL_MONO_CCITT_G3},
        {"png bilevel G4 ascii85", bilevel, pngFile(bilevel), PL_MONO_CCITT_G4, true},
        {"png bilevel RunLength ascii85", bilevel, pngFile(bilevel), PL_MONO_RUN_LENGTH, true},
        {"png bilevel Flate", bilevel, pngFile(bilevel), PL_MONO_FLATE},
        {"png gray 16 bits", gray16, pngFile(gray16)},
        {"tiff rgb", rgb, tiffFile({{rgb}})},
        {"tiff lzw palette", odd, tiffFile({{odd, false, false, COMPRESSION_LZW}})},
        {"tiff gray 4 bits", tiffOnly[0], tiffFile({{tiffOnly[0]}})},
        {"tiff min-is-white bilevel", bilevel, tiffFile({{bilevel, true}})},
        {"tiff cmyk", tiffOnly[1], tiffFile({{tiffOnly[1]}})},
        {"tiff gray 16 bits", gray16, tiffFile({{gray16}})},
        // PDF has no samples of these depths.
        {"tiff gray 3 bits", tiffOnly[2], tiffFile({{tiffOnly[2]}})},
        {"tiff gray 5 bits", tiffOnly[3], tiffFile({{tiffOnly[3]}})},
        {"tiff gray 7 bits", tiffOnly[4], tiffFile({{tiffOnly[4]}})},
        {"tiff palette of 3 bits", tiffOnly[5], tiffFile({{tiffOnly[5]}})},
        {"tiff tiled, partial tiles", stripes(36, 20),
         tiffFile({{.raster = stripes(36, 20), .tiled = true}})},
        {"gif", palettePicture(6, 9, 8), gifFile({palettePicture(6, 9, 8)})},
        {"gif interlaced", palettePicture(5, 11, 8), gifFile({palettePicture(5, 11, 8)}, -1, true)},
    };
}

TEST(Image, LosslessFilesShowTheirPixelsExactly) {
    for (const LosslessCase& sample : losslessCases()) {
        SCOPED_TRACE(sample.label);
        // PDF 1.5 is the first version whose images may have 16 bits per component, which the gray
        // cases of 16 bits need.
        TestPdf pdf(PL_PDF_1_5);
        // Flate loses nothing, so the comparison below can ask for equal pixels. The bilevel
        // coding comes from the case, and the ones listed are lossless as well.
        pl_PutCompressOpt2(pdf, {PL_COMPRESS_FLATE, 80, PL_COMPRESS_FLATE, 80, sample.mono, 0});
        pl_PutASCIIFilter(pdf, sample.ascii);
        pdf.openWithPage();
        ASSERT_EQ(placeFile(pdf, sample.file), PL_OK) << pdf.errorMessage();
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pixelsOf(pdf.render(), sample.raster.width, sample.raster.height),
                  expectedPixels(sample.raster));
    }
}

// The highest index of the colour space must follow the pixels as well as the palette. Indices 0,
// 5 and 10 over a palette of two entries give a space that ends at 10, with a table of 11 * 3 = 33
// bytes; three entries used in full end at 2, with 9 bytes.
TEST(Image, IndexedSpaceHoldsThePalettesOwnEntries) {
    // Viewers show the pixels of an index that the palette lacks as black.
    const struct {
        const char* label;
        std::vector<RgbColour> palette;
        int indexStep;  ///< Pixel x of a row has index x / 2 * this.
        const char* space;
        std::size_t paletteBytes;
        std::vector<Rgb> row;
    } cases[] = {
        {"three entries",
         {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}},
         1,
         "['/Indexed', '/DeviceRGB', 2]",
         9,
         {kRed, kRed, kBlue, kBlue, kGreen, kGreen}},
        {"indices beyond two entries",
         {{255, 0, 0}, {0, 0, 255}},
         5,
         "['/Indexed', '/DeviceRGB', 10]",
         33,
         {kRed, kRed, kBlack, kBlack, kBlack, kBlack}},
    };
    for (const auto& [label, palette, indexStep, space, paletteBytes, row] : cases) {
        SCOPED_TRACE(label);
        Raster raster = Raster::blank(6, 2, ColourModel::Palette, 8);
        raster.palette = palette;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 6; ++x)
                raster.row(y)[x] = static_cast<std::uint8_t>(x / 2 * indexStep);
        TestPdf pdf;
        pdf.openWithPage();
        ASSERT_EQ(placeFile(pdf, pngFile(raster)), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.query("pages[0].Resources.XObject.I1.ColorSpace[:3]"), space);
        // The fourth element of the colour space is its table. The path counts elements from 1,
        // while the slice in the query above takes the first three and leaves the table out.
        EXPECT_EQ(pdf.stream("pages/1/Resources/XObject/I1/ColorSpace/4").size(), paletteBytes);
        // Both rows of the picture are equal, so the expectation for one row is doubled to match
        // the 6 by 2 grid.
        std::vector<Rgb> pixels = row;
        pixels.insert(pixels.end(), row.begin(), row.end());
        EXPECT_EQ(pixelsOf(pdf.render(), 6, 2), pixels);
    }
}

// Has mutool print a stream as binary data (-b) and leave its filters undone (-e). The result is
// the coded data as stored, which can be compared byte for byte with a source file.
std::string rawStream(const TestPdf& pdf, const std::string& objectPath) {
    return outputOf({"mutool", "show", "-b", "-e", pdf.path(), objectPath});
}

// The search goes on one character after the last hit, not after its end, so overlapping matches
// count as well: "aa" is found twice in "aaa".
int countOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Counts by the text of the dictionaries in the file, with exactly this spacing. Soft masks and
// stencils are image XObjects too, so they add to the number: an image with a soft mask counts as
// two.
int imageXObjectsIn(const TestPdf& pdf) {
    return countOf(pdf.bytes(), "/Subtype /Image");
}

// Passing through means that the stored stream equals the file byte for byte. With PL_NOPASS_JPEG
// set the same file is decoded and coded anew, which the Flate filter shows. Colours are compared
// with a tolerance of 40 since the JPEG itself is lossy.
TEST(Image, JpegPassesThroughUnlessItMustChange) {
    const std::string jpeg = jpegFile(stripes(64, 16));
    {
        TestPdf pdf;
        pdf.openWithPage();
        ASSERT_EQ(placeFile(pdf, jpeg), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/Filter"), "/DCTDecode");
        EXPECT_EQ(rawStream(pdf, "pages/1/Resources/XObject/I1"), jpeg);
        EXPECT_TRUE(isNear(pdf.colorAt(20, 100), kRed, 40));
        EXPECT_TRUE(isNear(pdf.colorAt(180, 100), kWhite, 40));
    }
    {
        TestPdf pdf;
        pl_SetNoPassOpt(pdf, PL_NOPASS_JPEG);
        pl_PutCompressOpt2(pdf,
                           {PL_COMPRESS_FLATE, 80, PL_COMPRESS_FLATE, 80, PL_MONO_CCITT_G4, 0});
        pdf.openWithPage();
        ASSERT_EQ(placeFile(pdf, jpeg), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/Filter"), "/FlateDecode");
        EXPECT_TRUE(isNear(pdf.colorAt(70, 100), kGreen, 40));
    }
}

// Two different pictures are placed four times over two pages, and two XObjects must result. Names
// are given per page in order of first use, so the smaller picture is I2 on page 1 but I1 on page
// 2.
TEST(Image, EqualImagesAreWrittenOnceAndNamedPerContent) {
    const std::string png = pngFile(stripes(8, 2));
    TestPdf pdf;
    pdf.openWithPage();
    ASSERT_EQ(placeFile(pdf, png), PL_OK);
    ASSERT_EQ(placeFile(pdf, png), PL_OK);
    ASSERT_EQ(placeFile(pdf, pngFile(stripes(4, 2))), PL_OK);
    pdf.nextPage();
    ASSERT_EQ(placeFile(pdf, pngFile(stripes(4, 2))), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(imageXObjectsIn(pdf), 2);
    EXPECT_EQ(countOf(pdf.content(1), "/I1 Do"), 2);
    EXPECT_EQ(countOf(pdf.content(1), "/I2 Do"), 1);
    EXPECT_EQ(countOf(pdf.content(2), "/I1 Do"), 1);
    // Both names must lead to the same object. Equal pictures written twice would have different
    // object numbers.
    EXPECT_EQ(pdf.show("pages/2/Resources/XObject/I1"), pdf.show("pages/1/Resources/XObject/I2"));
}

// The right half is red in both models, but the left half differs: black in RGB, where the samples
// stay zero, and green in a palette, where index 0 is green. A key of 0 therefore clears the left
// half in either model. Other models come back blank.
Raster halves(ColourModel model) {
    Raster raster = Raster::blank(4, 2, model, 8);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) {
            if (model == ColourModel::Rgb) raster.row(y)[3 * x] = 255;
            if (model == ColourModel::Palette) raster.row(y)[x] = 1;
        }
    if (model == ColourModel::Palette) raster.palette = {{0, 255, 0}, {255, 0, 0}};
    return raster;
}

/// Two palette entries on the left, both clear.
Raster paletteWithClearLeft() {
    // Two clear entries cannot be expressed by one transparent index, so this covers opacities per
    // entry where the palette key case covers a single one. The entries differ in colour, so if
    // either were painted its half would not show the ground.
    Raster raster = Raster::blank(4, 2, ColourModel::Palette, 8);
    raster.palette = {{0, 255, 0}, {0, 0, 0}, {255, 0, 0}};
    for (int y = 0; y < 2; ++y) {
        std::ranges::copy(std::array<std::uint8_t, 4>{0, 1, 2, 2}, raster.row(y).begin());
        // Alpha holds one byte per pixel in row order and is appended along with the rows. Its
        // values agree with the indices, 0 for entries 0 and 1 and 255 for entry 2, since the PNG
        // stores one opacity per index.
        raster.alpha.insert(raster.alpha.end(), {0, 0, 255, 255});
    }
    return raster;
}

// The ground is blue, a colour none of the pictures contains. Blue on the left thus proves that
// the pixels are clear rather than painted in some colour of their own, and red on the right
// proves that the opaque half is there.
TEST(Image, TransparencyOfTheFileShowsTheGround) {
    Raster alpha = halves(ColourModel::Rgb);
    alpha.alpha = {0, 0, 255, 255, 0, 0, 255, 255};
    {
        SCOPED_TRACE("alpha channel");
        TestPdf pdf;
        pdf.openWithPage();
        pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
        pdf.fillRect(0, 0, kSide, kSide);
        ASSERT_EQ(placeFile(pdf, pngFile(alpha)), PL_OK);
        // The second placement of the same file must add neither an image nor a soft mask, which
        // is why the count below stays at two.
        ASSERT_EQ(placeFile(pdf, pngFile(alpha)), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.colorAt(50, 100), kBlue);
        EXPECT_EQ(pdf.colorAt(150, 100), kRed);
        EXPECT_EQ(imageXObjectsIn(pdf), 2);  // the image and its soft mask
    }
    // Five ways a file can mark its left half as clear, all with the same result on the page. The
    // TIFF case is the one that stores associated alpha, where the colour samples come already
    // multiplied by the opacity.
    for (const auto& [label, file] :
         {std::pair{"rgb key", pngFileWithKey(halves(ColourModel::Rgb), 0)},
          std::pair{"palette opacities", pngFile(paletteWithClearLeft())},
          std::pair{"palette key", pngFileWithKey(halves(ColourModel::Palette), 0)},
          std::pair{"gif key", gifFile({halves(ColourModel::Palette)}, 0)},
          std::pair{"alpha in tiff", tiffFile({{alpha, false, true}})}}) {
        SCOPED_TRACE(label);
        TestPdf pdf;
        pdf.openWithPage();
        pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
        pdf.fillRect(0, 0, kSide, kSide);
        ASSERT_EQ(placeFile(pdf, file), PL_OK) << pdf.errorMessage();
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.colorAt(50, 100), kBlue);
        EXPECT_EQ(pdf.colorAt(150, 100), kRed);
    }
}

// Soft masks came with PDF 1.4, so a 1.3 document places the picture opaque instead of refusing
// it. The left half then shows the black that the alpha had hidden, on a page that is white.
TEST(Image, AlphaIsDroppedBeforePdf14) {
    Raster alpha = halves(ColourModel::Rgb);
    alpha.alpha = {0, 0, 255, 255, 0, 0, 255, 255};
    TestPdf pdf(PL_PDF_1_3);
    pdf.openWithPage();
    ASSERT_EQ(placeFile(pdf, pngFile(alpha)), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.colorAt(50, 100), kBlack);
    EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/SMask"), "null");
}

// Black is keyed out of a bilevel picture. By default the image is stored with 8 bits per
// component; with the option set it keeps its 1 bit. Both forms must look the same.
TEST(Image, OneBitKeyedGrayKeepsItsLightPixels) {
    const Raster bilevel = grayPicture(8, 2, 1);
    for (const bool keepBits : {false, true}) {
        TestPdf pdf;
        pl_SetNoBitConvOpt(pdf, keepBits);
        pdf.openWithPage();
        pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
        pdf.fillRect(0, 0, kSide, kSide);
        ASSERT_EQ(placeFile(pdf, pngFileWithKey(bilevel, 0)), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/BitsPerComponent"), keepBits ? "1" : "8");
        const std::vector<Rgb> pixels = pixelsOf(pdf.render(), 8, 2);
        const std::vector<Rgb> shown = expectedPixels(bilevel);
        // The expectation comes from the picture without its key: where that is black the blue
        // ground shows through, elsewhere the pixel stays white.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            EXPECT_EQ(pixels[i], shown[i] == kBlack ? kBlue : kWhite) << i;
    }
}

// One value decides which samples paint: with PL_MASK_ZERO_PAINTS the dark pixels take the fill
// colour, with PL_MASK_ONE_PAINTS the light ones. Pixels that do not paint leave the page white.
// The source has 8 bits per sample and is accepted as a stencil all the same.
TEST(Image, StencilMaskPaintsItsDarkPixelsInTheFillColor) {
    const std::string file = pngFile(grayPicture(6, 1, 8));
    for (const auto& [value, paintedFirst] :
         {std::pair{PL_MASK_ZERO_PAINTS, false}, std::pair{PL_MASK_ONE_PAINTS, true}}) {
        TestPdf pdf;
        pdf.openWithPage();
        pl_SetColor(pdf, PL_OP_rg, 1, 0, 0, 0);
        C_Image* mask = nullptr;
        pl_InitImageMask(&mask, value);
        std::istringstream stream(file);
        ASSERT_EQ(pl_OpenImage_Stream(pdf, stream, mask, "mask"), PL_OK);
        ASSERT_EQ(pl_PutImage(pdf, mask, 0, 0, kSide, kSide), PL_OK);
        ASSERT_EQ(pl_PutImage(pdf, mask, 0, 0, kSide, kSide), PL_OK);
        pl_FinishImage(&mask);
        ASSERT_TRUE(pdf.closesSoundly());
        // The first pixel is white, the second black.
        EXPECT_EQ(pdf.colorAt(16, 100), paintedFirst ? kRed : kWhite);
        EXPECT_EQ(pdf.colorAt(50, 100), paintedFirst ? kWhite : kRed);
        EXPECT_EQ(imageXObjectsIn(pdf), 1);
    }
}

// The mask is light in its first column alone, and a column is 50 units wide. At x = 25 the ground
// shows; at x = 75 the image shows its own black, which proves that the mask hides one column and
// not the whole black half; at x = 175 the image is red.
TEST(Image, MaskFileHidesTheImageWhereItIsLight) {
    const std::string image = pngFile(halves(ColourModel::Rgb));
    Raster maskPicture = Raster::blank(4, 2, ColourModel::Gray, 8);
    maskPicture.row(0)[0] = maskPicture.row(1)[0] = 255;  // light: hidden
    const std::string mask = pngFile(maskPicture);
    TestPdf pdf;
    pdf.openWithPage();
    pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
    pdf.fillRect(0, 0, kSide, kSide);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(placeWithMask(pdf, image, mask), PL_OK) << pdf.errorMessage();
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.colorAt(25, 100), kBlue);
    EXPECT_EQ(pdf.colorAt(75, 100), kBlack);
    EXPECT_EQ(pdf.colorAt(175, 100), kRed);
    EXPECT_EQ(imageXObjectsIn(pdf), 2);
}

// Handles stand for content: a second load of equal bytes returns the first handle, and a
// placement by record of the same file reuses the same XObject. The picture behind the third
// handle is loaded, measured and removed but never placed, so a single XObject is written.
TEST(Image, HandlesFindEqualFilesAndPlaceWithoutCopies) {
    const std::string png = pngFile(stripes(8, 2));
    TestPdf pdf;
    pdf.openWithPage();
    std::istringstream first(png), second(png), other(pngFile(stripes(4, 4)));
    unsigned a = 0, b = 0, c = 0;
    ASSERT_EQ(pl_LoadImage_Stream(pdf, first, a, nullptr), PL_OK);
    ASSERT_EQ(pl_LoadImage_Stream(pdf, second, b, nullptr), PL_OK);
    ASSERT_EQ(pl_LoadImage_Stream(pdf, other, c, nullptr), PL_OK);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The starting value of -1 shows that the call writes its results. Before a frame is chosen it
    // succeeds and gives a width of 0; the real size, 4 by 4, comes after
    // pl_SetImageFrameNoByHandle().
    float width = -1, height = -1;
    ASSERT_EQ(pl_GetImageWHByHandle(pdf, c, width, height), PL_OK);
    EXPECT_EQ(width, 0);
    ASSERT_EQ(pl_SetImageFrameNoByHandle(pdf, c, 0, 0), PL_OK);
    ASSERT_EQ(pl_GetImageWHByHandle(pdf, c, width, height), PL_OK);
    EXPECT_EQ(std::pair(width, height), std::pair(4.0F, 4.0F));
    ASSERT_EQ(pl_PutImageByHandle(pdf, a, 0, 0, kSide, kSide / 2), PL_OK);
    ASSERT_EQ(pl_PutImageByHandle(pdf, a, 0, kSide / 2, kSide, kSide / 2), PL_OK);
    ASSERT_EQ(placeFileAt(pdf, png, 0, 0, 1, 1), PL_OK);  // by record: the same image
    ASSERT_EQ(pl_RemoveImageByHandle(pdf, c), PL_OK);
    // A handle is invalid once its image is removed. Handle 0 below fails in the same way, so it
    // can stand for "no image".
    EXPECT_EQ(pl_PutImageByHandle(pdf, c, 0, 0, 1, 1), PL_ERR_IMAGE_HANDLE);
    EXPECT_EQ(pl_ColorizeImageByHandle(pdf, 0, 1), PL_ERR_IMAGE_HANDLE);
    std::istringstream again(png);
    unsigned d = 0;
    // Loading the file once more after its placements must still find the first handle, so images
    // are remembered for the life of the document and not just until they are drawn.
    ASSERT_EQ(pl_LoadImage_Stream(pdf, again, d, nullptr), PL_OK);
    EXPECT_EQ(d, a);
    // The two calls refused above leave failures behind, so the strict closesSoundly() used
    // elsewhere is not the one to call here.
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(imageXObjectsIn(pdf), 1);
    EXPECT_EQ(pdf.colorAt(20, 20), kRed);
    EXPECT_EQ(pdf.colorAt(70, 180), kGreen);
}

// The stencil fills the lower half and the masked image the upper half of a blue page, with both
// masks made from the same picture. The stencil paints its dark pixels, and the mask hides the
// image where it is light, so both show the ground at x = 25.
TEST(Image, MasksByHandlePaintLikeTheirRecords) {
    Raster maskPicture = Raster::blank(4, 2, ColourModel::Gray, 8);
    maskPicture.row(0)[0] = maskPicture.row(1)[0] = 255;
    const std::string mask = pngFile(maskPicture);
    const std::string image = pngFile(halves(ColourModel::Rgb));
    TestPdf pdf;
    pdf.openWithPage();
    pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
    pdf.fillRect(0, 0, kSide, kSide);
    std::istringstream stencilStream(mask), imageStream(image), maskStream(mask);
    unsigned stencil = 0, masked = 0;
    ASSERT_EQ(pl_LoadImageMask_Stream(pdf, stencilStream, stencil, "stencil"), PL_OK);
    ASSERT_EQ(pl_LoadImageWithMask_Stream(pdf, imageStream, maskStream, masked, "image", "mask"),
              PL_OK);
    ASSERT_EQ(pl_SetImageFrameNoByHandle(pdf, stencil, 0, 0), PL_OK);
    // A stencil takes the fill colour in force when it is placed, not the one in force when it was
    // loaded. That was blue, which would not show on the blue ground.
    pl_SetColor(pdf, PL_OP_rg, 0, 1, 0, 0);
    // The second round draws the same handles again and must add no XObjects to the three counted
    // below.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(pl_PutImageByHandle(pdf, stencil, 0, 0, kSide, kSide / 2), PL_OK)
            << pdf.errorMessage();
        ASSERT_EQ(pl_PutImageByHandle(pdf, masked, 0, kSide / 2, kSide, kSide / 2), PL_OK)
            << pdf.errorMessage();
    }
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.colorAt(25, 50), kBlue);                // light: left alone
    EXPECT_TRUE(isNear(pdf.colorAt(75, 50), kGreen, 2));  // dark: the fill colour
    EXPECT_EQ(pdf.colorAt(25, 150), kBlue);               // hidden by the mask
    EXPECT_EQ(pdf.colorAt(175, 150), kRed);
    EXPECT_EQ(imageXObjectsIn(pdf), 3);  // the stencil, the image and its mask
}

// Under PL_IMGCOMP_DIGEST a second load of the same kind from equal files gives the first handle;
// under PL_IMGCOMP_NONE it gives a new one. In both modes the use is part of the identity: a file
// loaded as a stencil and as a picture has two handles.
TEST(Image, MasksLoadedAgainByHandleGiveTheirFirstHandles) {
    const std::string mask = pngFile(grayPicture(8, 2, 1));
    const std::string image = pngFile(stripes(8, 2));
    for (const PL_ImageCompModeE mode : {PL_IMGCOMP_DIGEST, PL_IMGCOMP_NONE}) {
        TestPdf pdf;
        pl_SetImgCompOpt(pdf, mode);
        pdf.openWithPage();
        std::vector<unsigned> stencils, masked, plain;
        for (int load = 0; load < 2; ++load) {
            // A load reads its stream, so each round makes fresh ones. The mask file gets three,
            // because it is loaded as a stencil, as the mask of an image and as a plain picture.
            std::istringstream stencilStream(mask), imageStream(image), maskStream(mask),
                plainStream(mask);
            unsigned handle = 0;
            ASSERT_EQ(pl_LoadImageMask_Stream(pdf, stencilStream, handle, nullptr), PL_OK);
            stencils.push_back(handle);
            ASSERT_EQ(
                pl_LoadImageWithMask_Stream(pdf, imageStream, maskStream, handle, nullptr, nullptr),
                PL_OK);
            masked.push_back(handle);
            ASSERT_EQ(pl_LoadImage_Stream(pdf, plainStream, handle, nullptr), PL_OK);
            plain.push_back(handle);
        }
        EXPECT_EQ(stencils[0] == stencils[1], mode != PL_IMGCOMP_NONE) << mode;
        EXPECT_EQ(masked[0] == masked[1], mode != PL_IMGCOMP_NONE) << mode;
        EXPECT_NE(stencils[0], plain[0]) << "a mask and a picture of one file are two images";
        ASSERT_TRUE(pdf.closesSoundly());
    }
}

// One file serves as a stencil and as the mask of an image, and must be stored once for both uses,
// whichever comes first. That leaves two XObjects: the picture and the shared mask.
TEST(Image, AStencilAndTheMaskOfAnImageFromOneFileAreOneXObject) {
    Raster maskPicture = Raster::blank(4, 2, ColourModel::Gray, 8);
    maskPicture.row(0)[0] = maskPicture.row(1)[0] = 255;
    const std::string mask = pngFile(maskPicture);
    const std::string image = pngFile(halves(ColourModel::Rgb));
    for (const bool stencilFirst : {true, false}) {
        SCOPED_TRACE(stencilFirst);
        TestPdf pdf;
        pdf.openWithPage();
        pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
        pdf.fillRect(0, 0, kSide, kSide);
        pl_SetColor(pdf, PL_OP_rg, 0, 1, 0, 0);
        // An ASSERT that fails inside the lambda returns from the lambda and not from the test, so
        // the checks after it still run. The name "m" equals the one placeWithMask() gives its
        // mask.
        const auto placeStencil = [&] {
            std::istringstream stream(mask);
            C_Image* stencil = nullptr;
            pl_InitImageMask(&stencil, PL_MASK_ZERO_PAINTS);
            ASSERT_EQ(pl_OpenImage_Stream(pdf, stream, stencil, "m"), PL_OK);
            ASSERT_EQ(pl_PutImage(pdf, stencil, 0, 0, kSide, kSide / 2), PL_OK);
            pl_FinishImage(&stencil);
        };
        if (stencilFirst) placeStencil();
        // The image goes above the middle of the page and the stencil below it, so neither covers
        // the other in either order.
        ASSERT_EQ(placeWithMask(pdf, image, mask, kSide / 2), PL_OK) << pdf.errorMessage();
        if (!stencilFirst) placeStencil();
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(imageXObjectsIn(pdf), 2);
        // Names follow the order of placement. If the image comes first, it is I1, and its mask
        // gets the name I2 when it is placed as a stencil afterwards.
        const char* const stencilName = stencilFirst ? "I1" : "I2";
        const char* const imageName = stencilFirst ? "I2" : "I1";
        // Asks for identity, not equality: the Mask entry of the image must be the very object
        // that the stencil's name refers to. Two equal copies would not do.
        EXPECT_EQ(pdf.query(std::string("pages[0].Resources.XObject.") + imageName +
                            ".Mask is pages[0].Resources.XObject." + stencilName),
                  "True");
        EXPECT_EQ(pdf.colorAt(25, 50), kBlue);                // light: left alone
        EXPECT_TRUE(isNear(pdf.colorAt(75, 50), kGreen, 2));  // dark: the fill colour
        EXPECT_EQ(pdf.colorAt(25, 150), kBlue);               // hidden by the mask
        EXPECT_EQ(pdf.colorAt(175, 150), kRed);
    }
}

// The opposite of the sharing tested above: with comparison switched off, three loads of one file
// give three images, all written. The handles also show the numbering, which starts at 1 and goes
// up by one for each load.
TEST(Image, WithoutComparisonEveryLoadIsItsOwnImage) {
    const std::string png = pngFile(stripes(4, 4));
    TestPdf pdf;
    pl_SetImgCompOpt(pdf, PL_IMGCOMP_NONE);
    pdf.openWithPage();
    std::vector<unsigned> handles;
    for (int i = 0; i < 3; ++i) {
        std::istringstream stream(png);
        unsigned handle = 0;
        ASSERT_EQ(pl_LoadImage_Stream(pdf, stream, handle, nullptr), PL_OK);
        handles.push_back(handle);
        ASSERT_EQ(pl_PutImageByHandle(pdf, handle, 0, 0, kSide, kSide), PL_OK);
    }
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(handles, (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(imageXObjectsIn(pdf), 3);
}

// Frames are numbered from 0, so a file of three refuses frame 3 and the record stays usable
// afterwards. Frame 1 goes to the lower half and frame 2 to the upper. Frame 0 is never placed,
// and two XObjects are written.
TEST(Image, FramesOfTiffAndGifAreChosen) {
    const Raster red = halves(ColourModel::Palette);
    Raster green = red;
    // Index 0 everywhere makes the whole frame green. The frames then differ in their right half,
    // which is why the colours are read at x = 150.
    std::ranges::fill(green.samples, 0);
    for (const auto& [label, file] : {std::pair{"tiff", tiffFile({{red}, {green}, {red}})},
                                      std::pair{"gif", gifFile({red, green, red})}}) {
        SCOPED_TRACE(label);
        TestPdf pdf;
        pdf.openWithPage();
        std::istringstream stream(file);
        C_Image* image = nullptr;
        pl_InitImage(&image);
        ASSERT_EQ(pl_OpenImage_Stream(pdf, stream, image, nullptr), PL_OK);
        unsigned frames = 0, maskFrames = 0;
        ASSERT_EQ(pl_GetImageFrameNum(pdf, image, frames, maskFrames), PL_OK);
        EXPECT_EQ(frames, 3U);
        EXPECT_EQ(pl_SetImageFrameNo(pdf, image, 3, 0), PL_ERR_IMAGE_FRAME);
        ASSERT_EQ(pl_SetImageFrameNo(pdf, image, 1, 0), PL_OK);
        ASSERT_EQ(pl_PutImage(pdf, image, 0, 0, kSide, kSide / 2), PL_OK);
        ASSERT_EQ(pl_SetImageFrameNo(pdf, image, 2, 0), PL_OK);
        ASSERT_EQ(pl_PutImage(pdf, image, 0, kSide / 2, kSide, kSide / 2), PL_OK);
        pl_FinishImage(&image);
        ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
        EXPECT_EQ(pdf.colorAt(150, 50), kGreen);
        EXPECT_EQ(pdf.colorAt(150, 150), kRed);
        EXPECT_EQ(imageXObjectsIn(pdf), 2);
    }
}

/// A palette raster of one colour, or of its index.
Raster filledPalette(int width, int height, std::uint8_t index) {
    Raster raster = Raster::blank(width, height, ColourModel::Palette, 8);
    raster.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    std::ranges::fill(raster.samples, index);
    return raster;
}

// Frame 2 is drawn over what the disposal of frame 1 left behind. The place of the green square
// then tells the modes apart: green if kept, white if cleared, and the red of frame 0 if undone.
// The blue square lies beside it, so it does not hide that place.
TEST(Image, FramesOfAnAnimationShowWhatEarlierFramesLeft) {
    // Red all over, then a green square, then a blue one with a clear pixel; the green square
    // stays, is cleared or is undone before the blue one.
    constexpr std::uint8_t kRedIndex = 0, kGreenIndex = 1, kBlueIndex = 2, kClear = 3;
    const struct {
        const char* label;
        int disposal;
        bool ownPalette;
        Rgb underGreen;
    } cases[] = {
        {"kept", DISPOSE_DO_NOT, false, kGreen},
        {"unspecified", DISPOSAL_UNSPECIFIED, false, kGreen},
        {"cleared", DISPOSE_BACKGROUND, false, kWhite},
        {"undone", DISPOSE_PREVIOUS, false, kRed},
        {"kept, blue of its own table", DISPOSE_DO_NOT, true, kGreen},
        {"cleared, blue of its own table", DISPOSE_BACKGROUND, true, kWhite},
    };
    for (const auto& [label, disposal, ownPalette, underGreen] : cases) {
        SCOPED_TRACE(label);
        GifFrame blue{.raster = filledPalette(2, 2, kBlueIndex),
                      .left = 4,
                      .top = 1,
                      .transparentIndex = kClear,
                      .ownPalette = ownPalette};
        // The lower right pixel of the blue square is clear. It falls on column 4 + 1 = 5 and row
        // 1 + 1 = 2 of the screen, where the red of frame 0 must remain.
        blue.raster.row(1)[1] = kClear;
        if (ownPalette) {
            // Blue moves to index 4, which the shared table of four colours does not have, and the
            // entries before it are black. Reading the frame with the wrong table, or another
            // frame with this one, cannot give the expected colours.
            blue.raster.palette = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 255}};
            blue.raster.samples = {4, 4, 4, kClear};
        }
        const std::string file = gifAnimation(8, 4,
                                              {{.raster = filledPalette(8, 4, kRedIndex)},
                                               {.raster = filledPalette(2, 2, kGreenIndex),
                                                .left = 2,
                                                .top = 1,
                                                .disposal = disposal},
                                               blue});
        TestPdf pdf(PL_PDF_1_5);
        pdf.openWithPage();
        std::istringstream stream(file);
        C_Image* image = nullptr;
        pl_InitImage(&image);
        ASSERT_EQ(pl_OpenImage_Stream(pdf, stream, image, nullptr), PL_OK);
        ASSERT_EQ(pl_SetImageFrameNo(pdf, image, 1, 0), PL_OK);
        ASSERT_EQ(pl_PutImage(pdf, image, 0, 0, kSide, kSide), PL_OK);
        pdf.nextPage();
        ASSERT_EQ(pl_SetImageFrameNo(pdf, image, 2, 0), PL_OK);
        ASSERT_EQ(pl_PutImage(pdf, image, 0, 0, kSide, kSide), PL_OK);
        ASSERT_EQ(pl_CloseImage(pdf, image), PL_OK);
        pl_FinishImage(&image);
        ASSERT_TRUE(pdf.closesSoundly());
        // Pixels are numbered row * 8 + column, so 8 + 2 is the green square's corner at (2, 1)
        // and 8 + 4 the place where the blue one starts in the next frame. On this page that place
        // must still be red.
        const std::vector<Rgb> second = pixelsOf(pdf.render(1), 8, 4);
        EXPECT_EQ(second[0], kRed);
        EXPECT_EQ(second[8 + 2], kGreen);
        EXPECT_EQ(second[8 + 4], kRed);
        const std::vector<Rgb> third = pixelsOf(pdf.render(2), 8, 4);
        EXPECT_EQ(third[0], kRed);
        EXPECT_EQ(third[8 + 2], underGreen);
        EXPECT_EQ(third[8 + 4], kBlue);
        EXPECT_EQ(third[16 + 5], kRed);  // the clear pixel of the blue square
        // The blue frame is 2 pixels wide, yet the stored image has the width of the screen: a
        // frame is composed with what lies beneath it before it is written.
        EXPECT_EQ(pdf.show("pages/2/Resources/XObject/I1/Width"), "8");
    }
}

/// Places the last frame of the file over the whole page, and gives the number of frames.
PL_ERROR placeLastFrame(C_Pdf* pdf, const std::string& file, unsigned& frames) {
    // The last frame has the number frames - 1, so a successful open must report one frame or
    // more. Each step runs when the one before it succeeded and the record is released in any
    // case. If opening fails, the caller's count is left as it was.
    std::istringstream stream(file);
    C_Image* image = nullptr;
    pl_InitImage(&image);
    unsigned maskFrames = 0;
    PL_ERROR result = pl_OpenImage_Stream(pdf, stream, image, nullptr);
    if (result == PL_OK) result = pl_GetImageFrameNum(pdf, image, frames, maskFrames);
    if (result == PL_OK) result = pl_SetImageFrameNo(pdf, image, frames - 1, 0);
    if (result == PL_OK) result = pl_PutImage(pdf, image, 0, 0, kSide, kSide);
    pl_FinishImage(&image);
    return result;
}

// Whole frames survive whatever follows them: an empty frame counts and shows the screen as it
// was, a cut one is dropped. In both cases the last frame left must show red with a blue square.
TEST(Image, AnAnimationKeepsItsWholeFrames) {
    // Red all over, then a blue square, then a frame that should show the two.
    constexpr std::uint8_t kRedIndex = 0, kGreenIndex = 1, kBlueIndex = 2;
    std::vector<GifFrame> frames{{.raster = filledPalette(8, 4, kRedIndex)},
                                 {.raster = filledPalette(2, 2, kBlueIndex), .left = 4, .top = 1}};
    // A frame of no pixels, whose data holds no code, before the trailer.
    std::string withEmptyFrame = gifAnimation(8, 4, frames);
    // Goes in front of the final byte, which ends the file. The length of 12 is given because the
    // text holds zero bytes, at which a C string would end.
    withEmptyFrame.insert(withEmptyFrame.size() - 1, std::string(",\0\0\0\0\0\0\0\0\0\x08\0", 12));
    // Added after the first file was built, so it belongs to the damaged one alone. It is green
    // all over: had any of it been kept, the red and blue expected below would be covered.
    frames.push_back({.raster = filledPalette(8, 4, kGreenIndex)});
    const std::string damaged = gifAnimation(8, 4, frames);
    const struct {
        const char* label;
        std::string file;
        unsigned frames;
    } cases[] = {
        {"a frame of no pixels", withEmptyFrame, 3},
        {"a damaged frame, which is lost", damaged.substr(0, damaged.size() - 10), 2},
    };
    for (const auto& [label, file, count] : cases) {
        SCOPED_TRACE(label);
        TestPdf pdf;
        pdf.openWithPage();
        unsigned frames = 0;
        ASSERT_EQ(placeLastFrame(pdf, file, frames), PL_OK) << pdf.errorMessage();
        EXPECT_EQ(frames, count);
        ASSERT_TRUE(pdf.closesSoundly());
        const std::vector<Rgb> pixels = pixelsOf(pdf.render(1), 8, 4);
        EXPECT_EQ(pixels[8 + 2], kRed);
        EXPECT_EQ(pixels[8 + 4], kBlue);
    }
}

/// Sets the width and height tags of a little-endian TIFF file's first directory.
std::string withTiffSize(std::string tiff, std::uint32_t size) {
    // Reads the low two bytes of the directory offset, so the directory must start below 65536, as
    // in the small files made here. The casts keep bytes above 127 from turning negative before
    // they are combined.
    const std::size_t directory =
        static_cast<std::uint8_t>(tiff[4]) | static_cast<std::uint8_t>(tiff[5]) << 8;
    const std::size_t entries = static_cast<std::uint8_t>(tiff[directory]);
    for (std::size_t i = 0; i < entries; ++i) {
        // A directory starts with a count of 2 bytes, followed by entries of 12 bytes: the tag at
        // 0, the type at 2, the number of values at 4 and the value at 8. Entry 1 thus starts 14
        // bytes after the directory.
        const std::size_t entry = directory + 2 + 12 * i;
        const int tag = static_cast<std::uint8_t>(tiff[entry]) |
                        static_cast<std::uint8_t>(tiff[entry + 1]) << 8;
        // 256 is the tag of the image's width and 257 that of its height; the other entries stay
        // as they are.
        if (tag != 256 && tag != 257) continue;
        for (std::size_t b = 0; b < 4; ++b)
            tiff[entry + 8 + b] = static_cast<char>(size >> (8 * b));
        // The size is written as four bytes, lowest first: 1000000 becomes 40 42 0F 00 in
        // hexadecimal. The type has to follow, because a short value would take just the first two
        // bytes and read 16960.
        tiff[entry + 2] = 4;  // LONG
    }
    return tiff;
}

/// A JPEG file with a profile segment that holds no profile.
std::string withJunkProfile(const std::string& jpeg) {
    // The length of 18 is given because the text contains zero bytes. The two bytes after the
    // marker are the segment's length; the second is a placeholder until the contents are
    // complete.
    std::string segment("\xFF\xE2\x00\x1CICC_PROFILE\x00\x01\x01", 18);
    segment += "not a profile at all";
    // A JPEG segment's length counts its own two bytes but not the marker before it, hence the
    // subtraction: 18 + 20 bytes give 38 - 2 = 36. It fits in the low byte, so the high one stays
    // 0.
    segment[3] = static_cast<char>(segment.size() - 2);
    // The segment goes right after the two bytes that open every JPEG file, ahead of the segments
    // that were there.
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

// Separates two failures: content of no known format gives PL_ERR_IMAGE_TYPE, while a known format
// with a bad body, and an empty file, give PL_ERR_IMAGE_LOAD. A broken profile has a code of its
// own. After each failure the document must still close to a sound file.
TEST(Image, BadFilesGiveTheirCodes) {
    const std::string png = pngFile(stripes(8, 8));
    std::string hugeGif = gifFile({halves(ColourModel::Palette)});
    // Writes over the frame's width and height, which follow the separator and its two offsets: 1
    // + 2 + 2 = 5 bytes on. Both become 65535 while the data stays that of a picture 4 by 2.
    hugeGif.replace(hugeGif.find(',') + 5, 4, "\xFF\xFF\xFF\xFF");
    std::string hugePng = png;
    // In a PNG the width and height stand at bytes 16 to 23, after the signature of 8 bytes and
    // the length and type of the header chunk. Both become 0x00010000, which is 65536.
    hugePng.replace(16, 8, std::string("\x00\x01\x00\x00\x00\x01\x00\x00", 8));
    std::string damagedPng = pngFile(stripes(64, 64));
    // Steps over the four letters of the chunk's name and six bytes into the compressed data. The
    // exclusive OR is sure to change the byte, whatever it was, and keeps the file's length.
    damagedPng[damagedPng.find("IDAT") + 10] ^= 0x55;
    std::string junkTiff = tiffFile({{stripes(8, 8)}});
    // Starts after the 8 bytes of the TIFF header, so the file is still recognized as a TIFF and
    // fails while loading, not by its type.
    for (std::size_t i = 8; i < junkTiff.size(); i += 3) junkTiff[i] = '\x7F';
    const std::string jp2 = jp2File(stripes(64, 64));
    const struct {
        const char* label;
        std::string file;
        PL_ERROR code;
    } cases[] = {
        {"empty", "", PL_ERR_IMAGE_LOAD},
        {"no image", "%PDF-1.4 not a picture", PL_ERR_IMAGE_TYPE},
        {"truncated png", png.substr(0, png.size() / 2), PL_ERR_IMAGE_LOAD},
        {"absurd png", hugePng, PL_ERR_IMAGE_LOAD},
        {"truncated gif", gifFile({halves(ColourModel::Palette)}).substr(0, 30), PL_ERR_IMAGE_LOAD},
        {"truncated tiff", tiffFile({{stripes(8, 8)}}).substr(0, 40), PL_ERR_IMAGE_LOAD},
        {"truncated jpeg", jpegFile(stripes(16, 16)).substr(0, 300), PL_ERR_IMAGE_LOAD},
        {"absurd gif", hugeGif, PL_ERR_IMAGE_LOAD},
        {"absurd tiff", withTiffSize(tiffFile({{stripes(8, 8)}}), 1000000), PL_ERR_IMAGE_LOAD},
        {"jpeg with a broken profile", withJunkProfile(jpegFile(stripes(16, 16))),
         PL_ERR_PROFILE_LOAD},
        {"truncated jpeg 2000", jp2.substr(0, jp2.size() / 2), PL_ERR_IMAGE_LOAD},
        {"jpeg 2000 header only", jp2.substr(0, 60), PL_ERR_IMAGE_LOAD},
        {"damaged png data", damagedPng, PL_ERR_IMAGE_LOAD},
        {"tiff of junk", junkTiff, PL_ERR_IMAGE_LOAD},
        {"bmp", std::string("BM\x3e\0\0\0\0\0\0\0\x3e\0\0\0", 14), PL_ERR_IMAGE_TYPE},
    };
    for (const auto& [label, file, code] : cases) {
        SCOPED_TRACE(label);
        TestPdf pdf;
        // Makes the JPEG cases go through the decoder rather than be copied as they are.
        pl_SetNoPassOpt(pdf, PL_NOPASS_JPEG);
        pdf.openWithPage();
        EXPECT_EQ(placeFile(pdf, file), code) << pdf.errorMessage();
        EXPECT_TRUE(pdf.closesSoundlyDespiteFailures());
    }
}

// A frame has 16384 * 16384 = 268,435,456 pixels, so the five come to over 1.3 thousand million.
// The message must speak of the size: a complaint about missing data would mean that the frames
// were read before their sum was judged.
TEST(Image, AnAnimationTooLargeToHoldIsRefusedBeforeItsFramesAreRead) {
    // Five frames of 16384 x 16384 pixels, whose data is left out.
    std::string gif("GIF89a\x00\x40\x00\x40\x80\0\0\0\0\0\xFF\xFF\xFF", 19);
    for (int frame = 0; frame < 5; ++frame)
        gif += std::string(",\0\0\0\0\x00\x40\x00\x40\0\x02\0", 12);
    gif += ';';
    TestPdf pdf;
    pdf.openWithPage();
    EXPECT_EQ(placeFile(pdf, gif, "long"), PL_ERR_IMAGE_LOAD);
    EXPECT_THAT(pdf.errorMessage(), testing::HasSubstr("(the GIF file is too large)"));
    EXPECT_TRUE(pdf.closesSoundlyDespiteFailures());
}

// The message has to name the function in which the failure arose, a line number and the name
// given with the file. The three inputs fail in three places: in reading a GIF, in decoding a PNG,
// and before any format is known.
TEST(Image, FailuresOfTheImageLibrarySayWhereTheyArose) {
    std::string damagedPng = pngFile(stripes(64, 64));
    damagedPng[damagedPng.find("IDAT") + 10] ^= 0x55;
    const std::pair<std::string, std::string> cases[] = {
        {gifFile({halves(ColourModel::Palette)}).substr(0, 30), "GifAnimation"},
        {damagedPng, "PngSession::run"},
        {"", "GS_Graphic"},
    };
    for (const auto& [file, module] : cases) {
        SCOPED_TRACE(module);
        TestPdf pdf;
        pdf.openWithPage();
        EXPECT_EQ(placeFile(pdf, file, "bad"), PL_ERR_IMAGE_LOAD);
        // MatchesRegex takes the whole message, not a part of it. The ".*" before the module lets
        // a longer function name end in it, and "[1-9][0-9]*" rules out a line number of 0.
        EXPECT_THAT(
            pdf.errorMessage(),
            testing::MatchesRegex("Image Data Processing Error : Load \\(.+\\)\n"
                                  "Function name is : .*" +
                                  module + "\nError location is : [1-9][0-9]*,File name is : bad"));
        EXPECT_TRUE(pdf.closesSoundlyDespiteFailures());
    }
}

// Passing through needs both a PDF 1.5 document, the first version with JPXDecode, and a cleared
// option: either alone ends in Flate. The last part takes the other way, where a PNG is coded as
// JPEG 2000 because the compression asks for it.
TEST(Image, Jpeg2000PassesThroughFromPdf15AndIsWrittenOnRequest) {
    const std::string jp2 = jp2File(stripes(64, 16));
    // Documents start at PDF 1.4, whose bit stays until the caller clears it again.
    const struct {
        PL_Version version;
        bool cleared;
        bool passes;
    } cases[]{
        {PL_PDF_1_4, true, false},
        {PL_PDF_1_5, false, false},
        {PL_PDF_1_5, true, true},
    };
    for (const auto [version, cleared, passes] : cases) {
        SCOPED_TRACE(testing::Message() << version << (cleared ? " cleared" : ""));
        TestPdf pdf(version);
        // Clears all the bits that forbid passing through. Without this call a 1.5 document still
        // decodes the file, as the second case shows.
        if (cleared) pl_SetNoPassOpt(pdf, 0);
        pl_PutCompressOpt2(pdf,
                           {PL_COMPRESS_FLATE, 80, PL_COMPRESS_FLATE, 80, PL_MONO_CCITT_G4, 0});
        pdf.openWithPage();
        ASSERT_EQ(placeFile(pdf, jp2), PL_OK) << pdf.errorMessage();
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/Filter"),
                  passes ? "/JPXDecode" : "/FlateDecode");
        if (passes) {
            EXPECT_EQ(rawStream(pdf, "pages/1/Resources/XObject/I1"), jp2);
        }
        EXPECT_TRUE(isNear(pdf.colorAt(70, 100), kGreen, 30));
    }
    TestPdf pdf(PL_PDF_1_5);
    pl_PutCompressOpt2(pdf,
                       {PL_COMPRESS_JPEG2000, 90, PL_COMPRESS_JPEG2000, 90, PL_MONO_CCITT_G4, 0});
    pdf.openWithPage();
    ASSERT_EQ(placeFile(pdf, pngFile(stripes(256, 128))), PL_OK) << pdf.errorMessage();
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/Filter"), "/JPXDecode");
    EXPECT_TRUE(isNear(pdf.colorAt(120, 100), kBlue, 30));
}

// Covers lossy data from both sides: coded by the document, or lossy in the file already, like the
// TIFF of JPEG data that is then stored with Flate. A tolerance of 40 per colour allows for the
// loss but not for swapped or inverted channels.
TEST(Image, LossyCodingsStayCloseToTheSource) {
    const Raster cmyk = cmykPicture(64, 64);
    for (const auto& [label, file, method] :
         {std::tuple{"dct rgb", pngFile(stripes(64, 32)), PL_COMPRESS_JPEG},
          std::tuple{"dct cmyk", tiffFile({{cmyk}}), PL_COMPRESS_JPEG},
          std::tuple{"dct cmyk file", cmykJpegFile(cmyk), PL_COMPRESS_JPEG},
          std::tuple{
              "tiff of jpeg in ycbcr",
              tiffFile(
                  {{.raster = stripes(64, 32), .compression = COMPRESSION_JPEG, .ycbcr = true}}),
              PL_COMPRESS_FLATE},
          std::tuple{"automatic", pngFile(stripes(64, 32)), PL_COMPRESS_AUTO}}) {
        SCOPED_TRACE(label);
        TestPdf pdf;
        pl_PutCompressOpt2(pdf, {method, 90, method, 90, PL_MONO_CCITT_G4, 0});
        pdf.openWithPage();
        ASSERT_EQ(placeFile(pdf, file), PL_OK) << pdf.errorMessage();
        ASSERT_TRUE(pdf.closesSoundly());
        // The two branches yield a temporary, a copy in the case of cmyk, and binding it to the
        // reference keeps it alive to the end of the loop body.
        const Raster& shown =
            std::string(label).find("cmyk") != std::string::npos ? cmyk : stripes(64, 32);
        const std::vector<Rgb> expected = expectedPixels(shown);
        const std::vector<Rgb> pixels = pixelsOf(pdf.render(), shown.width, shown.height);
        // Away from the edges of the stripes, where lossy codings ring.
        for (std::size_t i = 0; i < pixels.size(); i += 37) {
            // The stripes are 16 pixels wide and rows start at multiples of 64, so i % 16 is the
            // place within a stripe. Places 4 to 11 are compared: i = 37 gives 5 and counts, i =
            // 111 gives 15 and is passed over. CMYK pictures are not filtered.
            const bool nearEdge = shown.model == ColourModel::Rgb && (i % 16 < 4 || i % 16 >= 12);
            if (!nearEdge) {
                EXPECT_TRUE(isNear(pixels[i], expected[i], 40)) << i << " " << pixels[i];
            }
        }
    }
}

// The resolution follows from the size on the page: 1000 pixels over 100 units of 1/72 inch are
// 720 dpi and get reduced, while the same pixels over 1000 units are 72 dpi and stay. Placing at
// the first size again reuses the reduced image, so two XObjects result.
TEST(Image, DownsamplingReducesByTheDeviceSize) {
    const std::string png = pngFile(stripes(1000, 40));
    const PL_ImgDownSampleTD options{{PL_DOWNSAMPLE_AVERAGE, 150, 300}, {}, {}};
    for (const bool rotated : {false, true}) {
        TestPdf pdf;
        pl_PutCompressOpt2(pdf,
                           {PL_COMPRESS_FLATE, 80, PL_COMPRESS_FLATE, 80, PL_MONO_CCITT_G4, 0});
        pl_PutDownSampling(pdf, options);
        pdf.openWithPage();
        // A quarter turn: the point (100, 0) lands on (150, 100), so the image's width runs up the
        // page. The result must equal the unrotated one, which means that the length of the turned
        // side counts and not its horizontal extent.
        if (rotated) pl_SetCm(pdf, 0, 1, -1, 0, 150, 0);
        C_Image* image = nullptr;
        pl_InitImage(&image);
        std::istringstream stream(png);
        ASSERT_EQ(pl_OpenImage_Stream(pdf, stream, image, "wide"), PL_OK);
        ASSERT_EQ(pl_PutImage(pdf, image, 0, 0, 100, 10), PL_OK);  // 720 dpi: reduced
        ASSERT_EQ(pl_PutImage(pdf, image, 0, 20, 100, 10), PL_OK);
        ASSERT_EQ(pl_PutImage(pdf, image, 0, 40, 1000, 40), PL_OK);  // 72 dpi: as it is
        pl_FinishImage(&image);
        ASSERT_TRUE(pdf.closesSoundly());
        // ((int)(150 x 100 / 72 + 0.5) + 7) / 8 x 8
        EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/Width"), "208");
        EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I2/Width"), "1000");
        EXPECT_EQ(imageXObjectsIn(pdf), 2);
    }
}

/// Pixels of two colours in turn, as 8-bit RGB or palette indices 0 and 2.
Raster checkers(ColourModel model) {
    // The palette's green at index 1 is used by no pixel. It lies between red at 0 and white at 2,
    // so averaging the indices would produce it and give itself away. In RGB, averaging would give
    // a pink that is not in the picture either.
    Raster raster = Raster::blank(64, 64, model, 8);
    raster.palette = {{255, 0, 0}, {0, 255, 0}, {255, 255, 255}};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool red = (x + y) % 2 == 0;
            if (model == ColourModel::Palette) {
                raster.row(y)[x] = red ? 0 : 2;
                continue;
            }
            // Red and white differ in their green and blue samples alone, so the first sample is
            // 255 for both and one value serves for the other two.
            const std::uint8_t other = red ? 0 : 255;
            std::copy_n(std::array<std::uint8_t, 3>{255, other, other}.begin(), 3,
                        &raster.row(y)[3 * x]);
        }
    return raster;
}

// Averaging is asked for, but it would make colours that the key no longer matches, or indices
// that mean something else. So each stored pixel has to be one of the two that the source
// contains, with a key from the caller, a key from the file, or a palette.
TEST(Image, KeyedAndPaletteImagesAreDownsampledToTheirOwnColors) {
    const std::string red("\xFF\0\0", 3), white("\xFF\xFF\xFF");
    const struct {
        const char* label;
        std::string file;
        bool callersKey;
        std::vector<std::string> samples;
    } cases[] = {
        {"key of the caller", pngFile(checkers(ColourModel::Rgb)), true, {red, white}},
        {"key of the file",
         pngFileWithKey(checkers(ColourModel::Rgb), 0xFF0000),
         false,
         {red, white}},
        {"palette",
         pngFile(checkers(ColourModel::Palette)),
         false,
         {std::string(1, '\0'), std::string(1, '\2')}},
    };
    for (const auto& [label, file, callersKey, samples] : cases) {
        SCOPED_TRACE(label);
        TestPdf pdf;
        pl_PutCompressOpt2(pdf,
                           {PL_COMPRESS_FLATE, 80, PL_COMPRESS_FLATE, 80, PL_MONO_CCITT_G4, 0});
        pl_PutDownSampling(pdf, {{PL_DOWNSAMPLE_AVERAGE, 100, 72}, {}, {}});
        pdf.openWithPage();
        std::istringstream stream(file);
        C_Image* image = nullptr;
        pl_InitImage(&image);
        ASSERT_EQ(pl_OpenImage_Stream(pdf, stream, image, nullptr), PL_OK);
        if (callersKey) {
            // Lower and upper bound are equal, so the key is the single colour red.
            ASSERT_EQ(pl_SetImageColorKey(pdf, image, 0xFF0000, 0xFF0000), PL_OK);
        }
        ASSERT_EQ(pl_PutImage(pdf, image, 0, 0, 20, 20), PL_OK);
        pl_FinishImage(&image);
        ASSERT_TRUE(pdf.closesSoundly());
        // 100 * 20 / 72 + 0.5 gives 28, and (28 + 7) / 8 * 8 gives 32.
        EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/Width"), "32");
        const std::string stored = pdf.stream("pages/1/Resources/XObject/I1");
        const std::size_t size = samples.front().size();
        // The size of one sample text is the number of bytes per pixel: 3 in RGB and 1 in a
        // palette. The loop below steps by it, so it compares whole pixels.
        ASSERT_EQ(stored.size(), 32U * 32 * size);
        for (std::size_t i = 0; i < stored.size(); i += size)
            ASSERT_THAT(samples, testing::Contains(stored.substr(i, size))) << i / size;
    }
}

// A picture of a single row keeps its width of 200 although its resolution is far above the limit.
// The 16 by 16 picture ends at 8: 10 * 10 / 72 + 0.5 gives 1, and rounding up to a multiple of 8
// makes that 8, the smallest width the rule can give.
TEST(Image, SmallImagesAreNeverDownsampled) {
    TestPdf pdf;
    pl_PutDownSampling(pdf, {{PL_DOWNSAMPLE_SUBSAMPLE, 10, 20}, {}, {}});
    pdf.openWithPage();
    for (const std::string& file : {pngFile(stripes(200, 1)), pngFile(stripes(16, 16))}) {
        std::istringstream stream(file);
        unsigned handle = 0;
        ASSERT_EQ(pl_LoadImage_Stream(pdf, stream, handle, nullptr), PL_OK);
        ASSERT_EQ(pl_PutImageByHandle(pdf, handle, 0, 0, 10, 10), PL_OK);
    }
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/Width"), "200");
    EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I2/Width"), "8");
}

// In a PDF 1.4 document the version 2 profile becomes the image's colour space, while with the
// version 4 profile the image falls back to DeviceRGB. Extracting works for both and returns the
// exact bytes, so the profile can be read even where it is not embedded.
TEST(Image, EmbeddedProfileDescribesTheColorsIfTheDocumentCanHaveIt) {
    const std::string version2 = srgbProfile(2.1);
    const std::string version4 = srgbProfile(4.2);
    for (const auto& [profile, embedded] :
         {std::pair{version2, true}, std::pair{version4, false}}) {
        TestPdf pdf(PL_PDF_1_4);
        pdf.openWithPage();
        const std::string png = pngFileWithProfile(stripes(8, 2), profile);
        std::istringstream stream(png);
        C_Image* image = nullptr;
        pl_InitImage(&image);
        ASSERT_EQ(pl_OpenImage_Stream(pdf, stream, image, "profiled"), PL_OK);
        // The frame is chosen before the profile is asked for, since the questions that follow are
        // about the chosen frame.
        ASSERT_EQ(pl_SetImageFrameNo(pdf, image, 0, 0), PL_OK);
        EXPECT_NE(pl_GetImageColorProfile(pdf, image), 0U);
        std::ostringstream extracted;
        ASSERT_EQ(pl_GetImageColorProfile_Stream(pdf, image, extracted), PL_OK);
        EXPECT_EQ(extracted.str(), profile);
        ASSERT_EQ(pl_PutImage(pdf, image, 0, 0, kSide, kSide), PL_OK) << pdf.errorMessage();
        pl_FinishImage(&image);
        ASSERT_TRUE(pdf.closesSoundly());
        const std::string space = pdf.show("pages/1/Resources/XObject/I1/ColorSpace");
        if (embedded) {
            EXPECT_THAT(space, HasSubstr("/ICCBased"));
            EXPECT_EQ(pdf.stream("pages/1/Resources/XObject/I1/ColorSpace/2"), profile);
        } else {
            EXPECT_EQ(space, "/DeviceRGB");
        }
        EXPECT_TRUE(isNear(pdf.colorAt(20, 100), kRed, 8));
    }
}

// The samples become amounts of the spot ink, which turns their sense round: 255, white as gray,
// prints as full red, and 0, black as gray, leaves the paper white.
TEST(Image, GrayIsColorizedWithASeparation) {
    TestPdf pdf;
    pdf.openWithPage();
    PL_ColorSpaceTD spot{.kind = PL_CS_SEPARATION,
                         .separation = {u"Spot Red", PL_CS_DEVICE_RGB, 0, {1, 0, 0, 0}, 0}};
    int handle = 0;
    ASSERT_EQ(pl_LoadColorSpace(pdf, &spot, handle), PL_OK);
    Raster gray = Raster::blank(2, 1, ColourModel::Gray, 8);
    gray.row(0)[0] = 255;  // full tint
    std::istringstream stream(pngFile(gray));
    C_Image* image = nullptr;
    pl_InitImage(&image);
    ASSERT_EQ(pl_OpenImage_Stream(pdf, stream, image, nullptr), PL_OK);
    ASSERT_EQ(pl_ColorizeImage(pdf, image, handle), PL_OK);
    ASSERT_EQ(pl_PutImage(pdf, image, 0, 0, kSide, kSide), PL_OK);
    // No colour space was loaded under the next number, so the call is refused. It comes after the
    // placement, and the image that is already drawn keeps its colours.
    EXPECT_EQ(pl_ColorizeImage(pdf, image, handle + 1), PL_ERR_EMPTY_COLOR_SPACE);
    pl_FinishImage(&image);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_THAT(pdf.show("pages/1/Resources/XObject/I1/ColorSpace"), HasSubstr("/Separation"));
    EXPECT_EQ(pdf.colorAt(50, 100), kRed);
    EXPECT_EQ(pdf.colorAt(150, 100), kWhite);
}

// The checks give a verdict without placing anything. For alpha before PDF 1.4 the verdict depends
// on the mode: refused, or accepted because the alpha would be dropped.
TEST(Image, ChecksTellWhetherAFileCanBePlaced) {
    Raster alpha = halves(ColourModel::Rgb);
    alpha.alpha.assign(8, 128);
    const std::string withAlpha = pngFile(alpha);
    for (const auto& [mode, verdict] :
         {std::pair{PL_IMGPROC_REFUSE_ALPHA_BEFORE_1_4, PL_ERR_IMAGE_TYPE},
          std::pair{PL_IMGPROC_DROP_ALPHA_BEFORE_1_4, PL_OK}}) {
        TestPdf pdf(PL_PDF_1_3);
        pl_SetTransImgProcMode(pdf, mode);
        std::istringstream stream(withAlpha);
        EXPECT_EQ(pl_CheckImage_Stream(pdf, stream, 0), verdict);
    }
    TestPdf pdf;
    std::istringstream gray(pngFile(grayPicture(4, 4, 8))), bilevel(pngFile(grayPicture(4, 4, 1)));
    // The check for stencils is stricter than opening one: it accepts a bilevel picture and turns
    // down 8 bits, although a gray file of 8 bits does paint when it is opened as a mask.
    EXPECT_EQ(pl_CheckImageMask_Stream(pdf, gray, 0), PL_ERR_IMAGE_TYPE);
    EXPECT_EQ(pl_CheckImageMask_Stream(pdf, bilevel, 0), PL_OK);
    std::istringstream sized(pngFile(stripes(12, 5)));
    float width = 0, height = 0;
    ASSERT_EQ(pl_GetImageWH_Stream(pdf, sized, width, height, 0, "sized"), PL_OK);
    EXPECT_EQ(std::pair(width, height), std::pair(12.0F, 5.0F));
    EXPECT_EQ(pl_GetImageWH(pdf, "/no/such/file.png", width, height, 0), PL_ERR_FILE_OPEN);
    // The variables still held 12 and 5 from the call before, so the zeros show that a failed call
    // resets both results.
    EXPECT_EQ(std::pair(width, height), std::pair(0.0F, 0.0F));
    // No page was opened in this document, so it is given up rather than closed.
    pdf.abort();
}

// A verdict against a file is an answer, not a failure of the document. After four refusals the
// strict closesSoundly() still holds, finishing returns PL_OK and the file exists.
TEST(Image, AChecksVerdictCostsTheDocumentNothing) {
    TestPdf pdf(PL_PDFA_1B);
    const std::string rgb = pngFile(halves(ColourModel::Rgb));
    const std::string path = pdf.folder().write("rgb.png", rgb);
    std::istringstream stream(rgb), gray(pngFile(grayPicture(4, 4, 8)));
    pdf.openWithPage();
    EXPECT_EQ(pl_CheckImage(pdf, path.c_str(), 0), PL_ERR_PDFA_IMAGE_COLOR_SPACE);
    EXPECT_EQ(pl_CheckImage_Stream(pdf, stream, 0), PL_ERR_PDFA_IMAGE_COLOR_SPACE);
    // A PNG has one frame, numbered 0. The frame number is judged ahead of the colour space, as
    // the code differs from that of the same file's frame 0.
    EXPECT_EQ(pl_CheckImage(pdf, path.c_str(), 1), PL_ERR_IMAGE_FRAME);
    EXPECT_EQ(pl_CheckImageMask_Stream(pdf, gray, 0), PL_ERR_PDFA_IMAGE_MASK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.finish(), PL_OK);
    EXPECT_TRUE(std::filesystem::exists(pdf.path()));
}

// Goes through the calls that take a path and expects what the stream tests expect of theirs. What
// paths add is PL_ERR_FILE_OPEN for a file that does not exist.
TEST(Image, FilesNamedByPathWorkAsTheirStreams) {
    Raster maskPicture = Raster::blank(4, 2, ColourModel::Gray, 8);
    maskPicture.row(0)[0] = maskPicture.row(1)[0] = 255;  // light: hidden
    const std::string profile = srgbProfile(2.1);
    TestPdf pdf;
    const std::string imagePath =
        pdf.folder().write("image.png", pngFileWithProfile(halves(ColourModel::Rgb), profile));
    const std::string maskPath = pdf.folder().write("mask.png", pngFile(maskPicture));
    const std::string bilevelPath =
        pdf.folder().write("bilevel.png", pngFile(grayPicture(4, 4, 1)));
    const std::string profilePath = pdf.folder().write("srgb.icc", profile);
    EXPECT_EQ(pl_CheckImage(pdf, imagePath.c_str(), 0), PL_OK);
    EXPECT_EQ(pl_CheckImage(pdf, imagePath.c_str(), 1), PL_ERR_IMAGE_FRAME);
    EXPECT_EQ(pl_CheckImageMask(pdf, maskPath.c_str(), 0), PL_ERR_IMAGE_TYPE);  // not bilevel
    EXPECT_EQ(pl_CheckImageMask(pdf, bilevelPath.c_str(), 0), PL_OK);
    EXPECT_EQ(pl_CheckImage(pdf, pdf.folder().file("none.png").c_str(), 0), PL_ERR_FILE_OPEN);
    EXPECT_EQ(pl_CheckColorProfile(pdf, profilePath.c_str()), PL_OK);
    EXPECT_EQ(pl_CheckColorProfile(pdf, maskPath.c_str()), 3352);

    pdf.openWithPage();
    pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
    pdf.fillRect(0, 0, kSide, kSide);
    C_Image* image = nullptr;
    pl_InitImage(&image);
    ASSERT_EQ(pl_OpenImageWithMask(pdf, imagePath.c_str(), maskPath.c_str(), image), PL_OK)
        << pdf.errorMessage();
    ASSERT_EQ(pl_PutImage(pdf, image, 0, 0, kSide, kSide), PL_OK) << pdf.errorMessage();
    const std::string extractedPath = pdf.folder().file("extracted.icc");
    ASSERT_EQ(pl_GetImageColorProfileF(pdf, image, extractedPath.c_str()), PL_OK);
    // The profile written to a file must have the bytes that were put into the PNG, even though
    // the image was opened together with a mask.
    EXPECT_EQ(contentsOf(extractedPath), profile);
    pl_FinishImage(&image);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.colorAt(25, 100), kBlue);  // hidden by the mask
    EXPECT_EQ(pdf.colorAt(175, 100), kRed);
    EXPECT_EQ(imageXObjectsIn(pdf), 2);
}

// Asks by handle what other tests ask by record: the number of frames, the profile's handle and
// its bytes. A handle that was never given out is refused by all the calls tried, with one
// message.
TEST(Image, HandlesAnswerForTheirImages) {
    const std::string profile = srgbProfile(2.1);
    TestPdf pdf;
    pdf.openWithPage();
    std::istringstream profiled(pngFileWithProfile(stripes(8, 2), profile));
    std::istringstream frames(
        gifFile({halves(ColourModel::Palette), halves(ColourModel::Palette)}));
    unsigned withProfile = 0, animated = 0;
    ASSERT_EQ(pl_LoadImage_Stream(pdf, profiled, withProfile, "profiled"), PL_OK);
    ASSERT_EQ(pl_LoadImage_Stream(pdf, frames, animated, "animated"), PL_OK);
    // A value of 9 that must turn into 0 shows that the call writes the number of mask frames even
    // for an image without a mask.
    unsigned imageFrames = 0, maskFrames = 9;
    ASSERT_EQ(pl_GetImageFrameNumByHandle(pdf, animated, imageFrames, maskFrames), PL_OK);
    EXPECT_EQ(std::pair(imageFrames, maskFrames), std::pair(2U, 0U));
    ASSERT_EQ(pl_SetImageFrameNoByHandle(pdf, withProfile, 0, 0), PL_OK);
    unsigned profileHandle = 0;
    ASSERT_EQ(pl_GetImageColorProfileByHandle(pdf, withProfile, profileHandle), PL_OK);
    EXPECT_NE(profileHandle, 0U);
    std::ostringstream extracted;
    ASSERT_EQ(pl_GetImageColorProfileFByHandle_Stream(pdf, withProfile, extracted), PL_OK);
    EXPECT_EQ(extracted.str(), profile);
    // The animated image was loaded last and handles count upwards, so the next number belongs to
    // no image.
    EXPECT_EQ(pl_SetImageColorKeyByHandle(pdf, animated + 1, 0, 0), PL_ERR_IMAGE_HANDLE);
    EXPECT_EQ(pl_GetImageColorProfileByHandle(pdf, animated + 1, profileHandle),
              PL_ERR_IMAGE_HANDLE);
    EXPECT_EQ(pl_GetImageFrameNumByHandle(pdf, animated + 1, imageFrames, maskFrames),
              PL_ERR_IMAGE_HANDLE);
    EXPECT_EQ(pdf.errorMessage(), "Image Data Processing Error : Invalid image handle");
    pdf.abort();
}

// The key is a range with both ends given, 190 to 210. The gray of 200 falls into it and vanishes;
// the black of 0 lies outside and stays.
TEST(Image, AColorKeyByHandleHidesItsColors) {
    TestPdf pdf;
    pdf.openWithPage();
    pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
    pdf.fillRect(0, 0, kSide, kSide);
    Raster gray = Raster::blank(2, 1, ColourModel::Gray, 8);
    gray.row(0)[0] = 0;
    gray.row(0)[1] = 200;
    std::istringstream stream(pngFile(gray));
    unsigned handle = 0;
    ASSERT_EQ(pl_LoadImage_Stream(pdf, stream, handle, "keyed"), PL_OK);
    ASSERT_EQ(pl_SetImageColorKeyByHandle(pdf, handle, 190, 210), PL_OK);
    ASSERT_EQ(pl_PutImageByHandle(pdf, handle, 0, 0, kSide, kSide), PL_OK) << pdf.errorMessage();
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.colorAt(50, 100), kBlack);
    EXPECT_EQ(pdf.colorAt(150, 100), kBlue);  // keyed out: the ground shows
}

// The same position means different places: a record at y = 0 ends up off this page, while a
// handle at y = 0 fills the lower half as usual. White at (150, 150) shows that the first
// placement left nothing, since its right half would be red there.
TEST(Image, TopLeftPlacementCountsDownButHandlesDoNot) {
    TestPdf pdf;
    pdf.openWithPage(PL_COORD_TOP_LEFT);
    const std::string png = pngFile(halves(ColourModel::Rgb));
    ASSERT_EQ(placeFile(pdf, png), PL_OK);  // from y = 200 down: nothing on the page
    std::istringstream stream(png);
    unsigned handle = 0;
    ASSERT_EQ(pl_LoadImage_Stream(pdf, stream, handle, nullptr), PL_OK);
    ASSERT_EQ(pl_PutImageByHandle(pdf, handle, 0, 0, kSide, kSide / 2), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.colorAt(150, 50), kRed);
    EXPECT_EQ(pdf.colorAt(150, 150), kWhite);
}

// Repeats the component values over all samples, which works because 8-bit rows have no padding.
// The list must have as many values as the model has components: three for RGB, so that sample 3
// starts the next pixel with the first value.
Raster filled(ColourModel model, std::initializer_list<std::uint8_t> components, int side = 8) {
    Raster raster = Raster::blank(side, side, model, 8);
    for (std::size_t i = 0; i < raster.samples.size(); ++i)
        raster.samples[i] = components.begin()[i % components.size()];
    return raster;
}

// Twelve files fill three rows of four cells and a stencil starts the fourth, so all formats share
// one page, one set of resources and one ground. The blue ground is what the clear and the keyed
// pictures must show.
TEST(Image, EveryKindOnOnePage) {
    Raster palette = filled(ColourModel::Palette, {1});
    palette.palette = {{0, 0, 0}, {255, 0, 255}};
    Raster keyed = filled(ColourModel::Rgb, {0, 255, 0});
    keyed.row(0)[0] = 1;  // one pixel of another colour, so that the key leaves the rest
    // The picture is red, but all 64 of its pixels are clear, so red in its cell would mean that
    // the alpha was lost.
    Raster clear = filled(ColourModel::Rgb, {255, 0, 0});
    clear.alpha.assign(64, 0);
    // A pixel takes 6 bytes, two for each component, and bytes 2 and 3 are its green. Setting both
    // to 255 gives full green whichever order the bytes are read in.
    Raster sixteen = Raster::blank(8, 8, ColourModel::Rgb, 16);
    for (std::size_t i = 0; i < sixteen.samples.size(); i += 6)
        sixteen.samples[i + 2] = sixteen.samples[i + 3] = 255;
    const struct {
        const char* label;
        std::string file;
        Rgb shown;
    } cells[] = {
        {"png rgb", pngFile(filled(ColourModel::Rgb, {255, 0, 0})), kRed},
        {"png palette", pngFile(palette), {255, 0, 255}},
        {"png 16 bits", pngFile(sixteen), kGreen},
        {"png alpha over blue", pngFile(clear), kBlue},
        {"png key over blue", pngFileWithKey(keyed, 0x00FF00), kBlue},
        {"jpeg", jpegFile(filled(ColourModel::Rgb, {0, 0, 255})), kBlue},
        {"cmyk jpeg", cmykJpegFile(filled(ColourModel::Cmyk, {255, 0, 0, 0})), {0, 255, 255}},
        {"jp2", jp2File(filled(ColourModel::Gray, {128})), {128, 128, 128}},
        {"tiff cmyk", tiffFile({{filled(ColourModel::Cmyk, {0, 0, 255, 0})}}), {255, 255, 0}},
        {"tiff lzw gray",
         tiffFile({{filled(ColourModel::Gray, {64}), false, false, COMPRESSION_LZW}}),
         {64, 64, 64}},
        {"gif", gifFile({palette}), {255, 0, 255}},
        {"gif key over blue", gifFile({palette}, 1), kBlue},
    };
    TestPdf pdf(PL_PDF_1_5);
    pl_PutCompressOpt2(pdf, {PL_COMPRESS_AUTO, 90, PL_COMPRESS_AUTO, 90, PL_MONO_CCITT_G4, 0});
    pdf.openWithPage();
    pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
    pdf.fillRect(0, 0, kSide, kSide);
    // A cell is a quarter of the side, 50 units. File i goes to column i % 4 and row i / 4 counted
    // from the bottom, so file 5 has its corner at (50, 50).
    constexpr float kCell = kSide / 4;
    for (std::size_t i = 0; i < std::size(cells); ++i) {
        std::istringstream stream(cells[i].file);
        C_Image* image = nullptr;
        pl_InitImage(&image);
        ASSERT_EQ(pl_OpenImage_Stream(pdf, stream, image, nullptr), PL_OK) << cells[i].label;
        ASSERT_EQ(pl_PutImage(pdf, image, kCell * (i % 4), kCell * (i / 4), kCell, kCell), PL_OK)
            << cells[i].label << pdf.errorMessage();
        pl_FinishImage(&image);
    }
    // A stencil in the last row, red where its picture is dark.
    pl_SetColor(pdf, PL_OP_rg, 1, 0, 0, 0);
    C_Image* stencil = nullptr;
    pl_InitImageMask(&stencil, PL_MASK_ZERO_PAINTS);
    std::istringstream stencilFile(pngFile(filled(ColourModel::Gray, {0})));
    // A picture of zeros is dark throughout, and with PL_MASK_ZERO_PAINTS the stencil fills its
    // whole cell with red.
    ASSERT_EQ(pl_OpenImage_Stream(pdf, stencilFile, stencil, nullptr), PL_OK);
    ASSERT_EQ(pl_PutImage(pdf, stencil, 0, 3 * kCell, kCell, kCell), PL_OK);
    pl_FinishImage(&stencil);
    ASSERT_TRUE(pdf.closesSoundly());
    const Rendering page = pdf.render();
    for (std::size_t i = 0; i < std::size(cells); ++i) {
        // The middle of the cell, well away from its neighbours: file 5 is read at 50 * 1.5 = 75
        // in both directions.
        const int x = static_cast<int>(kCell * (i % 4 + 0.5F));
        const int y = static_cast<int>(kCell * (i / 4 + 0.5F));
        EXPECT_TRUE(isNear(colorAt(page, x, y), cells[i].shown, 12))
            << cells[i].label << " " << colorAt(page, x, y);
    }
    EXPECT_TRUE(isNear(colorAt(page, 25, 175), kRed, 2));
}

// The file stores a* and b* as signed bytes, and the PDF stores them counted up from -128. So
// 0x80, which is -128, must come out as 0, and 0x7F, which is 127, as 255. L* stays at 255. Flate
// and JPEG both have to keep the Lab colour space.
TEST(Image, LabTiffKeepsItsColorSpace) {
    Raster lab = Raster::blank(16, 16, ColourModel::Rgb, 8);
    for (std::size_t i = 0; i < lab.samples.size(); i += 3) {
        lab.samples[i] = 255;
        lab.samples[i + 1] = 0x80;  // a* and b* signed: -128 and 127
        lab.samples[i + 2] = 0x7F;
    }
    for (const PL_CompressMethodE method : {PL_COMPRESS_FLATE, PL_COMPRESS_JPEG}) {
        TestPdf pdf;
        pl_PutCompressOpt2(pdf, {method, 95, method, 95, PL_MONO_CCITT_G4, 0});
        pdf.openWithPage();
        ASSERT_EQ(placeFile(pdf, tiffFile({{lab, false, false, 1, true}})), PL_OK)
            << pdf.errorMessage();
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/Filter"),
                  method == PL_COMPRESS_JPEG ? "/DCTDecode" : "/FlateDecode");
        EXPECT_THAT(pdf.show("pages/1/Resources/XObject/I1/ColorSpace"), HasSubstr("/Lab"));
        EXPECT_THAT(pdf.show("pages/1/Resources/XObject/I1/ColorSpace/2/Range"),
                    HasSubstr("-128 127 -128 127"));
        // mutool draws Lab images only with colour management, so the samples are compared.
        const std::string samples = pdf.stream("pages/1/Resources/XObject/I1");
        ASSERT_EQ(samples.size(), lab.samples.size());
        for (std::size_t i = 0; i < samples.size(); i += 3) {
            // The margin of 4 is there for the JPEG round; the same limits serve for Flate. The
            // cast matters, as a plain char may be signed and would read 255 as -1.
            EXPECT_NEAR(static_cast<std::uint8_t>(samples[i]), 255, 4) << i;
            EXPECT_NEAR(static_cast<std::uint8_t>(samples[i + 1]), 0, 4) << i;
            EXPECT_NEAR(static_cast<std::uint8_t>(samples[i + 2]), 255, 4) << i;
        }
    }
}

// Conversion changes the samples, so the JPEG cannot pass through and is stored with Flate. Both
// pictures cover the page and the second lies on top, so the gray that is read comes from the
// JPEG. Pure red gives 0.299 * 255 = 76.
TEST(Image, ColorsAreConvertedOnRequest) {
    TestPdf pdf;
    pl_PutCompressOpt2(pdf, {PL_COMPRESS_FLATE, 80, PL_COMPRESS_FLATE, 80, PL_MONO_CCITT_G4, 0});
    pl_SetCSConvOpt(pdf, PL_IMGCS_SRC_RGB, PL_IMGCS_DST_GRAY);
    pdf.openWithPage();
    ASSERT_EQ(placeFile(pdf, pngFile(stripes(4, 1))), PL_OK);
    ASSERT_EQ(placeFile(pdf, jpegFile(stripes(16, 4))), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/ColorSpace"), "/DeviceGray");
    EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I2/Filter"), "/FlateDecode");  // decoded
    EXPECT_TRUE(isNear(pdf.colorAt(25, 100), {76, 76, 76}, 2)) << pdf.colorAt(25, 100);
}

// An RGB profile fits the stripes but not the gray picture. Depending on the last argument the
// misfit is an error, or the profile is ignored and the picture placed as DeviceGray. The refused
// try uses up no name: the gray picture is I2 afterwards.
TEST(Image, AGivenProfileDescribesTheImagesItFits) {
    TestPdf pdf;
    pdf.openWithPage();
    const unsigned profile = pl_LoadColorProfile_Buffer(pdf, srgbProfile());
    ASSERT_EQ(pl_SetImageColorProfileOpt(pdf, PL_CP_GIVEN_PROFILE, profile, PL_CP_INVALID_IS_ERROR),
              PL_OK);
    ASSERT_EQ(placeFile(pdf, pngFile(stripes(4, 1))), PL_OK);
    EXPECT_EQ(placeFile(pdf, pngFile(grayPicture(4, 4, 8))), PL_ERR_PROFILE_INVALID);
    ASSERT_EQ(
        pl_SetImageColorProfileOpt(pdf, PL_CP_GIVEN_PROFILE, profile, PL_CP_INVALID_IS_IGNORED),
        PL_OK);
    ASSERT_EQ(placeFile(pdf, pngFile(grayPicture(4, 4, 8))), PL_OK);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_THAT(pdf.show("pages/1/Resources/XObject/I1/ColorSpace"), HasSubstr("/ICCBased"));
    EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I2/ColorSpace"), "/DeviceGray");
}

// An image first used in a form and then on a page is written once, and both resource lists point
// to the same object. The form is drawn twice as well, which adds no images.
TEST(Image, InAFormIsWrittenOnceAndListedInTheForm) {
    const std::string png = pngFile(halves(ColourModel::Rgb));
    TestPdf pdf;
    pdf.open();
    ASSERT_EQ(pl_BgnForm(pdf, {0, 0, 10, 10}), PL_OK);  // before the first page
    ASSERT_EQ(placeFileAt(pdf, png, 0, 0, 10, 10), PL_OK) << pdf.errorMessage();
    int form = 0;
    ASSERT_EQ(pl_EndForm(pdf, form), PL_OK);
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    ASSERT_EQ(pl_PutForm(pdf, form, 0, 0, kSide, kSide / 2), PL_OK);
    ASSERT_EQ(placeFileAt(pdf, png, 0, kSide / 2, kSide, kSide / 2), PL_OK);
    ASSERT_EQ(pl_PutForm(pdf, form, 0, 0, kSide, kSide / 4), PL_OK);
    ASSERT_EQ(pl_ClosePage(pdf, false), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(imageXObjectsIn(pdf), 1);
    // The form's own resources must list the image, because its content refers to the name there.
    // Equal results mean the same object under both names.
    EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1"),
              pdf.show("pages/1/Resources/XObject/Fm1/Resources/XObject/I1"));
    // At y = 75 the first drawing of the form is seen, above the second, which ends at 50. The
    // upper half at y = 175 belongs to the image placed directly.
    EXPECT_EQ(pdf.colorAt(50, 75), kBlack);
    EXPECT_EQ(pdf.colorAt(150, 75), kRed);
    EXPECT_EQ(pdf.colorAt(150, 175), kRed);
}

// Files that PDF/A-1b rules out can be opened; the refusal comes when they are placed. It must
// leave no drawing operator in the page and no image in the file, so the document still closes
// after it.
TEST(Image, PdfARefusesWhatItForbids) {
    Raster alpha = halves(ColourModel::Rgb);
    alpha.alpha.assign(8, 128);
    // Placing judges the colour space before the compression; the check judges the other way.
    const struct {
        const char* label;
        std::string file;
        PL_ERROR placed;
        PL_ERROR checked;
    } cases[] = {
        {"alpha", pngFile(alpha), PL_ERR_PDFA_IMAGE_SOFT_MASK, PL_ERR_PDFA_IMAGE_SOFT_MASK},
        {"lzw tiff", tiffFile({{stripes(4, 4), false, false, COMPRESSION_LZW}}),
         PL_ERR_PDFA_IMAGE_COLOR_SPACE, PL_ERR_PDFA_IMAGE_COMPRESSION},
        {"gif", gifFile({halves(ColourModel::Palette)}), PL_ERR_PDFA_IMAGE_COLOR_SPACE,
         PL_ERR_PDFA_IMAGE_COMPRESSION},
        {"rgb without an output intent", tiffFile({{stripes(4, 4)}}), PL_ERR_PDFA_IMAGE_COLOR_SPACE,
         PL_ERR_PDFA_IMAGE_COLOR_SPACE},
    };
    for (const auto& [label, file, placed, checked] : cases) {
        SCOPED_TRACE(label);
        TestPdf pdf(PL_PDFA_1B);
        pdf.openWithPage();
        std::istringstream stream(file);
        C_Image* image = nullptr;
        pl_InitImage(&image);
        ASSERT_EQ(pl_OpenImage_Stream(pdf, stream, image, "refused"), PL_OK);
        // A second try fails as the first did, and neither leaves a trace in the page.
        EXPECT_EQ(pl_PutImage(pdf, image, 0, 0, kSide, kSide), placed) << pdf.errorMessage();
        EXPECT_EQ(pl_PutImage(pdf, image, 0, 0, kSide, kSide), placed);
        EXPECT_EQ(pl_CloseImage(pdf, image), PL_OK);
        pl_FinishImage(&image);
        std::istringstream checkedStream(file);
        EXPECT_EQ(pl_CheckImage_Stream(pdf, checkedStream, 0), checked);
        ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
        EXPECT_THAT(pdf.content(), Not(HasSubstr("Do")));
        EXPECT_EQ(imageXObjectsIn(pdf), 0);
    }
}

// Transparency and JPEG pass-through must survive when the objects of the file are packed into
// object streams, and when its contents are encrypted on top of that.
TEST(Image, EncryptedAndInObjectStreamDocumentsShowIt) {
    Raster alpha = halves(ColourModel::Rgb);
    alpha.alpha = {0, 0, 255, 255, 0, 0, 255, 255};
    for (const bool encrypted : {false, true}) {
        TestPdf pdf(PL_PDF_1_6);
        pl_SetObjOpt(pdf, true);
        if (encrypted) {
            const PL_EncryptOptionTD options{"user", "owner", PL_PERMIT_ALL, 128, 4};
            ASSERT_EQ(pl_PutEncryptOpt(pdf, &options), PL_OK);
            // Gives the helper the user password, as the finished file can no longer be read
            // without one.
            pdf.password = "user";
        }
        pl_PutCompressOpt2(pdf,
                           {PL_COMPRESS_FLATE, 80, PL_COMPRESS_FLATE, 80, PL_MONO_CCITT_G4, 1});
        pdf.openWithPage();
        pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
        pdf.fillRect(0, 0, kSide, kSide);
        ASSERT_EQ(placeFile(pdf, pngFile(alpha)), PL_OK);
        ASSERT_EQ(placeFileAt(pdf, jpegFile(stripes(64, 16)), 0, 0, kSide, kSide / 4), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.colorAt(50, 100), kBlue);
        EXPECT_EQ(pdf.colorAt(150, 100), kRed);
        EXPECT_TRUE(isNear(pdf.colorAt(70, 25), kGreen, 40));
    }
}

// Switching compression off takes the filter away from RGB samples, while the palette picture is
// still stored with Flate. The RGB picture is drawn in the lower half and the palette picture in
// the upper.
TEST(Image, WithoutCompressionOnlyPhotographsStayRaw) {
    const std::string rgb = pngFile(stripes(8, 4));
    const std::string palette = gifFile({halves(ColourModel::Palette)});
    TestPdf pdf;
    pl_PutCompressOpt2(pdf, {PL_COMPRESS_NONE, 80, PL_COMPRESS_NONE, 80, PL_MONO_NONE, 0});
    pdf.openWithPage();
    ASSERT_EQ(placeFileAt(pdf, rgb, 0, 0, kSide, kSide / 2), PL_OK);
    ASSERT_EQ(placeFileAt(pdf, palette, 0, kSide / 2, kSide, kSide / 2), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/Filter"), "null");
    EXPECT_THAT(pdf.show("pages/1/Resources/XObject/I2/ColorSpace"), HasSubstr("/Indexed"));
    EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I2/Filter"), "/FlateDecode");
    EXPECT_EQ(pdf.colorAt(5, 50), kRed);
    EXPECT_EQ(pdf.colorAt(5, 150), kGreen);
    EXPECT_EQ(pdf.colorAt(195, 150), kRed);
}

// Lossy coding would move samples away from the key and mix the two halves at their border. The
// colours must therefore be exact under all four methods, even at a quality of 50.
TEST(Image, ColorKeyHoldsUnderEveryCompressionMethod) {
    for (const PL_CompressMethodE method :
         {PL_COMPRESS_AUTO, PL_COMPRESS_JPEG, PL_COMPRESS_JPEG2000, PL_COMPRESS_AUTO_JPEG2000}) {
        SCOPED_TRACE(method);
        TestPdf pdf(PL_PDF_1_5);
        pl_PutCompressOpt2(pdf, {method, 50, method, 50, PL_MONO_CCITT_G4, 0});
        pdf.openWithPage();
        pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
        pdf.fillRect(0, 0, kSide, kSide);
        ASSERT_EQ(placeFile(pdf, pngFileWithKey(halves(ColourModel::Rgb), 0)), PL_OK)
            << pdf.errorMessage();
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.colorAt(50, 100), kBlue);
        EXPECT_EQ(pdf.colorAt(150, 100), kRed);
    }
}

// The widths are odd, so a row never has a multiple of 4 bytes, neither in gray nor in RGB: 129
// pixels take 129 or 387. If a row were read with a wrong length, the upright edge in the middle
// would lean from row to row.
TEST(Image, Jpeg2000CodesRowsOfAnyWidth) {
    for (const auto model : {ColourModel::Gray, ColourModel::Rgb}) {
        for (const int width : {129, 131, 135}) {
            SCOPED_TRACE(width);
            TestPdf pdf(PL_PDF_1_5);
            pl_PutCompressOpt2(
                pdf, {PL_COMPRESS_JPEG2000, 100, PL_COMPRESS_JPEG2000, 100, PL_MONO_CCITT_G4, 0});
            pdf.openWithPage();
            Raster raster = Raster::blank(width, 70, model, 8);
            const int samples = width * raster.components();
            for (int y = 0; y < raster.height; ++y)
                for (int x = 0; x < samples; ++x)
                    raster.row(y)[x] = static_cast<std::uint8_t>(x < samples / 2 ? 0 : 200);
            ASSERT_EQ(placeFile(pdf, pngFile(raster)), PL_OK) << pdf.errorMessage();
            ASSERT_TRUE(pdf.closesSoundly());
            EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/Filter"), "/JPXDecode");
            const std::vector<Rgb> pixels = pixelsOf(pdf.render(), width, raster.height);
            const std::vector<Rgb> shown = expectedPixels(raster);
            std::size_t off = 0;
            // Counts the pixels that differ by more than the tolerance. Some may do so along the
            // edge; at 129 by 70 pixels fewer than 9030 / 20 = 451 are allowed, while slanting
            // rows would exceed that.
            for (std::size_t i = 0; i < pixels.size(); ++i) off += !isNear(pixels[i], shown[i], 30);
            EXPECT_LT(off, pixels.size() / 20);
        }
    }
}

// One record is drawn at 144, 720 and again 144 dpi. The reduced copy needs its own transparency
// and the first size must still have its own afterwards. The first 100 of 400 columns are clear, a
// quarter of the width at any size.
TEST(Image, OneRecordAtTwoSizesKeepsItsTransparencyAtEach) {
    Raster alpha = stripes(400, 40);
    alpha.alpha.assign(400 * 40, 255);
    for (int y = 0; y < 40; ++y) std::fill_n(&alpha.alpha[y * 400], 100, 0);
    Raster maskPicture = Raster::blank(400, 40, ColourModel::Gray, 8);
    for (int y = 0; y < 40; ++y) std::fill_n(maskPicture.row(y).begin(), 100, 255);
    for (const bool withMaskFile : {false, true}) {
        SCOPED_TRACE(withMaskFile);
        TestPdf pdf;
        pl_PutCompressOpt2(pdf,
                           {PL_COMPRESS_FLATE, 80, PL_COMPRESS_FLATE, 80, PL_MONO_CCITT_G4, 0});
        // The three groups are set alike in resolution, so soft masks and mask files come under
        // the same limits as colours.
        pl_PutDownSampling(pdf, {{PL_DOWNSAMPLE_AVERAGE, 150, 300},
                                 {PL_DOWNSAMPLE_AVERAGE, 150, 300},
                                 {PL_DOWNSAMPLE_SUBSAMPLE, 150, 300}});
        pdf.openWithPage();
        pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
        pdf.fillRect(0, 0, kSide, kSide);
        const std::string imageFile = withMaskFile ? pngFile(stripes(400, 40)) : pngFile(alpha);
        const std::string maskFile = pngFile(maskPicture);
        std::istringstream imageStream(imageFile), maskStream(maskFile);
        C_Image* image = nullptr;
        pl_InitImage(&image);
        ASSERT_EQ(withMaskFile
                      ? pl_OpenImageWithMask_Stream(pdf, imageStream, maskStream, image, "i", "m")
                      : pl_OpenImage_Stream(pdf, imageStream, image, "i"),
                  PL_OK);
        ASSERT_EQ(pl_PutImage(pdf, image, 0, 0, 200, 20), PL_OK)
            << pdf.errorMessage();  // 144 dpi: as it is
        ASSERT_EQ(pl_PutImage(pdf, image, 0, 100, 40, 4), PL_OK)
            << pdf.errorMessage();  // 720 dpi: reduced
        // Back at the first size: the image written for the first placement is used again, so the
        // counts below do not grow.
        ASSERT_EQ(pl_PutImage(pdf, image, 0, 150, 200, 20), PL_OK) << pdf.errorMessage();
        ASSERT_EQ(pl_CloseImage(pdf, image), PL_OK);
        pl_FinishImage(&image);
        ASSERT_TRUE(pdf.closesSoundly());
        // Two sizes of the image; the mask file is written once at its own size.
        EXPECT_EQ(imageXObjectsIn(pdf), withMaskFile ? 3 : 4);
        // 150 * 40 / 72 + 0.5 gives 83, and rounding up to a multiple of 8 gives 88.
        EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I2/Width"), "88");
        EXPECT_EQ(pdf.colorAt(20, 10), kBlue);
        EXPECT_EQ(pdf.colorAt(20, 160), kBlue);
        // The reduced image is 40 units wide, so its clear quarter ends at 10; x = 4 lies inside
        // it. The points expected to differ from blue, 150 of 200 and 30 of 40, lie past the blue
        // third stripe.
        EXPECT_EQ(pdf.colorAt(4, 102), kBlue);
        EXPECT_NE(pdf.colorAt(150, 10), kBlue);
        EXPECT_NE(pdf.colorAt(30, 102), kBlue);
    }
}

// A frame chosen by handle holds until the placement, and the option for passing JPEGs through
// applies to handles as it does to records. A removed handle is not given out again: after 1, 2
// and 3 with 3 removed, the next is 4.
TEST(Image, PlacementByHandleKeepsTheFrameAndOptionsAndHandlesNeverRepeat) {
    const Raster red = halves(ColourModel::Palette);
    Raster green = red;
    std::ranges::fill(green.samples, 0);
    const std::string jpeg = jpegFile(stripes(16, 16));
    for (const bool passes : {false, true}) {
        SCOPED_TRACE(passes);
        TestPdf pdf;
        pl_SetNoPassOpt(pdf, passes ? 0 : PL_NOPASS_JPEG);
        pdf.openWithPage();
        std::istringstream tiff(tiffFile({{red}, {green}, {red}})), photo(jpeg),
            other(pngFile(stripes(4, 4))), more(pngFile(stripes(5, 5)));
        unsigned handles[4] = {};
        ASSERT_EQ(pl_LoadImage_Stream(pdf, tiff, handles[0], nullptr), PL_OK);
        ASSERT_EQ(pl_LoadImage_Stream(pdf, photo, handles[1], nullptr), PL_OK);
        ASSERT_EQ(pl_LoadImage_Stream(pdf, other, handles[2], nullptr), PL_OK);
        ASSERT_EQ(pl_RemoveImageByHandle(pdf, handles[2]), PL_OK);
        ASSERT_EQ(pl_LoadImage_Stream(pdf, more, handles[3], nullptr), PL_OK);
        EXPECT_EQ(handles[3], 4U);
        ASSERT_EQ(pl_SetImageFrameNoByHandle(pdf, handles[0], 1, 0), PL_OK);
        ASSERT_EQ(pl_PutImageByHandle(pdf, handles[0], 0, 0, kSide, kSide / 2), PL_OK);
        ASSERT_EQ(pl_PutImageByHandle(pdf, handles[1], 0, kSide / 2, kSide, kSide / 2), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.colorAt(150, 50), kGreen);
        // The JPEG is the second image placed, hence I2. Its stream must equal the file if passing
        // through is allowed and must differ if not, so both outcomes are checked by one
        // comparison.
        EXPECT_EQ(rawStream(pdf, "pages/1/Resources/XObject/I2") == jpeg, passes);
    }
}

// Two images must not be mistaken for one another under any mode of comparison. "img1" with frame
// 10 and "img11" with frame 0 would both read "img110" if name and number were simply joined.
TEST(Image, KeysTellNameFromFrameAndUnnamedFilesApart) {
    const Raster red = halves(ColourModel::Palette);
    Raster green = red;
    std::ranges::fill(green.samples, 0);
    Raster swapped = red;
    swapped.palette = {{255, 0, 0}, {0, 255, 0}};
    // Ten green pages and a red one at number 10. Red in the lowest strip therefore proves that
    // the frame's number was taken in full.
    std::vector<TiffPage> pages(11, TiffPage{green});
    pages[10] = TiffPage{red};
    for (const PL_ImageCompModeE mode : {PL_IMGCOMP_NONE, PL_IMGCOMP_SAMPLED, PL_IMGCOMP_DIGEST}) {
        SCOPED_TRACE(mode);
        TestPdf pdf;
        pl_SetImgCompOpt(pdf, mode);
        pdf.openWithPage();
        {
            std::istringstream stream(tiffFile(pages));
            C_Image* image = nullptr;
            pl_InitImage(&image);
            // "img1" with frame 10 against "img11" with frame 0.
            ASSERT_EQ(pl_OpenImage_Stream(pdf, stream, image, "img1"), PL_OK);
            ASSERT_EQ(pl_SetImageFrameNo(pdf, image, 10, 0), PL_OK);
            ASSERT_EQ(pl_PutImage(pdf, image, 0, 0, kSide, 50), PL_OK);
            pl_FinishImage(&image);
        }
        ASSERT_EQ(placeFileAt(pdf, gifFile({green}), 0, 50, kSide, 50, "img11"), PL_OK);
        // Both files have the same pixel indices and the same length and differ in the order of
        // two palette entries, so a comparison by size, or by samples alone, would take them for
        // equal.
        const std::string a = pngFile(red), b = pngFile(swapped);
        ASSERT_EQ(a.size(), b.size());  // unnamed, of one size and length
        ASSERT_EQ(placeFileAt(pdf, a, 0, 100, kSide, 50), PL_OK);
        ASSERT_EQ(placeFileAt(pdf, b, 0, 150, kSide, 50), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.colorAt(150, 25), kRed);
        EXPECT_EQ(pdf.colorAt(150, 75), kGreen);
        EXPECT_EQ(pdf.colorAt(150, 125), kRed);
        EXPECT_EQ(pdf.colorAt(150, 175), kGreen);
    }
}

// A key on a Lab image must give a lower and an upper bound for each of its three components, like
// one on RGB. The bounds 0x000000 and 0x101010 become three pairs of 0 and 16.
TEST(Image, LabKeysHoldSixNumbersAndMasksOfOddWidthsAreExact) {
    Raster lab = Raster::blank(16, 16, ColourModel::Rgb, 8);
    for (std::size_t i = 0; i < lab.samples.size(); i += 3) {
        lab.samples[i] = 255;
        lab.samples[i + 1] = 0x80;
        lab.samples[i + 2] = 0x7F;
    }
    {
        TestPdf pdf;
        pl_PutCompressOpt2(pdf,
                           {PL_COMPRESS_FLATE, 95, PL_COMPRESS_FLATE, 95, PL_MONO_CCITT_G4, 0});
        pdf.openWithPage();
        std::istringstream stream(tiffFile({{lab, false, false, 1, true}}));
        C_Image* image = nullptr;
        pl_InitImage(&image);
        ASSERT_EQ(pl_OpenImage_Stream(pdf, stream, image, "lab"), PL_OK);
        ASSERT_EQ(pl_SetImageColorKey(pdf, image, 0x000000, 0x101010), PL_OK);
        ASSERT_EQ(pl_PutImage(pdf, image, 0, 0, kSide, kSide), PL_OK) << pdf.errorMessage();
        pl_FinishImage(&image);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.show("pages/1/Resources/XObject/I1/Mask"), "[0 16 0 16 0 16]");
    }
    for (const PL_MonoCompressMethodE mono :
         {PL_MONO_CCITT_G4, PL_MONO_CCITT_G3, PL_MONO_RUN_LENGTH}) {
        TestPdf pdf;
        pl_PutCompressOpt2(pdf, {PL_COMPRESS_FLATE, 95, PL_COMPRESS_FLATE, 95, mono, 0});
        pdf.openWithPage();
        pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
        pdf.fillRect(0, 0, kSide, kSide);
        // Thirteen pixels of a bilevel mask fill one byte and 5 bits of the next, so all three
        // codings have to handle the 3 bits of padding in a row.
        const Raster maskPicture = grayPicture(13, 6, 8);
        const std::string image = pngFile(stripes(13, 6)), mask = pngFile(maskPicture);
        ASSERT_EQ(placeWithMask(pdf, image, mask), PL_OK) << pdf.errorMessage();
        ASSERT_TRUE(pdf.closesSoundly());
        SCOPED_TRACE(pdf.show("pages/1/Resources/XObject/I1/Mask"));
        const std::vector<Rgb> pixels = pixelsOf(pdf.render(), 13, 6);
        const std::vector<Rgb> maskShown = expectedPixels(maskPicture);
        const std::vector<Rgb> imageShown = expectedPixels(stripes(13, 6));
        // White in the mask hides the image and lets the blue ground through; black shows the
        // image's own pixel. All 78 pixels are compared exactly, as neither the image nor the mask
        // has lost anything.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            EXPECT_EQ(pixels[i], maskShown[i] == kWhite ? kBlue : imageShown[i]) << i;
    }
}

// Passing through copies the bytes without decoding them, so a bad file could get into the
// document unnoticed. Both files must be refused with the same code in either mode, and the
// document must close afterwards.
TEST(Image, JpegsNoDecoderReadsAreRefusedAlsoWhenPassingThrough) {
    const std::string jpeg = jpegFile(stripes(16, 16));
    std::string huge = jpeg;
    // The frame header holds its marker, a length and the sample depth, 2 + 2 + 1 = 5 bytes,
    // before the height and width. Both become 0xFFF0 and the rest of the file stays as it was.
    huge.replace(huge.find("\xFF\xC0") + 5, 4, "\xFF\xF0\xFF\xF0");  // 65,520 pixels a side
    for (const auto& [label, file] : {std::pair{"larger than decoders read", huge},
                                      std::pair{"truncated", jpeg.substr(0, jpeg.size() - 40)}}) {
        for (const int noPass : {0, static_cast<int>(PL_NOPASS_JPEG)}) {
            SCOPED_TRACE(std::string(label) + (noPass ? ", decoded" : ", passed through"));
            TestPdf pdf;
            pl_SetNoPassOpt(pdf, noPass);
            pdf.openWithPage();
            EXPECT_EQ(placeFile(pdf, file), PL_ERR_IMAGE_LOAD) << pdf.errorMessage();
            EXPECT_TRUE(pdf.closesSoundlyDespiteFailures());
        }
    }
}
}  // namespace
}  // namespace inkwell::test
