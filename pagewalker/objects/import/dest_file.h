// Writing an object of the source as text for the destination.
#pragma once

#include "pagewalker/objects/import/page_objects.h"

namespace VELLUM {

// The text of one object: references renumbered, strings and stream data encrypted for `object`.
// A reference without a new number becomes null.
class CDestFile {
public:
    CDestFile(const Renumbering& renumbering, FileCipher cipher, CObjRef object)
        : renumbering_(renumbering), cipher_(std::move(cipher)), object_(object) {}

    // Any value but a stream.
    void transcribe(const CObj& value);
    // Returns the new number of the object that holds the stream's length. An indirect length that
    // no longer fits the data is replaced by a direct one, since others may share that object.
    std::optional<ObjectKey> transcribeStream(const CObj& stream,
                                              const std::optional<FilterParams>& reencoding);

    std::string takeText() { return std::move(text_); }

private:
    void writeReal(double value);
    void writeName(std::string_view name);
    void writeString(const CObj& string);
    void writeArray(const CObj& array);
    void writeDictionary(const CObj& dictionary);
    void writeReference(CObjRef reference);

    const Renumbering& renumbering_;
    FileCipher cipher_;
    CObjRef object_;
    std::string text_;
};

}  // namespace VELLUM
