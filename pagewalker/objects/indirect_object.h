// The frame around an object in a file: its header, and the extent of its stream data.
#pragma once

#include <optional>

#include <pagewalker/lexer.h>
#include <pagewalker/object.h>

namespace VELLUM {

// Consumes "12 0 obj". The scanner may have moved also when there is no such header.
std::optional<CObjRef> probeObjectHeader(TextScanner& scanner);

// Consumes "stream" and its line end, if that is what follows.
bool skipStreamKeyword(TextScanner& scanner);

// Whether "endstream" follows `length` bytes of `rest`.
bool isStreamLength(ByteView rest, std::int64_t length);

// The data of a stream without a usable /Length: up to "endstream", "endobj" or the end of `rest`.
ByteView measureStreamData(ByteView rest);

}  // namespace VELLUM
