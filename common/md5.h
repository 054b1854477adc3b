// The MD5 message digest (RFC 1321), which the PDF and workbook formats prescribe.
#pragma once

#include <array>

#include "common/bytes.h"

namespace tabulon {

using MD5Hash = std::array<std::uint8_t, 16>;

struct MD5Context {
    std::array<std::uint32_t, 4> state;
    std::uint64_t count;                  ///< message bits so far
    std::array<std::uint8_t, 64> buffer;  ///< input that does not fill a block yet
};

void MD5Init(MD5Context& context);
/// Any split of the input over several calls gives the same digest.
void MD5Update(MD5Context& context, ByteView data);
/// Returns the digest and wipes the context.
MD5Hash MD5Final(MD5Context& context);

MD5Hash MD5Digest(ByteView data);
/// Fills `prefix`, at most 16 bytes, with the start of the digest. It may overlap `data`.
void MD5Digest(ByteView data, std::span<std::uint8_t> prefix);

}  // namespace tabulon
