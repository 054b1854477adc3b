// Finding gutters: each gap between two phrases is followed up and down for as long as it stays
// open, and counts when enough lines speak for it.
#include "gridcast/output/gutters.h"

#include <set>

namespace gridcast {
namespace {

// In font sizes.
constexpr float kNarrowest = 0.2F;
constexpr float kWiderThanRivers = 1.0F;  ///< The spaces of justified prose do not line up so well.
constexpr float kLongestBlank = 4.5F;     ///< From one baseline to the next.

/// Lines with text on one side only, such as a wrapped label: how many in a row a gutter survives,
/// and how many it takes in beyond its ends.
constexpr std::size_t kLongestOneSided = 12;
constexpr std::size_t kOverhang = 4;
/// A gutter that a spanning heading interrupts for at most so many lines is still the same.
constexpr std::size_t kLongestInterruption = 4;
constexpr float kSameStart = 1.0F;
constexpr int kConvincingSupport = 3;

/// How a channel passes one line.
struct Passage {
    Span free;
    std::size_t next = 0;  ///< The phrase to its right; the number of phrases when there is none.
};

/// The widest part of `channel` that the line leaves open.
Passage passageThrough(const PhrasedLine& line, Span channel) {
    const auto& phrases = line.phrases;
    auto next = std::ranges::partition_point(
        phrases, [&](const Phrase& phrase) { return phrase.extent.low <= channel.low; });
    Passage widest{.free = {0, -1}};
    for (;; ++next) {
        Span free = channel;
        if (next != phrases.begin()) free.low = std::max(free.low, (next - 1)->extent.high);
        if (next != phrases.end()) free.high = std::min(free.high, next->extent.low);
        if (free.length() > widest.free.length())
            widest = {free, static_cast<std::size_t>(next - phrases.begin())};
        if (next == phrases.end() || next->extent.high >= channel.high) return widest;
    }
}

bool hasTextOnBothSides(const PhrasedLine& line, std::size_t next) {
    return next > 0 && next < line.phrases.size() &&
           line.phrases[next - 1].compartment == line.phrases[next].compartment;
}

/// A channel while it is being followed.
struct Candidate {
    Gutter gutter;
    std::vector<std::pair<std::size_t, std::size_t>> gaps;  ///< (line, next phrase) of its support.
};

class GutterFinder {
public:
    explicit GutterFinder(std::vector<PhrasedLine>& lines)
        : lines_(lines), explained_(lines.size()) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            explained_[i].resize(lines[i].phrases.size());
    }

    std::vector<Gutter> find() {
        for (std::size_t line = 0; line < lines_.size(); ++line)
            for (std::size_t next = 1; next < lines_[line].phrases.size(); ++next)
                if (!explained_[line][next] && hasTextOnBothSides(lines_[line], next))
                    examine(line, next);
        for (PhrasedLine& line : lines_)
            std::ranges::stable_sort(line.gutters, {},
                                     [&](std::size_t i) { return gutters_[i].free.middle(); });
        dropTwins();
        return std::move(gutters_);
    }

private:
    enum Direction : int { Up = -1, Down = 1 };

    void examine(std::size_t line, std::size_t next) {
        const auto& phrases = lines_[line].phrases;
        Candidate candidate{
            .gutter = {.free = {phrases[next - 1].extent.high, phrases[next].extent.low},
                       .firstLine = line,
                       .lastLine = line},
            .gaps = {{line, next}}};
        follow(candidate, candidate.gutter.lastLine, Down);
        follow(candidate, candidate.gutter.firstLine, Up);

        const bool accepted = judge(candidate, lines_[line].size);
        // Following a long rejected channel again from each of its lines would be quadratic.
        if (accepted || candidate.gaps.size() > kLongestOneSided)
            for (const auto& [gapLine, gapNext] : candidate.gaps)
                explained_[gapLine][gapNext] = true;
        if (!accepted) return;

        resumeInterrupted(candidate.gutter);
        std::size_t first = overhang(candidate.gutter, candidate.gutter.firstLine, Up);
        while (first > 0 && first + kOverhang > candidate.gutter.firstLine &&
               partsHeadings(candidate.gutter, first))
            --first;
        const std::size_t last = overhang(candidate.gutter, candidate.gutter.lastLine, Down);
        for (std::size_t i = first; i <= last; ++i) lines_[i].gutters.push_back(gutters_.size());
        gutters_.push_back(candidate.gutter);
    }

