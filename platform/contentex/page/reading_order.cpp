// Undoing the bidirectional algorithm, over ICU.
#include "platform/contentex/page/reading_order.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>

#include "common/unicode.h"

namespace tabulon::platform {

bool startsWithRightToLeftLetter(std::u16string_view text) {
    const UCharDirection direction = u_charDirection(text[0]);
    return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

void toVisualOrder(std::span<char16_t> text) {
    if (std::ranges::none_of(text, isHighSurrogate)) std::ranges::reverse(text);
}

void toReadingOrder(std::u16string& line) {
    // A trailing space belongs to the gap on the right, whichever way the line reads.
    const auto length = static_cast<std::int32_t>(line.size() - (line.ends_with(u' ') ? 1 : 0));
    const icu::LocalUBiDiPointer bidi(ubidi_open());
    ubidi_setReorderingMode(bidi.getAlias(), UBIDI_REORDER_INVERSE_LIKE_DIRECT);
    UErrorCode status = U_ZERO_ERROR;
    ubidi_setPara(bidi.getAlias(), line.data(), length, UBIDI_DEFAULT_RTL, nullptr, &status);
    std::u16string reordered = line;
    const std::int32_t written = ubidi_writeReordered(bidi.getAlias(), reordered.data(), length,
                                                      UBIDI_DO_MIRRORING, &status);
    if (U_SUCCESS(status) && written == length) line = std::move(reordered);
}

}  // namespace tabulon::platform
