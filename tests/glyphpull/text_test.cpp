// PDF_GetText and PDF_GetFileInfo.
#include <iterator>
#include <set>
#include <sstream>

#include <unicode/ucnv.h>

#include "common/unicode.h"
#include "tests/glyphpull/extraction.h"
#include "tests/support/command.h"

namespace tabulon::test {
namespace {

// Builds small PDFs in memory, extracts their text or file information, and compares the result
// with exact strings, with the words mutool finds, or with the verdict of a Python script. The
// constants and helpers here supply what recurs: the byte order mark and rows of stars in expected
// output, a page setup with Japanese fonts, and ways to split text for comparison. Tests that loop
// over cases store a new PDF or pass new options on each turn, so the files of the fixture are
// overwritten as they go.
const std::string kMark = "\xEF\xBB\xBF";
const std::string kStars(32, '*');
// H writes across and V writes down. Both encodings take UCS-2 codes, so the hex digits of a
// string are the characters themselves: 4e00 is 一. No font file is embedded; the text has to come
// from the codes.
const PageSetup kJapanese{
    .fonts =
        "/H<</Type/Font/Subtype/Type0/Encoding/UniJIS-UCS2-H/DescendantFonts[<</Type/Font"
        "/Subtype/CIDFontType0/BaseFont/Mincho/FontDescriptor<</Flags 4>>"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(Japan1)>>>>]>>"
        "/V<</Subtype/Type0/Encoding/UniJIS-UCS2-V/DescendantFonts[<<>>]>>"};

ExtractOptions utf8(int flags) {
    return {flags, "UTF-8", "English", 0};
}

// Each call is a text object of its own, so Td counts from the origin of the page and not from the
// text before. The units are hex, four digits a code.
std::string japaneseAt(int x, int y, std::string_view font, std::string_view units) {
    return fmt::format("BT /{} 10 Tf {} {} Td <{}> Tj ET ", font, x, y, units);
}

// Splits at the line feed alone, so a carriage return would stay in the line. A line feed at the
// very end adds no empty line, which lets a caller take the last element as the last line written.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Splits at white space of whatever kind and length, so line ends and spacing play no part in a
// comparison.
std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), {}};
}

std::string documentWithInformation() {
    PdfBuilder builder;
    builder.addPage(textAt(50, 700, "one"));
    builder.addPage(textAt(50, 700, "two"));
    // The first bookmark has a child without a title, which shows up as an empty line in the
    // output. The octal escape \351 is é.
    builder.addCatalogEntries(
        "/Version/2.0/Outlines<</First<</Title(Caf\\351)/First<<>>/Next<</Title(End)>>>>>>");
    // The title is written in UTF-16, announced by feff, and the others in single bytes, so both
    // kinds of PDF string are read. Company is not among the entries that the text output lists
    // and must be left out.
    builder.addTrailerEntries(
        "/Info<</Title<feffd55cae00>/Subject(S)/Author(A)/Keywords(K)/Creator(C)/Producer(P)"
        "/CreationDate(D:2024)/ModDate(D:2025)/Company(not shown)>>");
    return builder.build();
}

