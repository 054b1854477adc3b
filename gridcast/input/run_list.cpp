// Recognising a column of single characters as vertical text.
#include "gridcast/input/run_list.h"

#include <algorithm>
#include <functional>

#include "gridcast/input/tolerant_float.h"

namespace gridcast {

namespace {

constexpr std::size_t kColumnLength = 4;
constexpr float kStackingSlack = 1.0F;

// The step between the origins counts in either direction and must match the upper run's extent:
// at an extent of 12, origins 11.5 apart are stacked and origins 14 apart are not.
bool isStackedBelow(const PageRun& upper, const PageRun& lower) {
    using TolerantFloat::Less;
    return upper.isOneCharacter() &&
           Less(std::fabs(upper.origin.x - lower.origin.x), kStackingSlack) &&
           Less(std::fabs(std::fabs(upper.origin.y - lower.origin.y) - upper.extent),
                kStackingSlack);
}

}  // namespace

void RunList::RunsAdd(PageRun&& run) {
    if (run.text.empty()) return;
    runs_.push_back(std::move(run));
    const std::span<PageRun> pending = pendingRuns();
    if (pending.size() == 1) rememberedMode_ = pending.front().format.writingMode;
    if (pending.size() < kColumnLength) return;

    // No unstacked neighbours among the four means one column.
    if (std::ranges::adjacent_find(pending, std::not_fn(isStackedBelow)) == pending.end()) {
        for (PageRun& stacked : pending) stacked.setWritingMode(WritingMode::Vertical);
    }
    // Only the oldest run settles, so the window moves on by one and the other three are tested
    // again with the next run. Its mode is read after the possible change to vertical, for
    // RunsFlush to hand on.
    rememberedMode_ = runs_[settledCount_++].format.writingMode;
}

void RunList::RunsFlush() {
    for (PageRun& run : pendingRuns()) {
        if (run.isOneCharacter()) run.setWritingMode(rememberedMode_);
    }
    settledCount_ = runs_.size();
}

// The remembered mode may stay, since the next run added is the only pending one and sets it.
void RunList::Reset() {
    runs_.clear();
    settledCount_ = 0;
}

}  // namespace gridcast
