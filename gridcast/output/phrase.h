// Phrases: the stretches of a line that no column boundary can divide.
//
// The layout puts texts up to two font sizes apart into one cell text, which fuses the columns of a
// tight table. The sheet model therefore starts again from the runs, and leaves it to the lines
// above and below to tell which of the gaps between phrases are column boundaries.
#pragma once

#include <string>
#include <vector>

#include "gridcast/layout/text_line.h"
#include "gridcast/output/rulings.h"

namespace gridcast {

/// Wide characters have no spaces between words: texts that meet at one across a wider gap, in
/// font sizes, are two.
inline constexpr float kWideTextGap = 0.8F;

struct Phrase {
    CellText text;
    Span extent;
    float size = 0;               ///< Of its largest font.
    std::size_t compartment = 0;  ///< The number of walls to its left.
    bool figure = false;          ///< See isFigure.
    bool placeholder = false;     ///< See isPlaceholder.
    bool afterLeader = false;     ///< A row of dots led up to it.
    /// Parted from the label that it touches, since the lines around set out a column for each:
    /// a gutter passes between them however close they stand.
    bool besideLabel = false;

    bool isValue() const { return figure || placeholder; }
    /// Adds the phrase to its right, with as much space as stood between them.
    void append(Phrase&& next);
};

/// Takes the runs out of the line's cell texts.
std::vector<PageRun> takeRuns(TextLine& line);

/// Moves the superscripts or subscripts that fell into a line of their own into the line whose
/// words they touch.
void adoptScripts(std::vector<PageRun>& line, std::vector<PageRun>& neighbour);

/// Rows of dots that lead from a label to its value are ruling rather than text, and are dropped.
std::vector<Phrase> cutIntoPhrases(std::vector<PageRun> runs, const std::vector<Cut>& walls);

/// A phrase of one run, placed among the walls.
Phrase phraseOfRun(PageRun&& run, const std::vector<Cut>& walls);

}  // namespace gridcast
