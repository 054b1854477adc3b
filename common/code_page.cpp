// Conversion between UTF-16 and named or numbered character encodings.
#include "common/code_page.h"

#include <unicode/ucnv.h>

namespace tabulon {
namespace {

/// Runs an ICU conversion twice: once to learn the size, once to fill the result.
template <typename Result, typename Convert>
Result converted(Convert convert) {
    UErrorCode status = U_ZERO_ERROR;
    Result result(static_cast<std::size_t>(convert(nullptr, 0, &status)), 0);
    status = U_ZERO_ERROR;
    convert(result.data(), static_cast<std::int32_t>(result.size()), &status);
    return result;
}

}  // namespace

std::optional<CodePage> CodePage::named(const std::string& name) {
    if (name.empty()) return std::nullopt;  // ICU would answer with the locale's encoding
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.c_str(), &status), ucnv_close);
    if (U_FAILURE(status)) return std::nullopt;
    return CodePage(std::move(converter));
}

std::optional<CodePage> CodePage::numbered(unsigned number) {
    return named("windows-" + std::to_string(number));
}

std::string CodePage::name() const {
    UErrorCode status = U_ZERO_ERROR;
    const char* name = ucnv_getName(converter_.get(), &status);
    return U_SUCCESS(status) ? name : "";
}

std::string CodePage::encode(std::u16string_view text) const {
    return converted<std::string>([&](char* out, std::int32_t room, UErrorCode* status) {
        return ucnv_fromUChars(converter_.get(), out, room, text.data(),
                               static_cast<std::int32_t>(text.size()), status);
    });
}

std::u16string CodePage::decode(std::string_view bytes) const {
    return converted<std::u16string>([&](char16_t* out, std::int32_t room, UErrorCode* status) {
        return ucnv_toUChars(converter_.get(), out, room, bytes.data(),
                             static_cast<std::int32_t>(bytes.size()), status);
    });
}

}  // namespace tabulon