    /// The channel's passage through the line after `from`, if it stays open there.
    std::optional<Passage> step(std::size_t from, Direction direction, Span channel) const {
        const std::size_t to = from + static_cast<std::size_t>(direction);
        if (to >= lines_.size()) return std::nullopt;
        const float size = std::max(lines_[from].size, lines_[to].size);
        if (std::abs(lines_[to].baseline - lines_[from].baseline) > kLongestBlank * size)
            return std::nullopt;
        const Passage passage = passageThrough(lines_[to], channel);
        if (passage.free.length() >= kNarrowest * lines_[to].size) return passage;
        // An amount parted from the label that it touches leaves the channel as it was.
        const auto& phrases = lines_[to].phrases;
        if (passage.next < phrases.size() && phrases[passage.next].besideLabel &&
            passage.free.length() >= 0)
            return Passage{.free = channel, .next = passage.next};
        return std::nullopt;
    }

    /// Moves `end` to the furthest line that supports the channel.
    void follow(Candidate& candidate, std::size_t& end, Direction direction) const {
        Span channel = candidate.gutter.free;
        std::size_t line = end;
        for (std::size_t oneSided = 0; oneSided <= kLongestOneSided; ++oneSided) {
            const auto passage = step(line, direction, channel);
            if (!passage) return;
            line += static_cast<std::size_t>(direction);
            channel = passage->free;
            if (!hasTextOnBothSides(lines_[line], passage->next)) continue;
            candidate.gutter.free = channel;
            candidate.gaps.emplace_back(line, passage->next);
            end = line;
            oneSided = 0;
        }
    }

    /// The furthest line beyond `end`, such as the first line of a wrapped heading, that leaves
    /// most of the gutter open.
    std::size_t overhang(Gutter& gutter, std::size_t end, Direction direction) const {
        const float enough = gutter.free.length() / 2;
        for (std::size_t count = 0; count < kOverhang; ++count) {
            const auto passage = step(end, direction, gutter.free);
            if (!passage || passage->free.length() < enough) break;
            gutter.free = passage->free;
            end += static_cast<std::size_t>(direction);
        }
        return end;
    }

    /// Whether the line above `below` holds two headings, one either side of a table's gutter, that
    /// stand well apart at a gap just beside it: a heading wider than its column reaches past
    /// the gutter, as "Note" does over a column of note numbers beside the amounts.
    bool partsHeadings(const Gutter& gutter, std::size_t below) const {
        constexpr float kNearGutter = 0.5F;
        const std::size_t index = below - 1;
        const PhrasedLine& line = lines_[index];
        if ((!gutter.tabular && !gutter.beforeValues) || line.phrases.size() < 2 ||
            std::abs(lines_[below].baseline - line.baseline) >
                kLongestBlank * std::max(line.size, lines_[below].size))
            return false;
        const Span channel = gutter.free;
        const auto right = std::ranges::partition_point(line.phrases, [&](const Phrase& phrase) {
            return phrase.extent.middle() < channel.low;
        });
        if (right == line.phrases.begin() || right == line.phrases.end() ||
            right->extent.middle() <= channel.high ||
            !hasTextOnBothSides(line, static_cast<std::size_t>(right - line.phrases.begin())))
            return false;
        const Span gap{std::prev(right)->extent.high, right->extent.low};
        const float away =
            std::max(0.0F, gap.low - channel.high) + std::max(0.0F, channel.low - gap.high);
        return gap.length() >= kWiderThanRivers * line.size && away <= kNearGutter * line.size;
    }

