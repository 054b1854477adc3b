// Two small state machines that walk the characters of a line.
#include "gridcast/layout/run_ranges.h"

#include <algorithm>

#include "gridcast/input/characters.h"
#include "gridcast/input/tolerant_float.h"

namespace gridcast {

namespace {

// Finds neighbouring runs whose characters together spell a date or a bracketed number. One
// generic walk passes the characters of a line, in run order, to a recogniser that keeps its state
// from run to run, so a pattern can go on where the next run begins. When a pattern is complete,
// the recogniser records its first and last run. Lookups search these ranges by their last run,
// which works because the walk adds them in ascending order.
struct LineCharacter {
    char16_t unit;
    std::size_t run;
    bool atRuleEnd;  ///< The last character before a vertical rule.
    bool endsLine;
};

template <class Recogniser>
RunRanges recognise(std::span<const PageRun> runs) {
    if (runs.size() < 2) return {};
    Recogniser recogniser(runs);
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::u16string& text = runs[run].text;
        // Blanks that a run ends with do not take it past its rule.
        const std::size_t lastShown = text.find_last_not_of(u' ');
        // For "12 " before a rule, both the 2 and the blank count as rule end. A text of blanks
        // has lastShown at npos, so the minimum falls back to its last character. An empty text
        // wraps to npos, but the loop below then does not run.
        const std::size_t ruleEndFrom =
            runs[run].endMark == 0 ? text.size() : std::min(lastShown, text.size() - 1);
        for (std::size_t k = 0; k < text.size(); ++k) {
            recogniser.take(
                {text[k], run, k >= ruleEndFrom, k + 1 == text.size() && run + 1 == runs.size()});
        }
    }
    return std::move(recogniser.found);
}

/// What may stand inside a date or a bracketed number without ending it.
bool isIgnorable(char16_t c) {
    return c <= u' ' || (c >= u'\u007F' && c <= u'\u00FF');
}

class DateRecogniser {
public:
    explicit DateRecogniser(std::span<const PageRun> runs) : runs_(runs) {}

    void take(const LineCharacter& c) {
        // Counted before the dispatch, so the character right after a dot sees 1.
        ++date_.sinceDot;
        switch (date_.state) {
        case State::Idle: begin(c); break;
        case State::Digits: inDigits(c); break;
        case State::EraBegun: inEra(c); break;
        case State::AfterMark: afterMark(c); break;
        case State::AfterDot: afterDot(c); break;
        }
        previousRun_ = c.run;
    }

    RunRanges found;

private:
    enum class State { Idle, Digits, EraBegun, AfterMark, AfterDot };

    struct Date {
        State state = State::Idle;
        std::size_t firstRun = 0;
        int digits = 0;  ///< In the current group.
        int dots = 0;
        int sinceDot = 0;
        char16_t eraEnding =
            0;  ///< The second character of the era's name, when one began the date.
        bool year = false;
        bool month = false;
    };

    static constexpr int kDotsInDate = 2;
    static constexpr int kYearDigits = 4;
    /// Of a month, a day or a year of an era.
    static constexpr int kShortDigits = 2;
    /// A wider gap, in font sizes, lies between two columns of decimals and not inside a date.
    static constexpr float kMaxDottedGapFactor = 2.0F;

    // The other fields keep their old values; begin() clears them by assigning a whole new Date.
    void giveUp() { date_.state = State::Idle; }

    void begin(const LineCharacter& c) {
        if (isDigit(c.unit)) {
            date_ = {.state = State::Digits, .firstRun = c.run, .digits = 1};
        } else if (c.unit == u'平' || c.unit == u'昭') {
            date_ = {.state = State::EraBegun,
                     .firstRun = c.run,
                     .eraEnding = c.unit == u'平' ? u'成' : u'和'};
        } else {
            giveUp();
        }
    }

    void inEra(const LineCharacter& c) {
        if (c.unit != date_.eraEnding) return begin(c);
        date_.state = State::AfterMark;
    }

    void afterMark(const LineCharacter& c) {
        // A blank leaves the count at 0, which month and day accept, so an unfilled "2010年 月 日" is
        // still a date. A year needs its two or four digits.
        date_.digits = isDigit(c.unit) ? 1 : 0;
        date_.state = isDigit(c.unit) || isIgnorable(c.unit) ? State::Digits : State::Idle;
    }

    void inDigits(const LineCharacter& c) {
        if (isDigit(c.unit)) return takeDigit(c);
        if (isIgnorable(c.unit)) return;
        switch (c.unit) {
        case u'.':
        case u'。': return takeDot();
        case u'年':
            return takeMark(date_.year, date_.digits == kYearDigits ||
                                            (date_.digits == kShortDigits && !date_.year));
        case u'月':
            return takeMark(date_.month,
                            date_.year && !date_.month && date_.digits <= kShortDigits);
        case u'日':
            if (date_.month && date_.digits <= kShortDigits) found.add(date_.firstRun, c.run);
            return giveUp();
        default:
            // The character that ends the date is not part of it and may lie in the next run, so
            // the range stops at the run of the one before.
            return date_.dots == kDotsInDate && date_.digits > 0 ? acceptDotted(previousRun_)
                                                                 : giveUp();
        }
    }

