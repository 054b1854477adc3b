// Putting the lines of one table cell together again.
#include "gridcast/output/row_joining.h"

#include <cmath>
#include <map>
#include <optional>

#include <unicode/uchar.h>

#include "gridcast/layout/cell_content.h"
#include "gridcast/output/wording.h"

namespace gridcast {
namespace {

/// Cells of one width above each other, with no rule between them; one from each of some rows.
using Stack = std::vector<SheetCell*>;

constexpr float kSameSide = 2.5F;
constexpr float kCellPadding = 6;
constexpr float kSliverHeight = 6;

// Numbers of lines.
constexpr int kTallestBox = 30;  ///< What a row of the greatest height can show.
constexpr int kTallestUnwalledBox = 8;
constexpr int kTallestFrame = 3;  ///< For a box with no other beside it.
constexpr int kShortestList = 4;

// Distances between baselines, in font sizes.
constexpr float kOverlappingLines = 0.8F;
constexpr float kSingleSpacing = 1.5F;
constexpr float kBlankLine = 1.9F;

SheetCell& headOf(SheetCell& cell) {
    return cell.joinedTo != nullptr ? *cell.joinedTo : cell;
}

bool continuesInto(const SheetCell& upper, const SheetCell& lower) {
    return upper.isConfined() && lower.isConfined() &&
           std::abs(upper.left.x - lower.left.x) <= kSameSide &&
           std::abs(upper.right.x - lower.right.x) <= kSameSide && upper.fill == lower.fill &&
           !upper.HasBorder(BorderSide::Bottom) && !lower.HasBorder(BorderSide::Top);
}

/// Calls `visit` with each cell of one row and each cell of the other that it overlaps.
template <typename Visit>
void forEachOverlap(SheetRow& upper, SheetRow& lower, Visit visit) {
    auto a = upper.cells.begin();
    auto b = lower.cells.begin();
    while (a != upper.cells.end() && b != lower.cells.end()) {
        if (a->extent().common(b->extent()).length() > kSameSide) visit(*a, *b);
        ++(a->right.x < b->right.x ? a : b);
    }
}

void absorb(SheetCell& head, SheetCell& lower) {
    if (lower.hasText() && head.hasText()) {
        head.text.AppendLineBreak();
        std::ranges::move(lower.text.runs, std::back_inserter(head.text.runs));
        head.ink = head.ink.united(lower.ink);
        head.inkHeight = head.inkHeight.united(lower.inkHeight);
    } else if (lower.hasText()) {
        head.text = std::move(lower.text);
        head.ink = lower.ink;
        head.inkHeight = lower.inkHeight;
        head.alignment = lower.alignment;
        head.figure = lower.figure;
    }
    lower.text.ClearRuns();
    head.lineCount += lower.lineCount;
    head.lastRow = lower.lastRow;
    head.box.bottom = lower.box.bottom;
    head.border(BorderSide::Bottom) = lower.border(BorderSide::Bottom);
    lower.joinedTo = &head;
}

/// Whether a blank line, in text that is otherwise set closer, parts the row from the one above in
/// several columns at once.
bool followsBlankLine(const std::vector<SheetRow>& rows, std::size_t row) {
    const auto spacingAbove = [&](std::size_t r) -> std::optional<float> {
        if (r == 0 || r >= rows.size() || rows[r].ruleAbove != 0 || !rows[r].hasText() ||
            !rows[r - 1].hasText())
            return std::nullopt;
        return (rows[r].baseline - rows[r - 1].baseline) / rows[r].fontSize;
    };
    const auto isClose = [&](std::size_t r) {
        return spacingAbove(r).value_or(kBlankLine) < kSingleSpacing;
    };
    const auto startsEntry = [](const SheetCell& cell) {
        return cell.hasText() && cell.isConfined() &&
               !startsMidSentence(cell.text.runs.front().text);
    };
    return spacingAbove(row).value_or(0) > kBlankLine && (isClose(row - 1) || isClose(row + 1)) &&
           startsEntry(rows[row].cells.front()) &&
           std::ranges::count_if(rows[row].cells, startsEntry) > 1;
}

/// Where an entry of a list stands whose bullet or enumerator opens the cell's text, or stands
/// alone before it in its row. A letter "o" and a capital with a point count only alone: at the
/// start of a text they are more likely a word and an initial, as in "J. Smith".
std::optional<Span> listEntryAt(const SheetRow& row, const SheetCell& cell) {
    const std::u16string_view line = cell.text.runs.front().text;
    const std::u16string_view word = line.substr(0, line.find(u' '));
    const bool initial = word.size() == 2 && word[1] == u'.' && u_isupper(word[0]) != 0;
    if (word != u"o" && !initial && isListMarker(word)) return cell.ink;
    for (auto at = static_cast<std::size_t>(&cell - row.cells.data()); at > 0; --at) {
        const SheetCell& before = row.cells[at - 1];
        if (!before.hasText()) continue;
        if (before.text.runs.size() != 1 || !isListMarker(before.text.runs.front().text)) break;
        return before.ink.united(cell.ink);
    }
    return std::nullopt;
}

/// By row: where entries of a list begin there. An entry begins a record, whatever the line above
/// it left unfinished, such as a paragraph that continues from the page before, or the entry
/// before.
std::vector<std::vector<Span>> findListEntries(std::vector<SheetRow>& rows) {
    std::vector<std::vector<Span>> entries(rows.size());
    for (std::size_t r = 1; r < rows.size(); ++r)
        forEachOverlap(rows[r - 1], rows[r], [&](const SheetCell& upper, const SheetCell& lower) {
            if (!upper.hasText() || !lower.hasText()) return;
            if (const auto entry = listEntryAt(rows[r], lower)) entries[r].push_back(*entry);
        });
    return entries;
}

std::vector<Stack> findStacks(std::vector<SheetRow>& rows) {
    std::vector<Stack> stacks;
    std::map<const SheetCell*, std::size_t> openStacks;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::map<const SheetCell*, std::size_t> continued;
        const bool parted = followsBlankLine(rows, r);
        forEachOverlap(rows[r - 1], rows[r], [&](SheetCell& upper, SheetCell& lower) {
            if (parted || !continuesInto(upper, lower)) return;
            const auto [stack, isNew] = openStacks.try_emplace(&upper, stacks.size());
            if (isNew) stacks.push_back({&upper});
            stacks[stack->second].push_back(&lower);
            continued.emplace(&lower, stack->second);
        });
        openStacks = std::move(continued);
    }
    return stacks;
}

int linesIn(const Stack& stack) {
    return static_cast<int>(std::ranges::count_if(stack, &SheetCell::hasText));
}

/// Whether the line was broken because its successor's first word had no room on it.
bool ranOutOfRoom(const SheetCell& line, const SheetCell& successor) {
    const PageRun& run = successor.text.runs.front();
    const std::size_t space = run.text.find(u' ');
    const float word =
        space < run.positions.size() ? run.positions[space] - run.Start() : run.Length();
    return line.ink.length() + word > line.Width() - 2 * kCellPadding;
}

bool readsOn(const SheetCell& line, const SheetCell& successor) {
    return startsMidSentence(successor.text.runs.front().text) ||
           endsMidSentence(line.text.runs.back().text);
}

/// Many lines, most of which were broken on purpose.
bool looksLikeList(const Stack& stack) {
    int entries = 0;
    const SheetCell* previous = nullptr;
    for (const SheetCell* cell : stack) {
        if (!cell->hasText()) continue;
        const std::u16string_view text = cell->text.runs.front().text;
        if (isListMarker(text.substr(0, text.find(u' ')))) return false;
        entries +=
            previous == nullptr || (!readsOn(*previous, *cell) && !ranOutOfRoom(*previous, *cell));
        previous = cell;
    }
    return entries >= kShortestList && 3 * entries >= 2 * linesIn(stack);
}

/// Knows which rows are separate records: those between which some stack has one figure after
/// another, or in which two lists run side by side.
class Records {
public:
    Records(const std::vector<Stack>& stacks, std::size_t rowCount)
        : afterWalled_(rowCount), afterAny_(rowCount) {
        for (const Stack& stack : stacks) {
            const SheetCell* previous = nullptr;
            for (const SheetCell* cell : stack) {
                if (!cell->figure) continue;
                // A range may be broken after its dash.
                if (previous != nullptr && !previous->text.runs.back().text.ends_with(u'–'))
                    note(*previous, *cell);
                previous = cell;
            }
            if (looksLikeList(stack)) ++lists_[rowsOf(stack)];
        }
    }

