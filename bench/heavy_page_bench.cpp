// Converting pages heavy with clipped line art, with pictures that masks make fine, and with large
// pictures: each costs in proportion to its count of clips, placements or pixels.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <pagewalker/filters.h>

#include <cmath>
#include <numbers>

#include "bench/workbook_conversion.h"
#include "common/deflate.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace tabulon;

// Builds synthetic one-page PDFs, each stressing one kind of costly graphics, and times their
// conversion to a workbook. A maker function takes a count, writes its page to the shared scratch
// folder and returns the path; convert calls it before the timed loop and then converts that file
// over and over. Each maker runs at a smallest count and at twice and four times that, and a
// linear fit shows whether the cost stays in proportion. Contents are computed from fixed formulas
// and seeds, so runs can be compared.
const test::ScratchFolder& folder() {
    static const test::ScratchFolder scratch;
    return scratch;
}

/// What most producers of PDF use.
constexpr int kProducerCompression = 6;

// The entries follow directly after the subtype, so they must begin with a slash, and they must
// not name a filter, since one is added here. The result is the reference to put into a resource
// dictionary.
std::string flateImage(test::PdfBuilder& pdf, std::string_view entries, ByteView samples) {
    const std::optional<Bytes> data = deflated(samples, kProducerCompression);
    return pdf.addStream(fmt::format("/Type/XObject/Subtype/Image{}/Filter/FlateDecode", entries),
                         asText(*data));
}

/// `count` curved shapes within one intricate outline, each drawn in a transparency group and
/// cut by a triangle of its own: a clip for every shape, and one that all share.
std::string clippedLineArt(int count) {
    constexpr int kOutlinePoints = 1000;
    constexpr double kPi = std::numbers::pi;
    std::string content = "q ";
    // An ellipse whose horizontal radius of 260 swells and shrinks by 5 percent thirteen times
    // around. The first point is a move, the other 999 are lines.
    for (int k = 0; k < kOutlinePoints; ++k) {
        const double angle = 2 * kPi * k / kOutlinePoints;
        content += fmt::format("{:.2f} {:.2f} {} ",
                               297 + 260 * std::cos(angle) * (1 + 0.05 * std::sin(13 * angle)),
                               421 + 380 * std::sin(angle), k == 0 ? 'm' : 'l');
    }
    // Closes the outline and makes it the clip without painting it. The clip holds for all the
    // shapes, because the q before it is matched only by the Q added at the end of the page.
    content += "h W n\n";
    test::PdfBuilder pdf;
    std::string forms;
    for (int i = 0; i < count; ++i) {
        // Shape 20 lands at x = 60 + 740 % 460 = 340 and y = 60 + 1060 % 700 = 420. The pair of
        // remainders repeats only after 16100 shapes, so no two of up to 4000 coincide.
        const double x = 60 + (i * 37 % 460);
        const double y = 60 + (i * 53 % 700);
        const std::string shape = fmt::format(
            "{0:.1f} {1:.1f} m {2:.1f} {3:.1f} l {4:.1f} {5:.1f} l h W n {6:.2f} .3 .5 rg "
            "{7:.1f} {8:.1f} m {9:.1f} {10:.1f} l {11:.1f} {12:.1f} {13:.1f} {14:.1f} {7:.1f} "
            "{8:.1f} c f",
            x - 4, y - 4, x + 26, y - 2, x + 4, y + 18, (i % 10) / 10.0, x, y, x + 20, y + 3,
            x + 15, y + 12, x + 5, y + 14);
        // The box reaches beyond the triangle on all sides, so it cuts nothing more away. The form
        // has no matrix, so its coordinates are those of the page.
        const std::string form = pdf.addStream(
            fmt::format("/Type/XObject/Subtype/Form/BBox[{} {} {} {}]/Group<</S/Transparency>>",
                        x - 6, y - 6, x + 30, y + 22),
            shape);
        forms += fmt::format("/Fm{} {} ", i, form);
        content += fmt::format("q /Fm{} Do Q\n", i);
    }
    pdf.addPage(content + "Q", {.resources = "/XObject<<" + forms + ">>"});
    return folder().write(fmt::format("clipped{}.pdf", count), pdf.build());
}

