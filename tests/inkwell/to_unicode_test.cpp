// ToUnicode CMaps: how codes are grouped into single mappings and ranges, and the code space.
#include <gmock/gmock.h>

#include "inkwell/text/to_unicode.h"
#include "platform/cmap/predefined_cmaps.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;
using testing::Not;

using Texts = std::map<std::uint16_t, std::u16string>;

/// The lines of the CMap between its code space and its end.
std::string mappingsOf(const Texts& texts, bool twoByte) {
    const std::string cmap = BuildToUnicodeCMap(texts, twoByte, 3);
    const std::size_t from = cmap.find("endcodespacerange\n");
    const std::size_t to = cmap.find("endcmap");
    if (from == std::string::npos || to == std::string::npos) return "(no CMap)";
    return cmap.substr(from + 18, to - from - 18);
}

TEST(ToUnicodeCMaps, CoverTheWholeCodeSpaceWhateverCodesAreUsed) {
    // Ranges apply byte by byte: a code space from the lowest to the highest code used would
    // leave out codes in between, such as <0050> between <0003> and <0124>.
    const std::string two = BuildToUnicodeCMap({{3, u"a"}, {0x124, u"b"}}, true, 3);
    EXPECT_THAT(two, HasSubstr("\n1 begincodespacerange <0000> <FFFF> endcodespacerange\n"));
    EXPECT_THAT(two, HasSubstr("/CIDSystemInfo <</Registry (F3+0) /Ordering (F3) /Supplement 0>>"));
    const std::string one = BuildToUnicodeCMap({{0x41, u"A"}}, false, 3);
    EXPECT_THAT(one, HasSubstr("\n1 begincodespacerange <00> <FF> endcodespacerange\n"));
    EXPECT_EQ(BuildToUnicodeCMap({}, true, 3), "");
}

TEST(ToUnicodeCMaps, TakeTheCodeSpaceOfAPredefinedEncodingWithItsFourByteCodes) {
    // A surrogate pair is one code of four bytes there, which a two-byte space would cut in two.
    const auto utf16 = tabulon::platform::predefinedCMap("UniJIS-UTF16-H");
    ASSERT_TRUE(utf16);
    const std::string cmap = BuildToUnicodeCMap({{0x41, u"x"}}, true, 3, utf16.get(),
                                                {{0xD842DFB7, u"A"}, {0xD842DFB8, u"B"}});
    EXPECT_THAT(cmap, HasSubstr("\n3 begincodespacerange\n<0000> <D7FF>\n<E000> <FFFF>\n"
                                "<D800DC00> <DBFFDFFF>\nendcodespacerange\n1 beginbfchar\n"
                                "<0041> <0078>\nendbfchar\n1 beginbfrange\n"
                                "<D842DFB7> <D842DFB8> <0041>\nendbfrange\n"));
    const auto ucs2 = tabulon::platform::predefinedCMap("UniKS-UCS2-H");
    ASSERT_TRUE(ucs2);
    EXPECT_THAT(BuildToUnicodeCMap({{0x41, u"x"}}, true, 3, ucs2.get()),
                HasSubstr("\n2 begincodespacerange\n<0000> <D7FF>\n<E000> <FFFF>\n"
                          "endcodespacerange\n"));
    EXPECT_EQ(BuildToUnicodeCMap({}, true, 3, utf16.get()), "");
}

TEST(ToUnicodeCMaps, GroupRangesThatDifferOnlyInTheLastByteOfCodeAndText) {
    const struct {
        Texts texts;
        bool twoByte;
        const char* mappings;
    } cases[] = {
        {{{0x41, u"A"}, {0x42, u"B"}, {0x43, u"C"}},
         false,
         "1 beginbfrange\n<41> <43> <0041>\nendbfrange\n"},
        // The second code's last byte is 00.
        {{{0xFF, u"x"}, {0x100, u"y"}},
         true,
         "2 beginbfchar\n<00FF> <0078>\n<0100> <0079>\nendbfchar\n"},
        // The text would run past U+00FF, which readers do not carry into the byte before.
        {{{0x10, u"\u00fe"}, {0x11, u"\u00ff"}, {0x12, u"\u0100"}},
         true,
         "1 beginbfchar\n<0012> <0100>\nendbfchar\n1 beginbfrange\n<0010> <0011> <00FE>\n"
         "endbfrange\n"},
        // Texts of several units are listed, and a single unit after them starts afresh.
        {{{5, u"fi"}, {6, u"ffl"}, {7, u"z"}},
         true,
         "1 beginbfchar\n<0007> <007A>\nendbfchar\n1 beginbfrange\n<0005> <0006> "
         "[<00660069><00660066006C>]\nendbfrange\n"},
    };
    for (const auto& [texts, twoByte, mappings] : cases)
        EXPECT_EQ(mappingsOf(texts, twoByte), mappings);
}

TEST(ToUnicodeCMaps, CutLongListsIntoBlocksOfAHundred) {
    Texts texts;
    for (std::uint16_t code = 0; code < 150; ++code) texts[code * 2] = u"a";
    const std::string mappings = mappingsOf(texts, true);
    EXPECT_THAT(mappings, testing::StartsWith("100 beginbfchar\n"));
    EXPECT_THAT(mappings, HasSubstr("endbfchar\n50 beginbfchar\n"));
    EXPECT_THAT(mappings, Not(HasSubstr("bfrange")));
}

}  // namespace
}  // namespace inkwell::test
