// What the benchmarks of whole documents count besides time.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include <inkwell/inkwell.h>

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

}  // namespace tabulon::bench
