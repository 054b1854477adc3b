// Cuts the runs of a line where vertical rules cross them, and notes the rules beside each run.
#include "gridcast/layout/rule_splitting.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "common/unicode.h"
#include "gridcast/input/characters.h"
#include "gridcast/input/tolerant_float.h"
#include "gridcast/layout/number_scan.h"

namespace gridcast {

using namespace tabulon;
using namespace TolerantFloat;

namespace {

/// A rule must lie this share of the font size inside a run to cut it; less for narrow characters
/// and for a single one.
constexpr float kCutMarginShare = 0.6F;
constexpr float kAsciiMarginFactor = 0.4F;
constexpr float kSingleCharacterMarginFactor = 0.5F;
/// A character beyond Latin-1 stays left of a rule that it overhangs by this share of the size.
constexpr float kWideOverhangShare = 0.6F;
constexpr char16_t kLastLatin1 = u'\u00FF';
/// A rule bounds a run when it runs along this share of its height, give or take the slack.
constexpr float kBoundingShare = 0.9F;
constexpr float kBoundingSlack = 0.1F;

/// The rules that cross one line, from left to right.
using CrossingRules = std::vector<const RuleSegment*>;

/// A run, and the point a little inside it by which it is placed among the rules.
struct Anchor {
    float x;
    std::size_t run;
};

CrossingRules rulesCrossing(const TextLine& line, const VerticalRules& rules) {
    const float middle = line.bottom - line.smallestSize / 2;
    std::vector<std::size_t> reaching;
    reaching.reserve(std::min<std::size_t>(rules.all().size(), line.runs.size() + 1));
    rules.findReaching(middle, line.bottom, reaching);
    CrossingRules crossing;
    crossing.reserve(reaching.size());
    for (const std::size_t index : reaching) {
        const RuleSegment& rule = rules.all()[index];
        if (Less(rule.start, line.bottom) && Greater(rule.end, middle)) crossing.push_back(&rule);
    }
    return crossing;
}

CrossingRules::const_iterator firstRightOf(const CrossingRules& rules, float x) {
    return std::ranges::partition_point(
        rules, [x](const RuleSegment* rule) { return AtMost(rule->position, x); });
}

float cutMargin(const PageRun& run) {
    float margin = kCutMarginShare * std::fabs(run.FontSize());
    if (std::ranges::all_of(run.text, [](char16_t c) { return c >= u' ' && c <= u'\u007F'; }))
        margin *= kAsciiMarginFactor;
    return run.text.empty() || run.isOneCharacter() ? margin * kSingleCharacterMarginFactor
                                                    : margin;
}

/// Cuts the line's runs and returns their anchors.
std::vector<Anchor> cutAtRules(std::vector<PageRun>& runs, const CrossingRules& rules,
                               const CutHints& hints) {
    std::vector<Anchor> anchors;
    anchors.reserve(runs.size());
    // Right parts go to the end of the list; the caller restores the order.
    for (std::size_t uncut = 0, count = runs.size(); uncut < count; ++uncut) {
        const float margin = cutMargin(runs[uncut]);
        std::size_t current = uncut;
        anchors.push_back({runs[current].Start() + margin, current});
        for (auto next = firstRightOf(rules, anchors.back().x); next != rules.end(); ++next) {
            const RuleSegment& rule = **next;
            PageRun& run = runs[current];
            if (AtMost(run.End() - rule.position, margin)) break;
            const bool crossesBaseline = Less(rule.start + margin, run.CrossPosition()) &&
                                         Greater(rule.end, run.CrossPosition());
            if (!crossesBaseline || AtMost(rule.position - run.Start(), margin)) continue;
            const float start = run.Start();
            const auto index = static_cast<std::size_t>(rule.id) - 1;
            const RuleHint hint = {
                .partsValues =
                    std::ranges::find(hints.partingValues, rule.id) != hints.partingValues.end(),
                .textStarts = index < hints.textStarts.size()
                                  ? std::span<const float>(hints.textStarts[index])
                                  : std::span<const float>(),
                .keepWords = hints.keepWords};
            if (auto rightPart = SplitAt(run, rule.position, hint)) {
                run.endMark = rule.id;
                current = runs.size();
                anchors.push_back({rightPart->Start() + margin, current});
                runs.push_back(std::move(*rightPart));
            } else if (run.Start() != start) {
                anchors.back().x = run.Start() + margin;
            }
        }
    }
    if (!std::ranges::is_sorted(anchors, {}, &Anchor::x))
        std::ranges::stable_sort(anchors, {}, &Anchor::x);
    return anchors;
}

bool bounds(const RuleSegment& rule, const PageRun& run) {
    const float baseline = run.CrossPosition();
    const float overlap =
        std::min(rule.end, baseline) - std::max(rule.start, baseline - run.FontSize());
    return overlap >= kBoundingShare * run.FontSize() - kBoundingSlack;
}

void markEnd(PageRun& run, const RuleSegment& rule, const VerticalRules& all) {
    if (!bounds(rule, run)) return;
    if (run.endMark == 0 || Less(all.withId(run.endMark).position, run.End() + run.FontSize() / 2))
        run.endMark = rule.id;
}

/// A run gets a mark on each side where a rule, not another run, is its nearest neighbour.
void MarkRuleBoundaries(std::vector<PageRun>& runs, std::span<const Anchor> anchors,
                        const CrossingRules& rules, const VerticalRules& all) {
    auto afterPrevious = rules.begin();
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        PageRun& run = runs[anchors[i].run];
        const auto after = firstRightOf(rules, anchors[i].x);
        if (after != afterPrevious) {
            const auto before =
                std::find_if(std::make_reverse_iterator(after), rules.rend(),
                             [&](const RuleSegment* rule) { return bounds(*rule, run); });
            if (before != rules.rend()) run.startMark = (*before)->id;
        }
        const bool runFollows = after != rules.end() && i + 1 < anchors.size() &&
                                Greater((*after)->position, anchors[i + 1].x);
        if (after != rules.end() && !runFollows) markEnd(run, **after, all);
        afterPrevious = after;
    }
}

/// A text or a word that starts right of a rule by at most this share of its size starts the column
/// beside it; a word's character that starts within the slack of it, in points, starts a text
/// there, as the next text does where the extraction joined two that almost touched.
constexpr float kColumnStartReach = 0.3F;
constexpr float kColumnStartSlack = 0.1F;

/// Characters drawn closer than this share of the font size read as one text, whose next character
/// starts where the last ends. A rule in such a gap before a figure stands between two.
constexpr float kTouchingGapShare = 0.15F;

/// The marks that stand before a number's digits, and after them.
constexpr std::u16string_view kNumberLeads = u"-+(▲△$\\¥";
constexpr std::u16string_view kNumberTrails = u"%)$¥-";

/// The number, time or fraction of the text that holds both sides of the cut before `cut`, with its
/// signs, brackets, currency and percent signs: [first, last), or empty.
std::optional<std::pair<std::size_t, std::size_t>> numberAcross(std::u16string_view text,
                                                                std::size_t cut) {
    const auto isMark = [](std::u16string_view marks, char16_t c) {
        return marks.find(c) != std::u16string_view::npos;
    };
    const auto inFigure = [&](std::size_t i) {
        // Group separators, the decimal mark and those of times and fractions stand between
        // digits.
        return isDigit(text[i]) ||
               (i + 1 < text.size() && isMark(u",.:/", text[i]) && isDigit(text[i + 1]));
    };
    const auto startsNumber = [&](std::size_t i) {
        while (i < text.size() && isMark(kNumberLeads, text[i])) ++i;
        if (i < text.size() && text[i] == u'.') ++i;
        return i < text.size() && isDigit(text[i]);
    };
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t previous = end;
        while (end < text.size() && !isDigit(text[end])) ++end;
        if (end == text.size()) return std::nullopt;
        std::size_t first = end;
        // The decimal mark may come first, as in ".5".
        if (first > previous && text[first - 1] == u'.') --first;
        while (first > previous && isMark(kNumberLeads, text[first - 1])) --first;
        if (first >= cut) return std::nullopt;
        while (end < text.size() && inFigure(end)) ++end;
        const auto takeTrails = [&](std::size_t from) {
            // A sign or currency mark before digits starts the next number, as in "1,234-56".
            while (from < text.size() && isMark(kNumberTrails, text[from]) && !startsNumber(from))
                ++from;
            return from;
        };
        // A bracket or a sign may close an amount after its point, as in "(1,234.)".
        const std::size_t closed =
            end < text.size() && text[end] == u'.' ? takeTrails(end + 1) : end;
        const bool closedAfterPoint =
            closed > end + 1 && NumberFormatScan(text.substr(first, closed - first)).isNumber();
        end = closedAfterPoint ? closed : takeTrails(end);
        if (first < cut && cut < end) {
            // Letters glued to it make a word of it, such as "1980s", which goes with it.
            while (first > previous && tabulon::isAsciiLetter(text[first - 1])) --first;
            while (end < text.size() && tabulon::isAsciiLetter(text[end])) ++end;
            return std::pair(first, end);
        }
    }
    return std::nullopt;
}