    void takeDigit(const LineCharacter& c) {
        // A second digit completes the third group: in "1.2. 30" the 0 accepts the date without
        // waiting for what follows.
        if (date_.dots == kDotsInDate && (date_.digits == 1 || c.atRuleEnd))
            return acceptDotted(c.run);
        if (c.atRuleEnd) {
            if (date_.dots < kDotsInDate) giveUp();
            return;
        }
        const bool groupIsShort = date_.dots == 1 || date_.year;
        // A digit too many becomes the first of a new candidate, with its own run as the start:
        // the 4 in "1.234", or the last 5 in "20105".
        if (date_.digits >= (groupIsShort ? kShortDigits : kYearDigits)) return begin(c);
        ++date_.digits;
    }

    void takeDot() {
        if (date_.dots >= kDotsInDate && date_.digits > kShortDigits) return giveUp();
        ++date_.dots;
        date_.digits = date_.sinceDot = 0;
        date_.state = State::AfterDot;
    }

    void takeMark(bool& seen, bool fits) {
        seen = true;
        date_.state = fits ? State::AfterMark : State::Idle;
    }

    void afterDot(const LineCharacter& c) {
        // Dots do not mix with era names or 年, so "平成12.5.1" is dropped. The count drops "1.2.345"
        // at its 5.
        if (date_.sinceDot > kShortDigits || date_.year || date_.eraEnding != 0) return giveUp();
        if (isIgnorable(c.unit)) {
            date_.state = State::Digits;
        } else if (!isDigit(c.unit) || (date_.dots == 1 && c.atRuleEnd)) {
            giveUp();
        } else if (date_.dots != kDotsInDate) {
            ++date_.digits;
            date_.state = State::Digits;
        } else if (c.endsLine || c.atRuleEnd) {
            acceptDotted(c.run);
        }
    }

    void acceptDotted(std::size_t lastRun) {
        const auto spanned = runs_.subspan(date_.firstRun, lastRun - date_.firstRun + 1);
        // Only the dotted form is checked for gaps; 日 adds its range directly. Between runs of
        // sizes 10 and 12, a gap of up to about 24 passes.
        const auto wideGap =
            std::ranges::adjacent_find(spanned, [](const PageRun& left, const PageRun& right) {
                return TolerantFloat::Greater(
                    right.Start() - left.End(),
                    kMaxDottedGapFactor * std::max(left.FontSize(), right.FontSize()));
            });
        if (wideGap == spanned.end()) found.add(date_.firstRun, lastRun);
        giveUp();
    }

    std::span<const PageRun> runs_;
    Date date_;
    std::size_t previousRun_ = 0;
};

class BracketRecogniser {
public:
    explicit BracketRecogniser(std::span<const PageRun> /*runs*/) {}

    void take(const LineCharacter& c) {
        if (!number_.open) {
            if (c.unit == u'(' || c.unit == u'（') number_ = {.open = true, .firstRun = c.run};
        } else if (isDigit(c.unit)) {
            ++number_.digits;
        } else if (c.unit == u'.') {
            number_.digits = 0;
        } else if (c.unit == u',' || c.unit == u'，') {
            // The first comma may follow any count of digits, a later one exactly three:
            // "(1,234,567)" stays open, but "(1,23,456)" is given up at its second comma.
            number_.open = !number_.hasComma || number_.digits == kGroupDigits;
            number_.digits = 0;
            number_.hasComma = true;
        } else if (!isIgnorable(c.unit)) {
            // Tested before the rule check below, so a bracket that is itself the last character
            // before a rule still completes the number.
            if (c.unit == u')' || c.unit == u'）') found.add(number_.firstRun, c.run);
            number_.open = false;
        }
        // The texts either side of a rule are two, whatever their characters.
        if (c.atRuleEnd) number_.open = false;
    }

    RunRanges found;

private:
    static constexpr int kGroupDigits = 3;

    struct Number {
        bool open = false;
        std::size_t firstRun = 0;
        int digits = 0;  ///< Since the last comma or point.
        bool hasComma = false;
    };
    Number number_;
};

}  // namespace

void RunRanges::add(std::size_t first, std::size_t last) {
    // A pattern inside one run links nothing and is dropped.
    if (first < last) ranges_.push_back({first, last});
}

bool RunRanges::linksToPrevious(std::size_t run) const {
    // Two ranges share at most one run, so the first that ends at or after this run is the only
    // one that can hold both. With a range from 2 to 4, runs 3 and 4 link to the one before, but 2
    // does not.
    const auto range = std::ranges::lower_bound(ranges_, run, {}, &Range::last);
    return range != ranges_.end() && range->first < run;
}

RunRanges findDateRanges(std::span<const PageRun> runs) {
    return recognise<DateRecogniser>(runs);
}

RunRanges findBracketRanges(std::span<const PageRun> runs) {
    return recognise<BracketRecogniser>(runs);
}

}  // namespace gridcast
