// Keeps the text outside a table region out of its table, and makes page headers and footers of it.
#include "gridcast/layout/region_text.h"

#include <algorithm>
#include <utility>

#include "common/unicode.h"
#include "gridcast/input/characters.h"
#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace tabulon;
using namespace TolerantFloat;

namespace {

/// The longest page header or footer that a workbook holds.
constexpr std::size_t kMaxMarginUnits = 255;

enum class LinePlace { Inside, Above, Below, Beside };

/// A line is judged by the middle of its first run's height.
LinePlace LineInArea(const PageRun& first, const RegionArea& area) {
    if (!area.on) return LinePlace::Below;
    if (first.isVertical()) {
        const bool inside =
            Between(first.CrossPosition() + first.FontSize() / 2, area.left, area.right);
        return inside ? LinePlace::Inside : LinePlace::Beside;
    }
    const float middle = first.CrossPosition() - first.FontSize() / 2;
    if (Less(middle, area.top)) return LinePlace::Above;
    return Greater(middle, area.bottom) ? LinePlace::Below : LinePlace::Inside;
}

bool CharInArea(const PageRun& run, std::size_t k, const RegionArea& area) {
    const float low = run.isVertical() ? area.top : area.left;
    const float high = run.isVertical() ? area.bottom : area.right;
    const float start = run.PositionAt(k);
    const std::size_t next = run.characterEnd(k);
    if (next == run.text.size())
        return AtLeast((start + run.End()) / 2, low) && AtMost(run.End(), high);
    return Between((start + run.PositionAt(next) - run.CharSpacing()) / 2, low, high);
}

void cutToArea(PageRun& run, const RegionArea& area) {
    std::size_t first = 0;
    while (first < run.text.size() && !CharInArea(run, first, area))
        first = run.characterEnd(first);
    std::size_t last = first;
    while (last < run.text.size() && CharInArea(run, last, area)) last = run.characterEnd(last);
    run.keepOnly(first, last);
    run.trimBlanks();
}

using CharacterTest = bool (*)(char16_t);

bool isDash(char16_t c) {
    return c == u'-' || c == u'－';
}
bool isClosingParenthesis(char16_t c) {
    return c == u')' || c == u'）';
}

/// What must close a page number that opens with this character; null when it opens none.
CharacterTest closerOf(char16_t opening) {
    if (opening == u'(' || opening == u'（') return isClosingParenthesis;
    if (isDash(opening)) return isDash;
    return isDigit(opening) ? isDigit : nullptr;
}

/// Reads a page number off the front of `rest`, which follows its opening character. On failure
/// `rest` begins with the character that did not fit.
bool takePageNumber(std::u16string_view& rest, CharacterTest isCloser) {
    const auto takeAll = [&](CharacterTest test) {
        const auto count =
            static_cast<std::size_t>(std::ranges::find_if_not(rest, test) - rest.begin());
        rest.remove_prefix(count);
        return count > 0;
    };
    takeAll(isBlank);
    if (rest.starts_with(u'/')) {
        rest.remove_prefix(1);
    } else if (!takeAll(isDigit)) {
        return false;
    }
    takeAll(isBlank);
    if (rest.empty() || !isCloser(rest.front())) return false;
    if (!takeAll(isDigit)) rest.remove_prefix(1);
    return true;
}

/// The line's text without its page number, and with its own ampersands doubled.
std::u16string marginTextOf(const TextLine& line) {
    std::u16string text;
    bool numberRemoved = false;
    for (const PageRun* previous = nullptr; const PageRun& run : line.runs) {
        std::u16string piece = run.text;
        numberRemoved = numberRemoved || RemovePageNumber(piece);
        // Words set apart by spacing come as runs of their own, and must not run together.
        const bool afterGap = previous != nullptr &&
                              Greater(run.Start(), previous->End() + previous->adjacencyGap(run));
        if (afterGap && !text.empty() && !piece.empty()) text += u' ';
        for (const char16_t c : piece) text.append(c == u'&' ? 2 : 1, c);
        previous = &run;
    }
    return text;
}

/// The text between the codes, cut so that all fits.
std::u16string framed(std::u16string_view before, std::u16string_view text,
                      std::u16string_view after) {
    text = cutToUnits(text, kMaxMarginUnits - before.size() - after.size());
    const auto trailingAmpersands =
        std::find_if(text.rbegin(), text.rend(), [](char16_t c) { return c != u'&'; }) -
        text.rbegin();
    text.remove_suffix(static_cast<std::size_t>(trailingAmpersands % 2));
    return std::u16string(before).append(text).append(after);
}

std::u16string_view sectionCode(HeaderAlignment alignment) {
    switch (alignment) {
    case HeaderAlignment::Left: return u"&L";
    case HeaderAlignment::Centre: return u"&C";
    case HeaderAlignment::Right: return u"&R";
    }
    return {};
}

/// The page number goes to the right, or to the centre when the text stands there.
std::u16string footerOf(const TextLine& line, HeaderAlignment alignment) {
    const std::u16string text = marginTextOf(line);
    if (alignment == HeaderAlignment::Right) return framed(u"&C- &P -&R", text, {});
    const std::u16string_view section = sectionCode(alignment);
    return framed(section, text, section.empty() ? u"" : u"&R- &P -");
}

}  // namespace

bool RemovePageNumber(std::u16string& text) {
    for (std::u16string_view rest = TrimText(text); !rest.empty();) {
        const CharacterTest isCloser = closerOf(rest.front());
        rest.remove_prefix(1);
        if (isCloser == nullptr) continue;
        if (takePageNumber(rest, isCloser)) {
            text = std::u16string(rest);
            return true;
        }
        if (!rest.empty()) rest.remove_prefix(1);
    }
    return false;
}

PageMargins ClipRegionText(std::span<TextLine> lines, const TableRegion& region) {
    PageMargins margins;
    bool headerOpen = region.pageHeaderOn;
    bool footerOpen = region.pageFooterOn;
    for (TextLine& line : lines) {
        if (line.runs.empty()) continue;
        const LinePlace place = LineInArea(line.runs.front(), region.area);
        if (place == LinePlace::Inside) {
            for (PageRun& run : line.runs) cutToArea(run, region.area);
            std::erase_if(line.runs, [](const PageRun& run) { return run.text.empty(); });
            continue;
        }
        if (place == LinePlace::Above && std::exchange(headerOpen, false)) {
            margins.headerText =
                framed(sectionCode(region.pageHeaderValue), marginTextOf(line), {});
        } else if (place == LinePlace::Below && std::exchange(footerOpen, false)) {
            margins.footerText = footerOf(line, region.pageFooterValue);
        }
        line.runs.clear();
    }
    return margins;
}

}  // namespace gridcast
