// Cuts the runs of a line where vertical rules cross them, and notes the rules beside each run.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "gridcast/layout/text_line.h"
#include "gridcast/layout/vertical_rules.h"

namespace gridcast {

/// What the lines that each rule crosses show of the columns beside it.
struct RuleColumns {
    /// For each line: the ids of the rules that part two values on the nearest line above or below
    /// it that they cross. Only such a rule parts a figure that it cuts, as two columns of figures
    /// that touch across it.
    std::vector<std::vector<int>> partingValues;
    /// For each rule, by id from 1: where texts start just right of it. A word that a rule cuts is
    /// parted only where the column beside begins.
    std::vector<std::vector<float>> textStarts;
};
RuleColumns ReadRuleColumns(std::span<const TextLine> lines, const VerticalRules& rules);

/// For a horizontal line. Sets the start and end marks of its runs.
void cutAndMarkAtRules(TextLine& line, const VerticalRules& rules, const CutHints& hints = {});

/// What is known of the columns at one rule.
struct RuleHint {
    bool partsValues = false;
    std::span<const float> textStarts;
    bool keepWords = true;
};

/// Cuts a horizontal run at the character boundary nearest to x and returns the right part, which
/// then starts at x. Empty, with the run unchanged, when no character would be left for it. A
/// number or a word is never cut: it goes whole to the side that holds most of it, and when that is
/// the right and it begins the run, the whole run starts at x instead. Figures that touch are
/// parted only where the hint says that the rule parts values on the lines beside, and words
/// where the texts of the column beside start.
std::optional<PageRun> SplitAt(PageRun& run, float x, const RuleHint& hint = {});

}  // namespace gridcast
