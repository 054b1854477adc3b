// Installed faces found by name, and Type 1 programs cut into the parts that PDF embeds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/fontis/font_info.h"
#include "platform/fontis/type1_program.h"

namespace qlf {
namespace {

// The end that the Type 1 format asks for: 512 zeros in eight lines, then cleartomark. With the
// line ends it is 8 * 65 + 12 = 532 bytes.
std::string trailer() {
    std::string zeros;
    for (int line = 0; line < 8; ++line) zeros += std::string(64, '0') + "\n";
    return zeros + "cleartomark\n";
}

TEST(Type1Program, HexadecimalEncryptedPartsBecomeBytes) {
    const std::string clear = "%!PS-AdobeFont-1.0: Tiny\ncurrentfile eexec\n";
    // Twelve digits become six bytes, and the line end after them counts in neither the encrypted
    // part nor the trailer. The clear part keeps the line end that follows eexec.
    const auto program = wholeType1Program(clear + "D9D66F633B84\n" + trailer());
    ASSERT_TRUE(program);
    EXPECT_EQ(program->lengths[0], clear.size());
    EXPECT_EQ(program->lengths[1], 6U);
    EXPECT_EQ(program->data.substr(clear.size(), 6), "\xD9\xD6\x6F\x63\x3B\x84");
    EXPECT_EQ(program->lengths[2], trailer().size());
}

TEST(Type1Program, PfbSegmentsAreJoinedAndAFileWithoutEexecRefused) {
    const std::string clear = "%!FontType1\ncurrentfile eexec\r";
    // The length is given because the literal holds a zero byte, at which the string would
    // otherwise end. The first two bytes are also hexadecimal digits, but the third is not, so the
    // part must be taken as binary.
    const std::string binary("\x30\x31\x00\x7F", 4);  // '0' bytes belong to the encrypted part
    // A PFB segment has the byte 0x80, its type (1 for text, 2 for binary) and its length in four
    // bytes, lowest first: the 532 bytes of the trailer are written as 14 02 00 00.
    const auto segment = [](char type, const std::string& data) {
        const auto n = static_cast<std::uint32_t>(data.size());
        return std::string{'\x80', type, char(n), char(n >> 8), char(n >> 16), char(n >> 24)} +
               data;
    };
    // The closing marker, type 3, has neither length nor data.
    const auto program = wholeType1Program(segment(1, clear) + segment(2, binary) +
                                           segment(1, trailer()) + "\x80\x03");
    ASSERT_TRUE(program);
    // The six header bytes of the segments are counted in none of the three lengths.
    EXPECT_EQ(program->lengths, (std::array<std::size_t, 3>{clear.size(), 4, trailer().size()}));
    EXPECT_FALSE(wholeType1Program("%!PS-AdobeFont-1.0: no encrypted part\n"));
}

TEST(FontCatalog, FindsFacesByFamilyAndStyleButSubstitutesNone) {
    FontCatalog catalog;
    // The family is given in lower case and without a style in its name; weight and slant come
    // from the style argument. The test needs this family installed, as it does the other faces it
    // finds.
    const auto bold = FS_FontInfo::createFont(u"liberation sans", {700, true}, catalog);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->getPostScriptName(), "LiberationSans-BoldItalic");
    EXPECT_EQ(bold->getFontStyle(), (FontStyle{700, true}));
    const auto standard = FS_FontInfo::createFont(u"Times-Roman", {}, catalog);
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->getFontFileType(), FontFileType::Type1);
    EXPECT_EQ(standard->getPostScriptName(), "Times-Roman");
    // A name that merely begins like a known family must give nothing, not the nearest face.
    EXPECT_FALSE(FS_FontInfo::createFont(u"Arial Narrow Nonesuch", {}, catalog));
}

TEST(FontInfo, ReportsMetricsAndVerticalForms) {
    FontCatalog catalog;
    const auto japanese = FS_FontInfo::createFont(u"IPAGothic", {}, catalog);
    ASSERT_TRUE(japanese);
    EXPECT_TRUE(japanese->hasVerticalGlyph());
    EXPECT_TRUE(japanese->getOutlineTextMetrics().hasCodePage(17));  // code page 932
    // The ideographic comma sits in another corner of its cell in vertical text, so the font has a
    // second glyph for it.
    const auto comma = japanese->getGlyphID(u'\u3001', false);
    const auto upright = japanese->getGlyphID(u'\u3001', true);
    ASSERT_TRUE(comma && upright);
    EXPECT_NE(*comma, *upright);
    // A code point of the private use area, for which this font has no glyph: the result is empty,
    // not the glyph for missing characters.
    EXPECT_FALSE(japanese->getGlyphID(u'\uE000', false));
    // The comma fills a full-width cell, one em, so widths are counted in thousandths of the em.
    EXPECT_FLOAT_EQ(japanese->getGlyphWidth(*comma, false), 1000);
}

}  // namespace
}  // namespace qlf