/// `count` pictures of 2 by 2 pixels in a transparency group, each drawn 147 by 18 points and
/// made fine by one soft mask of 2940 by 360 pixels that they share.
std::string maskedPictures(int count) {
    // Drawn at 147 by 18 points, this mask has 20 pixels to the point in both directions, while
    // the picture under it has two pixels across in all.
    constexpr int kMaskWidth = 2940;
    constexpr int kMaskHeight = 360;
    test::PdfBuilder pdf;
    Bytes levels(std::size_t{kMaskWidth} * kMaskHeight);
    // A ramp across each row, shifted by one level per row and wrapping at 256: column 1470 of row
    // 200 gets 127 + 200 = 327, stored as 71.
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<std::uint8_t>(i % kMaskWidth * 255 / kMaskWidth + i / kMaskWidth);
    const std::string mask =
        flateImage(pdf,
                   fmt::format("/Width {}/Height {}/BitsPerComponent 8/ColorSpace/DeviceGray",
                               kMaskWidth, kMaskHeight),
                   levels);
    std::string images;
    std::string drawing;
    for (int i = 0; i < count; ++i) {
        const Bytes indexes{0, 1, 2, 3};
        // The red part of the last palette entry is the picture's number, so up to 256 pictures
        // are different objects although they share the mask.
        images += fmt::format(
            "/Im{} {} ", i,
            flateImage(pdf,
                       fmt::format("/Width 2/Height 2/BitsPerComponent 8/ColorSpace[/Indexed"
                                   "/DeviceRGB 3<ff000000ff000000ff{:02x}ff00>]/SMask {}",
                                   i % 256, mask),
                       indexes));
        // Three columns and 36 rows give 108 places before pictures overlap; picture 4 is drawn at
        // 210, 42.
        drawing += fmt::format("q 147 0 0 18 {} {} cm /Im{} Do Q\n", 20 + i % 3 * 190,
                               20 + i / 3 % 36 * 22, i);
    }
    // The images are resources of the group itself, since its content is what names them; the page
    // needs to know the group alone.
    const std::string group = pdf.addStream(
        "/Type/XObject/Subtype/Form/BBox[0 0 595 842]/Group<</S/Transparency>>"
        "/Resources<</XObject<<" +
            images + ">>>>",
        drawing);
    pdf.addPage("/Group Do", {.resources = "/XObject<</Group " + group + ">>"});
    return folder().write(fmt::format("masked{}.pdf", count), pdf.build());
}

/// One RGB picture of `megapixels` million pixels, smooth with some grain, as a photograph is.
std::string largePicture(int megapixels) {
    constexpr int kWidth = 1000;
    const int height = 1000 * megapixels;
    Bytes samples(std::size_t{3} * kWidth * height);
    std::uint32_t grain = 1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, and the fixed start gives the same
        // picture in each run. The grain is taken from the top three bits, 0 to 7, because the low
        // bits of such a generator repeat after a short period.
        grain = grain * 1664525 + 1013904223;
        const std::size_t pixel = i / 3;
        // The blue sample at column 400 of row 800 gets 100 + 100 + 120 = 320, which the cast
        // below wraps to 64, before the grain.
        const auto smooth =
            static_cast<unsigned>(pixel % kWidth / 4 + pixel / kWidth / 8 + i % 3 * 60);
        samples[i] = static_cast<std::uint8_t>(smooth + (grain >> 29));
    }
    test::PdfBuilder pdf;
    const std::string image = flateImage(
        pdf,
        fmt::format("/Width {}/Height {}/BitsPerComponent 8/ColorSpace/DeviceRGB", kWidth, height),
        samples);
    // The picture fills 500 by 700 points whatever its height in pixels, so only the pixel count
    // grows from size to size.
    pdf.addPage("q 500 0 0 700 40 60 cm /Im Do Q", {.resources = "/XObject<</Im " + image + ">>"});
    return folder().write(fmt::format("large{}.pdf", megapixels), pdf.build());
}

