// Names for the sheets of one workbook.
#include "gridcast/output/sheet_names.h"

#include <fmt/core.h>
#include <unicode/uchar.h>

#include "common/unicode.h"

namespace gridcast {
namespace {

constexpr std::size_t kLongestName = 31;
constexpr std::u16string_view kForbidden = u".\\/?*[]:";
constexpr char16_t kSubstitute = u'_';

// The suffix is never cut; the wanted name makes room for it. " (2)" takes 4 units and leaves 27.
std::u16string legalName(std::u16string_view wanted, std::u16string_view suffix) {
    std::u16string name(tabulon::cutToUnits(wanted, kLongestName - suffix.size()));
    name += suffix;
    for (char16_t& unit : name)
        if (unit < u' ' || kForbidden.find(unit) != kForbidden.npos) unit = kSubstitute;
    // Excel refuses an apostrophe at either end of a name. The name must not be empty here, which
    // next() ensures.
    for (char16_t* outer : {&name.front(), &name.back()})
        if (*outer == u'\'') *outer = kSubstitute;
    return name;
}

// Excel treats names that differ only in case as the same.
std::u16string folded(std::u16string name) {
    for (char16_t& unit : name) unit = static_cast<char16_t>(u_foldCase(unit, U_FOLD_CASE_DEFAULT));
    return name;
}

}  // namespace

std::u16string SheetNames::next(std::u16string_view wanted) {
    const std::u16string stem = wanted.empty()
                                    ? tabulon::toUtf16(fmt::format("Sheet{}", taken_.size() + 1))
                                    : std::u16string(wanted);
    std::u16string name = legalName(stem, u"");
    // A successful insert also reserves the name. Each try starts from the stem again, so suffixes
    // do not pile up.
    for (int copy = 2; !taken_.insert(folded(name)).second; ++copy)
        name = legalName(stem, tabulon::toUtf16(fmt::format(" ({})", copy)));
    return name;
}

}  // namespace gridcast
