// Texts that an opaque fill painted later hides from view.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "gridcast/input/page_run.h"

namespace gridcast {

/// The box of a run's letters, from the baseline up to the height of its capitals.
RectTD letterBox(const PageRun& run);

/// Lets a run drawn invisibly give way to the visible texts over it only where they lie over nearly
/// all of it: an invisible text that a visible mark crosses in part, such as the text layer of a
/// scan, is all there is to read of it.
void keepInvisibleTextsLaidOverInPart(std::span<PageRun> runs);

class CoveringFills {
public:
    /// A filled rectangle, painted once the page had `runsBefore` runs.
    void addFill(const RectTD& box, std::size_t runsBefore);
    /// Marks as hidden every run whose letters lie inside a fill painted after it.
    void markCovered(std::span<PageRun> runs) const;
    void clear() { fills_.clear(); }

private:
    std::vector<std::pair<RectTD, std::size_t>> fills_;
};

}  // namespace gridcast
