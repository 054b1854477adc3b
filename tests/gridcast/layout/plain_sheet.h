// The least sheet model that the composer can fill: one cell per text, and a record of the calls.
#pragma once

#include <algorithm>

#include "gridcast/layout/sheet_frame.h"

namespace gridcast::test {

// A row turns the texts of its line into cells, either directly or, through PlaceText, only after
// checking them against given column edges. It finds the line by its number in the page, so that
// page must be passed to each call.
class PlainRow final : public RowFrame {
public:
    explicit PlainRow(const RowBand& band) : RowFrame(band) {}

    /// A cell reaches from its text's rules, where it has them.
    void BuildCells(PageItems& page) override {
        const TextLine* line = page.textLine(textNumber);
        // A row without a text line is valid and simply stays without cells.
        if (line == nullptr) return;
        for (const CellText& text : line->cellTexts) {
            // Mark 0 means that no rule bounds this side, and the text's own edge is used. Other
            // marks are ids that are looked up among the page's vertical rules.
            const auto sideAt = [&](int mark, float otherwise) {
                return mark != 0 ? page.verticalRules.withId(mark).position : otherwise;
            };
            // Only the presence of a border is recorded; its colour is the default one, not that
            // of the rule.
            const auto borderIf = [](int number) {
                return number != 0 ? std::optional(ContentColor{}) : std::nullopt;
            };
            cells.push_back({.box = {sideAt(text.startMark, text.Start()), span.start,
                                     sideAt(text.endMark, text.End()), span.end},
                             .text = text,
                             .borders = {borderIf(text.startMark), borderIf(text.endMark),
                                         borderIf(ruleAbove), borderIf(ruleBelow)}});
        }
    }

    /// The texts fit when none crosses an edge.
    bool PlaceText(const EdgeMap& edges, PageItems& page) override {
        const TextLine* line = page.textLine(textNumber);
        placed =
            line != nullptr && std::ranges::none_of(line->cellTexts, [&](const CellText& text) {
                // An edge within 1 unit of either end does not count as crossing. For a text from
                // 100 to 130, edges at 101 and 129 pass, but one at 110 refuses the whole row.
                return std::ranges::any_of(edges.edges(), [&](float x) {
                    return x > text.Start() + 1 && x < text.End() - 1;
                });
            });
        // A refused row gets no cells here, so the caller has to build them in another way.
        if (placed) BuildCells(page);
        return placed;
    }

    std::size_t cellCount() const override { return cells.size(); }
    CellFrame& cell(std::size_t index) override { return cells.at(index); }

    std::vector<CellFrame> cells;
    bool placed = false;
};

class PlainSheet final : public SheetFrame {
public:
    void SetBlocks(const std::vector<RowBand>& bands) override {
        // Earlier rows are dropped with their cells, and row i then belongs to band i. References
        // obtained from row() end here.
        rows = std::vector<PlainRow>(bands.begin(), bands.end());
    }
    std::size_t rowCount() const override { return rows.size(); }
    RowFrame& row(std::size_t index) override { return rows.at(index); }

    void BuildEdges(const EdgeMap& edgeMap) override {
        edges = edgeMap.edges();
        calls += "edges ";
    }
    void Finish() override { calls += "finish "; }
    void MergeEdges(const std::vector<DiagonalRule>& diagonalRules,
                    const std::vector<FillBox>& fillBoxes) override {
        diagonals = diagonalRules;
        fills = fillBoxes;
        calls += "merge ";
    }
    void BuildColumns() override { calls += "columns "; }
    void ReconcileBorders() override { calls += "reconcile "; }

    std::vector<PlainRow> rows;
    std::vector<float> edges;
    std::vector<DiagonalRule> diagonals;
    std::vector<FillBox> fills;
    // One word and a space per step, in the order of the calls, so that a test can compare the
    // whole sequence as one string.
    std::string calls;
};

}  // namespace gridcast::test
