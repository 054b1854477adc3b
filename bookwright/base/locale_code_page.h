// The code page of the few 8-bit texts in a workbook file.
#pragma once

#include <bookwright/locale_defaults.h>

#include "common/code_page.h"

namespace Ledgerloom {

constexpr unsigned kJapaneseCodePage = 932;
constexpr unsigned kWesternCodePage = 1252;

inline unsigned localeCodePageNumber() {
    return LocaleDefaults::isJapanese() ? kJapaneseCodePage : kWesternCodePage;
}

inline tabulon::CodePage localeCodePage() {
    return tabulon::CodePage::numbered(localeCodePageNumber()).value();
}

}  // namespace Ledgerloom
