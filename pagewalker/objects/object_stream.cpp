// A decoded object stream (ISO 32000-1, 7.5.7).
#include "pagewalker/objects/object_stream.h"

#include <algorithm>

#include "pagewalker/objects/object_number.h"

namespace VELLUM {

ObjectStream::ObjectStream(const CObj& stream, Bytes decodedData) : data_(std::move(decodedData)) {
    constexpr int kMaxMembers = 1 << 20;
    const int first = stream["First"].integer(-1);
    if (first < 0) return;
    TextScanner index(data_);
    for (int left = std::min(stream["N"].integer(), kMaxMembers); left > 0; --left) {
        const Token number = index.next();
        const Token offset = index.next();
        if (!isObjectNumber(number) || !isObjectNumber(offset)) return;
        offsets_[static_cast<int>(number.integer)] =
            static_cast<std::size_t>(first + offset.integer);
    }
}

}  // namespace VELLUM
