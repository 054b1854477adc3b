// Divides one band of a page into cells that tile it, with their texts and borders.
#pragma once

#include <vector>

#include "gridcast/output/page_survey.h"
#include "gridcast/output/sheet_cell.h"

namespace gridcast {

class RowDivision {
public:
    /// Finds the band's own boundaries: walls, gutters, wide gaps and the ends of rules.
    RowDivision(const RowBand& band, PageSurvey& survey, const VerticalRules& verticalRules);

    /// Divides the row at the given edges instead, when that gives each text a cell of its own and
    /// contradicts no wall or gutter.
    bool adoptEdges(const std::vector<float>& edges);

    /// Whether a wall or gutter of a table runs between the cells.
    bool isTabular() const { return tabular_; }
    /// Moves the line's text into the cells.
    std::vector<SheetCell> takeCells();

private:
    void addOpenSides();
    void addGutters();
    bool admits(const Gutter& gutter) const;
    std::optional<Span> ruleUnderlining(const Phrase& phrase) const;
    void addWideGaps();
    void addRulesJustBelow(const VerticalRules& rules);
    bool standApart(const Phrase& left, const Phrase& right) const;
    void addOuterSides();
    bool centreOnPage();
    void addRuleEnds(const RulingLine* ruling);
    void insert(const Boundary& boundary);
    /// The index of the first cut to the right of `x`.
    std::size_t cutAfter(float x) const;
    bool hasTextWithin(Span span) const;
    void fillText(SheetCell& cell, Phrase&& phrase) const;
    void setHorizontalBorders(SheetCell& cell) const;

    const RowBand& band_;
    const PageSurvey& survey_;
    PhrasedLine* line_;  ///< Null in a band without text.
    std::span<Phrase> phrases_;
    float y_;
    std::vector<Cut> cuts_;      ///< From left to right.
    std::optional<Span> table_;  ///< How far the table of the gutters reaches.
    bool tabular_ = false;
    bool centred_ = false;
};

}  // namespace gridcast