/// How much wider the figure before `cut` is than another figure of the run: the last figure of a
/// text widens by the gap when the next text, drawn a little apart, is joined to it. Figures share
/// one width in nearly every font. Empty when there is no figure to compare.
std::optional<float> joiningGap(const PageRun& run, std::size_t cut) {
    const std::u16string_view text = run.text;
    if (run.positions.size() < text.size() || cut == 0 || cut >= text.size() ||
        !isDigit(text[cut - 1]))
        return std::nullopt;
    const auto width = [&](std::size_t k) { return run.positions[k] - run.PositionAt(k); };
    std::size_t other = cut;
    if (!isDigit(text[other])) {
        other = 0;
        while (other < text.size() && (other == cut - 1 || !isDigit(text[other]))) ++other;
        if (other == text.size()) return std::nullopt;
    }
    return width(cut - 1) - width(other);
}

/// Whether kerning within one text moved the character at `cut` to where it starts: no second
/// text begins there.
bool isKernedSeam(const PageRun& run, std::size_t cut) {
    const float seam = run.PositionAt(cut);
    return std::ranges::any_of(run.kernedSeams, [&](float kerned) { return Equal(kerned, seam); });
}

/// Whether the rule at x lies in the gap between two texts that were joined before `cut`.
bool standsInJoiningGap(const PageRun& run, std::size_t cut, float x) {
    /// Less is the kerning of one text, in font sizes.
    constexpr float kLeastGapShare = 0.02F;
    if (isKernedSeam(run, cut)) return false;
    const auto gap = joiningGap(run, cut);
    const float afterRule = run.PositionAt(cut) - x;
    return gap && *gap >= kLeastGapShare * run.FontSize() && AtLeast(afterRule, 0) &&
           AtMost(afterRule, *gap);
}

