// CMaps, glyph names and the standard fonts' metrics.
#include <gtest/gtest.h>

#include "platform/cmap/glyph_names.h"
#include "platform/cmap/predefined_cmaps.h"
#include "platform/cmap/standard_fonts.h"

namespace tabulon::platform {
namespace {

TEST(CMap, SplitsCodesOfMixedLengths) {
    // Letters of ASCII have one byte in this encoding and Japanese characters two, so the first
    // byte has to tell the length. The V at the end of the name stands for vertical writing.
    const auto shiftJis = predefinedCMap("90ms-RKSJ-V");
    EXPECT_TRUE(shiftJis->vertical());
    EXPECT_EQ(shiftJis->systemInfo().ordering, "Japan1");
    EXPECT_EQ(shiftJis->firstCode(asBytes("A\x93")).length, 1U);
    // A bad second byte is still used up with the first. Otherwise it would be read as a code of
    // its own and the rest of the text might go out of step.
    EXPECT_EQ(shiftJis->firstCode(asBytes("\x93\x01")).length, 2U) << "a bad second byte";
    EXPECT_EQ(shiftJis->firstCode(asBytes("\x93")).length, 1U) << "a code cut short";
    // Goes the whole way from the bytes to a glyph number and, by way of the character collection,
    // on to Unicode.
    const std::uint32_t cid = shiftJis->cid(shiftJis->firstCode(asBytes("\x93\xFA")));
    EXPECT_EQ(collectionToUnicode(shiftJis->systemInfo())->unicode(cid), u"日");
}

TEST(CMap, LaterMappingsOverrideEarlierOnesAndTheParent) {
    // The second range lies within the first and wins there: 0x15 is 7 + 1 = 8, while 0x16 is back
    // to 100 + 6 = 106. 0x21 is in neither and falls to the parent, which maps it to itself.
    const CMap map = CMap::parse(asBytes(
        "/Identity-H usecmap 2 begincidrange <0010> <0020> 100 <0014> <0015> 7 endcidrange"));
    for (const auto& [code, cid] :
         {std::pair{0x13U, 103U}, {0x15U, 8U}, {0x16U, 106U}, {0x21U, 0x21U}})
        EXPECT_EQ(map.cid({code, 2}), cid) << code;
    // The length is part of a code, so 0x13 in one byte does not match a range of two-byte codes.
    EXPECT_EQ(map.cid({0x13, 1}), 0U);
}

TEST(CMap, ReadsEveryFormOfUnicodeTarget) {
    // The 9 is more than the ranges that follow, so the count cannot be relied on. The range up to
    // ffffffff must not be stored entry by entry, and the one begun with <05> is incomplete and
    // maps nothing.
    const CMap map = CMap::parse(asBytes(
        "9 beginbfrange <01> <02> [<0041> <00660069>] <10> <12> <d835dffe> <20> <ffffffff> <0030> "
        "<05> endbfrange 1 beginbfchar <03> <42> endbfchar"));
    EXPECT_EQ(map.unicode(2), u"fi");
    EXPECT_EQ(map.unicode(3), u"B");
    // The target is a surrogate pair for U+1D7FE. Adding 2 to its last unit alone would leave the
    // range of surrogates; the sum has to be made on the whole character.
    EXPECT_EQ(map.unicode(0x12), u"\U0001D800");
    EXPECT_EQ(map.unicode(0x29), u"9");
    EXPECT_EQ(map.unicode(5), std::nullopt);
}

TEST(CMap, ANameCannotLeadToAnotherFile) {
    // The first has a valid name at its end, so a name must match as a whole, not just in its last
    // part.
    for (const char* name : {"../Identity-H", "/etc/passwd", "", "Unknown-H"})
        EXPECT_EQ(predefinedCMap(name), nullptr) << name;
}

TEST(CMap, AWriterFindsOnlyWhatItsPdfVersionDefines) {
    // Bit n stands for PDF 1.n. A set of several versions finds a CMap if any one of them defines
    // it, as the second case shows.
    constexpr auto pdf = [](int version) { return 1U << version; };
    const struct {
        const char* name;
        std::uint32_t versions;
        bool found;
    } cases[] = {{"UniJIS-UTF16-H", pdf(4), false}, {"UniJIS-UTF16-H", pdf(4) | pdf(5), true},
                 {"UniGB-UCS2-V", pdf(3), true},    {"Identity-V", pdf(2), true},
                 {"Identity-H", pdf(1), false},     {"Unknown-H", pdf(7), false}};
    for (const auto& [name, versions, found] : cases)
        EXPECT_EQ(FindCmap(name, versions) != nullptr, found) << name << " " << versions;
}

// What follows the dot is dropped, underscores separate the parts, and a part is looked up in the
// list or read as hex: uni with groups of four digits, u with a single longer number.
TEST(GlyphNames, FollowTheRulesOfTheGlyphList) {
    // The example of the Adobe Glyph List's own description.
    EXPECT_EQ(unicodeOfGlyphName("Lcommaaccent_uni20AC0308_u1040C.alternate"),
              u"\u013B\u20AC\u0308\U0001040C");
    // Here uni has three digits instead of four, and u110000 is just past the last Unicode
    // character. Such names give an empty text, not an error.
    for (const char* name : {".notdef", "foo", "uni20A", "u110000", ""})
        EXPECT_EQ(unicodeOfGlyphName(name), u"") << name;
}

TEST(StandardFonts, HaveThePublishedMetrics) {
    // Widths are in thousandths of the font size.
    EXPECT_EQ(StandardFont::named("Helvetica")->widthOfCharacter(u'W'), 944);
    EXPECT_EQ(StandardFont::named("Times-Roman")->widthOfGlyph("fi"), 556);
    EXPECT_EQ(StandardFont::named("Times-Roman")->character(0x27), u'\u2019');  // quoteright
    // Symbol has an encoding of its own, in which the code of "a" is a Greek letter.
    EXPECT_EQ(StandardFont::named("Symbol")->character('a'), u'α');
    // Only the standard names themselves are known here; a lookalike font is not put in their
    // place.
    EXPECT_EQ(StandardFont::named("Arial"), nullptr);
}

}  // namespace
}  // namespace tabulon::platform
