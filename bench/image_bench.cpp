// The PDF writer's cost per image: one picture placed many times, a large JPEG passed through,
// and many distinct pictures.
#include <benchmark/benchmark.h>

#include <sstream>

#include <inkwell/inkwell.h>

#include "bench/document_timing.h"
#include "platform/pictor/jpeg_file.h"
#include "platform/pictor/png_file.h"
#include "tests/support/scratch_folder.h"

namespace {

using tabulon::asText;
using tabulon::platform::ColourModel;
using tabulon::platform::Raster;

// One page holds exactly the ten by ten grid that placeOnPages lays out. With a larger number,
// later placements would land on top of earlier ones.
constexpr int kPlacementsPerPage = 100;

/// A gradient whose corner pixel tells it from the pictures of other seeds.
Raster gradient(int width, int height, int seed) {
    Raster raster = Raster::blank(width, height, ColourModel::Rgb, 8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = &raster.row(y)[3 * x];
            // Dividing by the width keeps the value below 255: in a picture 400 wide, x = 399
            // gives 254.
            pixel[0] = static_cast<std::uint8_t>(x * 255 / width);
            pixel[1] = static_cast<std::uint8_t>(y * 255 / height);
            pixel[2] = static_cast<std::uint8_t>(x ^ y);
        }
    // Only the two low bytes of the seed are kept, so seeds below 65536 give different corners.
    // Seed 300 is stored as red 44 and green 1.
    raster.row(0)[0] = static_cast<std::uint8_t>(seed);
    raster.row(0)[1] = static_cast<std::uint8_t>(seed >> 8);
    return raster;
}

/// Counts the image XObjects of a document.
void countImages(benchmark::State& state, const std::string& path) {
    // The search runs over the raw bytes of the file, so it finds only entries spelt exactly this
    // way and not held inside a compressed stream.
    const std::string file = tabulon::test::contentsOf(path);
    int images = 0;
    for (std::size_t at = file.find("/Subtype /Image"); at != std::string::npos;
         at = file.find("/Subtype /Image", at + 1))
        ++images;
    state.counters["image_xobjects"] = images;
}

template <class Write>
void timeDocuments(benchmark::State& state, Write write) {
    tabulon::bench::timeDocuments(state, PL_COORD_BOTTOM_LEFT, write,
                                  [&](const std::string& path) { countImages(state, path); });
}

/// Pages of placements: `place` draws placement i.
template <class Place>
void placeOnPages(C_Pdf* pdf, std::int64_t placements, Place&& place) {
    // Needs at least one placement, so that there is an open page for the close after the loop.
    // With 250 placements, pages start at 0, 100 and 200.
    for (std::int64_t i = 0; i < placements; ++i) {
        if (i % kPlacementsPerPage == 0) {
            if (i > 0) pl_ClosePage(pdf, false);
            pl_CreatePage(pdf);
        }
        // Columns are 50 apart and rows 80. Placement 37 falls in column 7 of row 3, at (350,
        // 240).
        place(i, static_cast<float>(i % 10) * 50, static_cast<float>(i / 10 % 10) * 80);
    }
    pl_ClosePage(pdf, false);
}

// One PNG loaded once and placed by handle: it is decoded and written once.
void OnePicturePlacedOften(benchmark::State& state) {
    // Encoded before timing starts, so that only the writer's work is measured.
    const std::string png(asText(tabulon::platform::writePng(gradient(400, 300, 1))));
    timeDocuments(state, [&](C_Pdf* pdf, std::int64_t placements) {
        // Each document reads from a fresh stream, since loading moves the read position.
        std::istringstream stream(png);
        unsigned handle = 0;
        pl_LoadImage_Stream(pdf, stream, handle, nullptr);
        placeOnPages(pdf, placements, [&](std::int64_t, float x, float y) {
            pl_PutImageByHandle(pdf, handle, x, y, 40, 30);
        });
    });
}
BENCHMARK(OnePicturePlacedOften)->Apply(tabulon::bench::atThreeSizes);

// A JPEG of 12 megapixels placed once, against the time that decoding it takes.
void LargeJpegPassesThrough(benchmark::State& state) {
    const std::string jpeg(asText(tabulon::platform::writeJpeg(gradient(4000, 3000, 1), 85)));
    // The size argument is ignored: the page carries one picture whatever it is.
    timeDocuments(state, [&](C_Pdf* pdf, std::int64_t) {
        std::istringstream stream(jpeg);
        C_Image* image = nullptr;
        pl_InitImage(&image);
        pl_OpenImage_Stream(pdf, stream, image, "photo");
        pl_CreatePage(pdf);
        // 595 by 446 keeps the picture's proportion of 4 to 3 across the width of an A4 page.
        pl_PutImage(pdf, image, 0, 0, 595, 446);
        pl_ClosePage(pdf, false);
        pl_FinishImage(&image);
    });
    state.counters["jpeg_MB"] = static_cast<double>(jpeg.size()) / 1e6;
}
BENCHMARK(LargeJpegPassesThrough)->Arg(1)->Unit(benchmark::kMillisecond);

void DecodingTheLargeJpeg(benchmark::State& state) {
    // The picture and quality match those of LargeJpegPassesThrough, so the two times can be
    // compared.
    const tabulon::Bytes jpeg = tabulon::platform::writeJpeg(gradient(4000, 3000, 1), 85);
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(tabulon::platform::readJpeg(jpeg));
}
BENCHMARK(DecodingTheLargeJpeg)->Unit(benchmark::kMillisecond);

// Distinct small PNGs, each written once.
void DistinctPictures(benchmark::State& state) {
    // Holds one encoded file for each placement. The loop below indexes it by placement, so the
    // count must not exceed the benchmark's argument.
    std::vector<std::string> files;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        files.push_back(std::string(
            asText(tabulon::platform::writePng(gradient(16, 16, static_cast<int>(i))))));
    timeDocuments(state, [&](C_Pdf* pdf, std::int64_t count) {
        placeOnPages(pdf, count, [&](std::int64_t i, float x, float y) {
            // The stream is declared before the image is opened and outlives pl_FinishImage, so
            // the image never refers to a stream that is gone.
            std::istringstream stream(files[static_cast<std::size_t>(i)]);
            C_Image* image = nullptr;
            pl_InitImage(&image);
            pl_OpenImage_Stream(pdf, stream, image, nullptr);
            pl_PutImage(pdf, image, x, y, 40, 40);
            pl_FinishImage(&image);
        });
    });
}
BENCHMARK(DistinctPictures)->Apply(tabulon::bench::atThreeSizes);

}  // namespace