/// Whether the rule at x parts two numbers that touch there, as the amounts of dense columns do:
/// "1,234.005,678.00", which no one number could hold, or "1234" and "5678" where they meet.
bool partsTwoNumbers(const PageRun& run, std::pair<std::size_t, std::size_t> number,
                     std::size_t cut, float x) {
    const auto [first, last] = number;
    const std::u16string_view text = run.text;
    const auto isNumber = [&](std::size_t from, std::size_t to) {
        return NumberFormatScan(text.substr(from, to - from)).isNumber();
    };
    // No amount ends in its decimal point or a group separator, as "$1,234." would.
    if (text.substr(first, last - first).find_first_of(u":/") != std::u16string_view::npos ||
        text[cut - 1] == u'.' || text[cut - 1] == u',' || !isNumber(first, cut) ||
        !isNumber(cut, last))
        return false;
    // A number that merely overhangs its rule leaves a single figure beyond it.
    constexpr std::size_t kShortestAmount = 2;
    const float gapAfterRule = run.PositionAt(cut) - x;
    return !isNumber(first, last) ||
           (last - cut >= kShortestAmount && AtLeast(gapAfterRule, 0) &&
            gapAfterRule <= kTouchingGapShare * run.FontSize() &&
            AtMost(gapAfterRule, joiningGap(run, cut).value_or(gapAfterRule)));
}

