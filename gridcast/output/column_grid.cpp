// The columns of a sheet.
#include "gridcast/output/column_grid.h"

#include <cmath>

namespace gridcast {
namespace {

/// The bridge cuts widths at 500 points; this leaves room for the slack that columns are given.
constexpr float kWidestColumn = 460;

}  // namespace

ColumnGrid::ColumnGrid(const std::set<Boundary>& boundaries) {
    using Kind = Boundary::Kind;
    // Walls are served first, so their lines are in place before gutters and then loose boundaries
    // are tried. A boundary of a later kind takes a line that already falls in its leeway and adds
    // one only when none does.
    for (const Kind kind : {Kind::Wall, Kind::Gutter, Kind::Loose}) {
        std::vector<Boundary> unserved;
        for (const Boundary& boundary : boundaries)
            if (boundary.kind == kind && !serves(boundary)) unserved.push_back(boundary);
        addLinesFor(std::move(unserved));
    }
    splitWideColumns();
}

bool ColumnGrid::serves(const Boundary& boundary) const {
    // The binary search needs ascending lines, which is why addLinesFor sorts before it returns.
    const auto line = std::ranges::lower_bound(lines_, boundary.leeway.low);
    return line != lines_.end() && *line <= boundary.leeway.high;
}

// Taking the leeways by their upper ends and piercing as many as possible at once gives the fewest
// lines.
void ColumnGrid::addLinesFor(std::vector<Boundary> unserved) {
    std::ranges::sort(unserved, {}, [](const Boundary& boundary) { return boundary.leeway.high; });
    std::vector<float> added;
    Span shared;
    for (const Boundary& boundary : unserved) {
        // Leeways 10 to 14 with x 11 and 12 to 18 with x 15 share one line: it starts at 11, then
        // moves to 12, the low end of what both allow.
        if (added.empty() || boundary.leeway.low > shared.high) {
            shared = boundary.leeway;
            added.push_back(boundary.x);
        }
        shared = shared.common(boundary.leeway);
        added.back() = std::max(added.back(), shared.low);
    }
    lines_.insert(lines_.end(), added.begin(), added.end());
    std::ranges::sort(lines_);
}

void ColumnGrid::splitWideColumns() {
    // The count is taken before any line is added, because new lines go unsorted behind the old
    // ones until the final sort.
    const std::size_t count = lines_.size();
    for (std::size_t i = 1; i < count; ++i) {
        const float width = lines_[i] - lines_[i - 1];
        // A width of 1000 gives three parts and so two new lines. Splitting stops at 256 lines,
        // which bound 255 columns.
        const float parts = std::min(std::ceil(width / kWidestColumn), float{kMaxColumns});
        for (int part = 1; static_cast<float>(part) < parts && lines_.size() <= kMaxColumns; ++part)
            lines_.push_back(lines_[i - 1] + width * static_cast<float>(part) / parts);
    }
    std::ranges::sort(lines_);
}

int ColumnGrid::lineOf(const Boundary& boundary) const {
    const auto right = std::ranges::lower_bound(lines_, boundary.x);
    const int index = static_cast<int>(right - lines_.begin());
    if (right == lines_.begin()) return 0;
    if (right == lines_.end()) return index - 1;

    const float left = *(right - 1);
    const bool leftServes = boundary.leeway.contains(left);
    // When just one neighbour lies in the leeway it wins even if farther away: with lines at 100
    // and 110, x 104 and leeway 103 to 111, the answer is 110.
    if (leftServes != boundary.leeway.contains(*right)) return leftServes ? index - 1 : index;
    return boundary.x - left <= *right - boundary.x ? index - 1 : index;
}

}  // namespace gridcast
