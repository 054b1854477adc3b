// Adobe's predefined CMaps, read from the installed data when they are first asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/cmap/cmap.h"

namespace tabulon::platform {

/// By name, such as "90ms-RKSJ-H", "UniGB-UTF16-V" or "Identity-H"; null for an unknown one.
/// Each is read once in a process. Safe to call from several threads.
std::shared_ptr<const CMap> predefinedCMap(std::string_view name);

/// The same for a PDF writer, where `versionMask` holds bit 1 << x for each PDF 1.x that the file
/// may be read as: null as well for a CMap that none of those versions defines.
std::shared_ptr<const CMap> FindCmap(std::string_view name, std::uint32_t versionMask);

/// The map whose `unicode` takes the CIDs of a collection; null when there is none.
std::shared_ptr<const CMap> collectionToUnicode(const CidSystemInfo& collection);

}  // namespace tabulon::platform
