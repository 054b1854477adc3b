// The columns of a sheet: as few as will give every cell boundary a line of its own.
#pragma once

#include <set>
#include <vector>

#include "gridcast/output/boundary.h"

namespace gridcast {

/// The most columns that a sheet is given.
constexpr int kMaxColumns = 255;

class ColumnGrid {
public:
    /// Lays a line into the leeway of every boundary, and splits columns too wide for a sheet.
    explicit ColumnGrid(const std::set<Boundary>& boundaries);

    /// Ascending page positions. Column i lies between lines i and i + 1.
    const std::vector<float>& lines() const { return lines_; }
    int columnCount() const { return std::max(static_cast<int>(lines_.size()) - 1, 0); }

    /// The index of the line that stands for one of the boundaries.
    int lineOf(const Boundary& boundary) const;

private:
    bool serves(const Boundary& boundary) const;
    void addLinesFor(std::vector<Boundary> unserved);
    void splitWideColumns();

    std::vector<float> lines_;
};

}  // namespace gridcast
