// Reading a long ruled ledger: converting it to a workbook, its records, its text file, and
// mutool's text for comparison.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <glyphpull/glyphpull.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "bench/workbook_conversion.h"
#include "common/file.h"
#include "platform/contentex/contentex.h"
#include "tests/support/command.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace tabulon;
using namespace tabulon::platform;

// Measures several ways of reading the same generated ledger, each as one Google Benchmark
// function. The PDF is written on first request, its path is kept by page count for the life of
// the process, and the functions ask for it before their timed loop, so building it does not
// count. Where memory matters as much as time, a PeakMemory is made inside each iteration and the
// largest rise becomes a counter. The masked pictures are the exception, with a small document of
// their own.
constexpr int kPages = 1000;
constexpr int kRowsPerPage = 45;

std::string ledgerPage(int page) {
    std::string content;
    for (int row = 0; row < kRowsPerPage; ++row) {
        // Entries number on across the pages: row 3 of page 2 is entry 93, and its amount at x =
        // 320 is 93 * 320 / 7 = 4251.43. Rows therefore differ throughout the file.
        const int entry = page * kRowsPerPage + row;
        const double y = 790 - 16.0 * row;
        content += fmt::format("40 {0} m 555 {0} l S\n", y - 5);
        content += test::textAt(43, y, fmt::format("{:07}", entry), 9);
        content += test::textAt(113, y, "steel bolt and washer freight", 9);
        for (const int x : {320, 390, 480})
            content += test::textAt(x, y, fmt::format("{:.2f}", entry * x / 7.0), 9);
    }
    return content;
}

const test::ScratchFolder& folder() {
    static const test::ScratchFolder scratch;
    return scratch;
}

// The reference points into a static std::map, so it stays valid when other page counts are added.
// An empty path marks an entry whose file is still to be written.
const std::string& ledger(int pages = kPages) {
    static std::map<int, std::string> paths;
    std::string& path = paths[pages];
    if (path.empty()) {
        test::PdfBuilder pdf;
        for (int page = 0; page < pages; ++page) pdf.addPage(ledgerPage(page));
        path = folder().write(fmt::format("ledger{}.pdf", pages), pdf.build());
    }
    return path;
}

/// A figure of /proc/self/status, in MiB.
double statusMiB(std::string_view key) {
    constexpr double kKiBPerMiB = 1024;
    std::ifstream status("/proc/self/status");
    // From a line such as "VmRSS:  2048 kB" the result is 2: std::stod skips the blanks and stops
    // at the unit. If no line matches or the file cannot be opened, the result is 0.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key)) return std::stod(line.substr(key.size())) / kKiBPerMiB;
    return 0;
}

/// How far the resident memory rises above its level at the start.
class PeakMemory {
public:
    PeakMemory() {
        // Lets the peak start again from the present level.
        std::ofstream("/proc/self/clear_refs") << "5";
        // Read after the reset: the temporary stream is closed, and so flushed, at the end of its
        // statement.
        start_ = statusMiB("VmRSS:");
    }
    // From 200 MiB at the start to a peak of 260 the rise is 60. Ask before another PeakMemory is
    // made, because its reset applies to the whole process.
    double riseMiB() const { return statusMiB("VmHWM:") - start_; }

private:
    double start_ = 0;
};

void workbook(benchmark::State& state) {
    const std::string& source = ledger();
    const std::string target = folder().file("ledger.xls");
    double rise = 0;
    for ([[maybe_unused]] auto _ : state) {
        // Made anew in each iteration: memory still held from the one before belongs to the
        // starting level, not to the rise.
        const PeakMemory memory;
        if (!bench::convertToWorkbook(source, target))
            return state.SkipWithError("the ledger cannot be converted");
        rise = std::max(rise, memory.riseMiB());
    }
    state.counters["peak rise MiB"] = rise;
}
BENCHMARK(workbook)->Unit(benchmark::kMillisecond);

