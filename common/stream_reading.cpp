// Reading a caller's stream to its end without holding more than a limit.
#include "common/stream_reading.h"

#include <array>
#include <cstdint>
#include <string>

#include "common/bytes.h"

namespace tabulon {
namespace {

constexpr std::size_t kBlockSize = 16384;

/// Whether the rest is known to be longer than `most`. Leaves the read position where it was.
bool isLongerThan(std::streambuf& buffer, std::size_t most) {
    const std::streampos start = buffer.pubseekoff(0, std::ios::cur, std::ios::in);
    if (start == std::streampos(-1)) return false;
    const std::streampos end = buffer.pubseekoff(0, std::ios::end, std::ios::in);
    if (buffer.pubseekpos(start, std::ios::in) != start)
        throw std::ios_base::failure("the stream cannot go back to where it was");
    return end != std::streampos(-1) && end > start &&
           static_cast<std::uint64_t>(end - start) > most;
}

}  // namespace

template <class Container>
std::optional<Container> readStreamAtMost(std::istream& stream, std::size_t most) {
    std::streambuf* buffer = stream.rdbuf();
    if (!buffer) throw std::ios_base::failure("the stream has no buffer");
    if (isLongerThan(*buffer, most)) return std::nullopt;
    std::istream reader(buffer);
    Container bytes;
    std::array<char, kBlockSize> block;
    while (bytes.size() <= most && reader.read(block.data(), block.size()).gcount() > 0) {
        const auto* first = reinterpret_cast<const typename Container::value_type*>(block.data());
        bytes.insert(bytes.end(), first, first + reader.gcount());
    }
    if (reader.bad()) throw std::ios_base::failure("the stream failed while it was read");
    if (bytes.size() > most) return std::nullopt;
    return bytes;
}

template std::optional<std::string> readStreamAtMost(std::istream&, std::size_t);
template std::optional<Bytes> readStreamAtMost(std::istream&, std::size_t);

}  // namespace tabulon
