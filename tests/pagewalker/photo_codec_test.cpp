// JPEG and JPEG 2000.
#include "tests/pagewalker/fixtures.h"

namespace VELLUM {
namespace {

// Not multiples of 8, so that a wrong stride shows.
constexpr int kWidth = 37;
constexpr int kHeight = 21;

// The samples are interleaved, row by row. The largest is 3 * 36 + 2 * 20 + 30 * 2 = 208, so
// nothing wraps round in a byte, and the components differ by 30, so swapped or mixed channels
// show too.
Bytes gradient(int components) {
    Bytes pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < components; ++c) pixels.push_back(3 * x + 2 * y + 30 * c);
    return pixels;
}

// Takes 1 or 3 components. Anything but 1 is labelled RGB, so another count would carry a colour
// code that does not fit it.
Encoded encodeGradient(FilterKind kind, int components, int quality = 100) {
    return encodeBytes(gradient(components),
                       {.kind = kind,
                        .columns = kWidth,
                        .rows = kHeight,
                        .quality = quality,
                        .colors = components,
                        .colourCode = components == 1 ? ColourCode::Gray : ColourCode::Rgb});
}

int largestDifference(const Bytes& a, const Bytes& b) {
    // Buffers of unequal size start at 256, one more than two bytes can differ by, so they fail
    // any tolerance used here. A zero or small result therefore also proves that the sizes agree.
    int largest = a.size() == b.size() ? 0 : 256;
    // The shorter length bounds the loop, since the sizes may differ.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

// The image as mutool draws it at one pixel a point, with as many components as it has.
Bytes drawnByMutool(FilterKind kind, int components, const Bytes& data) {
    PdfBuilder pdf;
    const std::string image = pdf.addStream(
        fmt::format("/Subtype/Image/Width {}/Height {}/BitsPerComponent 8/ColorSpace/{}/Filter/{}",
                    kWidth, kHeight, components == 1 ? "DeviceGray" : "DeviceRGB",
                    filterNameOf(kind)),
        textOf(data));
    // An image fills the unit square, so the matrix has to stretch it to 37 by 21 points for each
    // pixel to land on one point of the page.
    pdf.addPage(fmt::format("{} 0 0 {} 0 0 cm /I Do", kWidth, kHeight),
                {.width = kWidth, .height = kHeight, .resources = "/XObject<</I " + image + ">>"});
    const ScratchFolder folder;
    const Bytes rgb = render(folder.write("image.pdf", pdf.build())).samples;
    Bytes samples;
    // The rendering has three samples a pixel. For a grey image the step is 3, which keeps one of
    // each equal triple; for RGB it is 1, which keeps them all. Only 1 and 3 work: with 4
    // components the step would be 0 and the loop would not end.
    for (std::size_t i = 0; i < rgb.size(); i += 3 / components) samples.push_back(rgb[i]);
    return samples;
}

// The number of components is the length of the pixel. Quality 100 keeps the samples exact, on
// which the tests that compare single values rely.
Bytes jpxPixel(const Bytes& pixel, ColourCode colours) {
    return encodeBytes(pixel, {.kind = FilterKind::Jpx,
                               .columns = 1,
                               .rows = 1,
                               .quality = 100,
                               .colors = static_cast<int>(pixel.size()),
                               .colourCode = colours})
        .data;
}

TEST(PhotoCodecs, MutoolAndOurDecoderSeeWhatWasEncoded) {
    // JPEG loses a little even at quality 100, hence the tolerance of 4. JPEG 2000 must give back
    // every sample unchanged.
    for (const auto& [kind, tolerance] : {std::pair{FilterKind::Dct, 4}, {FilterKind::Jpx, 0}}) {
        for (const int components : {1, 3}) {
            SCOPED_TRACE(fmt::format("{} {}", filterNameOf(kind), components));
            const Bytes pixels = gradient(components);
            const Bytes data = encodeGradient(kind, components).data;
            // An independent reader judges the encoder first. Were only our own decoder asked, an
            // error made alike in both directions would go unseen.
            EXPECT_LE(largestDifference(drawnByMutool(kind, components, data), pixels), tolerance);

            const Decoded decoded = decodeBytes(data, {.kind = kind});
            // This has to stop the test, because the image information is dereferenced below.
            ASSERT_TRUE(decoded.ok());
            EXPECT_LE(largestDifference(decoded.data, pixels), tolerance);
            const ImageInfo image = *decoded.image;
            EXPECT_EQ(std::tie(image.width, image.height, image.components, image.bitsPerComponent),
                      std::tuple(kWidth, kHeight, components, 8));
        }
    }
}

TEST(PhotoCodecs, FailuresHaveTheirCodes) {
    // JPEG has separate codes for the two directions, while JPEG 2000 reports the same one for
    // both.
    for (const auto& [kind, undecodable, unencodable] :
         {std::tuple{FilterKind::Dct, FilterResult::JpegDecodingFailed,
                     FilterResult::JpegEncodingFailed},
          {FilterKind::Jpx, FilterResult::JpxFailed, FilterResult::JpxFailed}}) {
        const Bytes data = encodeGradient(kind, 3).data;
        EXPECT_EQ(decodeBytes({}, {.kind = kind}).result, undecodable);
        // The first 100 bytes end too early for any picture to be decoded, which counts as a
        // failure and not as a mere truncation.
        EXPECT_EQ(decodeBytes(ByteView(data).first(100), {.kind = kind}).result, undecodable);
        // The picture takes 37 * 21 * 3 = 2331 bytes, well over the 1000 allowed, so sound data is
        // refused for its size alone.
        EXPECT_EQ(decodeBytes(data, {.kind = kind, .maxDecodedSize = 1000}).result,
                  FilterResult::TooLarge);
        // Two by two pixels of three components need 12 bytes. With 11 the encoder has to refuse
        // instead of reading past the end.
        EXPECT_EQ(
            encodeBytes(Bytes(11), {.kind = kind, .columns = 2, .rows = 2, .colors = 3}).result,
            unencodable);
    }
    // Quality ends at 100, and a value above it is an error, not taken as 100.
    EXPECT_EQ(encodeGradient(FilterKind::Jpx, 3, 101).result, FilterResult::JpxFailed);
    // The new box type is as long as the old one, so every length and offset in the file still
    // holds and only the missing file type can make it fail.
    const std::string noFileType =
        replaced(textOf(jpxPixel({1}, ColourCode::Gray)), "ftyp", "xxxx");
    EXPECT_EQ(decodeBytes(asBytes(noFileType), {.kind = FilterKind::Jpx}).result,
              FilterResult::JpxFailed);
}

TEST(Jpeg, EstimatesQualityAndFindsItsEnd) {
    // The estimate comes from the encoded file and need not equal the quality that was asked for:
    // 75 is read back as 77, and 100 as 98.
    for (const auto& [quality, estimate] : {std::pair{75, 77}, {100, 98}, {10, 10}, {50, 52}}) {
        const std::string data = textOf(encodeGradient(FilterKind::Dct, 3, quality).data);
        // What follows the data looks like the end of an inline image in a content stream. The
        // decoder must stop at the end of the JPEG by itself, so that a caller can go on from
        // there.
        const Decoded decoded = decodeBytes(asBytes(data + " EI Q"), {.kind = FilterKind::Dct});
        EXPECT_EQ(decoded.image->quality, estimate);
        EXPECT_EQ(decoded.consumed, data.size());
        EXPECT_FALSE(decoded.truncated);
        // Losing the last 9 bytes takes the end marker and some of the data before it, which has
        // to be reported even where a picture still comes out.
        EXPECT_TRUE(
            decodeBytes(asBytes(data).first(data.size() - 9), {.kind = FilterKind::Dct}).truncated);
    }
}

TEST(Jpx, QualityBoundsTheSize) {
    // Noise hardly compresses, so the size of the result is set by the quality and not by the
    // content.
    const std::string pixels = noise(200 * 200);
    // The rate is the expected share of the raw size. Quality 99 should give about 0.1 * 40000 =
    // 4000 bytes, and the check below allows 30 percent either way, from 2800 to 5200.
    for (const auto& [quality, rate] : {std::pair{99, 0.1}, {84, 0.05}, {55, 0.025}}) {
        const Encoded jpx = encodeBytes(asBytes(pixels), {.kind = FilterKind::Jpx,
                                                          .columns = 200,
                                                          .rows = 200,
                                                          .quality = quality,
                                                          .colors = 1});
        EXPECT_NEAR(jpx.data.size(), rate * pixels.size(), 0.3 * rate * pixels.size());
    }
}

TEST(Jpx, ACutFileFailsButGivesACoarserPicture) {
    const Bytes data = encodeGradient(FilterKind::Jpx, 1).data;
    // The 6 bytes lost are the 2 of the end marker and the last 4 before it.
    const Decoded cut =
        decodeBytes(ByteView(data).first(data.size() - 6), {.kind = FilterKind::Jpx});
    EXPECT_EQ(cut.result, FilterResult::JpxFailed);
    // As unequal sizes would count as 256, this also asks for a picture of full size in spite of
    // the error.
    EXPECT_LE(largestDifference(cut.data, gradient(1)), 8);
}

// OpenJPEG reserves the memory that a tile-part claims before it reads it.
TEST(Jpx, ATilePartThatClaimsMoreThanItsImageCouldTakeIsNotRead) {
    const std::string data = textOf(encodeGradient(FilterKind::Jpx, 1).data);
    const auto withTileLength = [&](std::string_view length) {
        // In a tile-part header the marker, the header's own length and the tile index take two
        // bytes each, so the tile-part's length starts at byte 6.
        constexpr std::size_t kLengthOffset = 6;
        std::string file = data;
        file.replace(file.find("\xFF\x90") + kLengthOffset, length.size(), length);
        return decodeBytes(asBytes(file), {.kind = FilterKind::Jpx});
    };
    // Read as a big-endian number this is about 3.6 billion bytes, for an image of 777 samples. It
    // is turned down with no picture at all.
    const Decoded absurd = withTileLength("\xD5\xFF\xFF\xFF");
    EXPECT_EQ(absurd.result, FilterResult::JpxFailed);
    EXPECT_TRUE(absurd.data.empty());
    // A length of 4096 is wrong too, but modest enough to be read: the result is still a failure,
    // yet the picture is complete. The size is given to the string because the bytes begin with
    // zeros, at which a plain literal would end.
    const Decoded wrong = withTileLength(std::string("\0\0\x10\0", 4));
    EXPECT_EQ(wrong.result, FilterResult::JpxFailed);
    EXPECT_EQ(wrong.data, gradient(1));
}

// Past a segment whose length leads nowhere, OpenJPEG takes the next tile-part marker as one.
TEST(Jpx, ATilePartBeyondALostWayIsBelievedNoMore) {
    const std::string data = textOf(encodeGradient(FilterKind::Jpx, 1).data);
    // Starting at the first two markers of the code stream leaves out the boxes of the file around
    // it, so no box length has to be mended after the insertions.
    std::string codeStream = data.substr(data.find("\xFF\x4F\xFF\x51"));
    // A marker segment that claims 0x64E3 = 25827 bytes.
    const std::string lostWay = "\xFF\xE3\x64\xE3";
    // A complete tile-part header of 12 bytes: marker, header length 10, tile 0, the absurd
    // length, then part 1. The count is needed because of the zeros inside.
    const std::string absurdTilePart("\xFF\x90\0\x0A\0\0\xD5\xFF\xFF\xFF\x01\0", 12);
    // The lost way goes before the first tile-part and the absurd one before the end marker, so
    // the real picture data lies between them and can still be decoded in full.
    codeStream.insert(codeStream.find("\xFF\x90"), lostWay);
    codeStream.insert(codeStream.rfind("\xFF\xD9"), absurdTilePart);
    const Decoded decoded = decodeBytes(asBytes(codeStream), {.kind = FilterKind::Jpx});
    EXPECT_EQ(decoded.result, FilterResult::JpxFailed);
    EXPECT_EQ(decoded.data, gradient(1));
}

// OpenJPEG may read on past the end of the box that holds the code stream, so what lies there is
// judged as well.
TEST(Jpx, ATilePartAfterTheCodeStreamBoxIsBelievedNoMore) {
    const std::string data = textOf(encodeGradient(FilterKind::Jpx, 1).data);
    // The box's four-byte length stands just before its type.
    const std::size_t box = data.find("jp2c") - 4;
    const std::size_t end = data.rfind("\xFF\xD9");
    // Makes sure that the code stream is the last thing in the file, as the rebuilding below takes
    // for granted.
    ASSERT_EQ(end + 2, data.size());
    Bytes boxLength;
    // The new length runs from the box's start to just before the end marker, so both the added
    // tile-part and the end marker fall outside the box.
    tabulon::appendBig<std::uint32_t>(boxLength, end - box);
    const std::string absurdTilePart("\xFF\x90\0\x0A\0\0\xD5\xFF\xFF\xFF\x01\0", 12);
    // The old length field is skipped by the 4 in the second substring; all else is kept in its
    // order, with the tile-part put in before the end marker.
    const std::string file = data.substr(0, box) + textOf(boxLength) +
                             data.substr(box + 4, end - box - 4) + absurdTilePart +
                             data.substr(end);
    const Decoded decoded = decodeBytes(asBytes(file), {.kind = FilterKind::Jpx});
    EXPECT_EQ(decoded.result, FilterResult::JpxFailed);
    EXPECT_EQ(decoded.data, gradient(1));
}

// OpenJPEG only warns of a code stream that disagrees with its file's header.
TEST(Jpx, DamageThatOpenJpegPassesOverFails) {
    // Counted from the start of the code stream: 8 bytes of markers, length and capabilities, 32
    // of sizes and offsets, and 2 for the number of components.
    constexpr std::size_t kFirstDepthField = 42;
    std::string file = textOf(encodeGradient(FilterKind::Jpx, 3).data);
    // The field holds the depth less one, so 0 makes the first component one bit deep while the
    // header of the file still says eight.
    file[file.find("\xFF\x4F\xFF\x51") + kFirstDepthField] = 0;
    EXPECT_EQ(decodeBytes(asBytes(file), {.kind = FilterKind::Jpx}).result,
              FilterResult::JpxFailed);
}

TEST(Jpx, ConvertsColoursToRgbUnlessCmykIsWanted) {
    // Each case has the stored pixel, its colour code, the number of colours asked for (0 for none
    // in particular) and the result. For CMYK 255, 0, 100, 51 the black leaves 204, so yellow
    // gives 155 * 204 / 255 = 124. YCCK comes out as three colours even where four are wanted: 200
    // * 204 / 255 = 160. Lab and grey pass unchanged.
    const std::tuple<Bytes, ColourCode, int, Bytes> cases[] = {
        {{0, 128, 255}, ColourCode::YCbCr, 0, {178, 0, 0}},
        {{0, 0, 0, 255}, ColourCode::Cmyk, 0, {0, 0, 0}},
        {{255, 0, 100, 51}, ColourCode::Cmyk, 0, {0, 204, 124}},
        {{255, 0, 100, 51}, ColourCode::Cmyk, 4, {255, 0, 100, 51}},
        {{200, 128, 128, 51}, ColourCode::Ycck, 4, {160, 160, 160}},
        {{10, 20, 30}, ColourCode::Lab, 0, {10, 20, 30}},
        {{10, 20}, ColourCode::Gray, 0, {10, 20}},
    };
    for (const auto& [pixel, colours, wanted, expected] : cases)
        EXPECT_EQ(
            decodeBytes(jpxPixel(pixel, colours), {.kind = FilterKind::Jpx, .colors = wanted}).data,
            expected);
}

TEST(Jpx, ScalesSamplesByPrecisionAndSign) {
    // The samples are stored as 5 above the middle of their range, whatever the header then says.
    const auto decodeAs = [](std::size_t components, std::uint8_t depth, bool indexed = false) {
        constexpr std::size_t kFirstDepthField = 42;
        const std::string file = textOf(jpxPixel(Bytes(components, 133), ColourCode::Rgb));
        // The file's header is left off, since it would contradict the depths written below and
        // the decoding would fail for that.
        Bytes codeStream = toBytes(file.substr(file.find("\xFF\x4F\xFF\x51")));
        // Each component has three bytes here, of which the depth is the first.
        for (std::size_t i = 0; i < components; ++i) codeStream[kFirstDepthField + 3 * i] = depth;
        return hexText(decodeBytes(codeStream, {.kind = FilterKind::Jpx, .indexed = indexed}).data);
    };
    // Five above the middle of 4 bits is 8 + 5 = 13, which is spread over the whole byte as 13 *
    // 17 = 221, or dd.
    EXPECT_EQ(decodeAs(1, 4 - 1), "dd");
    // An index into a palette must keep its value, so the same 13 is not scaled.
    EXPECT_EQ(decodeAs(1, 4 - 1, true), "0d");
    // Ten bits give 512 + 5 = 517, cut to the upper eight: 517 / 4 = 129, or 81.
    EXPECT_EQ(decodeAs(1, 10 - 1), "81");
    // The high bit marks signed samples. Their middle is 0, so the stored 5 is moved up by 128 to
    // 133, or 85.
    EXPECT_EQ(decodeAs(1, 0x80 | (8 - 1)), "85");
    // Sixteen bits are kept whole, high byte first: 32768 + 5 is 8005.
    EXPECT_EQ(decodeAs(3, 16 - 1), "800580058005");
}

}  // namespace
}  // namespace VELLUM
