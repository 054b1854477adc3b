// How each text is aligned in its cell.
#include "gridcast/output/cell_alignment.h"

#include <array>
#include <cmath>

namespace gridcast {
namespace {

using Alignment = ILLCpp::CLLHorzAlignment;
using Column = std::vector<SheetCell*>;

// In points.
constexpr float kSameEdge = 0.8F;
constexpr float kCentred = 2;
constexpr float kUsualPadding = 7;
/// How many cells up and down a column an edge is compared.
constexpr std::size_t kNeighbours = 3;

bool near(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance;
}

/// What two texts of different lengths have in common; General when they tell nothing.
Alignment sharedEdge(Span a, Span b) {
    if (near(a.length(), b.length(), 2 * kSameEdge)) return Alignment::General;
    if (near(a.low, b.low, kSameEdge)) return Alignment::Left;
    if (near(a.high, b.high, kSameEdge)) return Alignment::Right;
    return near(a.middle(), b.middle(), kSameEdge) ? Alignment::Center : Alignment::General;
}

/// Counts the alignments that some texts suggest.
class Poll {
public:
    void vote(Alignment alignment) {
        if (alignment != Alignment::General) ++votes_.at(static_cast<std::size_t>(alignment));
    }
    /// General without any vote.
    Alignment winner() const {
        return static_cast<Alignment>(std::ranges::max_element(votes_) - votes_.begin());
    }

private:
    std::array<int, static_cast<std::size_t>(Alignment::Right) + 1> votes_{};
};

/// Calls `visit` with each cell near the one at `index` in the column, itself included.
template <class Visit>
void forEachNeighbour(const Column& column, std::size_t index, Visit visit) {
    for (std::size_t other = index - std::min(index, kNeighbours);
         other <= index + kNeighbours && other < column.size(); ++other)
        visit(*column[other]);
}

Alignment byNeighbours(const Column& column, std::size_t index) {
    Poll poll;
    forEachNeighbour(column, index, [&](const SheetCell& other) {
        poll.vote(sharedEdge(column[index]->ink, other.ink));
    });
    return poll.winner();
}

/// The side on which the column's figures line up, when they are set flush; else General.
Alignment flushSideOfFigures(const Column& column) {
    Poll poll;
    for (std::size_t i = 0; i < column.size(); ++i) {
        if (!column[i]->figure) continue;
        forEachNeighbour(column, i, [&](const SheetCell& other) {
            if (other.figure) poll.vote(sharedEdge(column[i]->ink, other.ink));
        });
    }
    const Alignment side = poll.winner();
    return side == Alignment::Center ? Alignment::General : side;
}

/// General for a text that nearly fills the room.
Alignment byRoom(Span ink, Span room, float padding) {
    const float before = ink.low - room.low;
    const float after = room.high - ink.high;
    if (std::max(before, after) <= padding) return Alignment::General;
    if (near(before, after, std::max(kCentred, (before + after) / 4))) return Alignment::Center;
    return before < after ? Alignment::Left : Alignment::Right;
}

/// Justified lines share their right edge too, which must not be taken for their alignment.
bool isFullLineOfProse(const SheetCell& cell) {
    constexpr float kFull = 0.8F;
    constexpr int kFewestWordGaps = 5;
    return cell.ink.length() > kFull * cell.Width() &&
           std::ranges::count(cell.text.runs.front().text, u' ') >= kFewestWordGaps;
}

void alignColumn(const Column& column) {
    // An unruled cell includes half the gutter, so its room is what the column's texts fill.
    Span filled = column.front()->ink;
    for (const SheetCell* cell : column) filled = filled.united(cell->ink);

    Poll poll;
    for (std::size_t i = 0; i < column.size(); ++i)
        poll.vote(column[i]->alignment = byNeighbours(column, i));
    const Alignment usual = poll.winner();
    // Figures of several lengths that end in one place are set flush, though one of them may also
    // stand in the middle of its cell.
    const Alignment figuresFlush = flushSideOfFigures(column);

    for (SheetCell* cell : column) {
        const bool ruled = (cell->left.isWall() && cell->right.isWall()) || column.size() == 1;
        const Alignment placed = ruled ? byRoom(cell->ink, cell->extent(), kUsualPadding)
                                       : byRoom(cell->ink, filled, kCentred);
        const bool plainlyCentred = ruled && placed == Alignment::Center &&
                                    near(cell->ink.middle(), cell->extent().middle(), kSameEdge);
        // From the most telling to the least.
        const std::array clues{cell->figure ? figuresFlush : Alignment::General,
                               plainlyCentred ? placed : Alignment::General,
                               isFullLineOfProse(*cell) ? Alignment::Left : Alignment::General,
                               cell->alignment,
                               cell->figure ? usual : Alignment::General,
                               placed,
                               usual,
                               cell->figure ? Alignment::Right : Alignment::Left};
        cell->alignment =
            *std::ranges::find_if(clues, [](Alignment clue) { return clue != Alignment::General; });
    }
}

/// The cells of one extent, give or take the rounding of their boundaries.
class Columns {
public:
    void add(SheetCell& cell) {
        const Span extent = cell.extent();
        const auto from = [&](float low) {
            return std::ranges::lower_bound(columns_, low, {}, &Entry::low);
        };
        for (auto column = from(extent.low - kSameExtent);
             column != columns_.end() && column->low() <= extent.low + kSameExtent; ++column) {
            if (near(column->extent.high, extent.high, kSameExtent))
                return column->cells.push_back(&cell);
        }
        columns_.insert(from(extent.low), {extent, {&cell}});
    }

    void align() const {
        for (const Entry& column : columns_) alignColumn(column.cells);
    }

private:
    static constexpr float kSameExtent = 0.1F;

    struct Entry {
        Span extent;
        Column cells;

        float low() const { return extent.low; }
    };
    std::vector<Entry> columns_;  ///< By the left of their extents.
};

}  // namespace

void alignAsOnPage(std::vector<SheetRow>& rows) {
    Columns columns;
    for (SheetRow& row : rows) {
        for (SheetCell& cell : row.cells) {
            if (!cell.hasText() || cell.alignment != Alignment::General) continue;
            if (cell.left.isLoose())
                cell.alignment = Alignment::Left;
            else
                columns.add(cell);
        }
    }
    columns.align();
}

ILLCpp::CLLVertAlignment verticalAlignment(const SheetCell& cell, Span height) {
    using enum ILLCpp::CLLVertAlignment;
    const float above = cell.inkHeight.low - height.low;
    const float below = height.high - cell.inkHeight.high;
    // An unruled band ends at its baseline.
    if (below <= 0) return Bottom;
    const float lineHeight = cell.inkHeight.length() / static_cast<float>(cell.lineCount);
    if (near(above, below, std::max(lineHeight / 2, (above + below) / 4))) return Center;
    return above < below ? Top : Bottom;
}

}  // namespace gridcast