TEST_F(Extraction, EveryEncodingHoldsTheWordsThatMutoolFinds) {
    use(onePagePdf(textAt(50, 700, "Net income") + textAt(300, 700, "1,234.50") +
                       japaneseAt(50, 650, "H", "65e5672c"),
                   kJapanese));
    const std::vector<std::string> wanted = wordsOf(mutoolText(pdf));
    // Net, income, 1,234.50 and 日本. Stopping here on a wrong count also keeps wanted.back() below
    // valid.
    ASSERT_EQ(wanted.size(), 4U);
    // The mark is compared after decoding, when the text is UTF-8 again, so the same three bytes
    // stand for the mark of UTF-16 too. It is empty where the output has none or where Python's
    // codec swallows it.
    struct Case {
        ExtractOptions options;
        const char* codec;
        std::string mark;
        bool holdsJapanese = true;
    };
    constexpr int kPlain = EXTRACT_PLAIN_PAGE_END;
    // A byte order that is not EXTRACT_BIG_ENDIAN; with it, plain UTF-16 must come out
    // little-endian.
    constexpr int kLittle = 7;
    // Plain UTF-16 follows the byte order option. UTF-16LE and UTF-16BE carry the order in their
    // names, so their rows pass the contrary option, which must have no effect.
    const Case cases[] = {
        {{kPlain, "UTF-8", "English", 0}, "utf-8", kMark},
        {{kPlain, "UTF-16", "English", EXTRACT_BIG_ENDIAN}, "utf-16-be", kMark},
        {{kPlain, "UTF-16", "English", kLittle}, "utf-16-le", kMark},
        {{kPlain, "UTF-16LE", "English", EXTRACT_BIG_ENDIAN}, "utf-16-le", kMark},
        {{kPlain, "UTF-16BE", "English", kLittle}, "utf-16-be", kMark},
        // Readers of UTF-32 take the byte order from the mark.
        {{kPlain, "UTF-32", "English", kLittle}, "utf-32", ""},
        {{kPlain, "UTF-32", "English", EXTRACT_BIG_ENDIAN}, "utf-32", ""},
        {{kPlain, "Windows-31J", "Japanese", 0}, "cp932", ""},
        {{kPlain, "Shift_JIS", "Japanese", 0}, "shift_jis", ""},
        {{kPlain, "EUC-JP", "Japanese", 0}, "euc_jp", ""},
        {{kPlain, "ISO-8859-1", "English", 0}, "latin-1", "", false},
        {{kPlain, "UTF-8", "", 0}, "cp932", ""},
    };
    for (const Case& item : cases) {
        textWith(item.options);
        // Python decodes strictly: a byte sequence that is wrong in the codec raises an error
        // instead of being replaced, and the comparison below then fails.
        const std::string decoded =
            outputOf({kPython, "-c",
                      "import sys; sys.stdout.buffer.write(open(sys.argv[1], "
                      "'rb').read().decode(sys.argv[2]).encode())",
                      out, item.codec});
        ASSERT_TRUE(decoded.starts_with(item.mark)) << item.codec;
        std::vector<std::string> words = wordsOf(decoded.substr(item.mark.size()));
        // Latin-1 has no place for 日本, so each of the two characters becomes a question mark. Once
        // that is checked, the word is exchanged for the wanted one and the remaining words go
        // through the common comparison.
        if (!item.holdsJapanese && !words.empty()) {
            EXPECT_EQ(words.back(), "??") << "the encoding's substitutes";
            words.back() = wanted.back();
        }
        EXPECT_EQ(words, wanted) << item.codec;
    }
}

/// Every name of every encoding that ICU knows.
std::set<std::string> icuEncodingNames() {
    // Converters may share an alias, and the set keeps it once. It also sorts the names, capitals
    // before small letters, which is the order of the expected faults in the test below.
    std::set<std::string> names;
    for (std::int32_t i = 0; i < ucnv_countAvailable(); ++i) {
        const char* name = ucnv_getAvailableName(i);
        UErrorCode status = U_ZERO_ERROR;
        const std::uint16_t aliases = ucnv_countAliases(name, &status);
        for (std::uint16_t a = 0; U_SUCCESS(status) && a < aliases; ++a)
            names.insert(ucnv_getAlias(name, a, &status));
    }
    return names;
}

