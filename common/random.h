// Unpredictable bytes and unique identifiers.
#pragma once

#include <string>

#include "common/bytes.h"

namespace tabulon {

/// Fills `out` with bytes fit for keys and initialisation vectors.
void fillRandom(std::span<std::uint8_t> out);

/// A new random UUID (RFC 4122, version 4) in its 36-character form.
std::string newUuid();

}  // namespace tabulon
