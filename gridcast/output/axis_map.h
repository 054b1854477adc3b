// Carries positions along one axis from the page to the sheet, whose rows and columns are
// stretched.
#pragma once

#include <algorithm>
#include <vector>

namespace gridcast {

/// Linear between the marked positions, and unstretched beyond them.
class AxisMap {
public:
    /// Marks are given in sheet order. One that would step back on the page does not.
    void mark(double onPage, double inSheet) {
        marks_.push_back(
            {marks_.empty() ? onPage : std::max(onPage, marks_.back().onPage), inSheet});
    }

    double toSheet(double onPage) const {
        if (marks_.empty()) return onPage;
        const auto after = std::ranges::upper_bound(marks_, onPage, {}, &Mark::onPage);
        const Mark& before = after == marks_.begin() ? *after : *(after - 1);
        const bool between = after != marks_.begin() && after != marks_.end();
        const double stretch =
            between ? (after->inSheet - before.inSheet) / (after->onPage - before.onPage) : 1;
        return std::max(before.inSheet + (onPage - before.onPage) * stretch, 0.0);
    }

private:
    struct Mark {
        double onPage;
        double inSheet;
    };

    std::vector<Mark> marks_;
};

}  // namespace gridcast
