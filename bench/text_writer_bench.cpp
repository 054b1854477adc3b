// The PDF writer's cost per page of text, in a standard font and in an embedded one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>

#include <inkwell/inkwell.h>

#include "bench/document_timing.h"

namespace {

constexpr int kLinesPerPage = 50;
constexpr std::u16string_view kLine =
    u"The quick brown fox jumps over the lazy dog, 0123456789 times.";

PL_FontTD fontNamed(std::u16string_view name) {
    // Starts zeroed, because the copy below brings no terminator. The name must therefore be
    // shorter than faceName.
    PL_FontTD font{};
    std::ranges::copy(name, font.faceName);
    font.weight = 400;
    font.size = 10;
    font.color = {PL_CS_DEVICE_GRAY, 0, 0, 0, 0};
    return font;
}

/// Documents of as many pages of text as the benchmark's argument.
void timeDocuments(benchmark::State& state, std::u16string_view face, bool embed) {
    const PL_FontTD font = fontNamed(face);
    // pl_ShowTextU takes a bare pointer, and a string view does not promise a terminator as
    // c_str() does.
    const std::u16string line(kLine);
    tabulon::bench::timeDocuments(state, PL_COORD_TOP_LEFT, [&](C_Pdf* pdf, std::int64_t pages) {
        const PL_EmbedOptionTD options{PL_EMBED_ALL, 0, nullptr, true, true, false, false};
        // Embedding is chosen before the first page is created, so it is in place when the font is
        // first set.
        if (embed) pl_PutEmbOpt(pdf, &options);
        for (std::int64_t page = 0; page < pages; ++page) {
            pl_CreatePage(pdf);
            pl_SetFont(pdf, &font);
            for (int row = 0; row < kLinesPerPage; ++row) {
                // The rows run from 60 to 770.5 from the top, which fits the 842 points of an A4
                // page.
                pl_TextTo(pdf, 40, 60 + 14.5F * static_cast<float>(row));
                pl_ShowTextU(pdf, line.c_str());
            }
            pl_ClosePage(pdf, false);
        }
    });
}

void PagesOfStandardFontText(benchmark::State& state) {
    timeDocuments(state, u"Helvetica", false);
}
BENCHMARK(PagesOfStandardFontText)->Apply(tabulon::bench::atThreeSizes);

// Draws the same lines as the standard font benchmark, so the two differ only in the face and its
// embedding.
void PagesOfEmbeddedFontText(benchmark::State& state) {
    timeDocuments(state, u"Liberation Sans", true);
}
BENCHMARK(PagesOfEmbeddedFontText)->Apply(tabulon::bench::atThreeSizes);

}  // namespace