void contentRecords(benchmark::State& state) {
    const MappedFile file(ledger());
    for ([[maybe_unused]] auto _ : state) {
        ContentHandle handle;
        PasswordKind kind{};
        Pdf_FileOpen(file.bytes(), handle, {}, kind);
        Pdf_FileBegin(handle, "");
        ContentRecord record;
        for (int page = 1; page <= kPages; ++page) {
            Pdf_PageBegin(handle, page, PageMode::Everything);
            int cursor = 0;
            // The test must come last. The record still holds the PageEnd of the page before, so a
            // test at the top would skip every page after the first.
            do {
                if (Pdf_GetContent(handle, record, cursor) != kContentOk)
                    return state.SkipWithError("a page cannot be read");
            } while (record.kind != ContentKind::PageEnd);
        }
    }
}
BENCHMARK(contentRecords)->Unit(benchmark::kMillisecond);

// The memory that a call needs must not grow with the text of the pages.
void textFile(benchmark::State& state) {
    const ExtractOptions options{0, "UTF-8", "English", 0};
    const std::string& source = ledger(static_cast<int>(state.range(0)));
    const std::string target = folder().file("ours.txt");
    double rise = 0;
    for ([[maybe_unused]] auto _ : state) {
        int first = 0;
        int last = 0;
        const PeakMemory memory;
        if (PDF_GetText(source.c_str(), target.c_str(), &options, &first, &last, "") != EXTRACT_OK)
            return state.SkipWithError("the text cannot be extracted");
        rise = std::max(rise, memory.riseMiB());
    }
    // The file is mapped, so reading it adds up to its size.
    state.counters["file MiB"] =
        static_cast<double>(std::filesystem::file_size(source)) / (1 << 20);
    state.counters["peak rise MiB"] = rise;
}
// With 100 and 1000 pages the text grows tenfold; set against the file size, the two rises show
// whether memory grows with it.
BENCHMARK(textFile)->Arg(kPages / 10)->Arg(kPages)->Unit(benchmark::kMillisecond);

// A picture of two by two pixels whose soft mask is far larger, placed many times: each
// placement is a file of the mask's size.
void maskedPlacements(benchmark::State& state) {
    constexpr int kWidth = 4000, kHeight = 2000, kPlacements = 40;
    test::PdfBuilder pdf;
    const std::string mask = pdf.addStream(
        fmt::format("/Type/XObject/Subtype/Image/Width {}/Height {}/ColorSpace/DeviceGray"
                    "/BitsPerComponent 8",
                    kWidth, kHeight),
        std::string(std::size_t{kWidth} * kHeight, '\x80'));
    // The explicit length 4 is needed because the samples begin with a zero byte, where a plain
    // literal would end.
    const std::string picture = pdf.addStream(
        "/Type/XObject/Subtype/Image/Width 2/Height 2/ColorSpace[/Indexed/DeviceRGB 1"
        "<FF000000FF00>]/BitsPerComponent 8/SMask " +
            mask,
        std::string("\0\1\1\0", 4));
    std::string content;
    for (int i = 0; i < kPlacements; ++i)
        content += fmt::format("q 10 0 0 10 {} 400 cm /M Do Q ", 20 + 12 * i);
    pdf.addPage(content, {.resources = "/XObject<</M " + picture + ">>"});
    const std::string source = folder().write("masked.pdf", pdf.build());
    const std::string base = folder().file("masked");
    for ([[maybe_unused]] auto _ : state) {
        int first = 0;
        int last = 0;
        if (PDF_GetImage(source.c_str(), base.c_str(), &first, &last, "", 0, 0) != EXTRACT_OK)
            return state.SkipWithError("the images cannot be extracted");
    }
}
BENCHMARK(maskedPlacements)->Unit(benchmark::kMillisecond);

// It runs as a process of its own, so only the elapsed time tells.
void mutoolText(benchmark::State& state) {
    const std::string& source = ledger();
    for ([[maybe_unused]] auto _ : state)
        test::outputOf({"mutool", "draw", "-F", "txt", "-o", folder().file("theirs.txt"), source});
}
// By default the iteration count follows this process's CPU time, which stays near zero while it
// waits for the child.
BENCHMARK(mutoolText)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
