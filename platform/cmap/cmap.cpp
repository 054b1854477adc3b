// Looking codes up in a CMap.
#include "platform/cmap/cmap.h"

#include <algorithm>

#include "common/unicode.h"

namespace tabulon::platform {
namespace {

/// The text of a range's first code, moved on by `offset` in its last character.
std::u16string advanced(std::u16string text, std::uint64_t offset) {
    if (text.empty() || offset == 0) return text;
    // Only the last character moves: "ab" with offset 2 gives "ad".
    char32_t last = text.back();
    text.pop_back();
    // A surrogate pair has to be joined before the offset is added, because adding to the low half
    // alone could run out of the low surrogates. D835 DC00 with offset 1 becomes 1D400, then
    // 1D401, which is written back as D835 DC01.
    if (isLowSurrogate(last) && !text.empty() && isHighSurrogate(text.back())) {
        last = codePointOf(text.back(), static_cast<char16_t>(last));
        text.pop_back();
    }
    appendCodePoint(text, last + static_cast<char32_t>(offset));
    return text;
}

}  // namespace

CharacterCode CharacterCode::of(ByteView bytes) {
    CharacterCode code{.length = bytes.size()};
    for (const std::uint8_t byte : bytes) code.value = code.value << 8 | byte;
    return code;
}

std::size_t CMap::CodeSpace::matchingBytes(ByteView bytes) const {
    std::size_t count = 0;
    for (; count < std::min(low.length, bytes.size()); ++count) {
        // The first byte is the highest one of the number: with a length of 2 the shifts are 8,
        // then 0. Bytes are compared one by one, so in a space from 8140 to 9FFC the bytes 82 30
        // match only once, although 8230 lies between the two numbers.
        const std::size_t shift = 8 * (low.length - 1 - count);
        const std::uint8_t byte = bytes[count];
        if (byte < (low.value >> shift & 0xFF) || byte > (high.value >> shift & 0xFF)) break;
    }
    return count;
}

CMap CMap::identity(bool vertical) {
    constexpr CharacterCode kFirst{0, 2};
    constexpr CharacterCode kLast{0xFFFF, 2};
    CMap map;
    map.vertical_ = vertical;
    map.systemInfo_ = {"Adobe", "Identity", 0};
    map.codeSpaces_.push_back({kFirst, kLast});
    // The value 0 is enough, since `cid` adds the distance from the start of the range: 0041 gives
    // 0 + 0x41. The keys hold the length, so one-byte codes stay unmapped.
    map.cids_.assign(kFirst.key(), kLast.key(), 0);
    return map;
}

CharacterCode CMap::firstCode(ByteView bytes) const {
    // Without a full match, the space that matches furthest decides the length.
    std::size_t length = codeSpaces_.empty() ? 2 : codeSpaces_.front().low.length;
    std::size_t furthest = 0;
    for (const CodeSpace& space : codeSpaces_) {
        const std::size_t matching = space.matchingBytes(bytes);
        if (matching == space.low.length) return CharacterCode::of(bytes.first(matching));
        // On a tie the earlier space keeps its claim, which is the shorter one in a parsed map.
        // With spaces 00 to 80 and 8140 to 9FFC, the bytes 81 30 match 0 and 1 bytes, so both
        // bytes are consumed as one code.
        if (matching > furthest) {
            furthest = matching;
            length = space.low.length;
        }
    }
    // Near the end of a string fewer bytes may be left than the length asks for; the code is then
    // shorter.
    return CharacterCode::of(bytes.first(std::min(length, bytes.size())));
}

std::uint32_t CMap::cid(CharacterCode code) const {
    if (const auto found = cids_.find(code.key()))
        return found->value + static_cast<std::uint32_t>(found->offset);
    return parent_ ? parent_->cid(code) : 0;
}

std::optional<std::u16string> CMap::unicode(std::uint32_t code) const {
    if (const auto found = texts_.find(code)) return advanced(found->value, found->offset);
    return parent_ ? parent_->unicode(code) : std::nullopt;
}

}  // namespace tabulon::platform
