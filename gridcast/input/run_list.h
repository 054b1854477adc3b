// The runs of a page in drawing order, each with its writing direction settled.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "gridcast/input/page_run.h"

namespace gridcast {

/// The newest three runs stay pending, because a fourth may show them to be vertical text drawn
/// as a column of single characters.
class RunList {
public:
    /// A run without text is dropped.
    void RunsAdd(PageRun&& run);
    /// Settles the pending runs. A single character is taken to continue the text before it.
    void RunsFlush();
    void Reset();

    /// The runs that are no longer pending.
    std::span<PageRun> settled() { return std::span(runs_).first(settledCount_); }
    /// Every run, in the order of drawing.
    std::span<PageRun> all() { return runs_; }

private:
    std::span<PageRun> pendingRuns() { return std::span(runs_).subspan(settledCount_); }

    std::vector<PageRun> runs_;
    std::size_t settledCount_ = 0;
    WritingMode rememberedMode_ = WritingMode::Horizontal;
};

}  // namespace gridcast
