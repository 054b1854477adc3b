// Divides one band of a page into cells.
#include "gridcast/output/row_division.h"

#include <cmath>

namespace gridcast {
namespace {

using Kind = Boundary::Kind;

// In font sizes.
constexpr float kCellGap = 2;       ///< Between texts that are separate cells without any gutter.
constexpr float kRuledCellGap = 3;  ///< Likewise between a figure and a text inside one ruled cell.
constexpr float kAscent = 0.8F;
constexpr float kDescent = 0.2F;

// In points.
constexpr float kPadding = 2;
constexpr float kNarrowestCell = 12;  ///< Of those that exist only to carry a rule.
constexpr float kTableSideLeeway = 16;
constexpr float kTallestOpenRow = 250;
constexpr float kLooseLeeway = 30;  ///< Prose would rather lose an indent than add a column.
constexpr float kLooseOvershoot = 10;

/// The share of a cell that a rule must run along to be its border. A cell between gutters is wider
/// than its rule may be; for any other, a much shorter rule belongs to something else.
constexpr float kBorderShare = 0.6F;
constexpr float kWalledBorderShare = 0.9F;
constexpr float kCornerGap = 5;
constexpr float kHeadingOffCentre = 0.15F;  ///< As a share of the rule beneath the heading.

Boundary looseStart(const Phrase& phrase, float limit) {
    const float start = phrase.extent.low;
    const Span leeway{std::max(limit, start - kLooseLeeway),
                      start + std::min(kLooseOvershoot, phrase.extent.length() / 4)};
    return {Kind::Loose, std::max(start - kPadding, (leeway.low + start) / 2), leeway};
}

Boundary looseEnd(float end) {
    return {Kind::Loose, end + kPadding, {end + kPadding / 2, end + kLooseLeeway}};
}

float ruleNeededAlong(const SheetCell& cell) {
    const float width = cell.Width();
    const bool betweenWalls = cell.left.isWall() && cell.right.isWall();
    if (cell.isConfined() && !betweenWalls) return kBorderShare * width;
    return std::max(kBorderShare * width, std::min(kWalledBorderShare * width, width - kCornerGap));
}

/// The rule that underlines a text in a cell of its own: one just below it, that runs along most
/// of the text and no further.
const RulingLine::Stretch* underline(const RulingLine& rule, const SheetCell& cell) {
    constexpr float kUnderlineDrop = 0.5F;  ///< Below the foot of the text, in its heights.
    if (cell.isWalled() || cell.ink.length() <= 0 ||
        rule.y() > cell.inkHeight.high + kUnderlineDrop * cell.inkHeight.length())
        return nullptr;
    const RulingLine::Stretch* stretch = rule.at(cell.ink.middle());
    return stretch != nullptr && underlinesAlong(stretch->extent, cell.ink) ? stretch : nullptr;
}

}  // namespace

RowDivision::RowDivision(const RowBand& band, PageSurvey& survey,
                         const VerticalRules& verticalRules)
    : band_(band),
      survey_(survey),
      line_(survey.line(band.textNumber)),
      phrases_(line_ ? line_->phrases : std::span<Phrase>()),
      y_(line_ ? middleOf(line_->baseline, line_->size) : (band.span.start + band.span.end) / 2),
      cuts_(line_ ? line_->walls : wallsAt(verticalRules, y_)) {
    addOpenSides();
    tabular_ = cuts_.size() > 2;
    if (line_ != nullptr) {
        addGutters();
        if (!survey.regionOn()) {
            addWideGaps();
            addRulesJustBelow(verticalRules);
        }
        if (!centreOnPage()) addOuterSides();
    }
    addRuleEnds(survey.ruling(band.ruleAbove));
    addRuleEnds(survey.ruling(band.ruleBelow));
}

std::size_t RowDivision::cutAfter(float x) const {
    return static_cast<std::size_t>(std::ranges::upper_bound(cuts_, x, {}, &Cut::x) -
                                    cuts_.begin());
}

void RowDivision::insert(const Boundary& boundary) {
    cuts_.insert(cuts_.begin() + static_cast<std::ptrdiff_t>(cutAfter(boundary.x)), {boundary});
}

bool RowDivision::hasTextWithin(Span span) const {
    const auto phrase = std::ranges::partition_point(
        phrases_, [&](const Phrase& other) { return other.extent.high <= span.low; });
    return phrase != phrases_.end() && phrase->extent.low < span.high;
}

// A table with rules between its columns but none around it ends where its horizontal rules do.
void RowDivision::addOpenSides() {
    if (cuts_.empty() || survey_.regionOn()) return;
    const auto rulesWithin = [&](float distance) {
        return std::pair(survey_.rulesMeeting(cuts_.front(), y_, distance),
                         survey_.rulesMeeting(cuts_.back(), y_, distance));
    };
    auto [leftRules, rightRules] = rulesWithin(HUGE_VALF);
    // Rules far apart that do not enclose several walls are more likely the page's decoration.
    if (cuts_.size() == 1 || leftRules != rightRules)
        std::tie(leftRules, rightRules) = rulesWithin(kTallestOpenRow);
    const auto addSide = [&](float x, float width) {
        const bool throughText = hasTextWithin({x - kPadding, x - kPadding}) &&
                                 hasTextWithin({x + kPadding, x + kPadding});
        if (width > kNarrowestCell && !throughText)
            insert({Kind::Wall, x, {x - kPadding * 2, x + kPadding * 2}});
    };
    if (leftRules) addSide(leftRules->low, cuts_.front().x() - leftRules->low);
    if (rightRules) addSide(rightRules->high, rightRules->high - cuts_.back().x());
}

void RowDivision::addGutters() {
    struct Heading {
        Span rule;
        Span text;
    };
    std::vector<Heading> headings;
    for (const Phrase& phrase : phrases_)
        if (const auto rule = line_->gutters.empty() ? std::nullopt : ruleUnderlining(phrase))
            headings.push_back({*rule, phrase.extent});

    const float besideGutter = kCellGap * line_->size;
    std::vector<Boundary> admitted;
    for (const std::size_t index : line_->gutters) {
        const Gutter& gutter = survey_.gutter(index);
        const auto spans = [&](const Heading& heading) {
            const Span free = gutter.free;
            if (heading.rule.low >= free.low || free.high >= heading.rule.high) return false;
            // A gutter beside the text that parts it from another just beyond the rule's end is a
            // column's edge: the rule only underlines a figure.
            if (free.high <= heading.text.low)
                return !hasTextWithin({free.low - besideGutter, free.low});
            if (free.low >= heading.text.high)
                return !hasTextWithin({free.high, free.high + besideGutter});
            return true;
        };
        if (!admits(gutter) || std::ranges::any_of(headings, spans)) continue;
        admitted.push_back(gutter.boundary());
        table_ = table_.value_or(gutter.table).united(gutter.table);
        tabular_ |= gutter.tabular;
    }
    for (const Boundary& boundary : admitted) insert(boundary);
}

bool RowDivision::admits(const Gutter& gutter) const {
    const std::size_t right = cutAfter(gutter.free.low - kPadding);
    if (right < cuts_.size() && cuts_[right].x() < gutter.free.high + kPadding) return false;
    if (right == 0 || right == cuts_.size()) return true;
    // Between walls, a gutter that has text on one side only may be another table's.
    const Span compartment{cuts_[right - 1].x(), cuts_[right].x()};
    if (hasTextWithin({compartment.low, gutter.free.low}) &&
        hasTextWithin({gutter.free.high, compartment.high}))
        return true;
    return !line_->isRuledCell(right) && survey_.liesAlong(*line_, gutter);
}

// A heading centred on a rule of its own spans the columns that the rule spans.
std::optional<Span> RowDivision::ruleUnderlining(const Phrase& phrase) const {
    const RulingLine* below = survey_.ruling(band_.ruleBelow);
    const auto* stretch = below ? below->at(phrase.extent.middle()) : nullptr;
    if (stretch == nullptr) return std::nullopt;
    const Span rule = stretch->extent;
    if (std::abs(rule.middle() - phrase.extent.middle()) > kHeadingOffCentre * rule.length() ||
        hasTextWithin({rule.low, phrase.extent.low}) ||
        hasTextWithin({phrase.extent.high, rule.high}))
        return std::nullopt;
    return rule;
}

bool RowDivision::standApart(const Phrase& left, const Phrase& right) const {
    const float gap = (right.extent.low - left.extent.high) / std::max(left.size, right.size);
    if (right.afterLeader) return true;
    if (line_->isRuledCell(right.compartment))
        return gap > kRuledCellGap && (left.figure || right.figure);
    return gap > (meetAtWideCharacter(left.text.runs.back(), right.text.runs.front()) ? kWideTextGap
                                                                                      : kCellGap);
}

void RowDivision::addWideGaps() {
    for (std::size_t i = 1; i < phrases_.size(); ++i) {
        const Phrase& left = phrases_[i - 1];
        const Phrase& right = phrases_[i];
        if (cutAfter(left.extent.middle()) == cutAfter(right.extent.middle()) &&
            standApart(left, right))
            insert(looseStart(right, left.extent.high + kPadding / 2));
    }
}

// Headings often stand on a band of their own above a ruled table, which its rules do not cross:
// a rule that starts just below a gap between two headings parts them as it parts the columns.
void RowDivision::addRulesJustBelow(const VerticalRules& rules) {
    constexpr float kReach = 1;  ///< In font sizes below the baseline.
    const float baseline = line_->baseline;
    std::vector<std::size_t> reaching;
    rules.findReaching(baseline, baseline + kReach * line_->size, reaching);
    for (const std::size_t index : reaching) {
        const RuleSegment& rule = rules.all()[index];
        if (rule.start < baseline) continue;
        const float x = rule.position;
        const auto right = std::ranges::partition_point(
            phrases_, [&](const Phrase& phrase) { return phrase.extent.high < x; });
        if (right == phrases_.begin() || right == phrases_.end() || right->extent.low <= x)
            continue;
        const Span gap{std::prev(right)->extent.high, right->extent.low};
        if (cutAfter(gap.low) != cutAfter(gap.high)) continue;
        insert(
            {Kind::Gutter, x, {std::max(gap.low, x - kPadding), std::min(gap.high, x + kPadding)}});
    }
}

bool RowDivision::centreOnPage() {
    const Span page = survey_.textExtent();
    centred_ = cuts_.empty() && survey_.isCentred(*line_);
    if (centred_) {
        insert({Kind::Loose,
                page.low - kPadding,
                {page.low - kLooseLeeway, page.low + kLooseOvershoot}});
        insert(looseEnd(page.high));
    }
    return centred_;
}

void RowDivision::addOuterSides() {
    const Phrase& first = phrases_.front();
    const Phrase& last = phrases_.back();
    // A gutter that only a rule below the text makes belongs to no table of gutters.
    const auto isGutter = [&](std::size_t index) {
        return table_ && index < cuts_.size() && cuts_[index].boundary.kind == Kind::Gutter;
    };

    if (isGutter(0) && first.extent.low > table_->low - kTableSideLeeway) {
        const float x = table_->low;
        insert({Kind::Gutter, x - kPadding, {x - kTableSideLeeway, x + kPadding}});
    }
    if (cutAfter(first.extent.middle()) == 0)
        insert(looseStart(first, first.extent.low - kLooseLeeway));

    if (isGutter(cuts_.size() - 1) && last.extent.high < table_->high + kTableSideLeeway) {
        const float x = table_->high;
        insert({Kind::Gutter, x + kPadding, {x, x + kTableSideLeeway}});
    }
    if (cutAfter(last.extent.middle()) == cuts_.size()) insert(looseEnd(last.extent.high));
}

// A rule that reaches beyond the text, or stops short within a blank, needs a blank cell to carry
// it.
void RowDivision::addRuleEnds(const RulingLine* ruling) {
    if (ruling == nullptr) return;
    for (const auto& stretch : ruling->stretches()) {
        if (stretch.extent.length() <= kNarrowestCell) continue;
        for (const float x : {stretch.extent.low, stretch.extent.high}) {
            const std::size_t right = cutAfter(x);
            const bool inside = right > 0 && right < cuts_.size();
            if ((right > 0 && x - cuts_[right - 1].x() <= kNarrowestCell) ||
                (right < cuts_.size() && cuts_[right].x() - x <= kNarrowestCell))
                continue;
            if (inside &&
                (hasTextWithin({cuts_[right - 1].x(), cuts_[right].x()}) || tabular_ || table_))
                continue;
            insert({Kind::Loose, x, {x - kNarrowestCell, x + kNarrowestCell}});
        }
    }
}

bool RowDivision::adoptEdges(const std::vector<float>& edges) {
    const auto isFirm = [](const Cut& cut) { return !cut.boundary.isLoose(); };
    if (phrases_.size() < 2 || std::ranges::any_of(cuts_, isFirm)) return false;
    auto previous = edges.begin();
    for (const Phrase& phrase : phrases_) {
        const auto right = std::ranges::upper_bound(edges, phrase.extent.low);
        if (right <= previous || right == edges.end() || *right < phrase.extent.high) return false;
        previous = right;
    }
    cuts_.clear();
    for (const float x : edges) insert({Kind::Gutter, x, {x - kPadding, x + kPadding}});
    centred_ = false;
    return true;
}

std::vector<SheetCell> RowDivision::takeCells() {
    std::vector<SheetCell> cells(std::max<std::size_t>(cuts_.size(), 1) - 1);
    auto phrase = phrases_.begin();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SheetCell& cell = cells[i];
        cell.left = cuts_[i].boundary;
        cell.right = cuts_[i + 1].boundary;
        cell.box = {cell.left.x, band_.span.start, cell.right.x, band_.span.end};
        cell.border(BorderSide::Left) = cuts_[i].colour;
        cell.border(BorderSide::Right) = cuts_[i + 1].colour;

        // The last cell takes whatever is left, so that no text can be lost.
        const auto inCell = [&] {
            return phrase != phrases_.end() &&
                   (phrase->extent.middle() < cell.right.x || i + 1 == cells.size());
        };
        if (inCell()) {
            Phrase& whole = *phrase++;
            while (inCell()) whole.append(std::move(*phrase++));
            fillText(cell, std::move(whole));
        }
        setHorizontalBorders(cell);
    }
    return cells;
}