// Times the conversion of the page that `make` writes for the benchmark's argument. The page is
// made outside the loop but again in each run, so makers may reuse each other's file names. A
// failure has to leave the loop at once, as SkipWithError does not do so itself.
template <class Make>
void convert(benchmark::State& state, Make make) {
    const std::string source = make(static_cast<int>(state.range(0)));
    const std::string target = folder().file("heavy.xls");
    for ([[maybe_unused]] auto _ : state)
        if (!bench::convertToWorkbook(source, target))
            return state.SkipWithError("the page cannot be converted");
    state.SetComplexityN(state.range(0));
}

// The fit relates the time to the number given to SetComplexityN, so a benchmark registered this
// way has to set it. Apply passes one parameter, hence the lambdas that add the smallest count.
void atThreeCounts(benchmark::internal::Benchmark* run, int smallest) {
    run->Arg(smallest)
        ->Arg(2 * smallest)
        ->Arg(4 * smallest)
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN);
}

void ClippedLineArt(benchmark::State& state) {
    convert(state, clippedLineArt);
}
BENCHMARK(ClippedLineArt)->Apply([](auto* run) { atThreeCounts(run, 1000); });

void MaskedPicturesDrawnLarge(benchmark::State& state) {
    convert(state, maskedPictures);
}
// Runs with 10, 20 and 40 pictures; each one brings the 1,058,400 pixels of the mask into play
// again.
BENCHMARK(MaskedPicturesDrawnLarge)->Apply([](auto* run) { atThreeCounts(run, 10); });

void LargePicture(benchmark::State& state) {
    convert(state, largePicture);
}
BENCHMARK(LargePicture)->Apply([](auto* run) { atThreeCounts(run, 2); });

}  // namespace

