// Timing whole documents of the PDF writer, for the benchmarks of its parts.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include <inkwell/inkwell.h>

#include "tests/support/scratch_folder.h"

namespace tabulon::bench {

/// Times whole documents on A4 pages, from pl_Initial to pl_Finish, each written by
/// `write(pdf, size)` with the benchmark's argument as its size. Counts the peak memory and the
/// size of the last file, and hands that file's path to `survey` for counters of its own.
template <class Write, class Survey>
void timeDocuments(benchmark::State& state, PL_CoordTypeE coordinates, Write write, Survey survey) {
    const test::ScratchFolder folder;
    const std::string path = folder.file("bench.pdf");
    for ([[maybe_unused]] const auto iteration : state) {
        C_Pdf* pdf = nullptr;
        pl_Initial(&pdf, 2);
        pl_OpenPdf(pdf, path.c_str(), coordinates, 595, 842);
        write(pdf, state.range(0));
        pl_ClosePdf(pdf);
        const bool failed = *pl_GetErrorMessage(pdf) != 0;
        pl_Finish(&pdf);
        if (failed) return state.SkipWithError("the document failed");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    survey(path);
    state.SetComplexityN(state.range(0));
}

template <class Write>
void timeDocuments(benchmark::State& state, PL_CoordTypeE coordinates, Write write) {
    timeDocuments(state, coordinates, write, [](const std::string&) {});
}

}  // namespace tabulon::bench