TEST_F(Extraction, EveryFileReadsInItsEncodingWithEveryCharacterItHolds) {
    // One character a glyph: Latin, Japanese, Chinese, Korean, symbols, and beyond the basic plane.
    const std::u16string sample =
        u"AzÉßœ€ÆΩжש日本語ｶﾞ−〜‖¢£¬－～∥￠￡￢¥¦¯\\~①㈱ⅰ№∑≒丟丢简體中文한국어힣"
        u"\U00020BB7\U0001F600";
    std::string map, codes;
    // Gives each character one glyph code, i + 1, and maps it to its UTF-16 units. The first, A,
    // is code 0001 with unit 0041. A character beyond the basic plane is a pair of units: U+20BB7
    // becomes D842DFB7 under a single code.
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const std::size_t length = isHighSurrogate(sample[i]) ? 2 : 1;
        std::string units;
        for (const char16_t unit : sample.substr(i, length))
            units += fmt::format("{:04X}", static_cast<unsigned>(unit));
        codes += fmt::format("{:04X}", i + 1);
        map += fmt::format("<{:04X}> <{}>\n", i + 1, units);
        // Steps over the second half of a pair, which would otherwise get a code of its own. The
        // codes then have a gap, which does no harm, since the map and the string use the same
        // numbers.
        i += length - 1;
    }
    PdfBuilder builder;
    // The count before beginbfchar has to equal the number of entries, and each entry ends with a
    // line feed, so the line feeds are counted.
    const std::string toUnicode =
        builder.addStream("", "1 begincodespacerange <0000> <FFFF> endcodespacerange\n" +
                                  fmt::format("{} beginbfchar\n{}endbfchar",
                                              std::count(map.begin(), map.end(), '\n'), map));
    // Identity-H only passes the codes through and the font has no file, so the characters can be
    // known from the ToUnicode map alone.
    builder.addPage(japaneseAt(50, 700, "U", codes),
                    {.fonts = "/U<</Type/Font/Subtype/Type0/BaseFont/X/Encoding/Identity-H"
                              "/ToUnicode " +
                              toUnicode +
                              "/DescendantFonts[<</Type/Font/Subtype/CIDFontType2/BaseFont/X"
                              "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)>>>>]>>"});
    use(builder.build());
    std::string manifest;
    int file = 0;
    for (const std::string& name : icuEncodingNames()) {
        // The field must also hold the terminating zero, so a name of exactly EXTRACT_TEXT_SIZE
        // characters is already too long.
        if (name.size() >= EXTRACT_TEXT_SIZE) continue;
        ExtractOptions options{EXTRACT_PLAIN_PAGE_END, "", "Japanese", EXTRACT_BIG_ENDIAN};
        // copy writes no terminating zero. It is there because the empty literal above filled the
        // whole array with zeros.
        name.copy(options.encoding, name.size());
        // Numbered files, because an encoding's name need not be usable as a file name. Each
        // encoding keeps its own file until the judge has read them.
        out = folder.file(fmt::format("{}.txt", ++file));
        first = last = 0;
        // A refused encoding is no failure here: it is listed with an empty path. That is why
        // getText is called and not textWith, which expects success.
        manifest += name + "\t" + (getText(options) == EXTRACT_OK ? out : "") + "\n";
    }
    const CommandResult judged =
        run({kPython, TABULON_SOURCE_DIR "/tests/glyphpull/text_file_judge.py", toUtf8(sample)},
            manifest);
    ASSERT_EQ(judged.exitCode, 0) << judged.err;
    std::vector<std::string> faults = lines(judged.out);
    ASSERT_FALSE(faults.empty());
    // The last line of the judge is a summary, and the number after its first space must reach
    // 200, so a run in which hardly any encoding was accepted cannot pass. It is then removed,
    // which leaves the faults.
    EXPECT_GE(std::stoi(faults.back().substr(faults.back().find(' '))), 200) << faults.back();
    faults.pop_back();
    // Characters that ICU's tables of these encodings lack.
    EXPECT_THAT(faults, ElementsAre("852: misses ¬", "IBM424: misses ¯", "IBM852: misses ¬",
                                    "cp424: misses ¯", "cp852: misses ¬", "csIBM424: misses ¯",
                                    "csPCp852: misses ¬", "ebcdic-cp-he: misses ¯",
                                    "hp-roman8: misses ¯", "r8: misses ¯", "roman8: misses ¯"));
}

TEST_F(Extraction, WritesBookmarksPagesAndInformationInOrder) {
    use(documentWithInformation());
    const std::string bookmarkEnd = "\r\n" + kStars + "Bookmark End" + kStars + "\r\n\r\n";
    // The blank line after Café is the child without a title. The page-end lines count from 1, and
    // the block of file information comes after the last page.
    EXPECT_EQ(
        textWith(utf8(EXTRACT_BOOKMARKS)),
        kMark + "Café\r\n\r\nEnd\r\n" + bookmarkEnd + "one\r\n\r\n" + kStars + "-1- Page End" +
            kStars + "\r\n" + "two\r\n\r\n" + kStars + "-2- Page End" + kStars + "\r\n" +
            "\r\n**********************\r\n*  File Information  *\r\n**********************\r\n"
            "Title      : 한글\r\nSubject    : S\r\nAuthor     : A\r\nKeyWords   : K\r\n"
            "Creator    : C\r\nProducer   : P\r\nCreated    : D:2024\r\nModified   : D:2025\r\n"
            "Version    : 2.0\r\nPaper Size : 595 x 842 pt\r\nPages      : 2\r\n");
    // Without breaks the bookmarks run together, but a page still ends with its two line ends.
    // EXTRACT_PLAIN_PAGE_END leaves out the page-end lines and the file information as well.
    EXPECT_EQ(textWith(utf8(EXTRACT_BOOKMARKS | EXTRACT_NO_BREAKS | EXTRACT_PLAIN_PAGE_END)),
              kMark + "CaféEnd" + bookmarkEnd + "one\r\n\r\ntwo\r\n\r\n");
}

