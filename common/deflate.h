// Flate compression (RFC 1950), which PDF streams and the pictures of workbooks both use.
#pragma once

#include <optional>

#include "common/bytes.h"

namespace tabulon {

/// The zlib stream of `input` at the best compression; nothing when zlib fails.
std::optional<Bytes> deflated(ByteView input);

}  // namespace tabulon
