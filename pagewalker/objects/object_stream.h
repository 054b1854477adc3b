// A decoded object stream (ISO 32000-1, 7.5.7).
#pragma once

#include <unordered_map>

#include <pagewalker/object.h>

namespace VELLUM {

class ObjectStream {
public:
    ObjectStream() = default;
    ObjectStream(const CObj& stream, Bytes decodedData);

    // The offset of each object in data(), by its number.
    const std::unordered_map<int, std::size_t>& offsets() const { return offsets_; }
    ByteView data() const { return data_; }

private:
    Bytes data_;
    std::unordered_map<int, std::size_t> offsets_;
};

}  // namespace VELLUM
