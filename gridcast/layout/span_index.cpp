// An interval tree laid out in one sorted array.
#include "gridcast/layout/span_index.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace gridcast {

// Each range of the sorted array is a tree whose root is its middle element. The measuring pass
// must follow the sort, since it stores in each root the largest high of its range, by which a
// query skips whole subtrees.
void SpanIndex::build() {
    std::ranges::stable_sort(spans_, {}, &Span::low);
    measureTree(0, spans_.size());
}

float SpanIndex::measureTree(std::size_t first, std::size_t last) {
    if (first == last) return std::numeric_limits<float>::lowest();
    const std::size_t middle = std::midpoint(first, last);
    Span& root = spans_[middle];
    root.highestInTree =
        std::max({root.high, measureTree(first, middle), measureTree(middle + 1, last)});
    return root.highestInTree;
}

void SpanIndex::find(float low, float high, std::vector<std::size_t>& found) const {
    found.clear();
    search(0, spans_.size(), low, high, found);
    // Hits arrive by ascending low, and the stable sort keeps equal lows in the order given. Items
    // that came in that order therefore need no second sort.
    if (!std::ranges::is_sorted(found)) std::ranges::sort(found);
}

void SpanIndex::search(std::size_t first, std::size_t last, float low, float high,
                       std::vector<std::size_t>& found) const {
    while (first != last) {
        const std::size_t middle = std::midpoint(first, last);
        const Span& root = spans_[middle];
        if (root.highestInTree < low) return;
        search(first, middle, low, high, found);
        if (root.low > high) return;
        if (root.high >= low) found.push_back(root.index);
        first = middle + 1;
    }
}

}  // namespace gridcast
