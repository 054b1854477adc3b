// Adobe's predefined CMaps, read from the installed data when they are first asked for.
#pragma once

#include <memory>
#include <string_view>

#include "platform/cmap/cmap.h"

namespace tabulon::platform {

/// By name, such as "90ms-RKSJ-H", "UniGB-UTF16-V" or "Identity-H"; null for an unknown one.
/// Each is read once in a process. Safe to call from several threads.
std::shared_ptr<const CMap> predefinedCMap(std::string_view name);

/// The map whose `unicode` takes the CIDs of a collection; null when there is none.
std::shared_ptr<const CMap> collectionToUnicode(const CidSystemInfo& collection);

}  // namespace tabulon::platform
