// The rows and cells of one composed page, still in page coordinates.
#pragma once

#include <optional>
#include <vector>

#include "gridcast/input/font_table.h"
#include "gridcast/output/sheet_draft.h"
#include "gridcast/output/sheet_row.h"

namespace gridcast {

struct SheetColumn {
    float left = 0;
    float right = 0;
};

class SheetModel final : public SheetFrame {
public:
    SheetModel() = default;
    /// Its rows refer to it.
    SheetModel(const SheetModel&) = delete;
    SheetModel& operator=(const SheetModel&) = delete;

    void SetBlocks(const std::vector<RowBand>& bands) override;
    std::size_t rowCount() const override { return rows_.size(); }
    RowFrame& row(std::size_t index) override { return rows_[index]; }
    void BuildEdges(const EdgeMap& edges) override;
    void Finish() override;
    void MergeEdges(const std::vector<DiagonalRule>& diagonalRules,
                    const std::vector<FillBox>& fillBoxes) override;
    void BuildColumns() override;
    void ReconcileBorders() override;

    /// The page's columns as the composer sees them: at most kMaxColumns.
    const std::vector<SheetColumn>& columns() const { return columns_; }
    bool hasTooManyColumns() const { return tooManyColumns_; }
    bool hasText() const { return std::ranges::any_of(rows_, &SheetRow::hasText); }

    /// The column boundaries of the page's tables, from the top down.
    std::vector<TableColumns> tables() const;
    /// The page as a part of a sheet. The model has no text afterwards.
    SheetPart FillSheetRecord(PageSize page, const FontTable& fonts);

private:
    void hideRegionRulesOutsideTable();
    void applyFills(const std::vector<FillBox>& fillBoxes);
    void applyDiagonals();

    std::optional<PageSurvey> survey_;
    std::vector<SheetRow> rows_;
    std::vector<SheetColumn> columns_;
    std::vector<DiagonalRule> diagonals_;
    std::vector<RectTD> fillBoxes_;
    bool tooManyColumns_ = false;
};

}  // namespace gridcast
