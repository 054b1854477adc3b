// The PDF writer's cost per shading: distinct shadings, each with its own function and its own
// Separation colour space, are found, stored and written in time linear in their number.
#include <benchmark/benchmark.h>

#include <string>

#include <inkwell/inkwell.h>

#include "bench/document_timing.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int kShadingsPerPage = 100;

/// A ramp from white to a grey of its own, so that no two are equal.
int distinctRamp(C_Pdf* pdf, std::int64_t i) {
    PL_FunctionTD* function = nullptr;
    pl_InitFunction(pdf, PL_FUNCTION_EXPONENTIAL, 1, 1, &function);
    function->domain[1] = 1;
    function->exponent = 1;
    function->given = PL_FUNCTION_C1;
    function->c1[0] = static_cast<float>(i) / 1e6F;
    int handle = 0;
    pl_CreateFunction(pdf, function, handle);
    pl_FreeFunction(pdf, &function);
    return handle;
}

/// An ink of its own name, so that every shading also adds a colour space.
int distinctInk(C_Pdf* pdf, std::int64_t i) {
    const std::u16string name = u"Ink " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                std::u16string(1, static_cast<char16_t>(0x4E00 + i));
    const PL_ColorSpaceTD space = {
        .kind = PL_CS_SEPARATION,
        .separation = {name.c_str(), PL_CS_DEVICE_GRAY, 0, {static_cast<float>(i % 100) / 100}}};
    int handle = 0;
    pl_LoadColorSpace(pdf, &space, handle);
    return handle;
}

void DistinctShadings(benchmark::State& state) {
    const tabulon::test::ScratchFolder folder;
    const std::string path = folder.file("bench.pdf");
    for ([[maybe_unused]] const auto iteration : state) {
        C_Pdf* pdf = nullptr;
        pl_Initial(&pdf, 3);
        pl_SetPdfVersion(pdf, PL_PDF_1_5);
        pl_OpenPdf(pdf, path.c_str(), PL_COORD_BOTTOM_LEFT, 595, 842);
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            if (i % kShadingsPerPage == 0) {
                if (i > 0) pl_ClosePage(pdf, false);
                pl_CreatePage(pdf);
            }
            const int function = distinctRamp(pdf, i);
            const PL_ShadingTD shading = {.type = PL_SHADING_AXIAL,
                                          .colorSpaceHandle = distinctInk(pdf, i),
                                          .coordsCount = 4,
                                          .coords = {0, 0, 595, 0},
                                          .functionCount = 1,
                                          .functions = &function};
            int handle = 0;
            pl_CreateShading(pdf, &shading, handle);
            pl_Shading(pdf, handle);
        }
        pl_ClosePage(pdf, false);
        if (tabulon::bench::closeDocument(pdf)) return state.SkipWithError("the document failed");
    }
    tabulon::bench::countDocuments(state, path);
}
BENCHMARK(DistinctShadings)->Apply(tabulon::bench::atThreeSizes);

}  // namespace
