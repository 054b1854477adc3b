// Owned and borrowed bytes, as they cross the reader's interface.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace VELLUM {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

}  // namespace VELLUM
