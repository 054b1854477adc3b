// Parting a run of figures that stands in the columns of the lines around it.
#include "gridcast/output/figure_columns.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "common/ascii.h"
#include "gridcast/input/characters.h"
#include "gridcast/layout/number_scan.h"

namespace gridcast {
namespace {

/// How many lines above and below may set out the columns.
constexpr std::size_t kLinesAround = 6;
/// How closely, in font sizes, a figure's edge meets the edge of a column.
constexpr float kEdgeSlack = 0.15F;

/// The units [first, last) of a phrase's run, and where they stand.
struct Figure {
    std::size_t first = 0;
    std::size_t last = 0;
    Span extent;
};

/// A time of day such as "06:40" or "18:05:30", which a timetable sets in columns as amounts are.
bool isTimeOfDay(std::u16string_view text) {
    constexpr std::size_t kLongestHour = 2;
    constexpr std::size_t kMinuteDigits = 2;
    std::size_t at = 0;
    while (at < text.size() && isDigit(text[at])) ++at;
    if (at == 0 || at > kLongestHour) return false;
    int fields = 0;
    while (at < text.size()) {
        if (text[at] != u':') return false;
        const std::u16string_view minutes = text.substr(at + 1, kMinuteDigits);
        if (minutes.size() != kMinuteDigits || !std::ranges::all_of(minutes, isDigit)) return false;
        at += 1 + kMinuteDigits;
        ++fields;
    }
    constexpr int kMostFields = 2;
    return fields >= 1 && fields <= kMostFields;
}

bool isValue(std::u16string_view text) {
    return NumberFormatScan(text).isNumber() || isTimeOfDay(text);
}

/// A label and the amount that ends the run, where they almost touch, as in
/// "Receivables group45,234.00" or "Receivables group 45,234.00"; otherwise none.
std::vector<Figure> labelAndAmount(const Phrase& phrase) {
    if (phrase.text.runs.size() != 1) return {};
    const PageRun& run = phrase.text.runs.front();
    const std::u16string_view text = run.text;
    if (run.positions.size() != text.size()) return {};
    const std::size_t end = text.find_last_not_of(u' ') + 1;
    if (end == 0) return {};
    const std::size_t blank = text.find_last_of(u' ', end - 1);
    const std::size_t wordStart = blank == std::u16string_view::npos ? 0 : blank + 1;
    // The amount follows a letter of the word that it touches, or else the space.
    const auto isLetter = [](char16_t c) { return tabulon::isAsciiLetter(c); };
    std::size_t first = wordStart;
    for (std::size_t k = wordStart + 1; k < end; ++k) {
        if (isLetter(text[k - 1]) && !isLetter(text[k])) {
            first = k;
            break;
        }
    }
    const std::size_t labelStart = text.find_first_not_of(u' ');
    const std::size_t labelEnd = text.find_last_not_of(u' ', first == 0 ? 0 : first - 1) + 1;
    if (first == 0 || labelEnd == 0 || labelStart >= labelEnd) return {};
    // A label ends in a word; a date such as "November 3, 2011" does not, nor is a year an
    // amount that a space parts from its label.
    const std::u16string_view label = text.substr(labelStart, labelEnd - labelStart);
    const std::u16string_view amount = text.substr(first, end - first);
    const bool touches = first == labelEnd;
    if (!isLetter(label.back()) || !NumberFormatScan(amount).isNumber() ||
        (!touches && amount.find_first_of(u".,") == std::u16string_view::npos))
        return {};
    return {{labelStart, labelEnd, {run.PositionAt(labelStart), run.positions[labelEnd - 1]}},
            {first, end, {run.PositionAt(first), run.positions[end - 1]}}};
}

/// The numbers or times between the spaces of a phrase that is one run of them alone; otherwise
/// none.
std::vector<Figure> figuresOf(const Phrase& phrase) {
    if (phrase.text.runs.size() != 1) return {};
    const PageRun& run = phrase.text.runs.front();
    const std::u16string_view text = run.text;
    if (run.positions.size() != text.size()) return {};
    // Two figures need a space between two words; most phrases have none to look at.
    const std::size_t start = text.find_first_not_of(u' ');
    const std::size_t gap = text.find(u' ', start);
    if (gap == std::u16string_view::npos ||
        text.find_first_not_of(u' ', gap) == std::u16string_view::npos)
        return {};
    std::vector<Figure> figures;
    for (std::size_t first = text.find_first_not_of(u' '); first != std::u16string_view::npos;) {
        const std::size_t last = std::min(text.find(u' ', first), text.size());
        if (!isValue(text.substr(first, last - first))) return {};
        figures.push_back({first, last, {run.PositionAt(first), run.positions[last - 1]}});
        first = text.find_first_not_of(u' ', last);
    }
    if (figures.size() < 2) figures.clear();
    return figures;
}

/// The first phrase of the line that starts or ends where the figure does. The side where a rule
/// cut a text is no edge of a column.
const Phrase* alignedWith(const PhrasedLine& line, Span figure, float slack) {
    const auto meets = [&](const Phrase& phrase) {
        return (!phrase.text.runs.back().cutAfter &&
                std::abs(phrase.extent.high - figure.high) <= slack) ||
               (!phrase.text.runs.front().cutBefore &&
                std::abs(phrase.extent.low - figure.low) <= slack);
    };
    const auto phrase = std::ranges::find_if(line.phrases, meets);
    return phrase == line.phrases.end() ? nullptr : &*phrase;
}

/// Whether a line nearby has two phrases, one after the other, at the places of the two figures.
bool columnsPart(std::span<const PhrasedLine> around, Span left, Span right, float slack) {
    return std::ranges::any_of(around, [&](const PhrasedLine& line) {
        const Phrase* first = alignedWith(line, left, slack);
        const Phrase* second = alignedWith(line, right, slack);
        return first != nullptr && second != nullptr && first->extent.high < second->extent.low;
    });
}

bool standInColumns(const std::vector<Figure>& figures, std::span<const PhrasedLine> above,
                    std::span<const PhrasedLine> below, float slack) {
    if (figures.empty()) return false;
    for (std::size_t i = 1; i < figures.size(); ++i) {
        const Span left = figures[i - 1].extent;
        const Span right = figures[i].extent;
        if (!columnsPart(above, left, right, slack) && !columnsPart(below, left, right, slack))
            return false;
    }
    return true;
}

}  // namespace

void partFiguresAtColumns(std::vector<PhrasedLine>& lines) {
    const std::span<const PhrasedLine> all = lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t first = i - std::min(i, kLinesAround);
        const auto above = all.subspan(first, i - first);
        const auto below = all.subspan(i + 1, std::min(kLinesAround, lines.size() - i - 1));
        PhrasedLine& line = lines[i];
        std::vector<Phrase> phrases;
        phrases.reserve(line.phrases.size());
        for (Phrase& phrase : line.phrases) {
            const float slack = kEdgeSlack * phrase.size;
            std::vector<Figure> figures = figuresOf(phrase);
            const bool labelled = figures.empty() && !phrase.isValue();
            if (labelled) figures = labelAndAmount(phrase);
            if (!standInColumns(figures, above, below, slack)) {
                phrases.push_back(std::move(phrase));
                continue;
            }
            const PageRun& run = phrase.text.runs.front();
            for (const Figure& figure : figures) {
                phrases.push_back(phraseOfRun(run.slice(figure.first, figure.last), line.walls));
                phrases.back().besideLabel = labelled && &figure != &figures.front();
            }
        }
        line.phrases = std::move(phrases);
    }
}

}  // namespace gridcast