TEST_F(Extraction, JoinsTextsByTheirPlaces) {
    struct Case {
        int flags;
        std::string content;
        const char* expected;
    };
    // Written in the order low, right, left, while the page shows left and right on the upper row
    // and low beneath. The three rows that use it show that the content order is kept unless
    // EXTRACT_LAYOUT sorts by place, and that EXTRACT_NO_BREAKS drops the line end but not the
    // space within a row.
    const std::string shuffled =
        textAt(50, 600, "low") + textAt(200, 700, "right") + textAt(50, 700, "left");
    // Two characters of one vertical column, 40 points apart, and a third in a column 20 points to
    // the left. The first two join without a space and the third starts a line.
    const std::string columns = japaneseAt(200, 700, "V", "4e00") +
                                japaneseAt(200, 660, "V", "4e8c") +
                                japaneseAt(180, 600, "V", "4e09");
    // The further rows fix when a space is added: not after a text that already ends with one, not
    // where "old" starts right behind "b" in another font, and not between Japanese characters,
    // however wide the gap. Single letters stacked at one place across, a over b, join with a
    // space, while the longer cd starts a line.
    const Case cases[] = {
        {0, shuffled, "low\r\nright left"},
        {EXTRACT_LAYOUT, shuffled, "left right\r\nlow"},
        {EXTRACT_NO_BREAKS, shuffled, "lowright left"},
        {0, textAt(50, 700, "ends ") + textAt(200, 700, "x"), "ends x"},
        {0, textAt(50, 700, "b") + textAt(55.6, 700, "old", 10, "F2"), "bold"},
        {0, textAt(50, 700, "a") + textAt(50, 688, "b") + textAt(50, 676, "cd"), "a b\r\ncd"},
        {0, japaneseAt(50, 700, "H", "4e00") + japaneseAt(200, 700, "H", "4e8c"), "一二"},
        {0, columns, "一二\r\n三"},
        {EXTRACT_LAYOUT, textAt(50, 750, "a") + columns, "a\r\n一二\r\n三"},
    };
    for (const Case& item : cases) {
        use(onePagePdf(item.content, kJapanese));
        EXPECT_EQ(textWith(utf8(item.flags | EXTRACT_PLAIN_PAGE_END)),
                  kMark + item.expected + "\r\n\r\n");
    }
}

TEST_F(Extraction, FollowsThePageRangeAndReportsItsEnd) {
    PdfBuilder builder;
    for (const char* text : {"1", "2", "3"}) builder.addPage(textAt(50, 700, text));
    use(builder.build());
    struct Case {
        int first, last, end;
        std::vector<std::string> pages;
    };
    const ExtractOptions options{.flags = EXTRACT_PLAIN_PAGE_END};
    // A first page of 0 begins at page 1, and a last page of 99 is cut to the 3 pages there are.
    for (const Case& item : {Case{0, 2, 2, {"1", "2"}}, {2, 99, 3, {"2", "3"}}, {3, 3, 3, {"3"}}}) {
        first = item.first;
        last = item.last;
        EXPECT_EQ(getText(options), EXTRACT_OK);
        EXPECT_EQ(wordsOf(contentsOf(out)), item.pages);
        // Both variables come back as the last page that was read, so a caller has to set the
        // range again before the next call.
        EXPECT_EQ(std::pair(first, last), std::pair(item.end, item.end));
    }
}

