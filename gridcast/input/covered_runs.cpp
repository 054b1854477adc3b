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

namespace {

/// How much of the line from `start` on the spans cover, each place counted once.
float coveredLength(std::vector<std::pair<float, float>>& spans, float start) {
    std::ranges::sort(spans);
    float covered = 0;
    float reached = start;
    for (const auto& [low, high] : spans) {
        covered += std::max(0.0F, high - std::max(low, reached));
        reached = std::max(reached, high);
    }
    return covered;
}

}  // namespace

void keepInvisibleTextsLaidOverInPart(std::span<PageRun> runs) {
    // The visible texts, by the line they stand on.
    std::vector<const PageRun*> visible;
    for (const PageRun& run : runs)
        if (!run.hidden) visible.push_back(&run);
    if (visible.size() == runs.size()) return;
    std::ranges::sort(visible, {}, &PageRun::CrossPosition);

    constexpr float kSameLine = 0.5F;    ///< Of the font size, between the baselines.
    constexpr float kWordSpace = 0.25F;  ///< Of the font size, on either side of a visible text.
    constexpr float kMostOf = 0.8F;      ///< Of the length of the invisible text.
    std::vector<std::pair<float, float>> over;
    for (PageRun& run : runs) {
        if (!run.hidden || run.extent <= 0) continue;
        const float reach = kSameLine * run.FontSize();
        const float space = kWordSpace * run.FontSize();
        over.clear();
        for (auto at = std::ranges::lower_bound(visible, run.CrossPosition() - reach, {},
                                                &PageRun::CrossPosition);
             at != visible.end() && (*at)->CrossPosition() <= run.CrossPosition() + reach; ++at) {
            const PageRun& shown = **at;
            if (shown.angle != run.angle || shown.Start() >= run.End() ||
                shown.End() <= run.Start())
                continue;
            // Visible words cover the spaces between them too.
            over.emplace_back(std::max(shown.Start() - space, run.Start()),
                              std::min(shown.End() + space, run.End()));
        }
        if (coveredLength(over, run.Start()) < kMostOf * run.extent) run.hidden = false;
    }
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
