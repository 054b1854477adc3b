// The process-wide defaults that follow from a workbook's locale code.
#pragma once

#include <atomic>

#include <tabulon/export.h>

namespace Ledgerloom {

/// Every Workbook constructor sets these, and they then hold for all workbooks of the process.
/// Workbooks of one locale may be used side by side on separate threads.
class TABULON_API LocaleDefaults {
public:
    /// Japanese fonts, currency formats and metric margins. Any other code selects US defaults.
    static constexpr int japaneseLocale = 22;
    /// "MS PGothic" by its Japanese name.
    static constexpr const char16_t* japaneseFontName =
        u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";

    static std::atomic<int> s_locale;
    static std::atomic<const char16_t*> s_defFontName;
    static std::atomic<double> s_defFontSize;  ///< In points.

    static void setLocale(int locale);
    [[nodiscard]] static bool isJapanese() { return s_locale == japaneseLocale; }
};

}  // namespace Ledgerloom