/// Whether the cut before `cut` would make a number of one side of a word, such as the year of
/// "2024-03-15" or the first group of a book number, whose other side goes on with the figure.
bool cutsFigureApart(std::u16string_view text, std::size_t cut) {
    if (cut == 0 || cut >= text.size() || isBlank(text[cut - 1]) || isBlank(text[cut]))
        return false;
    // A colon goes on with a figure only between digits, as in a time: after a label, as in
    // "Total:", it ends the label.
    const auto goesOn = [&](std::size_t at, std::size_t beyond) {
        const char16_t c = text[at];
        if (c == u':') return beyond < text.size() && isDigit(text[beyond]);
        return isDigit(c) || c == u'-' || c == u'/';
    };
    const std::size_t wordStart = text.find_last_of(u' ', cut - 1);
    const std::size_t first = wordStart == std::u16string_view::npos ? 0 : wordStart + 1;
    const std::size_t last = std::min(text.find(u' ', cut), text.size());
    const auto isNumber = [&](std::size_t from, std::size_t to) {
        return NumberFormatScan(text.substr(from, to - from)).isNumber();
    };
    const bool leftIsNumber = isNumber(first, cut);
    const bool rightIsNumber = isNumber(cut, last);
    // Two numbers that touch, as "1,234.00-56", are two amounts.
    return leftIsNumber != rightIsNumber &&
           (leftIsNumber ? goesOn(cut, cut + 1) : goesOn(cut - 1, cut - 2));
}

/// A letter of a word: Latin, Greek or Cyrillic.
bool isWordLetter(char16_t c) {
    return tabulon::isAsciiLetter(c) ||
           (c >= u'\u00C0' && c <= u'\u052F' && c != u'\u00D7' && c != u'\u00F7');
}

/// Whether the character may stand in a figure: a digit, or a mark that numbers, dates, times,
/// ranges and telephone numbers are written with.
bool isFigureCharacter(char16_t c) {
    constexpr std::u16string_view kFigureMarks = u".,:/-+%()$\\¥€£'\u2013\u2212";
    return isDigit(c) || kFigureMarks.find(c) != std::u16string_view::npos;
}

/// Whether the character signs a number: a plus, a hyphen or a minus.
bool isSign(char16_t c) {
    return c == u'-' || c == u'+' || c == u'\u2212';
}

/// Whether two amounts meet before `cut` in the figure, which no one value could hold:
/// a percentage or a bracket closes the first, as in "12.5%7.5%", or its decimals or last group
/// do, as in "1,234.005,678.00". Dates and ranges never meet so: "15.03.2024", "2023-2024".
bool twoAmountsMeet(std::u16string_view figure, std::size_t cut) {
    const auto isNumber = [](std::u16string_view text) {
        return NumberFormatScan(text).isNumber();
    };
    const std::u16string_view left = figure.substr(0, cut);
    const std::u16string_view right = figure.substr(cut);
    if (isNumber(figure) || !isNumber(left) || !isNumber(right)) return false;
    // The next amount starts with a figure, a bracket or a currency sign: after a sign it could
    // be the second half of a range.
    if (isSign(right.front())) return false;
    if (left.back() == u'%' || left.back() == u')') return true;
    const std::size_t mark = left.find_last_of(u".,");
    constexpr std::size_t kFewestClosing = 2;
    constexpr std::size_t kMostClosing = 3;
    const std::size_t closing = mark == std::u16string_view::npos ? 0 : left.size() - mark - 1;
    return closing >= kFewestClosing && closing <= kMostClosing &&
           std::ranges::all_of(left.substr(mark + 1), isDigit) && isDigit(right.front());
}

/// Whether the figure is a whole value grouped by threes with one mark, and perhaps decimals
/// after the other, as "1.234.567" and "1.234.567,89".
bool readsAsGrouped(std::u16string_view figure) {
    constexpr std::size_t kGroup = 3;
    std::size_t at = 0;
    while (at < figure.size() && isDigit(figure[at])) ++at;
    if (at == 0 || at > kGroup || at == figure.size()) return false;
    const char16_t mark = figure[at];
    if (mark != u'.' && mark != u',' && mark != u'\'') return false;
    std::size_t groups = 0;
    while (at < figure.size() && figure[at] == mark) {
        std::size_t digits = 0;
        while (at + 1 + digits < figure.size() && isDigit(figure[at + 1 + digits])) ++digits;
        if (digits != kGroup) return false;
        at += 1 + digits;
        ++groups;
    }
    if (at == figure.size()) return groups > 1 || mark == u'\'';
    if (figure[at] == mark || (figure[at] != u'.' && figure[at] != u',')) return false;
    return std::all_of(figure.begin() + static_cast<std::ptrdiff_t>(at) + 1, figure.end(),
                       isDigit) &&
           at + 1 < figure.size();
}

