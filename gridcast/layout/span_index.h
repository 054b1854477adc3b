// Finds, among many spans on one axis, those that reach a given stretch of it.
#pragma once

#include <cstddef>
#include <vector>

namespace gridcast {

/// A query costs about the logarithm of the number of spans for each one it finds.
class SpanIndex {
public:
    SpanIndex() = default;

    /// Indexes the items, which `spanOf` turns into pairs of (low, high).
    template <class Items, class SpanOf>
    SpanIndex(const Items& items, SpanOf spanOf) {
        spans_.reserve(items.size());
        for (const auto& item : items) {
            const auto [low, high] = spanOf(item);
            spans_.push_back({low, high, high, spans_.size()});
        }
        build();
    }

    /// Replaces `found` by the indexes, ascending, of the spans that overlap or touch [low, high].
    void find(float low, float high, std::vector<std::size_t>& found) const;

private:
    /// Sorted by `low`, the spans form a balanced tree: the middle of each range is its root.
    struct Span {
        float low;
        float high;
        float highestInTree;
        std::size_t index;
    };

    void build();
    float measureTree(std::size_t first, std::size_t last);
    void search(std::size_t first, std::size_t last, float low, float high,
                std::vector<std::size_t>& found) const;

    std::vector<Span> spans_;
};

}  // namespace gridcast