    bool judge(Candidate& candidate, float size) const {
        Gutter& gutter = candidate.gutter;
        int open = 0, besideValue = 0, beforeValue = 0, betweenFigures = 0, flush = 0;
        gutter.table = gutter.free;
        for (const auto& [index, next] : candidate.gaps) {
            const PhrasedLine& line = lines_[index];
            const Phrase& left = line.phrases[next - 1];
            const Phrase& right = line.phrases[next];
            open += !line.isRuledCell(right.compartment);
            besideValue += left.isValue() || right.isValue();
            beforeValue += right.isValue();
            betweenFigures += left.figure && right.figure;
            flush += right.extent.low - gutter.free.high < kSameStart;
            gutter.table = gutter.table.united(line.extent());
        }
        gutter.support = static_cast<int>(candidate.gaps.size());
        const auto mostly = [&](int count) {
            return count >= kConvincingSupport && 2 * count >= gutter.support;
        };
        gutter.beforeValues = 2 * beforeValue >= gutter.support;
        gutter.tabular = mostly(besideValue);
        return gutter.tabular ||
               (betweenFigures > 0 && 2 * betweenFigures >= gutter.support &&
                gutter.support + open > 1) ||
               (open > 1 && gutter.free.length() >= kWiderThanRivers * size) ||
               (open >= kConvincingSupport && mostly(flush));
    }

    /// Narrows a gutter and the one that ended just above it to their common part, so that the
    /// column keeps its place in the sheet.
    void resumeInterrupted(Gutter& gutter) {
        for (std::size_t back = 1; back <= std::min(gutter.firstLine, kLongestInterruption + 1);
             ++back) {
            const PhrasedLine& line = lines_[gutter.firstLine - back];
            for (const std::size_t index : line.gutters) {
                Gutter& earlier = gutters_[index];
                const Span common = earlier.free.common(gutter.free);
                if (earlier.lastLine >= gutter.firstLine ||
                    common.length() < kNarrowest * line.size || !earlier.tabular || !gutter.tabular)
                    continue;
                earlier.free = gutter.free = common;
                earlier.table = gutter.table = earlier.table.united(gutter.table);
                return;
            }
        }
    }

    bool hasTextBetween(const PhrasedLine& line, std::size_t left, std::size_t right) const {
        const auto phraseAfter = [&](std::size_t gutter) {
            return std::ranges::lower_bound(line.phrases, gutters_[gutter].free.middle(), {},
                                            [](const Phrase& phrase) { return phrase.extent.low; });
        };
        return phraseAfter(left) != phraseAfter(right);
    }

    /// Of two gutters with no column between them anywhere, a line keeps the better supported one.
    void dropTwins() {
        std::set<std::pair<std::size_t, std::size_t>> columns;
        for (const PhrasedLine& line : lines_)
            for (std::size_t i = 1; i < line.gutters.size(); ++i)
                if (hasTextBetween(line, line.gutters[i - 1], line.gutters[i]))
                    columns.emplace(line.gutters[i - 1], line.gutters[i]);

        for (PhrasedLine& line : lines_) {
            std::vector<std::size_t> kept;
            for (const std::size_t gutter : line.gutters) {
                if (kept.empty() || columns.contains({kept.back(), gutter}) ||
                    hasTextBetween(line, kept.back(), gutter))
                    kept.push_back(gutter);
                else if (gutters_[gutter].support > gutters_[kept.back()].support)
                    kept.back() = gutter;
            }
            line.gutters = std::move(kept);
        }
    }

    std::vector<PhrasedLine>& lines_;
    /// By line and phrase: the gap before the phrase needs no further look.
    std::vector<std::vector<bool>> explained_;
    std::vector<Gutter> gutters_;
};

}  // namespace

Boundary Gutter::boundary() const {
    // Text starts at its column's edge, with the white space left to the column before it.
    constexpr float kCellPadding = 2;
    const float x =
        beforeValues ? free.middle() : std::max(free.middle(), free.high - kCellPadding);
    return {Boundary::Kind::Gutter, x, free};
}

std::vector<Gutter> findGutters(std::vector<PhrasedLine>& lines) {
    return GutterFinder(lines).find();
}

}  // namespace gridcast