namespace {

/// `count` pictures of 600 by 450 pixels, each of its own and turned by an angle of its own.
std::string slantedPictures(int count) {
    constexpr int kWidth = 600;
    constexpr int kHeight = 450;
    test::PdfBuilder pdf;
    std::string images;
    std::string drawing;
    for (int i = 0; i < count; ++i) {
        Bytes samples(std::size_t{3} * kWidth * kHeight);
        for (std::size_t k = 0; k < samples.size(); ++k)
            samples[k] = static_cast<std::uint8_t>(k / 3 % kWidth / 3 + k / 3 / kWidth + i * 17 +
                                                   k % 3 * 70);
        images += fmt::format(
            "/Im{} {} ", i,
            flateImage(pdf,
                       fmt::format("/Width {}/Height {}/BitsPerComponent 8/ColorSpace/DeviceRGB",
                                   kWidth, kHeight),
                       samples));
        // The product is taken before the remainder, so angles go from 10 to 73 degrees in steps
        // of 7, and the eleventh picture starts again at 10.
        const double angle = (10 + i * 7 % 70) * std::numbers::pi / 180;
        const double side = 120;
        // The sides are 120 and 90 points at right angles, in the ratio of 600 to 450, so the
        // picture is turned but not skewed and has 5 pixels to the point.
        drawing += fmt::format("q {:.4f} {:.4f} {:.4f} {:.4f} {} {} cm /Im{} Do Q\n",
                               side * std::cos(angle), side * std::sin(angle),
                               -0.75 * side * std::sin(angle), 0.75 * side * std::cos(angle),
                               100 + i % 3 * 180, 60 + i / 3 % 5 * 150, i);
    }
    pdf.addPage(drawing, {.resources = "/XObject<<" + images + ">>"});
    return folder().write(fmt::format("slanted{}.pdf", count), pdf.build());
}

/// `count` placements of 74 stencils of 7 by 10 pixels, inline, as some producers draw glyphs.
std::string inlineStencils(int count) {
    constexpr int kDistinct = 74;
    constexpr int kRows = 10;
    std::string content = "0 0 .4 rg\n";
    for (int i = 0; i < count; ++i) {
        // As 31 and 74 have no common factor, any 74 placements in a row use each stencil once.
        const int glyph = i * 31 % kDistinct;
        std::string rows;
        // Each row is one byte in hexadecimal, as the AHx filter expects. Seven pixels leave the
        // lowest bit as padding, which the mask clears: stencil 3 in row 2 gives 39 + 114 = 153,
        // or 99 in hexadecimal, written as 98.
        for (int row = 0; row < kRows; ++row)
            rows += fmt::format("{:02x}", (glyph * 13 + row * 57) % 256 & 0xFE);
        // Cells of 6 by 8 points, 90 across and 100 up, hold 9000 stencils of 5 by 7 points before
        // any overlap.
        content += fmt::format("q 5 0 0 7 {} {} cm BI /IM true/W 7/H 10/F/AHx ID {}> EI Q\n",
                               30 + i % 90 * 6, 40 + i / 90 % 100 * 8, rows);
    }
    test::PdfBuilder pdf;
    pdf.addPage(content);
    return folder().write(fmt::format("stencils{}.pdf", count), pdf.build());
}

/// A photograph of 500 by `rows` pixels as a JPEG file without the JFIF segment.
std::string jpegWithoutJfif(int rows) {
    constexpr int kWidth = 500;
    Bytes samples(std::size_t{3} * kWidth * rows);
    std::uint32_t grain = 1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        grain = grain * 1664525 + 1013904223;
        samples[i] = static_cast<std::uint8_t>(i / 3 % kWidth / 2 + i % 3 * 50 + (grain >> 29));
    }
    Bytes jpeg = VELLUM::encodeBytes(samples, {.kind = VELLUM::FilterKind::Dct,
                                               .columns = kWidth,
                                               .rows = rows,
                                               .quality = 85,
                                               .colors = 3,
                                               .bitsPerComponent = 8})
                     .data;
    // A JPEG file starts with a marker of two bytes, and a JFIF segment comes right after it, with
    // a second byte of E0.
    constexpr std::size_t kSegmentStart = 2;
    if (jpeg.size() > kSegmentStart + 4 && jpeg[kSegmentStart + 1] == 0xE0) {
        // The length is stored high byte first and counts its own two bytes but not the marker,
        // hence the 2 added when erasing: a length of 16 removes 18 bytes. If another segment
        // comes first, the file stays as it is.
        const std::size_t length = jpeg[kSegmentStart + 2] << 8 | jpeg[kSegmentStart + 3];
        jpeg.erase(jpeg.begin() + kSegmentStart, jpeg.begin() + kSegmentStart + 2 + length);
    }
    test::PdfBuilder pdf;
    // Added without flateImage, which would compress the data again and name a second filter.
    const std::string image = pdf.addStream(
        fmt::format("/Type/XObject/Subtype/Image/Width {}/Height {}/BitsPerComponent 8"
                    "/ColorSpace/DeviceRGB/Filter/DCTDecode",
                    kWidth, rows),
        asText(jpeg));
    pdf.addPage("q 500 0 0 700 40 60 cm /Im Do Q", {.resources = "/XObject<</Im " + image + ">>"});
    return folder().write(fmt::format("jpeg{}.pdf", rows), pdf.build());
}

/// As `convert`, leaving the pictures out.
template <class Make>
void convertWithoutPictures(benchmark::State& state, Make make) {
    const std::string source = make(static_cast<int>(state.range(0)));
    const std::string target = folder().file("heavy.xls");
    for ([[maybe_unused]] auto _ : state) {
        // A new converter in each iteration, so opening the file is timed as well and nothing
        // carries over from one conversion to the next.
        gridcast::CPFXLConverter converter;
        gridcast::PWDTYPE lock{};
        // The conversion runs only if the file was opened, as || stops at the first failure.
        if (converter.PFXL_OpenPDFFile(source, lock) != gridcast::PFXLErr::Ok ||
            converter.PFXL_ConvertToExcel(gridcast::kDefaultOptions | gridcast::kOmitPictures,
                                          target) != gridcast::PFXLErr::Ok)
            return state.SkipWithError("the page cannot be converted");
    }
    state.SetComplexityN(state.range(0));
}

