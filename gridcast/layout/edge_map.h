// Column edges, where nearby edges count as one.
#pragma once

#include <algorithm>
#include <vector>

#include "gridcast/input/tolerant_float.h"

namespace gridcast {

class EdgeMap {
public:
    /// Edges no further apart than this are the same edge, and the smaller one survives.
    static constexpr float kSlack = 1.5F;

    void add(float x) {
        using namespace TolerantFloat;
        const auto near = std::ranges::partition_point(
            edges_, [x](float edge) { return Less(edge, x - kSlack); });
        if (near == edges_.end() || Less(x, *near - kSlack)) {
            edges_.insert(near, x);
        } else if (Greater(*near, x)) {
            *near = x;
        }
    }

    /// From left to right.
    const std::vector<float>& edges() const { return edges_; }

private:
    std::vector<float> edges_;
};

}  // namespace gridcast
