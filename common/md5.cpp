// The MD5 message digest (RFC 1321).
#include "common/md5.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "common/byte_cursor.h"

namespace tabulon {
namespace {

// Digests input in blocks of 64 bytes. MD5Update collects bytes in the context and mixes each full
// block into the four state words; MD5Final sends padding and the message length down the same
// path, then writes out the state. A context needs MD5Init before its first update and again after
// MD5Final, which leaves it zeroed.
constexpr std::size_t kBlockSize = 64;
constexpr std::size_t kLengthOffset = 56;
constexpr unsigned kSteps = 64;
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

/// The integer part of 2^32 times |sin(step + 1)|.
const std::array<std::uint32_t, kSteps>& sineTable() {
    // Computed once, on the first call. Step 0 gives sin(1) = 0.841470985, which becomes
    // 3614090360.
    static const auto table = [] {
        std::array<std::uint32_t, kSteps> values{};
        for (unsigned step = 0; step < kSteps; ++step)
            values[step] = static_cast<std::uint32_t>(std::ldexp(std::abs(std::sin(step + 1)), 32));
        return values;
    }();
    return table;
}

std::array<std::uint32_t, 16> MD5Decode(ByteView block) {
    std::array<std::uint32_t, 16> words{};
    ByteCursor cursor(block);
    for (auto& word : words) word = cursor.little<std::uint32_t>();
    return words;
}

// Low byte first, as many bytes as `out` holds: 0x67452301 in four becomes 01 23 45 67.
void MD5Encode(std::uint64_t value, std::span<std::uint8_t> out) {
    for (auto& byte : out) {
        byte = static_cast<std::uint8_t>(value);
        value >>= 8;
    }
}

void MD5Transform(std::array<std::uint32_t, 4>& state, ByteView block) {
    const auto words = MD5Decode(block);
    const auto& sines = sineTable();
    auto [a, b, c, d] = state;
#pragma GCC unroll 64
    for (unsigned step = 0; step < kSteps; ++step) {
        const unsigned round = step / 16;
        std::uint32_t mixed = 0;
        // Each round takes all 16 words in an order of its own: round 1 starts with words 1 and 6,
        // round 2 with 5 and 8, round 3 with 0 and 7.
        switch (round) {
        case 0: mixed = ((b & c) | (~b & d)) + words[step]; break;
        case 1: mixed = ((b & d) | (c & ~d)) + words[(5 * step + 1) % 16]; break;
        case 2: mixed = (b ^ c ^ d) + words[(3 * step + 5) % 16]; break;
        default: mixed = (c ^ (b | ~d)) + words[7 * step % 16]; break;
        }
        const std::uint32_t next = b + std::rotl(a + mixed + sines[step], kShifts[round][step % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

std::size_t bufferedBytes(const MD5Context& context) {
    return context.count / 8 % kBlockSize;
}

}  // namespace

void MD5Init(MD5Context& context) {
    context = {.state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476}};
}

void MD5Update(MD5Context& context, ByteView data) {
    while (!data.empty()) {
        const std::size_t held = bufferedBytes(context);
        const std::size_t taken = std::min(data.size(), kBlockSize - held);
        std::ranges::copy(data.first(taken), context.buffer.begin() + held);
        // Once a block is full, this count makes `bufferedBytes` return 0, so the next bytes
        // overwrite the buffer from its start.
        context.count += taken * 8;
        data = data.subspan(taken);
        if (held + taken == kBlockSize) MD5Transform(context.state, context.buffer);
    }
}

MD5Hash MD5Final(MD5Context& context) {
    constexpr std::array<std::uint8_t, kBlockSize> kPadding{0x80};
    std::array<std::uint8_t, 8> length{};
    // Encoded before padding, because MD5Update counts the padding bytes too.
    MD5Encode(context.count, length);
    // From 1 to 64 bytes, to leave just eight free in the last block: 0 held gives 56, 55 gives 1,
    // and 56 gives 64.
    const std::size_t padding =
        (kBlockSize + kLengthOffset - 1 - bufferedBytes(context)) % kBlockSize + 1;
    MD5Update(context, ByteView(kPadding).first(padding));
    MD5Update(context, length);

    MD5Hash digest{};
    for (std::size_t i = 0; i < context.state.size(); ++i)
        MD5Encode(context.state[i], std::span(digest).subspan(4 * i, 4));
    context = {};
    return digest;
}

MD5Hash MD5Digest(ByteView data) {
    MD5Context context;
    MD5Init(context);
    MD5Update(context, data);
    return MD5Final(context);
}

void MD5Digest(ByteView data, std::span<std::uint8_t> prefix) {
    // The digest is complete before its first byte goes out, hence the allowed overlap.
    const MD5Hash digest = MD5Digest(data);
    std::copy_n(digest.begin(), std::min(prefix.size(), digest.size()), prefix.begin());
}

}  // namespace tabulon
