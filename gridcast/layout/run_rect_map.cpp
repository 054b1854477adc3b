// Runs in reading order, with those that were printed over each other made one.
#include "gridcast/layout/run_rect_map.h"

#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace TolerantFloat;

bool RunRect::operator<(const RunRect& other) const {
    constexpr float kSamePlaceShare = 0.2F;
    const float slack = kSamePlaceShare * Min(size, other.size);
    if (Greater(std::fabs(cross - other.cross), slack)) return cross < other.cross;
    // Narrow letters side by side are closer than the slack, but not on top of each other.
    if (Less(start, other.start) && AtMost(end, other.start)) return true;
    if (Greater(std::fabs(start - other.start), slack)) return start < other.start;
    return Less(end, other.end - slack);
}

bool RunRectMap::add(PageRun& run) {
    // Most pages are drawn in reading order, and then the hint saves the search.
    PageRun*& place =
        runs_
            .try_emplace(runs_.end(), {run.CrossPosition(), run.Start(), run.End(), run.FontSize()},
                         &run)
            ->second;
    if (place == &run) return false;
    // What the page shows is what the reader takes, not a text hidden under it.
    if (place->hidden != run.hidden) {
        if (place->hidden) place = &run;
        return false;
    }
    PageRun& stored = *place;
    if (stored.text != run.text) {
        if (stored.isOneCharacter() || run.isOneCharacter()) {
            stored.Append(run);
        } else {
            // Two words or figures at one place would read as one that the page does not show.
            PageRun apart = run;
            apart.text.insert(0, 1, u' ');
            apart.positions.insert(apart.positions.begin(), apart.Start());
            stored.Append(apart);
        }
        stored.overprinted = true;
        return true;
    }
    if (!stored.format.DiffersFrom(run.format)) stored.format.bold = true;
    return false;
}

}  // namespace gridcast
