// Merging neighbouring cell texts, and the fillers that keep their distance.
#include "gridcast/layout/cell_text.h"

#include <algorithm>
#include <iterator>

#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace TolerantFloat;

namespace {

/// Gaps up to so many font sizes lie inside a cell; wider ones separate two.
constexpr float kCellGapFactor = 2.0F;
constexpr float kWideCellGapFactor = 0.8F;
/// Between two rules, texts closer than this many points share the cell.
constexpr float kRuledCellGap = 22.0F;

/// Where a filler that goes before the run at `index` begins.
FloatPoint fillerOrigin(const std::vector<PageRun>& runs, std::size_t index) {
    if (runs.empty()) return {};
    if (index == 0) return runs.front().origin;
    const PageRun& before = runs[index - 1];
    return before.isVertical() ? FloatPoint{before.origin.x, before.End()}
                               : FloatPoint{before.End(), before.origin.y};
}

}  // namespace

bool CellText::CanMergeNear(const CellText& next) const {
    if (empty() || next.empty() || endMark != 0 || next.startMark != 0) return false;
    const PageRun& left = runs.back();
    const PageRun& right = next.runs.front();
    const float factor = meetAtWideCharacter(left, right) ? kWideCellGapFactor : kCellGapFactor;
    return AtMost(right.Start() - left.End(), factor * std::max(left.FontSize(), right.FontSize()));
}

bool CellText::CanMergeBetweenRules(const CellText& next) const {
    return startMark != 0 && endMark == 0 && next.startMark == 0 && next.endMark != 0 &&
           Less(next.Start() - End(), kRuledCellGap);
}

void CellText::Merge(CellText&& next) {
    if (!empty() && !next.empty()) {
        AppendSpaces(next.Start() - End());
        // Two texts side by side are no longer the pieces of one number or date.
        joinedNumber = false;
        joinedDate = false;
    }
    std::ranges::move(next.runs, std::back_inserter(runs));
    endMark = next.endMark;
}

bool CellText::InsertSpaces(float width, std::size_t index) {
    if (Less(width, 0)) return false;
    index = std::min(index, runs.size());
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(index),
                PageRun::MakeSpaces(fillerOrigin(runs, index), width));
    return true;
}

void CellText::AppendLineBreak() {
    runs.push_back(PageRun::MakeLineBreak(fillerOrigin(runs, runs.size())));
}

bool CellText::ScanNumberMarks() const {
    return content.kind == ContentKind::Number && std::ranges::any_of(runs, [](const PageRun& run) {
               return run.text.find_first_of(u"\\$%()+,-.") != std::u16string::npos;
           });
}

}  // namespace gridcast
