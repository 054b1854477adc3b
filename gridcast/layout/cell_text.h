// The text of one cell: runs in reading order, and the rules found around them.
#pragma once

#include <cstddef>
#include <vector>

#include "gridcast/input/page_run.h"
#include "gridcast/layout/number_scan.h"

namespace gridcast {

struct CellText {
    std::vector<PageRun> runs;
    int startMark = 0;  ///< Id of the vertical rule before the text; 0 for none.
    int endMark = 0;    ///< Id of the vertical rule after it.
    int ruleAbove = 0;  ///< Id of the horizontal rule that spans the text from above; 0 for none.
    int ruleBelow = 0;
    /// The runs are the pieces of one number, such as "(1," and "234)", however far apart they are.
    bool joinedNumber = false;
    /// The runs are the pieces of one date written with its marks, such as "2010年", "5月" and
    /// "3日", however far apart they are.
    bool joinedDate = false;
    NumberScan content;  ///< Set by CellContent::Kind.
    /// The raised digits of a footnote mark after a number, which its format shows.
    std::u16string footnoteMark;

    bool empty() const { return runs.empty(); }
    bool isVertical() const { return !runs.empty() && runs.front().isVertical(); }
    /// Along the writing direction; both are 0 for an empty text.
    float Start() const { return runs.empty() ? 0 : runs.front().Start(); }
    float End() const { return runs.empty() ? 0 : runs.back().End(); }

    /// Whether the next text is only a word space or so away, with no rule between.
    bool CanMergeNear(const CellText& next) const;
    /// Whether the two texts fill the space between two rules, with little left between them.
    bool CanMergeBetweenRules(const CellText& next) const;
    /// Takes over the next text's runs and end mark, with a filler for the gap.
    void Merge(CellText&& next);

    /// Adds a filler of the given width; a negative width adds none.
    void AppendSpaces(float width) { InsertSpaces(width, runs.size()); }
    /// The same before the run at `index`; tells whether a filler was made.
    bool InsertSpaces(float width, std::size_t index);
    void AppendLineBreak();
    void ClearRuns() { runs.clear(); }
    /// Overrules what CellContent::Kind found, for example to keep a number as text.
    void SetKind(ContentKind kind) { content.kind = kind; }

    /// Whether the text is a number written with a sign, a currency mark or punctuation.
    bool ScanNumberMarks() const;
};

}  // namespace gridcast
