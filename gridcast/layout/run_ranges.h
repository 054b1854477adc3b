// Finds the dates and bracketed numbers of a line that are spread over several runs.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "gridcast/input/page_run.h"

namespace gridcast {

/// Ranges of run indexes, ascending.
class RunRanges {
public:
    void add(std::size_t first, std::size_t last);
    /// Whether one range holds both this run and the one before it.
    bool linksToPrevious(std::size_t run) const;

private:
    struct Range {
        std::size_t first;
        std::size_t last;
    };
    std::vector<Range> ranges_;
};

/// Dates such as "1.2.30", "2010年5月3日" and "平成12年5月1日".
RunRanges findDateRanges(std::span<const PageRun> runs);
/// Numbers such as "(1,234.50)".
RunRanges findBracketRanges(std::span<const PageRun> runs);

}  // namespace gridcast
