// Which output font a document font gets.
#include "gridcast/input/font_table.h"

#include <gtest/gtest.h>

#include "gridcast/input/err_exception.h"
#include "tests/gridcast/record_page.h"

namespace gridcast::test {
namespace {

using namespace platform;

// Checks which installed font stands in for a font of a document, by name, flags and language, and
// what the font's flags do to a text. tableOf loads one fixed list of substitutions and then the
// fonts of the test. A test asks for the output index by the font's position in that list and
// looks it up in OutputNames, or lets resolveFont change a text record in place.
FontTable tableOf(const std::vector<FontTableEntry>& fonts) {
    FontTable table;
    table.LoadSubstitutions({
        {.OutputName = u"Nameless"},
        {.BaseName = u"Sans", .MatchName = u"Arial Bold", .OutputName = u"Sans"},
        {.BaseName = u"Gill", .OutputName = u"G1"},
        {.BaseName = u"Gill Nova", .OutputName = u"G2"},
        {.BaseName = u"OCRB", .OutputName = u"Scanner", .ExactName = u"OCR-PS"},
    });
    table.LoadFontTable({fonts});
    return table;
}

TEST(FontTable, MatchesInstalledFontsOrFallsBackByFlags) {
    // Of Gill and Gill Nova the longer match wins, although Gill comes first. An entry with an
    // ExactName is reached by that name alone: OCR-PS gives Scanner, while its base name OCRB
    // falls back. Flags of -1 have the bit for fixed pitch set, yet they do not lead to a
    // fixed-pitch font. The language decides between Latin and Japanese fallbacks.
    const struct {
        FontTableEntry font;
        std::string_view language;
        std::string expected;
    } cases[] = {
        {{0, "Helvetica-Bold"}, "English", "Sans"},
        {{0, "OCR-PS"}, "English", "Scanner"},
        {{0, "GillNova-Light"}, "English", "G2"},
        {{0, "OCRB"}, "English", "Times New Roman"},
        {{0, ""}, "English", "Arial"},
        {{-1, "Other"}, "English", "Times New Roman"},
        {{kFontFixedPitch, "Other"}, "English", "Lucida Console"},
        {{kFontFixedPitch | kFontSerif, "Other"}, "English", "Courier New"},
        {{kFontFixedPitch | kFontSerif, "Other"}, "Japanese", "ＭＳ 明朝"},
        {{0, "Other"}, "Japanese", "ＭＳ Ｐゴシック"},
    };
    for (const auto& [font, language, expected] : cases) {
        FontTable table = tableOf({font});
        const int index = table.GetOutputFontIndex(0, language);
        EXPECT_EQ(tabulon::toUtf8(table.OutputNames().at(index)), expected) << font.name;
    }
}

TEST(FontTable, FontsOfOneFaceShareAnIndexAndUnknownIndexesFail) {
    const std::vector<FontTableEntry> fonts = {{0, "Sans"}, {0, "Helvetica-Bold"}};
    FontTable table = tableOf(fonts);
    // Loading again must replace the list and not extend it; otherwise index 2 would be valid
    // below.
    table.LoadFontTable({fonts});
    EXPECT_EQ(table.GetOutputFontIndex(0, ""), 8);
    EXPECT_EQ(table.GetOutputFontIndex(1, ""), 8);
    EXPECT_THROW(table.GetOutputFontIndex(2, ""), CErrException);
}

TEST(FontTable, FlagsSetStyleAndCapitalsButNotInCompositeFonts) {
    const int flags = kFontItalic | kFontForceBold | kFontAllCap;
    FontTable table = tableOf({{flags, "A", "Type1"}, {flags, "B", "Type0"}});
    // Both fonts set the style. Only the Type1 font raises the letters, and é stays small even
    // there.
    for (const int font : {0, 1}) {
        TxtTD text = textRecord(u"abé", 0, 0);
        text.fontIndex = font;
        table.resolveFont(text);
        EXPECT_EQ(text.style, kStyleBold | kStyleItalic);
        EXPECT_EQ(text.text, font == 0 ? u"ABé" : u"abé");
    }
}

// A whole word of the longer name is enough, so Sans fits Open Sans, but a single letter is not,
// and neither are names made of separators alone. The two arguments are not equal: the wide space
// is ignored in the second and not in the first, so exchanging them can change the answer.
TEST(FontTable, LooseMatchIgnoresSeparatorsButNotCaseOrSingleLetters) {
    EXPECT_TRUE(FontNameMatch(u"Open-Sans", u"Open Sans"));
    EXPECT_TRUE(FontNameMatch(u"Sans", u"Open Sans"));
    EXPECT_FALSE(FontNameMatch(u"O", u"Open"));
    EXPECT_FALSE(FontNameMatch(u"OPEN", u"Open"));
    EXPECT_FALSE(FontNameMatch(u"-", u" "));
    EXPECT_TRUE(FontNameMatch(u"ＭＳ明朝", u"ＭＳ\u3000明朝"));
    EXPECT_FALSE(FontNameMatch(u"ＭＳ\u3000明朝", u"ＭＳ明朝"));
}

}  // namespace
}  // namespace gridcast::test
