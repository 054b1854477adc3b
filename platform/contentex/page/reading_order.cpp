// Undoing the bidirectional algorithm, over ICU.
#include "platform/contentex/page/reading_order.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>

#include "common/unicode.h"

namespace tabulon::platform {

namespace {

/// No character before the Hebrew block reads from the right.
constexpr char16_t kFirstRightToLeft = 0x0590;

bool isRightToLeftLetter(char16_t unit) {
    if (unit < kFirstRightToLeft) return false;
    const UCharDirection direction = u_charDirection(unit);
    return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

}  // namespace

bool startsWithRightToLeftLetter(std::u16string_view text) {
    return isRightToLeftLetter(text[0]);
}

void toVisualOrder(std::span<char16_t> text) {
    if (std::ranges::none_of(text, isHighSurrogate)) std::ranges::reverse(text);
}

bool hasRightToLeftLetter(std::u16string_view text) {
    return std::ranges::any_of(text, isRightToLeftLetter);
}

namespace {

void reorder(std::u16string& line, UBiDiReorderingMode mode) {
    // A trailing space belongs to the gap on the right, whichever way the line reads.
    const auto length = static_cast<std::int32_t>(line.size() - (line.ends_with(u' ') ? 1 : 0));
    const icu::LocalUBiDiPointer bidi(ubidi_open());
    ubidi_setReorderingMode(bidi.getAlias(), mode);
    UErrorCode status = U_ZERO_ERROR;
    ubidi_setPara(bidi.getAlias(), line.data(), length, UBIDI_DEFAULT_RTL, nullptr, &status);
    std::u16string reordered = line;
    const std::int32_t written = ubidi_writeReordered(bidi.getAlias(), reordered.data(), length,
                                                      UBIDI_DO_MIRRORING, &status);
    if (U_SUCCESS(status) && written == length) line = std::move(reordered);
}

}  // namespace

void toReadingOrder(std::u16string& line) {
    reorder(line, UBIDI_REORDER_INVERSE_LIKE_DIRECT);
}

void toDrawingOrder(std::u16string& line) {
    // The rules read some lines alike that the page lays out apart, so the plain reordering does
    // not always give back a line that reads as this one: "15 Dell" before a Hebrew word comes
    // back as "Dell 15". The line that reads as this one again is the one that the page showed.
    const std::u16string read = line;
    for (const UBiDiReorderingMode mode :
         {UBIDI_REORDER_DEFAULT, UBIDI_REORDER_INVERSE_LIKE_DIRECT}) {
        std::u16string drawn = read;
        reorder(drawn, mode);
        std::u16string again = drawn;
        toReadingOrder(again);
        if (again == read) {
            line = std::move(drawn);
            return;
        }
    }
    reorder(line, UBIDI_REORDER_DEFAULT);
}

}  // namespace tabulon::platform
