// PDF_GetImage and PDF_ExistImage.
#include <filesystem>

#include "common/deflate.h"
#include "tests/glyphpull/extraction.h"
#include "tests/support/command.h"
#include "tests/support/hex.h"

namespace tabulon::test {
namespace {

/// A gray JPEG file of 8 by 8 pixels, all 128: flat tables, and one block without coefficients.
std::string grayJpeg() {
    // Two hex digits make a byte, so the table takes 1 + 15 + 1 = 17 bytes and the 128 digits
    // below take 64. The segment lengths written into the hex count these bytes, so a longer table
    // needs other lengths too.
    const std::string huffmanTable = "01" + std::string(30, '0') + "00";
    return std::string(asText(fromHex("ffd8ffdb004300" + std::string(128, '1') +
                                      "ffc0000b080008000801011100" + "ffc4001400" + huffmanTable +
                                      "ffc4001410" + huffmanTable + "ffda0008010100003f003fffd9")));
}

class ImageExtraction : public Extraction {
protected:
    /// Objects 3 to 6: a JPEG, an RGB image, a broken JPEG, and a stencil.
    void SetUp() override {
        PdfBuilder builder;
        const std::string gray =
            "/Subtype/Image/Width 8/Height 8/BitsPerComponent "
            "8/ColorSpace/DeviceGray/Filter/DCTDecode";
        // The hex filter skips spaces and ends at the > sign. Three by two RGB pixels are 18
        // bytes. The stencil has one bit a pixel and starts a row on a new byte, so a0 gives 101
        // and 40 gives 010; a 0 bit paints, which makes pixel (1, 0) black and (0, 0) white.
        const std::string small = "/Subtype/Image/Width 3/Height 2/Filter/ASCIIHexDecode";
        builder.addStream(gray, grayJpeg());
        builder.addStream(small + "/BitsPerComponent 8/ColorSpace/DeviceRGB",
                          "ff0000 00ff00 0000ff ffff00 00ffff 102030>");
        builder.addStream(gray, "junk");
        builder.addStream(small + "/ImageMask true", "a0 40>");
        const PageSetup setup{.resources = "/XObject<</A 3 0 R/B 4 0 R/C 5 0 R/D 6 0 R>>"};
        // B is drawn turned by a quarter and enlarged, yet its file must hold the pixels as they
        // are stored.
        builder.addPage("/A Do 0 50 -50 0 99 99 cm /B Do", setup);
        builder.addPage("/C Do /D Do", setup);
        use(builder.build());
    }

