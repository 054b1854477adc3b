// Turns the model's rows into the rows of a sheet.
#include "gridcast/output/page_rows.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "gridcast/layout/cell_content.h"
#include "gridcast/output/axis_map.h"

namespace gridcast {
namespace {

constexpr float kTallestRow = 409;
constexpr float kLowestRow = 1;  ///< A height of 0 would hide the row.
constexpr float kLineSpacing = 1.22F;
constexpr float kRowPadding = 2;
constexpr float kTallBlank = 3;  ///< In font sizes.
constexpr float kExcessRowHeight = 15;

/// Neighbouring model rows that make one row of the sheet, or a few when one cannot be so tall.
struct RowGroup {
    Span onPage;
    float height = 0;
    int firstRow = 0;
    int lastRow = 0;
};

float heightNeeded(const SheetCell& cell) {
    float total = kRowPadding;
    float line = 0;
    for (const PageRun& run : cell.text.runs) {
        if (!run.isFiller()) line = std::max(line, run.FontSize());
        if (run.text == u"\n") total += kLineSpacing * std::exchange(line, 0.0F);
    }
    return total + kLineSpacing * line;
}

bool isOneLine(const SheetRow& row) {
    return row.hasText() && std::ranges::all_of(row.cells, [](const SheetCell& cell) {
               return cell.joinedTo == nullptr && cell.firstRow == cell.lastRow;
           });
}

class PageLayout {
public:
    PageLayout(std::vector<SheetRow>& rows, const RecordOptions& options)
        : rows_(rows), options_(options) {}

    SheetPart layOut(const std::vector<ImageItem>& pictures) {
        groupRows();
        makeRoomForLines();
        addRows(pictures);
        for (SheetRow& row : rows_) addCells(row);
        for (const ImageItem& item : pictures) addPicture(item);
        return std::move(part_);
    }

private:
    void groupRows() {
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            const SheetRow& row = rows_[r];
            if (row.sharesRowAbove) {
                RowGroup& group = groups_.back();
                group.onPage.high = std::max(group.onPage.high, row.onPage.high);
                group.height = group.onPage.length();
            } else if (const float top = row.baseline - kLineSpacing * row.fontSize;
                       followsBlank(r, top)) {
                groups_.push_back({{row.onPage.low, top}, top - row.onPage.low});
                groups_.push_back({{top, row.onPage.high}, row.onPage.high - top});
            } else {
                // The composer's margin around each line would add up in a cell of several.
                groups_.push_back(
                    {row.onPage, isOneLine(row) ? row.span.size : row.onPage.length()});
            }
            groupOfRow_.push_back(groups_.size() - 1);
        }
    }

    /// A band takes in all the blank above its text. Much of it makes a row of its own, unless a
    /// frame or a fill runs through.
    bool followsBlank(std::size_t r, float textTop) const {
        const SheetRow& row = rows_[r];
        return r > 0 && row.hasText() && textTop - row.onPage.low > kTallBlank * row.fontSize &&
               std::ranges::none_of(
                   row.cells,
                   [](const SheetCell& cell) { return cell.HasBorder(BorderSide::Top); }) &&
               std::ranges::none_of(rows_[r - 1].cells, [](const SheetCell& cell) {
                   return cell.fill || cell.isWalled();
               });
    }

    void makeRoomForLines() {
        for (const SheetRow& row : rows_) {
            for (const SheetCell& cell : row.cells) {
                if (!cell.hasText()) continue;
                float missing = heightNeeded(cell);
                const std::size_t last = groupOfRow_[cell.lastRow];
                for (std::size_t i = groupOfRow_[cell.firstRow]; i <= last; ++i)
                    missing -= groups_[i].height;
                groups_[last].height += std::max(missing, 0.0F);
            }
        }
    }

    void addRows(const std::vector<ImageItem>& pictures) {
        std::optional<Span> content;
        if (!groups_.empty()) content = {groups_.front().onPage.low, groups_.back().onPage.high};
        const Span text = content.value_or(Span{});
        for (const ImageItem& item : pictures) {
            const Span height{item.box.top, item.box.bottom};
            content = content.value_or(height).united(height);
        }
        if (!content) return;
        part_.top = content->low;
        if (groups_.empty()) return addSpacer(*content);

        addSpacer({content->low, text.low});
        for (RowGroup& group : groups_) addGroup(group);
        addSpacer({text.high, content->high});
    }

    void addSpacer(Span onPage) {
        RowGroup spacer{onPage, onPage.length()};
        if (spacer.height > 0) addGroup(spacer);
    }

