// Cutting a run into pieces where its spacing says that they do not belong together.
#include "gridcast/input/run_splitting.h"

#include <algorithm>

#include "gridcast/input/characters.h"
#include "gridcast/input/tolerant_float.h"

namespace gridcast {

using namespace TolerantFloat;

namespace {

/// Spacing of at least this share of the character width separates.
constexpr float kSeparatingSpacingShare = 0.3F;

float separatingSpacing(const CharFormat& format) {
    return kSeparatingSpacingShare * format.fontSize * format.hScale / 100;
}

bool isWordSpaced(const PageRun& run) {
    return run.text.size() > 1 && AtLeast(run.format.wordSpacing, separatingSpacing(run.format));
}

std::vector<PageRun> splitAt(const PageRun& run, char16_t separator) {
    std::vector<PageRun> pieces;
    std::size_t first = run.text.find_first_not_of(separator);
    while (first != std::u16string::npos) {
        const std::size_t last = std::min(run.text.find(separator, first), run.text.size());
        pieces.push_back(run.slice(first, last));
        first = run.text.find_first_not_of(separator, last);
    }
    return pieces;
}

bool isLetterOrFigure(char16_t c) {
    return isDigit(c) || c == u'.' || c == u'．' || tabulon::isAsciiLetter(c) ||
           (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ');
}

}  // namespace

bool IsCharacterSpaced(const PageRun& run) {
    return AtLeast(std::fabs(run.CharSpacing()), separatingSpacing(run.format));
}

bool SpacingTest(const PageRun& run) {
    return IsCharacterSpaced(run) || isWordSpaced(run);
}

std::vector<PageRun> SplitSpaced(const PageRun& run) {
    if (!IsCharacterSpaced(run)) return splitAt(run, u' ');
    // Each character keeps the blanks after it, so that the pieces joined again are the text as
    // it was drawn.
    std::vector<PageRun> pieces;
    for (std::size_t k = 0; k < run.text.size();) {
        std::size_t end = run.characterEnd(k);
        while (end < run.text.size() && isBlank(run.text[end])) ++end;
        pieces.push_back(run.slice(k, end));
        k = end;
    }
    if (!pieces.empty()) {
        pieces.front().startMark = run.startMark;
        pieces.back().endMark = run.endMark;
    }
    for (PageRun& piece : pieces) {
        piece.extent -= run.CharSpacing();
        piece.positions.back() = piece.End();
        // What the spacing alone holds apart is still one word or figure.
        if (&piece != &pieces.front()) piece.spacedApart = std::max(run.CharSpacing(), 0.0F);
    }
    return pieces;
}

bool IsAlnumWithIdeoSpace(const PageRun& run) {
    return run.text.find(kIdeographicSpace) != std::u16string::npos &&
           std::ranges::all_of(
               run.text, [](char16_t c) { return c == kIdeographicSpace || isLetterOrFigure(c); });
}

std::vector<PageRun> SplitAtSpaces(const PageRun& run) {
    return splitAt(run, kIdeographicSpace);
}

std::vector<PageRun> SplitIntoChars(const PageRun& run) {
    std::vector<PageRun> pieces;
    for (std::size_t k = 0; k < run.positions.size(); k = run.characterEnd(k)) {
        if (k == 0 || !isBlank(run.text[k])) pieces.push_back(run.slice(k, run.characterEnd(k)));
    }
    if (!pieces.empty()) {
        pieces.front().startMark = run.startMark;
        pieces.back().endMark = run.endMark;
    }
    return pieces;
}

}  // namespace gridcast
