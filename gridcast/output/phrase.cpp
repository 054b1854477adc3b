// Cutting a line into phrases.
#include "gridcast/output/phrase.h"

#include <cmath>

#include "gridcast/input/characters.h"
#include "gridcast/input/run_splitting.h"
#include "gridcast/layout/cell_content.h"
#include "gridcast/output/wording.h"

namespace gridcast {
namespace {

// Gaps, in font sizes.
constexpr float kWordGap = 0.15F;
// Negative, since neighbouring letters may overlap a little and still touch.
constexpr float kOverlap = -0.3F;
constexpr float kNarrowestColumnGap = 0.45F;
constexpr float kPlainColumnGap = 0.9F;  ///< More than any space within a number or a wide script.
constexpr float kListIndent = 2.6F;
constexpr float kFilledGap = 2;  ///< Beyond this a gap inside a cell keeps its width.

constexpr float kScriptSize = 0.85F;   ///< Of the font that it is attached to, at most.
constexpr float kScriptShift = 0.62F;  ///< Between the baselines, in that font's size.
constexpr std::size_t kLongestScript = 8;
constexpr int kShortestLeader = 5;

struct Piece {
    PageRun run;
    bool afterLeader = false;
};

bool isLeaderDot(char16_t unit) {
    return unit == u'.' || unit == u'·' || unit == u'…';
}

/// The end of the row of dots that starts at `first`; `first` when there is none.
std::size_t leaderEnd(std::u16string_view text, std::size_t first) {
    // Dots may have spaces between them, which are passed over but not counted. An ellipsis counts
    // as three, so two of them suffice. In "..... .5" the scan stops at the 5 and steps back once,
    // which leaves ".5" whole.
    std::size_t end = first;
    int dots = 0;
    for (; end < text.size() && (isLeaderDot(text[end]) || text[end] == u' '); ++end)
        dots += text[end] == u'…' ? 3 : int{text[end] != u' '};
    // The point of ".5" is not the leader's.
    if (dots > 0 && end < text.size() && isDigit(text[end]) && text[end - 1] == u'.' &&
        text[end - 2 + (end < 2)] == u' ')
        --end;
    return dots >= kShortestLeader ? end : first;
}

/// Whether the space at `at` is wide enough to stand between two columns.
bool mayPartColumns(const PageRun& run, std::size_t at) {
    // Letter spacing widens a space between words as much as it sets the letters apart.
    const bool loneSpace =
        at > 0 && at + 1 < run.text.size() && run.text[at - 1] != u' ' && run.text[at + 1] != u' ';
    // Only a lone space is doubtful here; several in a row go on to be measured.
    if (loneSpace && IsCharacterSpaced(run)) return false;
    // The width of the space itself: positions holds where each character ends, as the space added
    // in Phrase::append shows.
    const float gap = (run.positions[at] - run.PositionAt(at)) / run.FontSize();
    if (gap < kNarrowestColumnGap) return false;
    if (gap >= kPlainColumnGap) return true;
    // In a fixed-pitch font every space is this wide, so the words must speak for it too.
    const std::u16string_view before = std::u16string_view(run.text).substr(0, at);
    // Only the words next to the space are tested. Where there is no other space, rfind gives
    // npos, and adding 1 wraps it to 0, the start of the text.
    const std::u16string_view after = std::u16string_view(run.text).substr(at + 1);
    return isFigure(before.substr(before.rfind(u' ') + 1)) &&
           isFigure(after.substr(0, after.find(u' ')));
}

// Takes a line's runs one after another and then gives up the pieces once. The state outlives a
// run, so a leader at the end of one run marks the first piece of the next.
class PieceCutter {
public:
    void cut(PageRun&& run) {
        std::size_t first = 0;
        // Stops where positions run out, as gaps cannot be measured there; the rest of the text is
        // still kept after the loop.
        for (std::size_t i = 0; i < run.text.size() && i < run.positions.size(); ++i) {
            const bool followsText = i > 0 || !pieces_.empty();
            const std::size_t end = isLeaderDot(run.text[i]) ? leaderEnd(run.text, i) : i;
            if (end > i && followsText) {
                // The text before the dots is kept before the flag is set, since keep() hands the
                // flag to the next piece it stores.
                keep(run, first, i);
                afterLeader_ = true;
                first = end;
            } else if (run.text[i] == u' ' && mayPartColumns(run, i)) {
                keep(run, first, i);
                first = i + 1;
            }
            // The loop's increment then lands on `end`, so that no tail of the same dots is
            // examined again.
            if (end > i) i = end - 1;
        }
        // Nothing was cut, so the run moves on whole instead of being copied by slice().
        if (first == 0) return keep(std::move(run));
        keep(run, first, run.text.size());
    }

