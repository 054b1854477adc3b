// The fonts, number formats and cell formats that every workbook file starts with.
#include "bookwright/save/built_in_styles.h"

#include <bookwright/line_properties.h>
#include <bookwright/locale_defaults.h>

#include "bookwright/biff/record_writer.h"

namespace Ledgerloom {
namespace {

// Builds the fonts, number formats and cell formats that a new workbook file begins with, and
// writes the STYLE records that name some of them. The locale selects one of two tables. The two
// public functions share the order of numberStyles: builtInResource appends one XF per entry after
// the default cell format, and writeDefaultStyleList counts through the same list to refer to
// them. The locale therefore has to be the same for both calls.
struct BuiltInFormat {
    int id;
    std::u16string_view text;
};

// Japanese fonts draw the backslash as the yen sign.
constexpr std::array<BuiltInFormat, 12> kJapaneseFormats{{
    {5, uR"fmt("\"#,##0;"\"\-#,##0)fmt"},
    {6, uR"fmt("\"#,##0;[Red]"\"\-#,##0)fmt"},
    {7, uR"fmt("\"#,##0.00;"\"\-#,##0.00)fmt"},
    {8, uR"fmt("\"#,##0.00;[Red]"\"\-#,##0.00)fmt"},
    {42, uR"fmt(_ "\"* #,##0_ ;_ "\"* \-#,##0_ ;_ "\"* "-"_ ;_ @_ )fmt"},
    {41, uR"fmt(_ * #,##0_ ;_ * \-#,##0_ ;_ * "-"_ ;_ @_ )fmt"},
    {44, uR"fmt(_ "\"* #,##0.00_ ;_ "\"* \-#,##0.00_ ;_ "\"* "-"??_ ;_ @_ )fmt"},
    {43, uR"fmt(_ * #,##0.00_ ;_ * \-#,##0.00_ ;_ * "-"??_ ;_ @_ )fmt"},
    {23, uR"fmt(\$#,##0_);\(\$#,##0\))fmt"},
    {24, uR"fmt(\$#,##0_);[Red]\(\$#,##0\))fmt"},
    {25, uR"fmt(\$#,##0.00_);\(\$#,##0.00\))fmt"},
    {26, uR"fmt(\$#,##0.00_);[Red]\(\$#,##0.00\))fmt"},
}};

constexpr std::array<BuiltInFormat, 8> kWesternFormats{{
    {5, uR"fmt("$"#,##0_);\("$"#,##0\))fmt"},
    {6, uR"fmt("$"#,##0_);[Red]\("$"#,##0\))fmt"},
    {7, uR"fmt("$"#,##0.00_);\("$"#,##0.00\))fmt"},
    {8, uR"fmt("$"#,##0.00_);[Red]\("$"#,##0.00\))fmt"},
    {42, uR"fmt(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))fmt"},
    {41, uR"fmt(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))fmt"},
    {44, uR"fmt(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))fmt"},
    {43, uR"fmt(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))fmt"},
}};

// The values go into the file as the id byte of a STYLE record, so they must not be renumbered.
enum StyleId { Normal = 0, Comma = 3, Currency, Percent, WholeComma, WholeCurrency };

struct NumberStyle {
    StyleId id;
    int formatId;
};

// The order of numberStyles decides the XF indexes. The first entry directly follows the default
// cell format, so that is Comma in the western table and Percent in the Japanese one.
struct LocaleStyles {
    std::span<const BuiltInFormat> formats;
    int numberFontIndex;
    std::array<NumberStyle, 5> numberStyles;  ///< the XFs that follow the default cell format
};

constexpr LocaleStyles kJapanese{
    kJapaneseFormats,
    5,
    {{{Percent, 9}, {WholeComma, 38}, {Comma, 40}, {WholeCurrency, 6}, {Currency, 8}}}};
constexpr LocaleStyles kWestern{
    kWesternFormats,
    1,
    {{{Comma, 43}, {WholeComma, 41}, {Currency, 44}, {WholeCurrency, 42}, {Percent, 9}}}};

// BIFF leaves out font index 4, so the fifth font has index 5, the one that kJapanese uses for its
// number styles.
constexpr int kBuiltInFontCount = 5;
/// The fonts of the XFs between Normal and the default cell format, which style outline levels.
constexpr std::array kOutlineFonts{1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// In a named style, a set bit marks an attribute that the style leaves alone.
constexpr int kSetsEverything = 0;
// Bits 10 and 12 to 15 are set and bit 11, kUsesFont in the XF record, is clear.
constexpr int kSetsOnlyFont = 0xF400;
// Bits 11 to 15 are set and only bit 10, kUsesFormat in the XF record, is clear.
constexpr int kSetsOnlyFormat = 0xF800;

const LocaleStyles& localeStyles() {
    return LocaleDefaults::isJapanese() ? kJapanese : kWestern;
}

}  // namespace

// Lays out the XFs by position: Normal at 0, the 14 outline styles at 1 to 14, the default cell
// format at 15 and the five number styles at 16 to 20.
Resource builtInResource() {
    const LocaleStyles& locale = localeStyles();
    Resource resource;
    for (int i = 0; i < kBuiltInFontCount; ++i) resource.addFont(std::make_unique<Font>());
    for (const auto& [id, text] : locale.formats) resource.addFormat(id, std::u16string(text));

    const auto addStyle = [&](int art, int fontIndex, int formatId) {
        // Taken before the new style is added, so the size is the index it will get. Only the
        // default cell format is not a named style; the number of outline fonts has to keep it at
        // defaultStyleIndex.
        const bool isNamedStyle = resource.styles.size() != LineProperties::defaultStyleIndex;
        Style& style = *resource.styles.emplace_back(std::make_shared<Style>());
        style.set_Art(art);
        style.set_fontIndex(fontIndex);
        style.set_FormatIndex(formatId);
        style.set_styleXf(isNamedStyle);
    };
    addStyle(kSetsEverything, 0, 0);
    for (const int font : kOutlineFonts) addStyle(kSetsOnlyFont, font, 0);
    addStyle(kSetsEverything, 0, 0);
    for (const NumberStyle& style : locale.numberStyles)
        addStyle(kSetsOnlyFormat, locale.numberFontIndex, style.formatId);
    return resource;
}

// Appends one record per number style and then one for Normal, which refers to XF 0.
void writeDefaultStyleList(Bytes& out) {
    constexpr std::uint16_t kBuiltIn = 0x8000;
    constexpr std::uint8_t kNoOutlineLevel = 0xFF;
    const auto writeStyle = [&](int xf, StyleId id) {
        // The top bit marks a built-in style and the rest is the XF index, so XF 16 is written as
        // 0x8010. The temporary record ends with this statement, before the next one begins.
        Record(out, RecordId::Style).u16(kBuiltIn | xf).u8(id).u8(kNoOutlineLevel);
    };
    int xf = LineProperties::defaultStyleIndex;
    // Incrementing first skips the default cell format itself.
    for (const NumberStyle& style : localeStyles().numberStyles) writeStyle(++xf, style.id);
    writeStyle(0, Normal);
}

}  // namespace Ledgerloom