/// The text between blanks that a cut before `cut` would part: a word cut between two of its
/// letters, or a figure such as "12.5%", "2023-2024" or "15.03.2024". [first, last) and whether it
/// is a figure; empty where the cut falls at a blank or between a word and a number.
struct Token {
    std::size_t first;
    std::size_t last;
    bool figure;
};

std::optional<Token> tokenAcross(std::u16string_view text, std::size_t cut) {
    if (cut == 0 || cut >= text.size() || isBlank(text[cut - 1]) || isBlank(text[cut]))
        return std::nullopt;
    std::size_t first = cut - 1;
    while (first > 0 && !isBlank(text[first - 1])) --first;
    std::size_t last = cut;
    while (last < text.size() && !isBlank(text[last])) ++last;
    const std::u16string_view token = text.substr(first, last - first);
    if (isWordLetter(text[cut - 1]) && isWordLetter(text[cut])) return Token{first, last, false};
    // A code of letters and figures, such as "AB-1234", is one word: a cut where its letters end
    // would make a negative number of the hyphen and the figures after it.
    if (isWordLetter(text[cut - 1]) && isSign(text[cut]) && cut + 1 < last &&
        isDigit(text[cut + 1]))
        return Token{first, last, false};
    const auto amountsMeet = [&] {
        if (readsAsGrouped(token)) return false;
        for (std::size_t at = 1; at < token.size(); ++at) {
            if (twoAmountsMeet(token, at)) return true;
        }
        return false;
    };
    if (std::ranges::all_of(token, isFigureCharacter) && std::ranges::any_of(token, isDigit) &&
        !amountsMeet())
        return Token{first, last, true};
    return std::nullopt;
}

/// Whether the rule meets digits alone right where two of them touch, as "1234" and "5678" would
/// if they stood in two columns, and as one number crossed by the rule does.
bool digitsMeetAtRule(const PageRun& run, const Token& token, std::size_t cut, float x) {
    const std::u16string_view figure =
        std::u16string_view(run.text).substr(token.first, token.last - token.first);
    return token.figure && std::ranges::all_of(figure, isDigit) && !isKernedSeam(run, cut) &&
           partsTwoNumbers(run, {token.first, token.last}, cut, x);
}

/// Where a cut that parts no word or figure goes, or one that parts two columns of values.
std::size_t keepAmountsWhole(const PageRun& run, std::size_t cut, float x) {
    const auto number = numberAcross(run.text, cut);
    if (number && partsTwoNumbers(run, *number, cut, x)) return cut;
    if (number) {
        const auto [first, last] = *number;
        const bool mostlyLeft = x - run.PositionAt(first) >= run.positions[last - 1] - x;
        cut = mostlyLeft ? last : first;
    }
    return cutsFigureApart(run.text, cut) ? run.text.size() : cut;
}

/// A number goes whole to the side of x that holds most of it: the cut moves to its start or its
/// end. 0 puts the whole run right of x, the text's length keeps it left of x. So does a word, and
/// a figure, unless the rule parts values on the lines beside this one: only there do two figures
/// touch across it. `digitsMeet` tells where digits alone met right at the rule: the side that
/// holds them, true for the left.
std::size_t keepNumberWhole(const PageRun& run, std::size_t cut, float x, const RuleHint& hint,
                            std::optional<bool>& digitsMeet) {
    // Two texts drawn almost touching, as a date and the amount beside it, part where they met.
    if (standsInJoiningGap(run, cut, x)) return cut;
    auto token = tokenAcross(run.text, cut);
    if (token && !token->figure && !hint.keepWords) token.reset();
    if (token && !token->figure) {
        // The column beside starts a text within the word: there a text that overflows its cell
        // met the next one.
        for (std::size_t at = token->first + 1; at < token->last; ++at) {
            const float start = run.PositionAt(at);
            if (std::ranges::any_of(hint.textStarts, [&](float s) {
                    return std::fabs(s - start) <= kColumnStartSlack;
                }))
                return at;
        }
    }
    const auto wholeToken = [&] {
        const bool mostlyLeft =
            x - run.PositionAt(token->first) >= run.positions[token->last - 1] - x;
        return mostlyLeft ? token->last : token->first;
    };
    if (token && !(token->figure && hint.partsValues)) {
        const std::size_t whole = wholeToken();
        if (digitsMeetAtRule(run, *token, cut, x)) digitsMeet = whole == token->last;
        return whole;
    }
    if (token) {
        // Even between two columns of values, a hyphen after a figure joins a range: "2023-2024"
        // never leaves a negative number behind.
        const std::size_t parted = keepAmountsWhole(run, cut, x);
        const std::u16string_view text = run.text;
        const bool leavesSign = parted > token->first && parted < token->last &&
                                isDigit(text[parted - 1]) && isSign(text[parted]);
        return leavesSign ? wholeToken() : parted;
    }
    return keepAmountsWhole(run, cut, x);
}

