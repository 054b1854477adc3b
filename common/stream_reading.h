// Reading a caller's stream to its end without holding more than a limit.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>

namespace tabulon {

/// The bytes from the read position to the end, or nothing when there are more than `most`. A
/// stream that can seek is measured before anything is read; from any other, one block past `most`
/// is read at the most. Reads through a stream of its own, so the state and exception mask of the
/// caller's stay as they were. Throws std::ios_base::failure when the stream fails.
/// `Container` is std::string or Bytes.
template <class Container>
std::optional<Container> readStreamAtMost(std::istream& stream, std::size_t most);

}  // namespace tabulon