    std::string bytesAt(std::string_view name, std::size_t offset, std::size_t count) const {
        return hexText(asBytes(contentsOf(folder.file(name)).substr(offset, count)));
    }
};

TEST_F(ImageExtraction, NumbersTheImagesAndKeepsTheirPixels) {
    ASSERT_EQ(getImages(), EXTRACT_OK);
    // The first picture has no number in its name and the second gets 2. The broken JPEG uses up
    // no number, so the stencil after it is the third.
    EXPECT_THAT(folder.list(), ElementsAre("in.pdf", "pic.jpg", "pic2.bmp", "pic3.png"));
    EXPECT_EQ(render(folder.file("pic.jpg")).at(4, 4), (Rgb{128, 128, 128}));
    EXPECT_EQ(render(folder.file("pic3.png")).at(1, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(render(folder.file("pic3.png")).at(0, 0), (Rgb{255, 255, 255}));

    // mutool writes into the current folder, hence env -C; object 4 is the RGB image. The width
    // check makes sure that the rendering has one column a pixel, since samples at another scale
    // could not be compared.
    outputOf({"env", "-C", folder.path(), "mutool", "extract", pdf, "4"});
    const Rendering wanted = render(folder.file("image-0004.png"), {.dpi = 96});
    ASSERT_EQ(wanted.width, 3);
    EXPECT_EQ(render(folder.file("pic2.bmp")).samples, wanted.samples);
}

TEST_F(ImageExtraction, StoresTheResolution) {
    ASSERT_EQ(getImages(300), EXTRACT_OK);
    // 300 dots an inch are 11811 (0x2e23) a metre.
    EXPECT_EQ(bytesAt("pic.jpg", 13, 5), "01012c012c");
    // BMP stores the number low byte first, across and then down. PNG stores it high byte first
    // and ends with a unit byte, where 1 means metres; the + 4 steps over the chunk's name.
    EXPECT_EQ(bytesAt("pic2.bmp", 38, 8), "232e0000232e0000");
    EXPECT_EQ(bytesAt("pic3.png", contentsOf(base + "3.png").find("pHYs") + 4, 9),
              "00002e2300002e2301");
    // The expected number is that of 72 dots an inch: 72 / 0.0254 = 2834.6, or 0x0b12 without its
    // fraction.
    ASSERT_EQ(getImages(-1), EXTRACT_OK);
    EXPECT_EQ(bytesAt("pic2.bmp", 38, 4), "120b0000") << "2834, cut and not rounded";
}

TEST_F(ImageExtraction, CountsTheFilesThatExistByTheirLiteralNames) {
    EXPECT_EQ(existingImages(), 0);
    ASSERT_EQ(getImages(), EXTRACT_OK);
    EXPECT_EQ(existingImages(), 3);
    // A gap in the numbers must not end the count: pic3.png still counts after pic2.bmp is gone.
    std::filesystem::remove(folder.file("pic2.bmp"));
    EXPECT_EQ(existingImages(), 2);
    base = folder.file("p*");
    EXPECT_EQ(existingImages(), 0);
    // Called without the helper, which would set the reversed range back to 0.
    first = 2, last = 1;
    EXPECT_EQ(PDF_ExistImage(pdf.c_str(), base.c_str(), &first, &last, nullptr), EXTRACT_FAILED);
    pdf = folder.file("missing.pdf");
    EXPECT_EQ(existingImages(), EXTRACT_CANNOT_OPEN);
}

TEST_F(ImageExtraction, PassesOverAPictureTooLargeForItsFile) {
    // A mask of one bit a pixel decodes, but in colour it outgrows what a file may hold.
    constexpr int kWidth = 34862, kHeight = 4332;
    // A row fills whole bytes, (34862 + 7) / 8 = 4358, so the mask takes 18,878,856 bytes. At
    // three bytes a pixel the same area takes 453,066,552.
    const Bytes mask(static_cast<std::size_t>((kWidth + 7) / 8) * kHeight, 0xAA);
    PdfBuilder builder;
    const std::string maskObject = builder.addStream(
        fmt::format("/Subtype/Image/Width {}/Height {}/BitsPerComponent 1/ColorSpace/DeviceGray"
                    "/Filter/FlateDecode",
                    kWidth, kHeight),
        asText(*deflated(mask, 1)));
    const std::string rgb =
        "/Subtype/Image/Width 2/Height 1/BitsPerComponent 8/ColorSpace/DeviceRGB/Filter"
        "/ASCIIHexDecode";
    builder.addStream(rgb, "ff0000 00ff00>");
    builder.addStream(
        "/Subtype/Image/Width 2/Height 2/BitsPerComponent 8/ColorSpace[/Indexed"
        "/DeviceRGB 1<ff000000ff00>]/Filter/ASCIIHexDecode/SMask " +
            maskObject,
        "00010100>");
    builder.addStream(rgb, "0000ff ffff00>");
    builder.addPage("q 9 0 0 9 9 9 cm /A Do Q q 9 0 0 9 29 9 cm /B Do Q q 9 0 0 9 49 9 cm /C Do Q",
                    {.resources = "/XObject<</A 4 0 R/B 5 0 R/C 6 0 R>>"});
    use(builder.build());
    ASSERT_EQ(getImages(), EXTRACT_OK);
    EXPECT_THAT(folder.list(), ElementsAre("in.pdf", "pic.bmp", "pic2.bmp"));
    // Blue is the first pixel of C, so the picture passed over before it used up no number.
    EXPECT_EQ(render(folder.file("pic2.bmp")).at(0, 0), (Rgb{0, 0, 255}));
}

TEST_F(ImageExtraction, StopsAtAFileThatCannotBeWritten) {
    // /dev/full can be opened but refuses what is written, and the link leads the second picture
    // there. The third, pic3.png, must then not appear.
    std::filesystem::create_symlink("/dev/full", folder.file("pic2.bmp"));
    EXPECT_EQ(getImages(), EXTRACT_CANNOT_WRITE_IMAGE);
    EXPECT_THAT(folder.list(), ElementsAre("in.pdf", "pic.jpg", "pic2.bmp"));
}

}  // namespace
}  // namespace tabulon::test
