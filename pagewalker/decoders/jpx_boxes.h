// The boxes of a JP2 file (ITU-T T.800, Annex I) that OpenJPEG does not fully expose.
#pragma once

#include <pagewalker/filters.h>

#include <optional>

namespace VELLUM::jpx {

// Whether the data has the signature box followed by a well-formed file type box.
bool isJp2File(ByteView data);

// The code stream of a JP2 file; empty when it has none.
ByteView codeStreamOf(ByteView file);

// The enumerated colour space of a JP2 file, if it has one that ColourCode can express.
std::optional<ColourCode> readColourSpace(ByteView file);

// Rewrites the enumerated colour space of a JP2 file.
void writeColourSpace(Bytes& file, ColourCode colour);

}  // namespace VELLUM::jpx
