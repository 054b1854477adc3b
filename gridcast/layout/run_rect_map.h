// Runs in reading order, with those that were printed over each other made one.
#pragma once

#include <map>
#include <memory_resource>

#include "gridcast/input/page_run.h"

namespace gridcast {

/// A run's place. Places within a fifth of the font size of each other are the same key; like the
/// orders of key_order.h, this one is for trees only.
struct RunRect {
    float cross;
    float start;
    float end;
    float size;

    bool operator<(const RunRect& other) const;
};

/// Refers to runs that someone else owns.
class RunRectMap {
public:
    /// The same text at the place of an earlier run makes that run bold, if their formats agree.
    /// Another text is appended to it, and then the answer is true. Of a hidden and a visible run
    /// at one place, only the visible one is kept.
    bool add(PageRun& run);

    auto begin() const { return runs_.begin(); }
    auto end() const { return runs_.end(); }
    /// Needs a run.
    const PageRun& last() const { return *runs_.rbegin()->second; }

private:
    std::pmr::monotonic_buffer_resource nodes_;
    std::pmr::map<RunRect, PageRun*> runs_{&nodes_};
};

}  // namespace gridcast
