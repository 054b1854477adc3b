// Feeds arbitrary field values, in every value format, to the formatting of what a field shows.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "inkwell/forms/value_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHeader = 4;
    if (size < kHeader) return 0;
    PL_FieldFormatTD format{};
    format.kind = static_cast<PL_FormatKindE>(data[0] % 7);
    // Around 0, with some negative values.
    constexpr int kOffset = 16;
    format.pattern = data[1] - kOffset;
    format.decimals = data[2] - kOffset;
    format.separatorStyle = data[3] & 3;
    format.negativeStyle = (data[3] >> 2) & 3;
    format.currency = (data[3] >> 4) % 12;
    std::u16string text;
    for (std::size_t i = kHeader; i + 1 < size; i += 2)
        text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    std::tm today{};
    today.tm_year = 124;
    today.tm_mon = 1;
    today.tm_mday = 29;
    inkwell::formatValue(text, format, today);
    inkwell::formatScripts(format);
    return 0;
}