void SlantedPictures(benchmark::State& state) {
    convert(state, slantedPictures);
}
BENCHMARK(SlantedPictures)->Apply([](auto* run) { atThreeCounts(run, 4); });

void InlineStencils(benchmark::State& state) {
    convert(state, inlineStencils);
}
BENCHMARK(InlineStencils)->Apply([](auto* run) { atThreeCounts(run, 1000); });

void JpegWithoutJfif(benchmark::State& state) {
    convert(state, jpegWithoutJfif);
}
BENCHMARK(JpegWithoutJfif)->Apply([](auto* run) { atThreeCounts(run, 4000); });

void LargePictureLeftOut(benchmark::State& state) {
    convertWithoutPictures(state, largePicture);
}
// The same pictures and sizes as in LargePicture, so the difference between the two times is what
// the pictures cost.
BENCHMARK(LargePictureLeftOut)->Apply([](auto* run) { atThreeCounts(run, 2); });
/// The page, with these entries of its resources, as a file of the scratch folder.
std::string writePage(test::PdfBuilder& pdf, const std::string& content,
                      const std::string& resources, const std::string& name) {
    pdf.addPage(content, {.resources = resources});
    return folder().write(name, pdf.build());
}

/// An RGB image of `width` by `height` pixels that looks like a photograph, each `seed` another.
std::string photograph(test::PdfBuilder& pdf, int width, int height, std::string_view entries = "",
                       int seed = 0) {
    Bytes samples(std::size_t{3} * width * height);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::size_t pixel = i / 3;
        // The seed shifts all samples alike, so images with different seeds below 256 have
        // different bytes. The last term depends on the pixel alone and is the same for its three
        // colours.
        samples[i] = static_cast<std::uint8_t>(pixel % width / 3 + pixel / width / 5 + i % 3 * 70 +
                                               seed + (pixel * 2654435761U >> 29));
    }
    return flateImage(pdf,
                      fmt::format("/Width {}/Height {}/BitsPerComponent 8/ColorSpace/DeviceRGB{}",
                                  width, height, entries),
                      samples);
}

/// A scanned page of 6,000 pixels across and `megapixels` million in all as one stencil, drawn at
/// 700 pixels an inch: rows of words as black bars.
std::string largeStencil(int megapixels) {
    constexpr int kWidth = 6000;
    const int height = megapixels * 1000 * 1000 / kWidth;
    // 6000 is a multiple of 8, so rows of 750 bytes need no padding; another width would have to
    // round up.
    const std::size_t rowSize = kWidth / 8;
    // In an image mask a 0 bit paints and a 1 bit leaves the page as it is, so the stencil starts
    // empty and the words are cleared out of it.
    Bytes rows(rowSize * height, 0xFF);
    std::uint32_t word = 1;
    // The bound keeps a bar of 60 rows inside the buffer. At 12 million pixels the height is 2000,
    // which gives 16 lines, the last starting at row 1800.
    for (int line = 0; line + 100 < height; line += 120) {
        for (int x = 400; x < kWidth - 400;) {
            word = word * 1664525 + 1013904223;
            // Words are 40 to 295 pixels long, with gaps of 30 to 93 between them.
            const int length = 40 + static_cast<int>(word >> 24);
            // The highest bit is the leftmost pixel: pixel 403 is bit 0x10 of byte 50. A word that
            // would pass the right margin is cut off there.
            for (int y = line; y < line + 60; ++y)
                for (int k = x; k < std::min(x + length, kWidth - 400); ++k)
                    rows[y * rowSize + k / 8] &= static_cast<std::uint8_t>(~(0x80U >> k % 8));
            x += length + 30 + static_cast<int>(word >> 26);
        }
    }
    test::PdfBuilder pdf;
    const std::string image = flateImage(
        pdf, fmt::format("/Width {}/Height {}/ImageMask true/BitsPerComponent 1", kWidth, height),
        rows);
    // The height follows the pixels, 204 points for 2000 rows, so pixels stay square and the drawn
    // area grows with the count.
    pdf.addPage(fmt::format("0 0 .5 rg q 612 0 0 {:.2f} 0 0 cm /Im Do Q", height * 612.0 / kWidth),
                {.resources = "/XObject<</Im " + image + ">>"});
    return folder().write(fmt::format("stencil{}.pdf", megapixels), pdf.build());
}

