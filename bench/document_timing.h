// Timing whole documents of the PDF writer, and what its benchmarks count besides time.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include <inkwell/inkwell.h>

#include "tests/support/scratch_folder.h"

namespace tabulon::bench {

/// Closes and destroys the document; whether any of its calls failed.
inline bool closeDocument(C_Pdf*& pdf) {
    pl_ClosePdf(pdf);
    const bool failed = *pl_GetErrorMessage(pdf) != 0;
    pl_Finish(&pdf);
    return failed;
}

/// The peak memory of the process, the size of the last file and the size of the input.
inline void countDocuments(benchmark::State& state, const std::string& path) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.SetComplexityN(state.range(0));
}

/// Times whole documents on A4 pages, from pl_Initial to pl_Finish, each written by
/// `write(pdf, size)` with the benchmark's argument as its size. Counts them, and hands the last
/// file's path to `survey` for counters of its own.
template <class Write, class Survey>
void timeDocuments(benchmark::State& state, PL_CoordTypeE coordinates, Write write, Survey survey) {
    const test::ScratchFolder folder;
    const std::string path = folder.file("bench.pdf");
    for ([[maybe_unused]] const auto iteration : state) {
        C_Pdf* pdf = nullptr;
        pl_Initial(&pdf, 2);
        pl_OpenPdf(pdf, path.c_str(), coordinates, 595, 842);
        write(pdf, state.range(0));
        if (closeDocument(pdf)) return state.SkipWithError("the document failed");
    }
    countDocuments(state, path);
    survey(path);
}

/// Runs a benchmark of whole documents at `smallest` and at twice and four times that, for the
/// growth of its time to be fitted.
template <int smallest = 2500>
void atThreeSizes(benchmark::internal::Benchmark* run) {
    run->Arg(smallest)
        ->Arg(2 * smallest)
        ->Arg(4 * smallest)
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN);
}

template <class Write>
void timeDocuments(benchmark::State& state, PL_CoordTypeE coordinates, Write write) {
    timeDocuments(state, coordinates, write, [](const std::string&) {});
}

}  // namespace tabulon::bench
