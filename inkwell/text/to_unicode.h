// ToUnicode CMaps (ISO 32000-1, 9.10.3), which let readers extract the text that codes stand for.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/cmap/cmap.h"

namespace inkwell {

/// Empty when no code has text. `number` names the CMap; codes are one byte unless `twoByte`.
/// A font on a predefined CMap, its `encoding`, takes that CMap's code space, and may have codes
/// of four bytes too.
std::string BuildToUnicodeCMap(const std::map<std::uint16_t, std::u16string>& texts, bool twoByte,
                               int number, const tabulon::platform::CMap* encoding = nullptr,
                               const std::map<std::uint32_t, std::u16string>& fourByteTexts = {});

}  // namespace inkwell