    std::vector<Piece> take() { return std::move(pieces_); }

private:
    void keep(const PageRun& run, std::size_t first, std::size_t last) {
        if (first < last) keep(run.slice(first, last));
    }

    // A piece that is blank after trimming is dropped without using up afterLeader_, which waits
    // for the next real text.
    void keep(PageRun&& run) {
        run.trimBlanks();
        if (!run.text.empty())
            pieces_.push_back({std::move(run), std::exchange(afterLeader_, false)});
    }

    std::vector<Piece> pieces_;
    bool afterLeader_ = false;
};

Phrase phraseOf(Piece&& piece, const std::vector<Cut>& walls) {
    Phrase phrase{.extent = {piece.run.Start(), std::max(piece.run.Start(), piece.run.End())},
                  .size = piece.run.FontSize(),
                  .figure = isFigure(piece.run.text),
                  .placeholder = isPlaceholder(piece.run.text),
                  .afterLeader = piece.afterLeader};
    // The compartment is the number of walls left of the phrase's middle. With walls at 100 and
    // 200, a middle of 150 gives 1 and one of 250 gives 2. The walls must be ordered by x.
    phrase.compartment = static_cast<std::size_t>(
        std::ranges::lower_bound(walls, phrase.extent.middle(), {}, &Cut::x) - walls.begin());
    phrase.text.runs.push_back(std::move(piece.run));
    return phrase;
}

// Negative where the phrases overlap. The larger font is the measure, so small print beside large
// is not torn off.
float gapInSizes(const Phrase& left, const Phrase& right) {
    return (right.extent.low - left.extent.high) / std::max(left.size, right.size);
}

bool isSoleRun(const Phrase& phrase, bool (*test)(std::u16string_view)) {
    return phrase.text.runs.size() == 1 && test(phrase.text.runs[0].text);
}

// Walls and leaders part phrases whatever the gap. Otherwise, at size 10, a gap of 4 always joins,
// while a gap of 6 needs digit groups or wide characters, a currency sign before a value, or a
// list marker before something else.
bool belongTogether(const Phrase& left, const Phrase& right) {
    if (left.compartment != right.compartment || right.afterLeader) return false;
    const PageRun& last = left.text.runs.back();
    const PageRun& next = right.text.runs.front();
    const float gap = gapInSizes(left, right);
    if (gap < kNarrowestColumnGap) return true;
    if (meetAtWideCharacter(last, next)
            ? gap <= kWideTextGap
            : gap < kPlainColumnGap && areDigitGroups(last.text, next.text))
        return true;
    // Accounts set the currency sign at the far side of the amount's column.
    if (isSoleRun(left, isCurrencySign)) return right.isValue();
    return gap < kListIndent && !right.isValue() && isSoleRun(left, isListMarker);
}

/// A footnote mark must not read as one more digit of the figure before it.
void raiseDigits(std::u16string& text) {
    // Indexed by the digit's value, so '2' becomes '²'. Each replacement is a single UTF-16 unit,
    // which keeps the text in step with its positions.
    constexpr std::u16string_view kRaised = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    for (char16_t& unit : text)
        if (isAsciiDigit(unit)) unit = kRaised[unit - u'0'];
}

// For a base of size 10 the script must be smaller than 8.5, its baseline less than 6.2 away, and
// its gap on either side between -3 and 4.5.
bool isScriptOf(const PageRun& script, const PageRun& base) {
    const float size = base.FontSize();
    const auto touches = [&](float gap) {
        return gap > kOverlap * size && gap < kNarrowestColumnGap * size;
    };
    return script.text.size() <= kLongestScript && script.FontSize() < kScriptSize * size &&
           std::abs(script.origin.y - base.origin.y) < kScriptShift * size &&
           (touches(script.Start() - base.End()) || touches(base.Start() - script.End()));
}

}  // namespace

// Both phrases must hold text, and `next` must follow this one from left to right. At size 10 a
// gap of 1 adds nothing, a gap of 5 adds one space, and a gap of 25 is filled to its width, except
// between a currency sign and its amount.
void Phrase::append(Phrase&& next) {
    PageRun& last = text.runs.back();
    PageRun& first = next.text.runs.front();
    const float gap = gapInSizes(*this, next);
    const bool amount = isSoleRun(*this, isCurrencySign) && next.figure;
    const bool touching =
        gap > kOverlap &&
        gap <= (meetAtWideCharacter(last, first) ? kNarrowestColumnGap : kWordGap);

    const char16_t end = last.text.back();
    if (gap < kNarrowestColumnGap && (isDigit(end) || end == u')' || end == u'%') &&
        next.size < kScriptSize * last.FontSize()) {
        raiseDigits(first.text);
        first.format.fontSize = last.FontSize();
    } else if (!touching && !amount && gap <= kFilledGap) {
        // The added space needs a position too, and ends where the next run starts.
        last.text += u' ';
        last.positions.push_back(first.Start());
    }

    // `rest` steps past a run that was merged into `last`, so that it is not added twice. `last`
    // refers into text.runs and must not be used once runs are added there.
    auto rest = next.text.runs.begin();
    if (gap > kFilledGap && !amount)
        text.AppendSpaces(next.extent.low - extent.high);
    else if (!last.format.DiffersFrom(first.format))
        last.Append(*rest++);
    std::move(rest, next.text.runs.end(), std::back_inserter(text.runs));

    // Only now, because the filled gap above is measured from the old extent.
    extent = extent.united(next.extent);
    size = std::max(size, next.size);
    // Prose stays prose, which spares reading it again for every word.
    if (isValue() || text.runs.front().text.size() <= kLongestScript) {
        const std::u16string joined = CellContent::JoinedText(text);
        figure = isFigure(joined);
        placeholder = isPlaceholder(joined);
    }
}

std::vector<PageRun> takeRuns(TextLine& line) {
    std::vector<PageRun> runs;
    runs.reserve(line.cellTexts.size());
    for (CellText& cellText : line.cellTexts) {
        // Marks where this cell text begins, so that no run is appended to one from the cell text
        // before.
        const std::size_t first = runs.size();
        // The layout found these pieces to be one figure, whatever the gaps and fonts.
        const bool isNumber =
            cellText.joinedNumber && NumberFormatScan(CellContent::JoinedText(cellText)).isNumber();
        for (PageRun& run : cellText.runs) {
            if (run.isFiller()) continue;
            // A number takes in all its runs, a date only those that follow a date mark.
            const bool continuesFigure =
                runs.size() > first &&
                (isNumber || (cellText.joinedDate && isDateMark(runs.back().text.back())));
            if (continuesFigure)
                runs.back().Append(run);
            else
                runs.push_back(std::move(run));
        }
        // The runs have been moved from, so a line can be taken only once.
        cellText.ClearRuns();
    }
    return runs;
}

void adoptScripts(std::vector<PageRun>& line, std::vector<PageRun>& neighbour) {
    std::vector<PageRun> adopted;
    std::erase_if(neighbour, [&](const PageRun& run) {
        // `line` must be ordered by start. Only the nearest run on each side of the script is
        // tried as its base.
        const auto after = std::ranges::lower_bound(line, run.Start(), {}, &PageRun::Start);
        const bool attached = (after != line.end() && isScriptOf(run, *after)) ||
                              (after != line.begin() && isScriptOf(run, *(after - 1)));
        // Adopted runs wait aside, so that `line` stays ordered during the search and no script
        // serves as the base of another.
        if (attached) adopted.push_back(run);
        return attached;
    });
    if (adopted.empty()) return;
    std::ranges::move(adopted, std::back_inserter(line));
    // Restores the order that the next call's search in this line relies on.
    std::ranges::stable_sort(line, {}, &PageRun::Start);
}

// Makes one phrase of the run as it is, with no cutting at gaps or leaders.
Phrase phraseOfRun(PageRun&& run, const std::vector<Cut>& walls) {
    return phraseOf({std::move(run)}, walls);
}

std::vector<Phrase> cutIntoPhrases(std::vector<PageRun> runs, const std::vector<Cut>& walls) {
    PieceCutter cutter;
    for (PageRun& run : runs) cutter.cut(std::move(run));
    std::vector<Piece> pieces = cutter.take();
    const auto start = [](const Piece& piece) { return piece.run.Start(); };
    // Runs need not come in reading order, whereas append() and the compartments below count on
    // it.
    if (!std::ranges::is_sorted(pieces, {}, start)) std::ranges::stable_sort(pieces, {}, start);

    std::vector<Phrase> phrases;
    phrases.reserve(pieces.size());
    for (Piece& piece : pieces) {
        Phrase phrase = phraseOf(std::move(piece), walls);
        // Pieces are ordered by start but compartments go by the middle, so they could step back.
        // With a wall at 100, a piece from 80 to 140 is in 1 and the next, from 85 to 95, would be
        // in 0; it is raised to 1.
        if (!phrases.empty())
            phrase.compartment = std::max(phrase.compartment, phrases.back().compartment);
        // Each piece is compared with the whole phrase grown so far, so a sign, an amount and a
        // footnote mark can join one by one.
        if (!phrases.empty() && belongTogether(phrases.back(), phrase))
            phrases.back().append(std::move(phrase));
        else
            phrases.push_back(std::move(phrase));
    }
    return phrases;
}

}  // namespace gridcast