TEST_F(Extraction, AFailureHasACodeAndLeavesNoFile) {
    // Nothing has been stored yet, so in.pdf does not exist.
    EXPECT_EQ(getText({}), EXTRACT_CANNOT_OPEN);
    use("no PDF at all");
    EXPECT_EQ(getText({}), EXTRACT_UNREADABLE);
    use(onePagePdf(textAt(50, 700, "text")));
    EXPECT_EQ(getText({0, "Klingon", "English", 0}), EXTRACT_UNKNOWN_ENCODING);
    // Their pieces, encoded one by one, would not read as one text.
    EXPECT_EQ(getText({0, "SCSU", "English", 0}), EXTRACT_UNKNOWN_ENCODING);
    EXPECT_EQ(getText({0, "BOCU-1", "English", 0}), EXTRACT_UNKNOWN_ENCODING);
    // Page 2 of a document with one page is an error. The reversed range below it succeeds
    // instead, but writes no file, as the folder list shows.
    first = last = 2;
    EXPECT_EQ(getText({}), EXTRACT_ERROR);
    first = 2, last = 1;
    EXPECT_EQ(getText({}), EXTRACT_OK);
    // Here the missing range is the cause: the calls in the loop below pass null options too and
    // get as far as the output file.
    EXPECT_EQ(PDF_GetText(pdf.c_str(), out.c_str(), nullptr, nullptr, nullptr, nullptr),
              EXTRACT_ERROR);
    EXPECT_THAT(folder.list(), ElementsAre("in.pdf"));

    // One path lies in a folder that does not exist, so it cannot be opened. The other opens but
    // takes no data, and this late failure must give the same code.
    for (const std::string& unwritable : {folder.file("no/out.txt"), std::string("/dev/full")}) {
        first = last = 0;
        EXPECT_EQ(PDF_GetText(pdf.c_str(), unwritable.c_str(), nullptr, &first, &last, nullptr),
                  EXTRACT_CANNOT_OPEN);
    }
}

TEST_F(Extraction, NeedsThePasswordAndTheRightToCopy) {
    FileInfoRecord info;
    // This file needs a password to open. A wrong one gives different codes: EXTRACT_DENIED for
    // text, EXTRACT_FAILED for the count of pictures.
    use(qpdfEncrypted(onePagePdf(""), "user", "owner"));
    EXPECT_EQ(getText({}, "wrong"), EXTRACT_DENIED);
    EXPECT_EQ(existingImages("wrong"), EXTRACT_FAILED);
    EXPECT_EQ(getText({}, "user"), EXTRACT_OK);
    ASSERT_EQ(PDF_GetFileInfo(pdf.c_str(), &info, 0, "user"), EXTRACT_OK);
    EXPECT_STREQ(info.passwordKind, "UserPassword");

    // This file opens without a password but forbids extraction, so access depends on the owner
    // password. Reading the file information stays allowed without it.
    use(qpdfEncrypted(onePagePdf(""), "", "owner", {"--extract=n"}));
    EXPECT_EQ(getText({}), EXTRACT_DENIED);
    EXPECT_EQ(getImages(), EXTRACT_DENIED);
    EXPECT_EQ(getText({}, "owner"), EXTRACT_OK);
    EXPECT_EQ(getImages(0, "owner"), EXTRACT_OK);
    EXPECT_EQ(existingImages(), EXTRACT_FAILED);
    EXPECT_EQ(existingImages("owner"), 0);
    ASSERT_EQ(PDF_GetFileInfo(pdf.c_str(), &info, 0, nullptr), EXTRACT_OK);
    // The kind tells how the file is protected and not what the caller passed: no password was
    // given in this call.
    EXPECT_STREQ(info.passwordKind, "OwnerPassword");
}

TEST_F(Extraction, FileInformationIsWholeUtf8) {
    FileInfoRecord info;
    use(documentWithInformation());
    ASSERT_EQ(PDF_GetFileInfo(pdf.c_str(), &info, 0, nullptr), EXTRACT_OK);
    EXPECT_THAT((std::vector<std::string>{info.version, info.title, info.subject, info.author,
                                          info.keywords, info.creator, info.producer, info.created,
                                          info.modified, info.passwordKind, info.paperSize}),
                ElementsAre("2.0", "한글", "S", "A", "K", "C", "P", "D:2024", "D:2025",
                            "NoPassword", "595 x 842 pt"));
    EXPECT_EQ(info.pageCount, 2);

    PdfBuilder builder;
    builder.addPage("");
    // In UTF-8, 300 é take 600 bytes, more than the field keeps. The cut has to fall between two
    // characters, or the title would end in half of one.
    builder.addTrailerEntries("/Info<</Title(" + std::string(300, '\xE9') + ")>>");
    use(builder.build());
    ASSERT_EQ(PDF_GetFileInfo(pdf.c_str(), &info, 0, nullptr), EXTRACT_OK);
    EXPECT_EQ(std::string(info.title).size(), 254U) << "127 characters of two bytes";
}

}  // namespace
}  // namespace tabulon::test