    void addGroup(RowGroup& group) {
        constexpr float kMostRows = 64;
        const float count = std::clamp(std::ceil(group.height / kTallestRow), 1.0F, kMostRows);
        const double height = std::clamp(group.height / count, kLowestRow, kTallestRow);
        heights_.mark(group.onPage.low, part_.height);
        group.firstRow = static_cast<int>(part_.rows.size());
        for (int i = 0; i < static_cast<int>(count); ++i) addRow(height);
        group.lastRow = static_cast<int>(part_.rows.size()) - 1;
        heights_.mark(group.onPage.high, part_.height);
    }

    void addRow(double height) {
        part_.rows.emplace_back().record.height = height;
        part_.height += height;
    }

    void addCells(SheetRow& row) {
        if (row.cells.empty()) return;
        // The records of a long document are most of a conversion's memory.
        const RowGroup& group = groups_[groupOfRow_[row.cells.front().firstRow]];
        part_.rows[static_cast<std::size_t>(group.firstRow)].reserve(
            static_cast<std::size_t>(std::ranges::count_if(row.cells, &SheetCell::shows)));
        // A band too tall for one row of the sheet becomes several, and a merged cell starts in the
        // first of them. The plain texts beside it go to the one that their line lies in, which is
        // where the merged cell starts when the blank is below the line.
        const auto besideMerge = [&](const SheetCell& plain) {
            return std::ranges::any_of(row.cells, [&](const SheetCell& other) {
                return other.shows() && !isPlain(other) &&
                       groupOfRow_[other.firstRow] == groupOfRow_[plain.firstRow];
            });
        };
        for (SheetCell& cell : row.cells)
            if (cell.shows())
                addCell(cell, isPlain(cell) && besideMerge(cell) ? std::optional(row.baseline)
                                                                 : std::nullopt);
    }

    static int rowHolding(const RowGroup& group, float y) {
        const float length = group.onPage.length();
        if (length <= 0) return group.lastRow;
        const int count = group.lastRow - group.firstRow + 1;
        const auto share = static_cast<int>((y - group.onPage.low) / length * count);
        return group.firstRow + std::clamp(share, 0, count - 1);
    }

    bool isPlain(const SheetCell& cell) const {
        return !cell.isDecorated() && groupOfRow_[cell.firstRow] == groupOfRow_[cell.lastRow];
    }

    /// `lineAt`, for a plain cell beside a merged one, is the y of its line.
    void addCell(SheetCell& cell, std::optional<float> lineAt) {
        const RowGroup& first = groups_[groupOfRow_[cell.firstRow]];
        const RowGroup& last = groups_[groupOfRow_[cell.lastRow]];
        const bool plain = isPlain(cell);
        const int row = !plain ? first.firstRow : lineAt ? rowHolding(last, *lineAt) : last.lastRow;
        cell.box.top = first.onPage.low;
        cell.box.bottom = last.onPage.high;

        ILLCpp::CLLCell record = makeCellRecord(cell, options_);
        record.rowSpan = plain ? 0 : last.lastRow - row;
        // Prose stays unmerged, so that it runs on over its empty neighbours rather than be cut.
        const bool runsOn = plain && record.textControl == ILLCpp::CLLTextControl::None &&
                            record.horzAlignment == ILLCpp::CLLHorzAlignment::Left;
        if (!runsOn && cell.lineCount == 1)
            record.textControl = ILLCpp::CLLTextControl::ShrinkToFit;
        const CellPlace place{cell.left, cell.right, runsOn};

        std::vector<ILLCpp::CLLRun> excess = cutOffExcess(record);
        addRecord(static_cast<std::size_t>(row), std::move(record), place);
        // What a cell cannot hold goes on in rows after the page.
        while (!excess.empty()) {
            ILLCpp::CLLCell more{.runs = std::move(excess),
                                 .valueKind = ILLCpp::CLLValueKind::String};
            excess = cutOffExcess(more);
            addRow(kExcessRowHeight);
            addRecord(part_.rows.size() - 1, std::move(more), {cell.left, cell.right, true});
        }
    }

    void addRecord(std::size_t row, ILLCpp::CLLCell&& record, const CellPlace& place) {
        part_.rows[row].add(std::move(record), place);
        part_.boundaries.insert(place.left);
        if (!place.runsOn) part_.boundaries.insert(place.right);
    }

    void addPicture(const ImageItem& item) {
        ILLCpp::CLLPicture& picture = part_.pictures.emplace_back(ExportPicture(item));
        picture.y1 = heights_.toSheet(item.box.top);
        picture.y2 = heights_.toSheet(item.box.bottom);
    }

    std::vector<SheetRow>& rows_;
    const RecordOptions& options_;
    std::vector<RowGroup> groups_;
    std::vector<std::size_t> groupOfRow_;
    AxisMap heights_;
    SheetPart part_;
};

}  // namespace

SheetPart layOutPage(std::vector<SheetRow>& rows, const std::vector<ImageItem>& pictures,
                     const RecordOptions& options) {
    return PageLayout(rows, options).layOut(pictures);
}

}  // namespace gridcast
