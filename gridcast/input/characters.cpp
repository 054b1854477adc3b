// The character classes that decide where runs are cut and joined.
#include "gridcast/input/characters.h"

#include <unicode/uchar.h>

namespace gridcast {

bool isWide(char16_t c) {
    constexpr char16_t kFirstWide = u'\u1100';
    if (c < kFirstWide) return false;
    // The high surrogates of the two supplementary ideographic planes.
    if (c >= 0xD840 && c <= 0xD8BF) return true;
    const int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH;
}

std::u16string_view TrimText(std::u16string_view text) {
    while (!text.empty() && isControlOrSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isControlOrSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace gridcast
