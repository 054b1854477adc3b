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

/// Whether the encoding reads its own substitute back as a character, as single-byte tables do.
bool readsOwnSubstitute(UConverter* converter) {
    if (ucnv_getMaxCharSize(converter) == 1) return true;
    constexpr std::int8_t kMaxSubstitute = 4;
    char substitute[kMaxSubstitute];
    std::int8_t length = kMaxSubstitute;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_getSubstChars(converter, substitute, &length, &status);
    if (U_FAILURE(status)) return false;
    status = U_ZERO_ERROR;
    UConverter* reader = ucnv_clone(converter, &status);
    if (U_FAILURE(status)) return false;
    status = U_ZERO_ERROR;
    ucnv_setToUCallBack(reader, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    char16_t character[kMaxSubstitute];
    ucnv_toUChars(reader, character, kMaxSubstitute, substitute, length, &status);
    ucnv_close(reader);
    return U_SUCCESS(status);
}

}  // namespace

std::optional<CodePage> CodePage::named(const std::string& name) {
    if (name.empty()) return std::nullopt;  // ICU would answer with the locale's encoding
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.c_str(), &status), ucnv_close);
    if (U_FAILURE(status)) return std::nullopt;
    // Some substitutes, such as FC FC in Windows-31J, are no character of their own encoding, and
    // no reader would accept a text that holds them; such encodings substitute a question mark.
    if (!readsOwnSubstitute(converter.get())) {
        constexpr char16_t kSubstitute = u'?';
        ucnv_setSubstString(converter.get(), &kSubstitute, 1, &status);
        if (U_FAILURE(status)) return std::nullopt;
    }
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

bool CodePage::joinsPieces() const {
    const UConverterType type = ucnv_getType(converter_.get());
    return type != UCNV_SCSU && type != UCNV_BOCU1;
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
