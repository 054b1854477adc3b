// The frame around an object in a file: its header, and the extent of its stream data.
#include "pagewalker/objects/indirect_object.h"

#include "common/bytes.h"
#include "pagewalker/objects/object_number.h"

namespace VELLUM {
namespace {

using tabulon::asText;

// Unlike TextScanner::skipKeyword(), this accepts "obj12" and "streamq".
bool skipPrefix(TextScanner& scanner, std::string_view prefix) {
    scanner.skipBlanks();
    if (!asText(scanner.rest()).starts_with(prefix)) return false;
    scanner.seek(scanner.position() + prefix.size());
    return true;
}

std::size_t lineEndLength(std::string_view text) {
    if (text.starts_with("\r\n")) return 2;
    return text.starts_with('\n') || text.starts_with('\r') ? 1 : 0;
}

std::size_t findDataEnd(std::string_view text) {
    for (std::size_t at = text.find("end"); at != std::string_view::npos;
         at = text.find("end", at + 1)) {
        const std::string_view word = text.substr(at);
        if (word.starts_with("endstream") || word.starts_with("endobj")) return at;
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<CObjRef> probeObjectHeader(TextScanner& scanner) {
    const Token number = scanner.next();
    if (!isObjectNumber(number)) return std::nullopt;
    const auto reference = toReference(number, scanner.next());
    return reference && skipPrefix(scanner, "obj") ? reference : std::nullopt;
}

bool skipStreamKeyword(TextScanner& scanner) {
    if (!skipPrefix(scanner, "stream")) return false;
    const std::string_view rest = asText(scanner.rest());
    const std::size_t blanks = std::min(rest.find_first_not_of(" \t"), rest.size());
    const std::size_t lineEnd = lineEndLength(rest.substr(blanks));
    if (lineEnd > 0) scanner.seek(scanner.position() + blanks + lineEnd);
    return true;
}

bool isStreamLength(ByteView rest, std::int64_t length) {
    constexpr std::size_t kMaxGap = 32;
    if (length < 0 || static_cast<std::uint64_t>(length) > rest.size()) return false;
    const std::string_view after = asText(rest).substr(static_cast<std::size_t>(length));
    std::size_t gap = 0;
    while (gap < std::min(kMaxGap, after.size()) && isWhiteSpace(after[gap])) ++gap;
    return after.substr(gap).starts_with("endstream");
}

ByteView measureStreamData(ByteView rest) {
    const std::size_t end = findDataEnd(asText(rest));
    if (end == std::string_view::npos) return rest;
    std::string_view data = asText(rest).substr(0, end);
    if (data.ends_with('\n')) data.remove_suffix(1);
    if (data.ends_with('\r')) data.remove_suffix(1);
    return rest.first(data.size());
}

}  // namespace VELLUM
