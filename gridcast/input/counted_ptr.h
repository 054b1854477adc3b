// The engine's name for a shared record.
#pragma once

#include <memory>

namespace gridcast {

template <class T>
using CountedPtr = std::shared_ptr<T>;

}  // namespace gridcast
