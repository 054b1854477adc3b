// Building runs from text records, and cutting and joining them.
#include "gridcast/input/page_run.h"

#include <algorithm>
#include <numbers>

#include "common/unicode.h"
#include "gridcast/input/characters.h"
#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace tabulon;
using namespace TolerantFloat;
using platform::TxtTD;

namespace {

/// Font sizes closer than this many points look the same.
constexpr float kSameSizeSlack = 1.0F;
/// Gaps up to so many font sizes are no word space.
constexpr float kAdjacencyFactor = 0.18F;
// Applies when either character at the seam is East Asian wide: at 10 points a gap up to 6 still
// joins such runs, against 1.8 between narrow characters.
constexpr float kWideAdjacencyFactor = 0.6F;

/// At this scaling fullwidth forms stand in for the ASCII characters.
constexpr float kHalfWidthScaling = 50.0F;
/// The output font of fillers and of folded texts.
constexpr int kPlainFontIndex = 0;
constexpr float kFillerFontSize = 8.0F;
constexpr float kFillerSpaceWidth = 2.35F;
// Bounds the text that one gap can allocate: at most 1000 spaces, 2350 points wide.
constexpr float kMaxFillerSpaces = 1000;

// Angles count clockwise on a page whose y grows downwards, so text at 90 degrees reads from top
// to bottom.
constexpr int kRunningDown = 90;
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

/// Far beyond any page. Sorting and the tolerant comparisons need sums that stay finite.
constexpr float kMaxCoordinate = 1e7F;

// NaN fails the comparison and becomes 0, as do infinities. A value out of range is dropped to 0,
// not clamped to the limit.
float bounded(float value) {
    return std::fabs(value) <= kMaxCoordinate ? value : 0;
}

/// The units [first, last) that are left without the blanks at both ends.
std::pair<std::size_t, std::size_t> unblankedRange(std::u16string_view text) {
    // A text of blanks alone gives {size, size} and an empty one {0, 0}, so callers test for
    // "nothing left" with first == last.
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (first < last && isBlank(text[last - 1])) --last;
    return {first, last};
}

CharFormat formatOf(const TxtTD& record) {
    // Every negative index in a record is folded into kOwnFont, so later code has a single value
    // to test for.
    CharFormat format{
        .outputFontIndex = std::max(record.fontIndex, CharFormat::kOwnFont),
        .fontSize = bounded(record.fontSize),
        .textColour = record.textColour,
        .charSpacing = bounded(record.charSpacing),
        .wordSpacing = bounded(record.wordSpacing),
        .hScale = record.hScale,
        .writingMode = record.vertical ? WritingMode::Vertical : WritingMode::Horizontal,
        .bold = (record.style & platform::kStyleBold) != 0,
        .italic = (record.style & platform::kStyleItalic) != 0};
    if (format.outputFontIndex == CharFormat::kOwnFont)
        format.fontName = std::make_shared<std::u16string>(record.fontName);
    return format;
}

// Each replacement is one unit for one unit, so the run's positions still match its text. The
// range from ＋ to ． covers plus, comma, minus and full stop; ／ lies just beyond it and stays
// fullwidth.
void FoldFullwidth(std::u16string& text) {
    constexpr char16_t kFullwidthOffset = u'０' - u'0';
    for (char16_t& c : text) {
        const bool foldable = (c >= u'０' && c <= u'９') || (c >= u'＋' && c <= u'．') ||
                              (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ') ||
                              c == u'（' || c == u'）' || c == u'＼';
        if (foldable) c -= kFullwidthOffset;
    }
}

/// Where unit k of the record begins, measured from its origin.
float advanceBefore(const TxtTD& record, std::size_t k) {
    // Advances hold the end of each unit, so unit k begins where unit k - 1 ends. k may equal the
    // number of units, which gives the end of the last one.
    return k == 0 ? 0 : bounded(record.advances[k - 1]);
}

void FillRange(PageRun& run, std::size_t first, std::size_t last, const TxtTD& record) {
    // Read before setStart moves the origin, because the advances count from the record's origin
    // and not from the first unit kept. With origin 100, advances 5, 10, 15 and the range [1, 3),
    // the positions are 110 and 115, the start 105 and the extent 10.
    const float recordStart = run.Start();
    run.text.assign(record.text, first, last - first);
    run.positions.resize(last - first);
    for (std::size_t k = first; k < last; ++k)
        run.positions[k - first] = recordStart + bounded(record.advances[k]);
    run.setStart(recordStart + advanceBefore(record, first));
    run.extent = advanceBefore(record, last) - advanceBefore(record, first);
}

/// Vertical writing on its side runs to the left; it becomes a horizontal run read backwards.
void fillRangeBackwards(PageRun& run, std::size_t first, std::size_t last, const TxtTD& record) {
    // With origin x 100, text "abc" and advances 10, 20, 30, the result is "cba" with positions
    // 80, 90, 100, origin x 70 and extent 30. A unit's beginning in the record is its right edge
    // on the page, hence its end in the new run.
    const float recordStart = run.origin.x;
    for (std::size_t k = last; k-- > first;) {
        run.text += record.text[k];
        run.positions.push_back(recordStart - advanceBefore(record, k));
    }
    // Reading backwards also reversed the two halves of each surrogate pair, so they are swapped
    // back. The positions stay as they are: they belong to the places in the text and must keep
    // ascending.
    for (std::size_t k = 0; k + 1 < run.text.size(); ++k) {
        if (isLowSurrogate(run.text[k]) && isHighSurrogate(run.text[k + 1])) {
            std::swap(run.text[k], run.text[k + 1]);
            ++k;
        }
    }
    run.origin.x = recordStart - advanceBefore(record, last);
    // Needs at least one unit; FromRecord returns before this when the range is empty.
    run.extent = run.positions.back() - run.origin.x;
}

// The writing mode is changed before the units are filled in, because Start() and setStart()
// choose x or y by it. Horizontal text at a quarter turn advances down the page, so its positions
// must be measured in y.
void FillRangeQuarterTurn(PageRun& run, std::size_t first, std::size_t last, const TxtTD& record) {
    if (run.isVertical()) {
        run.format.writingMode = WritingMode::Horizontal;
        fillRangeBackwards(run, first, last, record);
    } else {
        run.format.writingMode = WritingMode::Vertical;
        FillRange(run, first, last, record);
    }
}

PageRun makeFiller(FloatPoint origin, std::u16string text, float extent) {
    // The positions are left empty, which is what isFiller() recognises.
    return {.origin = origin,
            .text = std::move(text),
            .extent = extent,
            .format = {.outputFontIndex = kPlainFontIndex, .fontSize = kFillerFontSize}};
}

}  // namespace

bool CharFormat::DiffersFrom(const CharFormat& other) const {
    // Letter and word spacing, scaling and writing mode are not compared. Sizes 10 and 10.8 count
    // as equal, while a change of colour alone keeps runs apart.
    return Greater(std::fabs(fontSize - other.fontSize), kSameSizeSlack) ||
           outputFontIndex != other.outputFontIndex || bold != other.bold ||
           italic != other.italic || textColour != other.textColour;
}

int AngleDegrees(const platform::AffineMatrix& textMatrix) {
    // Settles level text without trigonometry, and gives 180 for mirrored text even when b is a
    // negative zero, for which atan2 would give -180.
    if (textMatrix.b == 0) return textMatrix.a < 0 ? 180 : 0;
    const double degrees = std::atan2(textMatrix.b, textMatrix.a) * kDegreesPerRadian;
    // Rounding NaN to an integer has no defined result, so a broken matrix counts as upright.
    return std::isnan(degrees) ? 0 : static_cast<int>(std::lround(degrees));
}

PageRun PageRun::FromRecord(const TxtTD& record, int turn) {
    PageRun run;
    // Units without an advance are cut off first, since the fill functions index the advances by
    // unit.
    const auto [first, last] =
        unblankedRange(std::u16string_view(record.text).substr(0, record.advances.size()));
    if (first == last) return run;

    // Origin and format must be set before the range is filled: the fill functions read the start
    // from them and then move it past the leading blanks.
    run.origin = {bounded(record.origin.x), bounded(record.origin.y)};
    run.format = formatOf(record);
    run.hidden = record.invisible;
    run.spacedApart = record.spacedApart;
    run.afterSpace = record.afterSpace;
    run.angle = normalizeDegrees(AngleDegrees(record.textMatrix) + normalizeDegrees(turn));
    // Just the exact quarter turn is rewritten as upright text of the other writing mode. Text at
    // other angles keeps its mode, with positions measured as if it were not turned.
    if (run.angle == kRunningDown) {
        FillRangeQuarterTurn(run, first, last, record);
    } else {
        FillRange(run, first, last, record);
        if (run.angle == 0 && !run.isVertical()) {
            // Seams are offsets from the record's origin, so they are added to that and not to the
            // run's start, which has moved if leading blanks were dropped.
            for (const float seam : record.kernedSeams)
                run.kernedSeams.push_back(bounded(record.origin.x) + seam);
        }
    }
    if (record.hScale == kHalfWidthScaling) {
        FoldFullwidth(run.text);
        run.format.outputFontIndex = kPlainFontIndex;
    }
    return run;
}

// Only geometry and text are written; font, size, colour and spacing stay as the record has them,
// which is why it has to be the run's own record.
void PageRun::ToTextRecord(TxtTD& record) const {
    const auto cosine = static_cast<float>(std::cos(angle / kDegreesPerRadian));
    const auto sine = static_cast<float>(std::sin(angle / kDegreesPerRadian));
    record.textMatrix = {cosine, sine, -sine, cosine, origin.x, origin.y};
    record.origin = origin;
    record.text = text;
    record.advances = positions;
    // Positions are absolute in a run but relative to the origin in a record.
    for (float& advance : record.advances) advance -= Start();
    record.extent = extent;
    // A run that a quarter turn made vertical is still written sideways.
    record.vertical = isVertical() && angle != kRunningDown;
    // Such a run was vertical writing on its side, which FromRecord has already put into
    // left-to-right order. The rotation set above would turn it a second time, so the matrix gets
    // just its offset.
    if (angle == kRunningDown && !isVertical()) record.textMatrix = {.e = origin.x, .f = origin.y};
}

PageRun PageRun::MakeSpaces(FloatPoint origin, float width) {
    // The count is rounded down but is never below one, so even a tiny or negative gap yields a
    // space. A width of 10 gives 4 spaces with an extent of 9.4.
    const float count = std::clamp(std::trunc(width / kFillerSpaceWidth), 1.0F, kMaxFillerSpaces);
    return makeFiller(origin, std::u16string(static_cast<std::size_t>(count), u' '),
                      count * kFillerSpaceWidth);
}

PageRun PageRun::MakeLineBreak(FloatPoint origin) {
    return makeFiller(origin, u"\n", 0);
}

void PageRun::setWritingMode(WritingMode mode) {
    if (mode == format.writingMode) return;
    // Computed before the mode changes, because both functions swap axes with it. For a horizontal
    // run at (100, 200) the shift is 100, so a position of 110 becomes 210, still 10 beyond the
    // new start of 200.
    const float shift = CrossPosition() - Start();
    format.writingMode = mode;
    for (float& position : positions) position += shift;
}

// Not for fillers, which have no positions to cut. With start 0 and positions 10, 20, 30, the
// slice [1, 3) starts at 10 and has extent 20. The seams are copied whole because they are places
// on the page, not indexes into the text.
PageRun PageRun::slice(std::size_t first, std::size_t last) const {
    const float start = PositionAt(first);
    PageRun piece{.origin = origin,
                  .text = text.substr(first, last - first),
                  .positions = std::vector(positions.data() + first, positions.data() + last),
                  .extent = positions[last - 1] - start,
                  .spacedApart = first == 0 ? spacedApart : 0,
                  .afterSpace = first == 0 && afterSpace,
                  .format = format,
                  .angle = angle,
                  .overprinted = overprinted,
                  .hidden = hidden,
                  .notANumber = notANumber,
                  .cutBefore = first == 0 && cutBefore,
                  .cutAfter = last == text.size() && cutAfter,
                  .kernedSeams = kernedSeams};
    piece.setStart(start);
    return piece;
}

void PageRun::keepOnly(std::size_t first, std::size_t last) {
    if (first == 0 && last == text.size()) return;
    // Handled apart because slice() reads the position of the last unit kept. Origin, format and
    // marks survive in the emptied run.
    if (first == last) {
        text.clear();
        positions.clear();
        extent = 0;
        return;
    }
    PageRun kept = slice(first, last);
    // slice() drops the marks, and clears the cuts at ends that it trims off, so they are restored
    // from the whole run.
    kept.startMark = startMark;
    kept.endMark = endMark;
    kept.cutBefore = cutBefore;
    kept.cutAfter = cutAfter;
    *this = std::move(kept);
}

void PageRun::trimBlanks() {
    const auto [first, last] = unblankedRange(text);
    keepOnly(first, last);
}

bool meetAtWideCharacter(const PageRun& left, const PageRun& right) {
    // An empty side counts as wide, which allows the larger gap.
    if (left.text.empty() || right.text.empty()) return true;
    // Of a surrogate pair, the first unit tells the plane.
    const std::size_t back = left.text.size() > 1 && isLowSurrogate(left.text.back()) ? 2 : 1;
    return isWide(left.text[left.text.size() - back]) || isWide(right.text.front());
}

float PageRun::adjacencyGap(const PageRun& next) const {
    // The font size is that of this run, not of the next.
    return (meetAtWideCharacter(*this, next) ? kWideAdjacencyFactor : kAdjacencyFactor) *
           FontSize();
}

bool PageRun::IsAdjacent(const PageRun& next) const {
    // The next run may overlap this one but must start after its start. At 10 points, a narrow run
    // from 100 to 130 accepts a start up to about 131.8. The cross positions are not compared.
    return !format.DiffersFrom(next.format) && Greater(next.Start(), Start()) &&
           AtMost(next.Start(), End() + adjacencyGap(next));
}

void PageRun::Append(const PageRun& next) {
    // A last character from 20 to 30 counts as overprinted when the next run starts at 24, before
    // its middle at 25, but not at 26. Its end is then moved to the next start, so that no gap or
    // overlap remains between the positions.
    if (!positions.empty()) {
        const float lastCharacterMiddle = (PositionAt(positions.size() - 1) + positions.back()) / 2;
        overprinted = overprinted || next.overprinted || Less(next.Start(), lastCharacterMiddle);
        positions.back() = next.Start();
    }
    // A filler has no positions of its own.
    positions.resize(text.size(), next.Start());
    text += next.text;
    positions.insert(positions.end(), next.positions.begin(), next.positions.end());
    // Pads the units of an appended filler. Text and positions must leave here equally long, since
    // slicing and PositionAt rely on it.
    positions.resize(text.size(), next.End());
    // The next run may end inside this one, so the further end counts.
    extent = std::max(End(), next.End()) - Start();
    if (next.endMark != 0) endMark = next.endMark;
    cutAfter = next.cutAfter;
    kernedSeams.insert(kernedSeams.end(), next.kernedSeams.begin(), next.kernedSeams.end());
    // The joined run is hidden only if both parts are, whereas one part that is not a number
    // spoils the whole.
    hidden = hidden && next.hidden;
    notANumber = notANumber || next.notANumber;
}

}  // namespace gridcast
