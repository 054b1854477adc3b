// The text form of real numbers.
#include "inkwell/core/precision.h"

#include <charconv>
#include <string_view>

#include "inkwell/core/error.h"

namespace inkwell {
namespace {

// A sign, the 39 digits of the largest float, a point and six decimals.
constexpr std::size_t kLongestReal = 48;

}  // namespace

void RequireWritableReals(std::initializer_list<float> values) {
    if (!AreWritableReals(values)) throw WriteError(PL_ERR_INVALID_PARAMETER);
}

void FormatReal(std::string& out, float value, PrecisionLevel precision, bool space) {
    if (!IsWritableReal(value)) throw WriteError(PL_ERR_INVALID_PARAMETER);
    if (precision.isZero(value)) {
        out += '0';
    } else {
        std::array<char, kLongestReal> buffer;
        const auto result = std::to_chars(buffer.begin(), buffer.end(), static_cast<double>(value),
                                          std::chars_format::fixed, precision.decimals());
        std::string_view text(buffer.data(), result.ptr);
        text = text.substr(0, text.find_last_not_of('0') + 1);
        if (text.ends_with('.')) text.remove_suffix(1);
        out += text;
    }
    if (space) out += ' ';
}

}  // namespace inkwell
