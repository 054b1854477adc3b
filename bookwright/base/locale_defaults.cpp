// The process-wide defaults that follow from a workbook's locale code.
#include <bookwright/locale_defaults.h>

namespace Ledgerloom {
namespace {

constexpr const char16_t* kWesternFontName = u"Arial";
constexpr double kWesternFontSize = 10.0;
constexpr double kJapaneseFontSize = 11.0;

}  // namespace

std::atomic<int> LocaleDefaults::s_locale = japaneseLocale;
std::atomic<const char16_t*> LocaleDefaults::s_defFontName = kWesternFontName;
std::atomic<double> LocaleDefaults::s_defFontSize = kJapaneseFontSize;

void LocaleDefaults::setLocale(int locale) {
    s_locale = locale;
    s_defFontName = locale == japaneseLocale ? japaneseFontName : kWesternFontName;
    s_defFontSize = locale == japaneseLocale ? kJapaneseFontSize : kWesternFontSize;
}

}  // namespace Ledgerloom