/// The first unit of the right part; 0 when there is none.
std::size_t cutIndex(const PageRun& run, float x) {
    const std::vector<float>& ends = run.positions;
    std::size_t crossed = 0;
    const auto reach = [&] {
        return run.text[crossed] > kLastLatin1 ? x + kWideOverhangShare * run.FontSize() : x;
    };
    while (crossed < ends.size() && AtMost(ends[crossed], reach())) ++crossed;
    if (crossed == ends.size()) return 0;

    const bool goesRight = crossed > 0 && Less(x - ends[crossed - 1], ends[crossed] - x);
    const std::size_t cut = std::min(goesRight ? crossed : crossed + 1, ends.size() - 1);
    return cut > 0 && isLowSurrogate(run.text[cut]) ? cut - 1 : cut;
}

/// Whether a word is a value: it holds a digit and no letter.
bool isValueWord(std::u16string_view word) {
    return std::ranges::any_of(word, isDigit) && std::ranges::none_of(word, isWordLetter);
}

/// Whether the text beside a rule, the end of `left` or the start of `right`, is a value.
bool endsInValue(std::u16string_view text) {
    const std::size_t end = text.find_last_not_of(u' ');
    if (end == std::u16string_view::npos) return false;
    const std::size_t blank = text.find_last_of(u' ', end);
    const std::size_t start = blank == std::u16string_view::npos ? 0 : blank + 1;
    return isValueWord(text.substr(start, end + 1 - start));
}

bool startsWithValue(std::u16string_view text) {
    const std::size_t start = text.find_first_not_of(u' ');
    if (start == std::u16string_view::npos) return false;
    return isValueWord(text.substr(start, text.find(u' ', start) - start));
}

/// Whether two amounts meet before `cut` in the text between blanks around it.
bool amountsMeetAt(std::u16string_view text, std::size_t cut) {
    if (cut == 0 || cut >= text.size()) return false;
    const std::size_t blank = text.find_last_of(u' ', cut - 1);
    const std::size_t first = blank == std::u16string_view::npos ? 0 : blank + 1;
    const std::size_t last = std::min(text.find(u' ', cut), text.size());
    return first < cut && twoAmountsMeet(text.substr(first, last - first), cut - first);
}

/// Whether the rule at x parts two values of a line, each whole beside it: texts apart, words of
/// one text, or two texts that were joined where they almost touched.
/// `margins` holds the cut margin of each of the line's runs.
bool standsBetweenValues(const TextLine& line, std::span<const float> margins, float x) {
    const PageRun* left = nullptr;
    const PageRun* right = nullptr;
    for (std::size_t i = 0; i < line.runs.size(); ++i) {
        const PageRun& run = line.runs[i];
        const float margin = margins[i];
        if (Less(run.Start() + margin, x) && Greater(run.End() - margin, x)) {
            // The rule stands at a space of the run, where two texts were joined, or where two
            // amounts meet that no one value could hold.
            const std::size_t cut = cutIndex(run, x);
            const std::u16string_view text = run.text;
            return cut > 0 &&
                   (isBlank(text[cut - 1]) || isBlank(text[cut]) ||
                    standsInJoiningGap(run, cut, x) || amountsMeetAt(text, cut)) &&
                   endsInValue(text.substr(0, cut)) && startsWithValue(text.substr(cut));
        }
        if (AtMost(run.End() - margin, x)) {
            if (left == nullptr || run.End() > left->End()) left = &run;
        } else if (right == nullptr || run.Start() < right->Start()) {
            right = &run;
        }
    }
    return left != nullptr && right != nullptr && endsInValue(left->text) &&
           startsWithValue(right->text);
}

}  // namespace

