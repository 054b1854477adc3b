// Checked access to what the caller passes by pointer.
#pragma once

#include <span>

#include "inkwell/core/error.h"

namespace inkwell {

/// PL_ERR_EMPTY_POINTER for null.
template <class Record>
Record& required(Record* record) {
    if (!record) throw WriteError(PL_ERR_EMPTY_POINTER);
    return *record;
}

/// An array with its count. PL_ERR_EMPTY_POINTER if it is null but counted; empty for a negative
/// count.
template <class Element>
std::span<Element> requiredArray(Element* elements, int count) {
    if (count != 0 && !elements) throw WriteError(PL_ERR_EMPTY_POINTER);
    return {elements, count > 0 ? static_cast<std::size_t>(count) : 0};
}

}  // namespace inkwell
