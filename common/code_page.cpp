// Conversion between UTF-16 and named or numbered character encodings.
#include "common/code_page.h"

#include <unicode/ucnv.h>

namespace tabulon {
namespace {

/// The most bytes that a substitute may have.
constexpr std::int8_t kMaxSubstitute = 4;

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
    char substitute[kMaxSubstitute];
    std::int8_t length = kMaxSubstitute;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_getSubstChars(converter, substitute, &length, &status);
    if (U_FAILURE(status)) return false;
    // A clone of some converters shares their state, so the reader is a converter of its own.
    const char* name = ucnv_getName(converter, &status);
    std::unique_ptr<UConverter, void (*)(UConverter*)> reader(ucnv_open(name, &status), ucnv_close);
    ucnv_setToUCallBack(reader.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    char16_t character[kMaxSubstitute];
    ucnv_toUChars(reader.get(), character, kMaxSubstitute, substitute, length, &status);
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
        constexpr char16_t kQuestionMark = u'?';
        char substitute[kMaxSubstitute];
        status = U_ZERO_ERROR;
        const std::int32_t length = ucnv_fromUChars(converter.get(), substitute, kMaxSubstitute,
                                                    &kQuestionMark, 1, &status);
        if (U_SUCCESS(status) && length > 0 && length <= kMaxSubstitute)
            ucnv_setSubstChars(converter.get(), substitute, static_cast<std::int8_t>(length),
                               &status);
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
