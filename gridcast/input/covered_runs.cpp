// Texts that an opaque fill painted later hides from view.
#include "gridcast/input/covered_runs.h"

#include <algorithm>

namespace gridcast {

RectTD letterBox(const PageRun& run) {
    constexpr float kCapitalHeight = 0.7F;  ///< Of the font size.
    const auto [x, y] = run.origin;
    return run.isVertical() ? RectTD{x, y, x + run.FontSize(), run.End()}
                            : RectTD{x, y - kCapitalHeight * run.FontSize(), run.End(), y};
}

void CoveringFills::addFill(const RectTD& box, std::size_t runsBefore) {
    // A fill before all text is a background.
    if (runsBefore > 0) fills_.emplace_back(box, runsBefore);
}

void CoveringFills::markCovered(std::span<PageRun> runs) const {
    if (fills_.empty()) return;
    struct Letters {
        RectTD box;
        std::size_t index;
    };
    std::vector<Letters> byTop;
    byTop.reserve(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) byTop.push_back({letterBox(runs[i]), i});
    std::ranges::sort(byTop, {}, [](const Letters& letters) { return letters.box.top; });
    for (const auto& [fill, runsBefore] : fills_) {
        const auto first = std::ranges::lower_bound(byTop, fill.top, {},
                                                    [](const Letters& l) { return l.box.top; });
        for (auto at = first; at != byTop.end() && at->box.top <= fill.bottom; ++at) {
            if (at->index < runsBefore && fill.contains(at->box)) runs[at->index].hidden = true;
        }
    }
}

}  // namespace gridcast
