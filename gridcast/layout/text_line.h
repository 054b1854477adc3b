// The text on one baseline: first as runs, then as the cell texts made from them.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "gridcast/input/page_run.h"
#include "gridcast/layout/cell_text.h"

namespace gridcast {

struct RuleGroup;
class VerticalRules;

/// The sides of the page-wide shaded bar that a line or a row lies in.
struct BoxMark {
    float boxLeft = 0;
    float boxRight = 0;
};

enum class RuleSide { Above, Below };

/// What the other lines that the rules of a line cross show where a rule cuts one word or figure.
struct CutHints {
    /// The ids of the rules that part two values on the nearest line above or below.
    std::span<const int> partingValues;
    /// For each rule, by id from 1: where texts start just right of it.
    std::span<const std::vector<float>> textStarts;
    /// A word that a rule crosses stays whole; the columns of a table region part words too.
    bool keepWords = true;
};

struct TextLine {
    std::vector<PageRun> runs;  ///< By start. SplitAtRules moves them into the cell texts.
    std::vector<CellText> cellTexts;
    WritingMode writingMode = WritingMode::Horizontal;
    float bottom = 0;        ///< The baseline; x for a vertical line.
    float height = 0;        ///< The largest font size.
    float smallestSize = 0;  ///< The smallest one.
    int number = 0;          ///< From 1: its place among the page's lines.
    std::optional<BoxMark> box;

    bool isVertical() const { return writingMode == WritingMode::Vertical; }

    bool Accepts(const PageRun& run) const;
    void AddRun(PageRun&& run);
    /// Orders the runs and sets them all on the line's baseline.
    void Finish();

    /// Cuts the runs where rules cross them and gathers them into cell texts. In a table region all
    /// runs between two rules are one cell text.
    /// `hints` say what the other lines that the rules cross show of their columns.
    void SplitAtRules(const VerticalRules& rules, bool regionOn, const CutHints& hints = {});
    /// Tells each cell text which rule of the neighbouring group spans it.
    void AttachRule(const RuleGroup& group, RuleSide side);

    bool LiesInShape(const RectTD& shape) const;
    /// For a line on a shaded box: merges the cell texts that stand close together.
    void JoinCellTexts();
    /// For any other line: first merges what a ruled cell encloses, then as JoinCellTexts.
    void GroupCellTexts();
};

}  // namespace gridcast