    bool divide(const Stack& stack) const {
        const auto [first, last] = rowsOf(stack);
        const auto& after = stack.front()->isWalled() ? afterWalled_ : afterAny_;
        for (std::size_t row = first; row <= last; ++row)
            if (after[row] > first) return true;
        const auto lists = lists_.find({first, last});
        return lists != lists_.end() && lists->second > 1;
    }

private:
    static std::pair<std::size_t, std::size_t> rowsOf(const Stack& stack) {
        return {stack.front()->firstRow, stack.back()->firstRow};
    }

    void note(const SheetCell& earlier, const SheetCell& figure) {
        const auto raise = [&](std::size_t& after) {
            after = std::max(after, earlier.firstRow + 1);
        };
        raise(afterAny_[figure.firstRow]);
        if (figure.isWalled()) raise(afterWalled_[figure.firstRow]);
    }

    /// By row: one more than the last row that holds an earlier figure of a stack with a figure
    /// here.
    std::vector<std::size_t> afterWalled_;
    std::vector<std::size_t> afterAny_;
    std::map<std::pair<std::size_t, std::size_t>, int> lists_;
};

bool isBox(const Stack& stack, const std::vector<SheetRow>& rows) {
    const SheetCell& first = *stack.front();
    const int lines = linesIn(stack);
    const bool closedAbove =
        first.HasBorder(BorderSide::Top) || followsBlankLine(rows, first.firstRow);
    const bool closedBelow = stack.back()->HasBorder(BorderSide::Bottom) ||
                             followsBlankLine(rows, stack.back()->firstRow + 1);
    const auto rowsOfStack = std::span(rows).subspan(first.firstRow, stack.size());
    if (first.left.isWall() && first.right.isWall() && first.isWalled()) {
        const bool inTable = std::ranges::any_of(rowsOfStack, &SheetRow::tabular);
        return (closedAbove || closedBelow) && lines <= (inTable ? kTallestBox : kTallestFrame);
    }
    // Without a rule above, only a heading is known to be one cell.
    const auto hasFigures = [](const SheetRow& row) {
        return std::ranges::any_of(row.cells, &SheetCell::figure);
    };
    return closedBelow && lines <= kTallestUnwalledBox && stack.size() <= 2 * kTallestUnwalledBox &&
           (closedAbove || std::ranges::none_of(rowsOfStack, hasFigures));
}

/// Whether the record that reaches into this row has its figures already.
bool holdsFigures(SheetRow& row) {
    return std::any_of(row.cells.begin() + 1, row.cells.end(),
                       [](SheetCell& cell) { return headOf(cell).figure; });
}

/// Decides whether two neighbouring rows are one record, and joins them.
class RowPair {
public:
    RowPair(SheetRow& upper, SheetRow& lower) : upper_(upper), lower_(lower) {
        const float spacing =
            (lower.baseline - upper.baseline) / std::max(upper.fontSize, lower.fontSize);
        overlapping_ = spacing < kOverlappingLines;
        singleSpaced_ = spacing < kSingleSpacing;
    }

