// Flate compression (RFC 1950), which PDF streams and the pictures of workbooks both use.
#pragma once

#include <optional>

#include "common/bytes.h"

namespace tabulon {

inline constexpr int kBestCompression = 9;

/// The zlib stream of `input` at `level`, from 1 (fastest) to 9 (smallest); nothing when zlib
/// fails.
std::optional<Bytes> deflated(ByteView input, int level = kBestCompression);

}  // namespace tabulon