void LargeStencil(benchmark::State& state) {
    convert(state, largeStencil);
}
BENCHMARK(LargeStencil)->Apply([](auto* run) { atThreeCounts(run, 12); });

/// The photograph of `largePicture` behind the whole page, with lines of text over it: a
/// background, which the sheet leaves out.
std::string textOnLargePicture(int megapixels) {
    constexpr int kWidth = 1000;
    const int height = 1000 * megapixels;
    test::PdfBuilder pdf;
    // Each Tm sets the position afresh instead of moving on from the line before, so the 40 lines
    // stand at 800, 781 and so on down to 59.
    std::string text = "BT /F1 11 Tf";
    for (int line = 0; line < 40; ++line)
        text += fmt::format(" 1 0 0 1 50 {} Tm (Item {} of the list  {}.{:02d}) Tj",
                            800 - 19 * line, line, 1000 + 37 * line, line);
    // The picture comes first in the content, so that the text is painted over it.
    pdf.addPage("q 595 0 0 842 0 0 cm /Im Do Q " + text + " ET",
                {.resources = "/XObject<</Im " + photograph(pdf, kWidth, height) + ">>"});
    return folder().write(fmt::format("background{}.pdf", megapixels), pdf.build());
}

void BackgroundLeftOut(benchmark::State& state) {
    convert(state, textOnLargePicture);
}
BENCHMARK(BackgroundLeftOut)->Apply([](auto* run) { atThreeCounts(run, 2); });

/// `count` photographs of 600 by 400 pixels with a soft mask of their own, each under an
/// elliptical clip, so that each is drawn into a metafile.
std::string maskedPhotographsUnderClips(int count) {
    constexpr int kWidth = 600;
    constexpr int kHeight = 400;
    test::PdfBuilder pdf;
    // Levels run from 128 at the left to 254 at the right, so no pixel is fully opaque or fully
    // hidden. One mask object serves all the pictures.
    Bytes levels(std::size_t{kWidth} * kHeight);
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<std::uint8_t>(128 + i % kWidth * 127 / kWidth);
    const std::string mask =
        flateImage(pdf,
                   fmt::format("/Width {}/Height {}/BitsPerComponent 8/ColorSpace/DeviceGray",
                               kWidth, kHeight),
                   levels);
    std::string images;
    std::string content;
    for (int i = 0; i < count; ++i) {
        images +=
            fmt::format("/Im{} {} ", i, photograph(pdf, kWidth, kHeight, "/SMask " + mask, i));
        const double x = 30 + i % 4 * 135;
        const double y = 30 + i / 4 % 8 * 100;
        // Two curves lead from (x + 60, y) by way of (x + 125, y + 40) to (x + 60, y + 80), and h
        // closes them with a straight upright edge, so the right half of the picture shows.
        content += fmt::format(
            "q {0} {1} m {2} {1} {3} {4} {3} {5} c {3} {6} {2} {7} {0} {7} c h W n "
            "120 0 0 80 {8} {9} cm /Im{10} Do Q\n",
            x + 60, y, x + 120, x + 125, y + 10, y + 40, y + 75, y + 80, x, y, i);
    }
    return writePage(pdf, content, "/XObject<<" + images + ">>",
                     fmt::format("masked_clipped{}.pdf", count));
}