    void joinIfOneRecord() {
        if (!singleSpaced_) return;
        forEachOverlap(upper_, lower_,
                       [&](SheetCell& upper, SheetCell& lower) { examine(upper, lower); });
        if (conflict_ || !(overlapping_ || wraps_)) return;
        for (const auto& [upper, lower] : joins_) absorb(headOf(*upper), *lower);
        lower_.sharesRowAbove = true;
    }

private:
    void examine(SheetCell& upperPart, SheetCell& lower) {
        SheetCell& upper = headOf(upperPart);
        if (&headOf(lower) == &upper) return;
        if (lower.lastRow == lower.firstRow && continuesInto(upperPart, lower)) {
            joins_.emplace_back(&upperPart, &lower);
            if (upper.hasText() && lower.hasText())
                (wrapsInto(upper, lower) ? wraps_ : conflict_) = true;
        } else if (upper.shows() && lower.shows()) {
            conflict_ = true;
        }
    }

    bool wrapsInto(const SheetCell& line, const SheetCell& successor) const {
        if (line.figure || successor.figure || !(upper_.tabular || lower_.tabular)) return false;
        if (holdsFigures(upper_) && holdsFigures(lower_)) return false;
        return overlapping_ || readsOn(line, successor);
    }

    SheetRow& upper_;
    SheetRow& lower_;
    std::vector<std::pair<SheetCell*, SheetCell*>> joins_;
    bool overlapping_ = false;
    bool singleSpaced_ = false;
    bool wraps_ = false;
    bool conflict_ = false;
};

/// The blank strip between the two lines of a double rule, or one that lost its superscripts.
bool isSliver(const SheetRow& row) {
    return row.onPage.length() < kSliverHeight && !row.hasText();
}

/// Whether a cell that starts in `row` would land on one that has ended in the rows from `first`.
bool wouldCollide(const std::vector<SheetRow>& rows, std::size_t first, std::size_t row) {
    std::vector<Span> starting;
    for (const SheetCell& cell : rows[row].cells) {
        if (!cell.shows()) continue;
        if (cell.HasBorder(BorderSide::Top)) return true;
        starting.push_back({cell.left.x + kSameSide / 2, cell.right.x - kSameSide / 2});
    }
    for (std::size_t r = first; r < row; ++r) {
        for (const SheetCell& part : rows[r].cells) {
            const SheetCell& cell = part.joinedTo != nullptr ? *part.joinedTo : part;
            if (cell.lastRow != r || !cell.shows()) continue;
            if (cell.HasBorder(BorderSide::Bottom)) return true;
            const auto next = std::ranges::upper_bound(starting, cell.left.x, {}, &Span::high);
            if (next != starting.end() && next->low < cell.right.x) return true;
        }
    }
    return false;
}

}  // namespace

