// The part of an HLINK record that follows its cell range: a hyperlink object of [MS-OSHARED].
#pragma once

#include "bookwright/base/fields.h"

namespace Ledgerloom {

/// Cuts the description so that no more than `room` bytes are written.
void writeHyperlink(Fields& out, std::u16string_view target, std::u16string_view description,
                    std::size_t room);

/// The target, with "#" before a place in a workbook.
std::u16string readHyperlink(ByteCursor& in);

}  // namespace Ledgerloom