std::optional<PageRun> SplitAt(PageRun& run, float x, const RuleHint& hint) {
    std::size_t cut = cutIndex(run, x);
    if (cut == 0) return std::nullopt;
    // Nothing else on the page tells whether digits that meet right at the rule are one number or
    // two: they are shown as the text that they are, which makes no number of them.
    std::optional<bool> digitsMeet;
    cut = keepNumberWhole(run, cut, x, hint, digitsMeet);
    if (digitsMeet && (cut == 0 || cut == run.text.size())) run.notANumber = true;
    if (cut == run.text.size()) return std::nullopt;
    if (cut == 0) {
        // The characters left of the rule close up, so that the run still ends where it did.
        const float start = x + kEpsilon;
        const float end = run.End();
        run.origin.x = start;
        for (float& position : run.positions) position = std::max(position, start);
        run.extent = end - start;
        return std::nullopt;
    }

    PageRun right = run.slice(cut, run.text.size());
    right.cutBefore = true;
    const float shift = x + kEpsilon - right.origin.x;
    right.origin.x += shift;
    for (float& position : right.positions) position += shift;
    for (float& seam : right.kernedSeams) seam += shift;
    right.extent = run.End() - run.positions[cut - 1];
    right.notANumber = run.notANumber || digitsMeet == false;
    run.keepOnly(0, cut);
    run.notANumber = run.notANumber || digitsMeet == true;
    run.cutAfter = true;
    return right;
}

RuleColumns ReadRuleColumns(std::span<const TextLine> lines, const VerticalRules& rules) {
    RuleColumns columns{.partingValues = std::vector<std::vector<int>>(lines.size()),
                        .textStarts = std::vector<std::vector<float>>(rules.all().size())};
    if (rules.all().empty()) return columns;
    // Each rule's lines from the top, and whether the rule stands between two values on each.
    struct Crossed {
        float bottom;
        std::size_t line;
        bool betweenValues;
    };
    std::vector<std::vector<Crossed>> crossedBy(rules.all().size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        if (line.isVertical() || line.runs.empty()) continue;
        const CrossingRules crossing = rulesCrossing(line, rules);
        if (crossing.empty()) continue;
        // Where each run and each word in it starts, and how far a column may start after a rule.
        std::vector<std::pair<float, float>> starts;
        for (const PageRun& run : line.runs) {
            for (std::size_t k = 0; k < run.text.size(); ++k) {
                if (!isBlank(run.text[k]) && (k == 0 || isBlank(run.text[k - 1])))
                    starts.emplace_back(run.PositionAt(k), kColumnStartReach * run.FontSize());
            }
        }
        std::vector<float> margins;
        margins.reserve(line.runs.size());
        for (const PageRun& run : line.runs) margins.push_back(cutMargin(run));
        for (const RuleSegment* rule : crossing) {
            const auto index = static_cast<std::size_t>(rule - rules.all().data());
            crossedBy[index].push_back(
                {line.bottom, i, standsBetweenValues(line, margins, rule->position)});
            for (const auto& [start, reach] : starts) {
                const float after = start - rule->position;
                if (Greater(after, 0) && AtMost(after, reach))
                    columns.textStarts[index].push_back(start);
            }
        }
    }
    for (std::size_t r = 0; r < crossedBy.size(); ++r) {
        std::vector<Crossed>& crossed = crossedBy[r];
        std::ranges::stable_sort(crossed, {}, &Crossed::bottom);
        for (std::size_t k = 0; k < crossed.size(); ++k) {
            if ((k > 0 && crossed[k - 1].betweenValues) ||
                (k + 1 < crossed.size() && crossed[k + 1].betweenValues))
                columns.partingValues[crossed[k].line].push_back(rules.all()[r].id);
        }
    }
    return columns;
}

void cutAndMarkAtRules(TextLine& line, const VerticalRules& rules, const CutHints& hints) {
    const CrossingRules crossing = rulesCrossing(line, rules);
    if (crossing.empty()) return;
    const std::vector<Anchor> anchors = cutAtRules(line.runs, crossing, hints);
    MarkRuleBoundaries(line.runs, anchors, crossing, rules);
}

}  // namespace gridcast
