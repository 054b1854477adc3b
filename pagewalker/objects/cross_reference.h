// Where each object of a file is, as its cross-reference sections say.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include <pagewalker/object.h>

namespace VELLUM {

struct ObjectLocation {
    enum class Kind : std::uint8_t { Free, InFile, InObjectStream };

    Kind kind = Kind::Free;
    int generation = 0;
    // The offset of the object's header, or the number of its object stream.
    std::uint64_t place = 0;
};

using ObjectTable = std::unordered_map<int, ObjectLocation>;

inline constexpr std::size_t kMaxObjects = 8'388'607;  // ISO 32000-1, Annex C

// The cross-reference and trailer of a file, all its updates merged.
struct CFileInfo {
    ObjectTable objects;
    CObj trailer;
};

// Combines trailers, newest first: each key keeps the first value it has.
CObj mergeTrailers(const std::vector<CObj>& trailers);

// What reading the sections needs of the file's object parser.
struct SectionReaders {
    // The value at an offset, such as a trailer dictionary.
    std::function<CObj(std::size_t offset)> value;
    // The indirect object whose header is at an offset, taken as not encrypted.
    std::function<CObj(std::size_t offset)> indirectObject;
};

// Follows "startxref" and the /Prev chain. Nothing when a section is missing or malformed.
std::optional<CFileInfo> readCrossReference(ByteView file, const SectionReaders& readers);

}  // namespace VELLUM
