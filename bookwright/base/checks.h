// Checking arguments, and raising the library's errors.
#pragma once

#include <bookwright/exception.h>

namespace Ledgerloom {

[[noreturn]] inline void fail(ErrorCode code, std::string_view where) {
    throw ErrorInfo::makeError(code, where);
}

[[noreturn]] inline void failSave(std::string_view reason) {
    throw ErrorInfo::makeError(SaveFailed, "save file fail", reason);
}

[[noreturn]] inline void failLoad(std::string_view reason) {
    throw ErrorInfo::makeError(LoadFailed, "load file fail", reason);
}

/// Returns `value` if it lies from `lowest` to `highest`, which a NaN never does.
template <typename T>
T inRange(T value, std::type_identity_t<T> lowest, std::type_identity_t<T> highest,
          std::string_view where) {
    if (!(value >= lowest && value <= highest)) fail(ArgOutOfRange, where);
    return value;
}

/// Returns `value` if it lies strictly between the Begin and End constants of its enumeration.
inline int between(int value, int begin, int end, std::string_view where) {
    return inRange(value, begin + 1, end - 1, where);
}

template <typename Pointer>
Pointer notNull(Pointer pointer, std::string_view where) {
    if (pointer == nullptr) fail(NullPointer, where);
    return pointer;
}

}  // namespace Ledgerloom