void joinBoxes(std::vector<SheetRow>& rows) {
    const std::vector<Stack> stacks = findStacks(rows);
    const Records records(stacks, rows.size());
    std::vector<const Stack*> boxes;
    for (const Stack& stack : stacks)
        if (isBox(stack, rows) && !records.divide(stack)) boxes.push_back(&stack);
    // A box that runs over the start of an entry of a list holds one record above the entry and one
    // from it on.
    const std::vector<std::vector<Span>> entries = findListEntries(rows);
    for (const Stack* box : boxes) {
        SheetCell* head = box->front();
        for (SheetCell* cell : std::span(*box).subspan(1)) {
            if (std::ranges::any_of(entries[cell->firstRow], [&](const Span& entry) {
                    return entry.overlaps(cell->extent());
                }))
                head = cell;
            else
                absorb(*head, *cell);
        }
    }
}

void joinWrappedRows(std::vector<SheetRow>& rows) {
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (rows[r - 1].fontSize > 0 && rows[r].hasText())
            RowPair(rows[r - 1], rows[r]).joinIfOneRecord();
}

void collapseRows(std::vector<SheetRow>& rows) {
    constexpr std::size_t kMostRowsInOne = 2 * kTallestBox;
    std::size_t first = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        SheetRow& row = rows[r];
        const bool spanned = std::ranges::any_of(
            row.cells, [](const SheetCell& cell) { return cell.joinedTo != nullptr; });
        const bool sliver =
            isSliver(row) && std::ranges::none_of(row.cells, [r](const SheetCell& cell) {
                return cell.joinedTo == nullptr && cell.lastRow > r;
            });
        // Its neighbours have the same rules as their own borders.
        if (sliver && r + 1 < rows.size())
            for (SheetCell& cell : row.cells)
                if (cell.joinedTo == nullptr)
                    cell = {.left = cell.left, .right = cell.right, .firstRow = r, .lastRow = r};
        const bool emptied = sliver && r + 1 < rows.size();
        row.sharesRowAbove =
            r - first < kMostRowsInOne &&
            (emptied || ((row.sharesRowAbove || spanned) && !wouldCollide(rows, first, r)));
        if (!row.sharesRowAbove) first = r;
    }
}

}  // namespace gridcast
