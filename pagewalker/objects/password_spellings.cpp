// The bytes that a password typed as Unicode stands for.
#include <unicode/usprep.h>

#include "common/pdf_text_encoding.h"
#include "common/unicode.h"
#include "pagewalker/objects/password_check.h"

namespace VELLUM {
namespace {

// RFC 4013.
std::optional<std::string> saslPrepared(std::u16string_view password) {
    constexpr int kCapacity = 1024;
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUStringPrepProfilePointer profile(
        usprep_openByType(USPREP_RFC4013_SASLPREP, &status));
    char16_t prepared[kCapacity];
    const int length =
        usprep_prepare(profile.getAlias(), password.data(), static_cast<int>(password.size()),
                       prepared, kCapacity, USPREP_ALLOW_UNASSIGNED, nullptr, &status);
    if (U_FAILURE(status)) return std::nullopt;
    return tabulon::toUtf8({prepared, static_cast<std::size_t>(length)});
}

}  // namespace

std::vector<std::string> passwordSpellings(int revision, std::string_view password) {
    const std::u16string text = tabulon::toUtf16(password);
    const auto prescribed =
        revision >= kFirstAes256Revision ? saslPrepared(text) : tabulon::encodePdfDocEncoding(text);
    if (!prescribed || *prescribed == password) return {std::string(password)};
    return {*prescribed, std::string(password)};
}

}  // namespace VELLUM
