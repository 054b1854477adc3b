// Gutters: the channels of white space that run down a page between unruled columns.
#pragma once

#include <vector>

#include "gridcast/output/phrase.h"

namespace gridcast {

/// One horizontal text line, ready to be divided into cells.
struct PhrasedLine {
    float baseline = 0;
    float size = 0;  ///< Of its largest font.
    std::vector<Cut> walls;
    std::vector<Phrase> phrases;       ///< From left to right.
    std::vector<std::size_t> gutters;  ///< Those that pass through it, from left to right.
    /// The rules close under its phrases, which are no ruling of the page but may underline a cell.
    std::vector<RulingLine::Stretch> underlines;

    Span extent() const { return phrases.front().extent.united(phrases.back().extent); }
    /// Whether a compartment is a cell of a ruled table, as opposed to the inside of a mere frame.
    bool isRuledCell(std::size_t compartment) const {
        return walls.size() > 2 && compartment > 0 && compartment < walls.size();
    }
};

struct Gutter {
    Span free;                  ///< No line that it passes has text in here.
    std::size_t firstLine = 0;  ///< The first and last line with text on both sides of it.
    std::size_t lastLine = 0;
    int support = 0;            ///< How many such lines there are.
    Span table;                 ///< How far their text reaches to the left and right.
    bool beforeValues = false;  ///< The column to its right is mostly figures.
    bool tabular = false;       ///< It parts a table's columns, rather than columns of prose.

    Boundary boundary() const;
};

/// Finds the gutters of lines that are ordered from the top down, and lists them in the lines.
std::vector<Gutter> findGutters(std::vector<PhrasedLine>& lines);

}  // namespace gridcast
