// Text encodings.
#include <gtest/gtest.h>

#include "common/code_page.h"
#include "common/pdf_text_encoding.h"
#include "common/unicode.h"
#include "tests/support/command.h"

namespace tabulon {
namespace {

// Converts text between UTF-16, UTF-8, code pages and the encodings of PDF strings, and checks
// what happens to characters that the target lacks. A CodePage is looked up by number or name, and
// the lookup comes back empty for a name it does not know. CodePage's encode puts a substitute in
// place of a missing character, while encodePdfDocEncoding refuses the whole text. The legacy
// encodings are also judged by iconv and Python, run as separate programs, so that an error shared
// by encode and decode does not go unnoticed.
TEST(Unicode, ConvertsAndReplacesWhatIsIllFormed) {
    EXPECT_EQ(toUtf8(u"é😀"), "é😀");
    // A high surrogate with no low one after it becomes one U+FFFD, and the letter behind it
    // survives.
    EXPECT_EQ(toUtf8(std::u16string{0xD800, u'a'}), "\uFFFDa");
    EXPECT_EQ(toUtf16("\xFF日"), u"\uFFFD日");
    EXPECT_EQ(toUtf16Bytes(u"€", ByteOrder::Little), (Bytes{0xAC, 0x20}));
    // The emoji takes units 2 and 3, so a cut at 2 would split its pair; the result stops at 1
    // unit instead.
    EXPECT_EQ(cutToUnits(u"a😀b", 2), u"a");
}

TEST(CodePage, ConvertsAndKnowsWhatItCannotHold) {
    const auto japanese = CodePage::numbered(932);
    ASSERT_TRUE(japanese);
    // The a is written as \x61 because a plain a after \xFA would be read as one more hex digit.
    EXPECT_EQ(japanese->encode(u"日a"), "\x93\xFA\x61");
    EXPECT_EQ(japanese->decode("\x96\x7B"), u"本");
    EXPECT_FALSE(japanese->holds(u"Résumé"));
    EXPECT_TRUE(CodePage::numbered(65001)->holds(u"Résumé"));
    EXPECT_FALSE(CodePage::named("no-such-encoding"));
    EXPECT_EQ(CodePage::named("utf16le")->name(), "UTF-16LE");
}

TEST(CodePage, SubstitutesWhatItsOwnReadersAccept) {
    for (const char* name : {"Windows-31J", "Shift_JIS", "EUC-JP", "ISO-2022-JP", "ISO-2022-KR",
                             "x11-compound-text", "ISO-8859-1"}) {
        const auto page = CodePage::named(name);
        ASSERT_TRUE(page) << name;
        // ISO-8859-1 holds the é and other encodings may not, so the test fixes only that the
        // substitutes can be read back and that the a is kept.
        const std::u16string back = page->decode(page->encode(u"a\U0001F600é"));
        EXPECT_EQ(back.find(u'\uFFFD'), std::u16string::npos) << name;
        EXPECT_TRUE(back.starts_with(u'a')) << name;
    }
    // HZ, which iconv does not know, read by Python's codecs.
    const std::string hz = CodePage::named("HZ-GB-2312")->encode(u"a~b日\uD55C");
    // The tilde introduces HZ's escapes, so it must be escaped to come back as a single one. The
    // Korean syllable is not in GB 2312 and becomes the question mark.
    EXPECT_EQ(test::run({test::kPython, "-c",
                         "import sys; print(sys.stdin.buffer.read().decode('hz'), end='')"},
                        hz)
                  .out,
              "a~b日?");
    // Also where the question mark must first announce its character set.
    for (const char* name :
         {"Windows-31J", "ISO-2022-JP", "ISO-2022-KR", "ISO-8859-1", "HZ-GB-2312"}) {
        const auto page = CodePage::named(name);
        ASSERT_TRUE(page) << name;
        // The emoji is two UTF-16 units but leaves one question mark. In the encodings that switch
        // character sets, the z shows that the reader is in the right set again.
        EXPECT_EQ(page->decode(page->encode(u"a\U0001F600z")), u"a?z") << name;
    }
}

TEST(CodePage, TheJisEncodingsHoldTheCharactersOfTheirStandardsAlone) {
    // The circled digit and the kanji are vendors' characters, the accent only JIS X 0212's; the
    // digit is also GB 2312's, which ISO-2022-JP-2 holds too.
    const std::u16string text = u"a\u2460\u9AD9\u6F22\u00E9\U00020BB7z";
    const struct {
        // Both CodePage::named and iconv are given this name, so a new row needs one that both
        // know.
        const char* name;
        const char* utf8;
    } cases[] = {
        {"Shift_JIS", "a??漢??z"}, {"SJIS", "a??漢??z"},        {"ISO-2022-JP-2", "a①?漢é?z"},
        {"EUC-JP", "a??漢é?z"},    {"ISO-2022-JP", "a??漢??z"}, {"ISO-8859-1", "a???é?z"},
    };
    for (const auto& [name, utf8] : cases) {
        const auto page = CodePage::named(name);
        ASSERT_TRUE(page) << name;
        // A strict reader of the encoding takes the bytes.
        const test::CommandResult read =
            test::run({"iconv", "-f", name, "-t", "UTF-8"}, page->encode(text));
        // iconv exits with an error on a sequence that is invalid in the encoding, so this catches
        // bytes that a lenient decoder would let through.
        EXPECT_EQ(read.exitCode, 0) << name << ": " << read.err;
        EXPECT_EQ(read.out, utf8) << name;
    }
    // The vendor's code page does hold the circled digit, at 87 40, so only the last character is
    // replaced.
    EXPECT_EQ(CodePage::named("Windows-31J")->encode(u"\u2460\U00020BB7"), "\x87\x40?");
}

TEST(CodePage, TheJisEncodingsWriteTheMinusAndTheSignsOfTheirStandards) {
    const std::u16string text = u"−1,234 〜‖¢£¬";
    for (const char* name : {"Windows-31J", "Shift_JIS", "SJIS", "EUC-JP", "ISO-2022-JP"}) {
        const auto page = CodePage::named(name);
        ASSERT_TRUE(page) << name;
        const test::CommandResult written =
            test::run({"iconv", "-f", "UTF-8", "-t", name}, toUtf8(text));
        ASSERT_EQ(written.exitCode, 0) << name << ": " << written.err;
        EXPECT_EQ(page->encode(text), written.out) << name;
    }
    // This one also has the sets of China and Europe, where they are written instead.
    for (const char* name : {"Shift_JIS", "EUC-JP", "ISO-2022-JP", "ISO-2022-JP-2"}) {
        // Windows-31J is left out of this list because its table reads the minus sign's code, 81
        // 7C, back as the full-width U+FF0D, so the text would not return unchanged.
        const test::CommandResult read =
            test::run({"iconv", "-f", name, "-t", "UTF-8"}, CodePage::named(name)->encode(text));
        EXPECT_EQ(read.out, toUtf8(text)) << name << ": " << read.err;
    }
    // There the minus and the wave dash stay themselves after Chinese and Korean, and the
    // full-width forms and the parallel sign that vendors read at their codes are kept too.
    const std::u16string mixed = u"丢−1 한〜 丢¢£¬ ∥￢～－￠￡";
    const std::string written = CodePage::named("ISO-2022-JP-2")->encode(mixed);
    EXPECT_EQ(test::run({"iconv", "-f", "ISO-2022-JP-2", "-t", "UTF-8"}, written).out,
              toUtf8(mixed));
    // A second decoder reads the same bytes, so the switches between the Japanese, Chinese and
    // Korean sets do not rest on iconv's reading alone.
    EXPECT_EQ(test::run({test::kPython, "-c",
                         "import sys; print(sys.stdin.buffer.read().decode('iso2022_jp_2'), "
                         "end='')"},
                        written)
                  .out,
              toUtf8(mixed));
}

TEST(PdfTextEncoding, WinAnsiAgreesWithCodePage1252) {
    const auto western = CodePage::numbered(1252);
    int defined = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t character = winAnsiEncoding().toUnicode(byte);
        // Zero marks a byte without a character. The count after the loop keeps a table with too
        // many such gaps from passing unnoticed.
        if (character == 0) continue;
        ++defined;
        EXPECT_EQ(western->decode(std::string(1, char(byte)))[0], character) << byte;
        // As this holds for each defined byte, no two of them can share a character.
        EXPECT_EQ(winAnsiEncoding().toByte(character), byte);
    }
    EXPECT_EQ(defined, 216);
}

TEST(PdfTextEncoding, DecodesEveryFormOfTextString) {
    // Without a mark at the start, the bytes are PDFDocEncoding, where 18 and 1F are accents, not
    // control characters. The next two strings start with the marks of UTF-16 and UTF-8, which
    // select the decoder and are not part of the text.
    EXPECT_EQ(decodePdfTextString(asBytes("\xA0\x18\x1F\x80\x9E\t\xE9")), u"€˘˜•ž\té");
    EXPECT_EQ(decodePdfTextString(asBytes("\xFE\xFF\x65\xE5")), u"日");
    EXPECT_EQ(decodePdfTextString(asBytes("\xEF\xBB\xBF日")), u"日");
}

TEST(PdfTextEncoding, EncodesWhatPdfDocEncodingHolds) {
    const std::u16string text = u"€˘•ž\t\r\né";
    const auto bytes = encodePdfDocEncoding(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "\xA0\x18\x80\x9E\t\r\n\xE9");
    EXPECT_EQ(decodePdfTextString(asBytes(*bytes)), text);
    EXPECT_FALSE(encodePdfDocEncoding(u"Ω"));
    // Tab, carriage return and line feed are accepted above, but this control character is
    // refused.
    EXPECT_FALSE(encodePdfDocEncoding(std::u16string(1, u'\x01')));
}

}  // namespace
}  // namespace tabulon