/// `count` pictures of 400 by 300 pixels turned by 30 degrees, each clipped to its own outline, as
/// producers of slanted pictures do.
std::string slantedPicturesInTheirOutlines(int count) {
    constexpr int kWidth = 400;
    constexpr int kHeight = 300;
    test::PdfBuilder pdf;
    const std::string image = photograph(pdf, kWidth, kHeight);
    std::string content;
    // The matrix turns a picture of 100 by 75 points by 30 degrees. The rectangle comes after cm,
    // so its unit square is the picture's own slanted outline.
    for (int i = 0; i < count; ++i)
        content += fmt::format("q 86.6 50 -37.5 65 {} {} cm 0 0 1 1 re W n /Im Do Q\n",
                               80 + i % 4 * 130, 40 + i / 4 % 7 * 110);
    // slantedPictures uses the same file names. That works because convert has the page written at
    // the start of each run; keeping the paths between runs would mix the two up.
    return writePage(pdf, content, "/XObject<</Im " + image + ">>",
                     fmt::format("slanted{}.pdf", count));
}

/// `count` pictures of 1000 by 600 pixels, each cut by a rectangle to a part of it.
std::string picturesCutByRectangles(int count) {
    constexpr int kWidth = 1000;
    constexpr int kHeight = 600;
    test::PdfBuilder pdf;
    std::string images;
    std::string content;
    for (int i = 0; i < count; ++i) {
        images += fmt::format("/Im{} {} ", i, photograph(pdf, kWidth, kHeight, "", i));
        const double x = 20 + i % 4 * 140;
        const double y = 20 + i / 4 % 8 * 100;
        // Here the rectangle comes before cm and is in points of the page: it shows 100 by 60 out
        // of 130 by 78, about 59 percent of the pixels.
        content += fmt::format("q {} {} 100 60 re W n 130 0 0 78 {} {} cm /Im{} Do Q\n", x + 5,
                               y + 4, x, y, i);
    }
    return writePage(pdf, content, "/XObject<<" + images + ">>", fmt::format("cut{}.pdf", count));
}

/// `count` pictures, each with a translucent fill drawn over it.
std::string tintedPictures(int count) {
    test::PdfBuilder pdf;
    const std::string image = photograph(pdf, 200, 100);
    std::string content;
    for (int i = 0; i < count; ++i) {
        // Ten columns by 40 rows make 400 places, just enough for the largest count.
        const double x = 20 + i % 10 * 56;
        const double y = 20 + i / 10 % 40 * 20;
        // The graphics state is set within its own q and Q, so the transparency ends with the
        // triangle and the next picture is drawn opaque.
        content += fmt::format(
            "q 50 0 0 16 {0} {1} cm /Im Do Q q /Tint gs 1 0 0 rg {0} {1} m {2} {1} l {3} {4} l h f "
            "Q\n",
            x, y, x + 50, x + 25, y + 16);
    }
    const std::string tint = pdf.addObject("<</Type/ExtGState/ca .3>>");
    return writePage(pdf, content, "/XObject<</Im " + image + ">>/ExtGState<</Tint " + tint + ">>",
                     fmt::format("tinted{}.pdf", count));
}

using PageMaker = std::string (*)(int);

// BENCHMARK_CAPTURE hands over the maker and adds the given name to the benchmark's, so one
// function serves several pages.
void Pictures(benchmark::State& state, PageMaker make) {
    convert(state, make);
}
BENCHMARK_CAPTURE(Pictures, MaskedPhotographsUnderClips, maskedPhotographsUnderClips)
    ->Apply([](auto* run) { atThreeCounts(run, 4); });
BENCHMARK_CAPTURE(Pictures, SlantedPicturesInTheirOutlines, slantedPicturesInTheirOutlines)
    ->Apply([](auto* run) { atThreeCounts(run, 4); });
BENCHMARK_CAPTURE(Pictures, PicturesCutByRectangles, picturesCutByRectangles)->Apply([](auto* run) {
    atThreeCounts(run, 4);
});
BENCHMARK_CAPTURE(Pictures, TintedPictures, tintedPictures)->Apply([](auto* run) {
    atThreeCounts(run, 100);
});

}  // namespace
