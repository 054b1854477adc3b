// The PDF writer's cost per page of text, in a standard font and in an embedded one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include <inkwell/inkwell.h>

#include "tests/support/scratch_folder.h"

namespace {

constexpr int kLinesPerPage = 50;
constexpr std::u16string_view kLine =
    u"The quick brown fox jumps over the lazy dog, 0123456789 times.";

PL_FontTD fontNamed(std::u16string_view name) {
    PL_FontTD font{};
    std::ranges::copy(name, font.faceName);
    font.weight = 400;
    font.size = 10;
    font.color = {PL_CS_DEVICE_GRAY, 0, 0, 0, 0};
    return font;
}

/// Times whole documents of as many pages as the benchmark's argument, from pl_Initial to
/// pl_Finish.
void timeDocuments(benchmark::State& state, std::u16string_view face, bool embed) {
    const tabulon::test::ScratchFolder folder;
    const std::string path = folder.file("bench.pdf");
    const PL_FontTD font = fontNamed(face);
    const std::u16string line(kLine);
    for ([[maybe_unused]] const auto iteration : state) {
        C_Pdf* pdf = nullptr;
        pl_Initial(&pdf, 2);
        pl_OpenPdf(pdf, path.c_str(), PL_COORD_TOP_LEFT, 595, 842);
        const PL_EmbedOptionTD options{PL_EMBED_ALL, 0, nullptr, true, true, false, false};
        if (embed) pl_PutEmbOpt(pdf, &options);
        for (std::int64_t page = 0; page < state.range(0); ++page) {
            pl_CreatePage(pdf);
            pl_SetFont(pdf, &font);
            for (int row = 0; row < kLinesPerPage; ++row) {
                pl_TextTo(pdf, 40, 60 + 14.5F * static_cast<float>(row));
                pl_ShowTextU(pdf, line.c_str());
            }
            pl_ClosePage(pdf, false);
        }
        pl_ClosePdf(pdf);
        const bool failed = *pl_GetErrorMessage(pdf) != 0;
        pl_Finish(&pdf);
        if (failed) return state.SkipWithError("the document failed");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.SetComplexityN(state.range(0));
}

void PagesOfStandardFontText(benchmark::State& state) {
    timeDocuments(state, u"Helvetica", false);
}
BENCHMARK(PagesOfStandardFontText)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void PagesOfEmbeddedFontText(benchmark::State& state) {
    timeDocuments(state, u"Liberation Sans", true);
}
BENCHMARK(PagesOfEmbeddedFontText)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
