// ToUnicode CMaps (ISO 32000-1, 9.10.3), which let readers extract the text that codes stand for.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace inkwell {

/// Empty when no code has text. `number` names the CMap; codes are one byte unless `twoByte`.
std::string BuildToUnicodeCMap(const std::map<std::uint16_t, std::u16string>& texts, bool twoByte,
                               int number);

}  // namespace inkwell