void RowDivision::fillText(SheetCell& cell, Phrase&& phrase) const {
    cell.text = std::move(phrase.text);
    cell.ink = phrase.extent;
    cell.inkHeight = {line_->baseline - kAscent * phrase.size,
                      line_->baseline + kDescent * phrase.size};
    cell.lineCount = 1;
    cell.figure = phrase.figure;
    if (centred_) cell.alignment = ILLCpp::CLLHorzAlignment::Center;
}

void RowDivision::setHorizontalBorders(SheetCell& cell) const {
    const float needed = ruleNeededAlong(cell);
    if (const RulingLine* above = survey_.ruling(band_.ruleAbove))
        cell.border(BorderSide::Top) = above->colourAlong(cell.extent(), needed);
    if (const RulingLine* below = survey_.ruling(band_.ruleBelow)) {
        auto& border = cell.border(BorderSide::Bottom) = below->colourAlong(cell.extent(), needed);
        // The rule over a total is often no wider than the figure above it.
        if (!border && cell.figure && !cell.isWalled())
            border = below->colourAlong(cell.ink, kWalledBorderShare * cell.ink.length());
        if (const RulingLine::Stretch* line = underline(*below, cell); !border && line != nullptr)
            border = line->colour;
    }
    auto& border = cell.border(BorderSide::Bottom);
    if (border || line_ == nullptr || cell.isWalled() || cell.ink.length() <= 0) return;
    for (const RulingLine::Stretch& line : line_->underlines)
        if (underlinesAlong(line.extent, cell.ink)) border = line.colour;
}

}  // namespace gridcast
