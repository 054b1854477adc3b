// Embedded TrueType, CFF and Type 1 programs, their subsets, and faces that refuse embedding.
#include <fstream>
#include <regex>

#include "common/file.h"
#include "common/unicode.h"
#include "inkwell/api/c_pdf.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/inkwell/text_fonts.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// The tests read these faces from the system, so the font packages must be installed at these
// paths.
constexpr auto kLiberationSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr auto kLiberationSansBold = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
constexpr auto kCffFace = "/usr/share/fonts/opentype/urw-base35/C059-Roman.otf";

/// Embeds every face that allows it; the caller's files come first.
class EmbeddingPdf : public TestPdf {
public:
    // The order matters: the document is opened, then given its fonts and the embedding options,
    // and only then gets a page. A caller can go straight on to showText. The second parameter
    // decides whether standard fonts such as Helvetica are embedded too.
    explicit EmbeddingPdf(std::vector<std::string> files = {}, bool standardFonts = false,
                          std::optional<std::vector<std::u16string>> fallbacks = {})
        : extra_{std::move(files), std::move(fallbacks)} {
        // The size limits of the subset tests below are measured with compression on.
        compress();
        open();
        pl_SetExtraFontManager(*this, &manager_);
        const PL_EmbedOptionTD options{PL_EMBED_ALL, 0, nullptr, true, true, false, standardFonts};
        EXPECT_EQ(pl_PutEmbOpt(*this, &options), PL_OK);
        EXPECT_EQ(pl_CreatePage(*this), PL_OK);
    }

    PL_ERROR showText(std::u16string_view face, const char16_t* text, float y, int style = 0,
                      int weight = 400) {
        const PL_FontTD font = fontNamed(face, 12, style, weight);
        // A face that may not be embedded is refused here, so tests of licences get that code as
        // the result of showText and no text is shown.
        if (const PL_ERROR error = pl_SetFont(*this, &font)) return error;
        pl_TextTo(*this, 10, y);
        return pl_ShowTextU(*this, text);
    }

private:
    qlf::FS_ExtraFonts extra_;
    // Declared after extra_, whose address it takes, so that extra_ is built before it and
    // destroyed after it.
    qlf::FS_ExtraFontManager manager_{&extra_};
};

// Counts the pixels that are not white. Text can be extracted even when a glyph has lost its
// outline, so tests use this to show that something was drawn.
int inkedPixels(const Rendering& page) {
    int inked = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) inked += page.at(x, y) != kWhite;
    return inked;
}

// A composite font keeps its descriptor in its descendant, a simple font in its own dictionary. A
// path that leads nowhere prints as "null", which tells the two apart.
std::string descriptorOf(const TestPdf& pdf, const std::string& font) {
    const std::string path = "pages/1/Resources/Font/" + font;
    const std::string descendant = pdf.show(path + "/DescendantFonts/1/FontDescriptor");
    return descendant != "null" ? descendant : pdf.show(path + "/FontDescriptor");
}

/// A copy of a TrueType file with another big-endian value of `size` bytes at `offset` of its
/// OS/2 table.
std::string withOs2Field(const ScratchFolder& folder, std::string_view name, const char* source,
                         std::size_t offset, std::uint32_t value, int size) {
    const tabulon::MappedFile file(source);
    std::string data(reinterpret_cast<const char*>(file.bytes().data()), file.bytes().size());
    // Goes through uint8_t because char may be signed, and a byte such as 0xFF would otherwise
    // fill the upper bits.
    const auto read32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(data[at])) << 24 |
               std::uint32_t(std::uint8_t(data[at + 1])) << 16 |
               std::uint32_t(std::uint8_t(data[at + 2])) << 8 | std::uint8_t(data[at + 3]);
    };
    // The header of the file holds the number of tables as a big-endian 16-bit value at byte 4.
    const std::size_t tables = std::uint8_t(data[4]) << 8 | std::uint8_t(data[5]);
    for (std::size_t i = 0; i < tables; ++i) {
        // The header takes 12 bytes and each table record 16, so the third record starts at 12 +
        // 32 = 44.
        const std::size_t record = 12 + 16 * i;
        if (data.compare(record, 4, "OS/2") != 0) continue;
        // A record holds the tag, the checksum and the offset, four bytes each, so the offset of
        // the table is at byte 8.
        const std::size_t at = read32(record + 8) + offset;
        // Writes the highest byte first. For the value 0x0100 in two bytes, the first step shifts
        // by 8 and stores 0x01, and the second stores 0x00.
        for (int k = 0; k < size; ++k)
            data[at + k] = static_cast<char>(value >> 8 * (size - 1 - k) & 0xFF);
    }
    const std::string path = folder.file(name);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anyone is given its path.
    std::ofstream(path, std::ios::binary) << data;
    return path;
}

/// A copy of a TrueType file, Liberation Sans by default, with other licence bits.
std::string withLicenceBits(const ScratchFolder& folder, std::string_view name,
                            std::uint16_t fsType, const char* source = kLiberationSans) {
    constexpr std::size_t kFsType = 8;  // After version, xAvgCharWidth, weight and width.
    return withOs2Field(folder, name, source, kFsType, fsType, 2);
}

TEST(EmbeddedFonts, TrueTypeBecomesACompositeFontWithASubset) {
    EmbeddingPdf pdf;
    ASSERT_EQ(pdf.showText(u"Liberation Sans", u"Liberation \u0151\u03a9", 180), PL_OK);
    // Another style of the same family makes a second font, F2, with a subset of its own.
    ASSERT_EQ(pdf.showText(u"Liberation Sans", u"Second line", 160, PL_FONT_ITALIC), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "Liberation őΩ Second line");
    EXPECT_EQ(extractedText(pdf.path()), "Liberation őΩ Second line");
    const std::string font = pdf.show("pages/1/Resources/Font/F1");
    EXPECT_THAT(font, HasSubstr("/Subtype/Type0"));
    EXPECT_THAT(font, HasSubstr("/Encoding/Identity-H"));
    EXPECT_THAT(descriptorOf(pdf, "F1"), HasSubstr("/FontFile2"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F1/DescendantFonts/1/FontDescriptor/FontFile2"),
                HasSubstr("/Length1 "));
    // Each subset has a tag of its own, even of one family.
    const std::regex tag("/BaseFont/([A-Z]{6})\\+LiberationSans");
    std::smatch regular, italic;
    ASSERT_TRUE(std::regex_search(font, regular, tag));
    const std::string second = pdf.show("pages/1/Resources/Font/F2");
    ASSERT_TRUE(std::regex_search(second, italic, std::regex("/BaseFont/([A-Z]{6})\\+")));
    EXPECT_NE(regular[1], italic[1]);
    EXPECT_GT(inkedPixels(pdf.render()), 100);
}

// With CFF outlines the face becomes a simple Type1 font, whose descriptor is on the font itself,
// where the TrueType face above becomes a composite one.
TEST(EmbeddedFonts, CffOutlinesGoInAsABareCffProgram) {
    EmbeddingPdf pdf({kCffFace});
    ASSERT_EQ(pdf.showText(u"C059", u"CFF text \u0151", 180), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "CFF text ő");
    EXPECT_EQ(extractedText(pdf.path()), "CFF text ő");
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F1"), HasSubstr("/Subtype/Type1"));
    EXPECT_THAT(descriptorOf(pdf, "F1"), HasSubstr("/FontFile3"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F1/FontDescriptor/FontFile3"),
                HasSubstr("/Subtype/Type1C"));
}

TEST(EmbeddedFonts, ACffSubsetKeepsTheGlyphsOfEveryEncoding) {
    // The letter lies beyond WinAnsi, so it takes a low code of a second encoding; the subset
    // must keep its glyph, not the glyph that has that code for its id.
    EmbeddingPdf pdf({kCffFace});
    ASSERT_EQ(pdf.showText(u"C059", u"\u0151", 180), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "ő");
    // The text comes out right even with the wrong glyph in the subset, so the drawn pixels are
    // checked as well.
    EXPECT_GT(inkedPixels(pdf.render()), 10);
}

TEST(EmbeddedFonts, Type1ProgramsGoInWholeOnceForAllTheirEncodings) {
    // Standard fonts are embedded here, without which Helvetica would bring no program into the
    // file.
    EmbeddingPdf pdf({}, true);
    ASSERT_EQ(pdf.showText(u"Helvetica", u"Type 1 \u0151", 180), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "Type 1 ő");
    EXPECT_EQ(extractedText(pdf.path()), "Type 1 ő");
    const std::string program = pdf.show("pages/1/Resources/Font/F1/FontDescriptor/FontFile");
    // A Type 1 program has three parts, the clear text, the encrypted portion and the trailer, and
    // PDF requires the length of each.
    for (const char* key : {"/Length1 ", "/Length2 ", "/Length3 "})
        EXPECT_THAT(program, HasSubstr(key));
    // The last letter needs a second encoding and so a second font, F2, whose descriptor must lead
    // to the same program.
    EXPECT_EQ(program, pdf.show("pages/1/Resources/Font/F2/FontDescriptor/FontFile"));
}

TEST(EmbeddedFonts, PfbFilesLoseTheirSegmentHeaders) {
    EmbeddingPdf pdf({"/usr/share/fonts/X11/Type1/C059-Roman.pfb"});
    ASSERT_EQ(pdf.showText(u"C059", u"Segments", 180), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.render().warnings, "");
    EXPECT_EQ(singleSpaced(pdf.text()), "Segments");
    const std::string program = pdf.stream("pages/1/Resources/Font/F1/FontDescriptor/FontFile");
    // A PFB file puts a binary header before each of its segments. PDF takes the bare program,
    // which has to start with its own first comment.
    EXPECT_TRUE(program.starts_with("%!PS-AdobeFont")) << program.substr(0, 20);
}

TEST(EmbeddedFonts, AFewGlyphsOfAJapaneseFaceMakeASmallSubset) {
    EmbeddingPdf pdf;
    ASSERT_EQ(pdf.showText(u"IPAGothic", u"日本語", 180), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "日本語");
    // The whole face holds some 6 MB.
    EXPECT_LT(pdf.bytes().size(), 20'000U);
}

TEST(EmbeddedFonts, ACidKeyedCffFaceGoesInAsASmallSubsetByItsOwnCids) {
    EmbeddingPdf pdf;
    ASSERT_EQ(pdf.showText(u"Noto Sans CJK JP", u"日本語のAbc", 180), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.render().warnings, "");
    EXPECT_EQ(singleSpaced(pdf.text()), "日本語のAbc");
    EXPECT_EQ(extractedText(pdf.path()), "日本語のAbc");
    const std::string descendant = pdf.show("pages/1/Resources/Font/F1/DescendantFonts/1");
    EXPECT_THAT(descendant, HasSubstr("/Subtype/CIDFontType0"));
    // The codes in the text are the CIDs of the face itself, so no Adobe character collection is
    // named.
    EXPECT_THAT(descendant, HasSubstr("/Ordering(Identity)"));  // The face's own.
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F1/DescendantFonts/1/FontDescriptor/FontFile3"),
                HasSubstr("/Subtype/CIDFontType0C"));
    EXPECT_GT(inkedPixels(pdf.render()), 100);
    // The face holds some 65,000 glyphs in 16 MB.
    EXPECT_LT(pdf.bytes().size(), 20'000U);
}

TEST(EmbeddedFonts, ACharacterBeyondTheBasicPlaneIsOneGlyphOfItsFace) {
    EmbeddingPdf pdf;
    selectFont(pdf, u"Noto Sans CJK JP", 12);
    float width = 0;
    // The character takes two UTF-16 units. Measured as two glyphs it would not be one em, 12 at
    // this size.
    ASSERT_EQ(pl_GetStrWidthU(pdf, u"\U00020BB7", &width), PL_OK);
    EXPECT_FLOAT_EQ(width, 12);  // An ideograph is an em wide.
    pl_TextTo(pdf, 10, 180);
    ASSERT_EQ(pl_ShowTextU(pdf, u"a\U00020BB7b"), PL_OK);
    // Vertical writing needs a font resource of its own, so the face is selected again and becomes
    // F2.
    ASSERT_EQ(pl_SetWriteDirect(pdf, PL_WRITE_DOWNWARD, false), PL_OK);
    selectFont(pdf, u"Noto Sans CJK JP", 12);
    pl_TextTo(pdf, 150, 160);
    ASSERT_EQ(pl_ShowTextU(pdf, u"\U00020BB7"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.render().warnings, "");
    EXPECT_EQ(singleSpaced(pdf.text()), "a\U00020BB7b \U00020BB7");
    EXPECT_EQ(extractedText(pdf.path()), "a\U00020BB7b \U00020BB7");
    const std::vector<GlyphPosition> glyphs = glyphPositions(pdf.path());
    ASSERT_EQ(glyphs.size(), 4U);
    // The glyphs are a, the ideograph and b, followed by the vertical one. The distance from the
    // ideograph to the b must be the measured width, so the pair advances the line just once.
    EXPECT_NEAR(glyphs[2].x - glyphs[1].x, width, 0.01);
    // U+20BB7 less 0x10000 is 0x10BB7. Its upper ten bits, 0x42, give D842 and its lower ten,
    // 0x3B7, give DFB7, which is the pair that both maps must hold.
    for (const std::string font : {"F1", "F2"}) {
        EXPECT_THAT(pdf.stream("pages/1/Resources/Font/" + font + "/ToUnicode"),
                    HasSubstr("<D842DFB7>"));
    }
}

// One string is spread over two fonts of the same face: x and y go by one-byte codes in F1, and
// the character between them, which WinAnsi lacks, goes by glyph id in F2.
TEST(EmbeddedFonts, ACharacterBeyondTheBasicPlaneGoesByGlyphIdBesideOneByteCodes) {
    TestPdf pdf(PL_PDF_1_7);
    pdf.openWithPage();
    selectFont(pdf, u"DejaVu Sans", 12);
    pl_TextTo(pdf, 10, 180);
    ASSERT_EQ(pl_ShowTextU(pdf, u"x\U0001F600y"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.render().warnings, "");
    EXPECT_EQ(singleSpaced(pdf.text()), "x\U0001F600y");
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F1"), HasSubstr("/Encoding/WinAnsiEncoding"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2"), HasSubstr("/Encoding/Identity-H"));
}

TEST(EmbeddedFonts, ACharacterBeyondTheBasicPlaneFallsBackOrGoesMissingAsOne) {
    {
        // With a fallback face that has the character, the whole pair goes to it and none of it is
        // reported missing.
        EmbeddingPdf pdf({}, false, std::vector<std::u16string>{u"Noto Sans CJK JP"});
        ASSERT_EQ(pdf.showText(u"Liberation Sans", u"a\U00020BB7b", 180), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(singleSpaced(pdf.text()), "a\U00020BB7b");
        EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2"), HasSubstr("NotoSansCJKjp"));
    }
    // No fallback face this time, so the character is missing. By default it is noted and the call
    // succeeds.
    EmbeddingPdf pdf;
    ASSERT_EQ(pdf.showText(u"Liberation Sans", u"c\U00020BB7", 180), PL_OK);
    char16_t missing = 0;
    pl_GetMissGlyphChar(pdf, &missing);
    EXPECT_EQ(missing, u'\xD842');  // The first unit of the pair.
    pl_PutMissGlyphOpt(pdf, true);
    EXPECT_EQ(pl_ShowTextU(pdf, u"\U00020BB7"), PL_ERR_GLYPH_NOT_FOUND);
    // The message can name the whole code point, where the getter above has room for one unit
    // only.
    EXPECT_THAT(pdf.errorMessage(), HasSubstr("U+20BB7"));
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // One replacement character and not two, so the pair is missing as a single character. The
    // refused second string adds nothing.
    EXPECT_EQ(singleSpaced(pdf.text()), "c\xEF\xBF\xBD");
}

// The bits are those of fsType in the OS/2 table: 0x0002 forbids embedding, and 0x0100 forbids
// subsetting. A file that cannot be read as a font is simply not found.
TEST(EmbeddedFonts, RefusalsAndMissingFacesGiveTheirCodes) {
    const ScratchFolder folder;
    const std::string restricted = withLicenceBits(folder, "restricted.ttf", 0x0002);
    const std::string noSubsets = withLicenceBits(folder, "nosubset.ttf", 0x0100);
    const std::string corrupt = folder.file("corrupt.ttf");
    std::ofstream(corrupt) << "not a font";
    const struct {
        std::string file;
        PL_ERROR code;
    } cases[] = {{restricted, PL_ERR_EMBEDDING_LICENSE},
                 {noSubsets, PL_ERR_EMBEDDING_UNSUPPORTED},
                 {corrupt, PL_ERR_FONT_NOT_FOUND}};
    for (const auto& [file, code] : cases) {
        EmbeddingPdf pdf({file});
        // The corrupt file has no family name to read, so the test asks for it by the name of the
        // file.
        const std::u16string face = file == corrupt ? u"corrupt" : u"Liberation Sans";
        EXPECT_EQ(pdf.showText(face, u"x", 100), code) << file;
        EXPECT_THAT(pdf.errorMessage(), HasSubstr(tabulon::toUtf8(face)));
        EXPECT_TRUE(pdf.closesSoundlyDespiteFailures());
    }
}

TEST(EmbeddedFonts, AListedRestrictedFaceIsRefusedWhenSelected) {
    const ScratchFolder folder;
    qlf::FS_ExtraFonts extra{{withLicenceBits(folder, "restricted.ttf", 0x0002)}, {}};
    qlf::FS_ExtraFontManager manager{&extra};
    // Built from TestPdf because EmbeddingPdf embeds all faces, and this test needs the listed
    // mode.
    TestPdf pdf;
    pdf.open();
    pl_SetExtraFontManager(pdf, &manager);
    const PL_EmbedFaceName listed[] = {u"Liberation Sans"};
    const PL_EmbedOptionTD options{PL_EMBED_LISTED, 1, listed, true, true, false, false};
    ASSERT_EQ(pl_PutEmbOpt(pdf, &options), PL_OK);
    EXPECT_EQ(pl_InitFonts(pdf), PL_OK);  // Listing is no use yet.
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    const PL_FontTD font = fontNamed(u"Liberation Sans", 12);
    EXPECT_EQ(pl_SetFont(pdf, &font), PL_ERR_EMBEDDING_LICENSE);
    EXPECT_THAT(pdf.errorMessage(),
                HasSubstr("license restriction.\nFont name is : Liberation Sans"));
    EXPECT_TRUE(pdf.closesSoundlyDespiteFailures());
}

// Regular and bold share the listed name, but only the bold file forbids embedding. The verdict
// must therefore be made for each file and not for the family.
TEST(EmbeddedFonts, EachStyleOfAListedFamilyKeepsItsOwnLicence) {
    const ScratchFolder folder;
    qlf::FS_ExtraFonts extra{
        {kLiberationSans, withLicenceBits(folder, "bold.ttf", 0x0002, kLiberationSansBold)}, {}};
    qlf::FS_ExtraFontManager manager{&extra};
    TestPdf pdf;
    pdf.open();
    pl_SetExtraFontManager(pdf, &manager);
    const PL_EmbedFaceName listed[] = {u"Liberation Sans", u"Helvetica"};
    const PL_EmbedOptionTD options{PL_EMBED_LISTED, 2, listed, true, true, false, false};
    ASSERT_EQ(pl_PutEmbOpt(pdf, &options), PL_OK);
    ASSERT_EQ(pl_InitFonts(pdf), PL_OK);
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);

    // The weight of 700 is what selects the bold file, as the family name is the same.
    const PL_FontTD bold = fontNamed(u"Liberation Sans", 12, 0, 700);
    EXPECT_EQ(pl_SetFont(pdf, &bold), PL_ERR_EMBEDDING_LICENSE);
    EXPECT_THAT(pdf.errorMessage(),
                HasSubstr("license restriction.\nFont name is : Liberation Sans"));
    // The regular face allows embedding, and a listed standard font is neither embedded nor
    // refused.
    selectFont(pdf, u"Liberation Sans", 12);
    pl_TextTo(pdf, 10, 100);
    ASSERT_EQ(pl_ShowTextU(pdf, u"Regular"), PL_OK);
    selectFont(pdf, u"Helvetica", 12);
    pl_TextTo(pdf, 10, 80);
    ASSERT_EQ(pl_ShowTextU(pdf, u"Standard"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // The regular face is F1, so the refused bold face has not used up a resource name.
    EXPECT_THAT(descriptorOf(pdf, "F1"), HasSubstr("/FontFile2"));
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2"), Not(HasSubstr("/FontDescriptor")));
    EXPECT_EQ(singleSpaced(pdf.text()), "Regular Standard");
}

TEST(CjkFaces, TakeTheCMapOfTheFirstScriptThatTheirCodePagesName) {
    constexpr std::size_t kCodePages = 78;  // ulCodePageRange1.
    // Each bit stands for one script in the code page range of the OS/2 table. They are tested
    // from the lowest up: with traditional and simplified Chinese both set, simplified wins, and
    // with Korean and Japanese, Japanese does.
    constexpr std::uint32_t kJapanese = 1U << 17, kSimplified = 1U << 18, kKorean = 1U << 19,
                            kTraditional = 1U << 20;
    const struct {
        std::uint32_t codePages;
        const char* encoding;
    } cases[] = {{kSimplified, "/Encoding/UniGB-UTF16-H"},
                 {kTraditional, "/Encoding/UniCNS-UTF16-H"},
                 {kKorean, "/Encoding/UniKS-UTF16-H"},
                 {kTraditional | kSimplified, "/Encoding/UniGB-UTF16-H"},
                 {kKorean | kJapanese, "/Encoding/UniJIS-UTF16-H"}};
    for (const auto& [codePages, encoding] : cases) {
        // A new folder for each case, because the altered copy has the same file name each time.
        const ScratchFolder folder;
        qlf::FS_ExtraFonts extra{
            {withOs2Field(folder, "face.ttf", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                          kCodePages, codePages, 4)},
            {}};
        qlf::FS_ExtraFontManager manager{&extra};
        TestPdf pdf(PL_PDF_1_7);
        pdf.openWithPage();
        // The face is not embedded here, so its encoding must be one of the predefined Unicode
        // CMaps that a reader knows by name.
        pl_SetExtraFontManager(pdf, &manager);
        selectFont(pdf, u"IPAGothic", 12);
        pl_TextTo(pdf, 10, 100);
        ASSERT_EQ(pl_ShowTextU(pdf, u"中文"), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_THAT(pdf.show("pages/1/Resources/Font/F1"), HasSubstr(encoding)) << codePages;
        EXPECT_EQ(singleSpaced(pdf.text()), "中文");
    }
}

// By default a character without a glyph is noted and the text is shown. After pl_PutMissGlyphOpt
// the same situation is an error, and the refused string leaves nothing on the page.
TEST(EmbeddedFonts, AMissingGlyphIsNotedOrRefused) {
    EmbeddingPdf pdf;
    ASSERT_EQ(pdf.showText(u"Liberation Sans", u"a\u4e00", 180), PL_OK);
    char16_t missing = 0;
    pl_GetMissGlyphChar(pdf, &missing);
    EXPECT_EQ(missing, u'\u4e00');
    char16_t face[PL_FACE_NAME_SIZE];
    pl_GetCurAssignedFont(pdf, face);
    // The assigned face is still the one asked for, as there is no fallback to take over.
    EXPECT_EQ(std::u16string(face), u"Liberation Sans");
    pl_PutMissGlyphOpt(pdf, true);
    EXPECT_EQ(pl_ShowTextU(pdf, u"\u4e01"), PL_ERR_GLYPH_NOT_FOUND);
    EXPECT_THAT(pdf.errorMessage(), HasSubstr("U+4E01"));
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // The missing glyph extracts as nothing, not as some other character.
    EXPECT_EQ(singleSpaced(pdf.text()), "a\xEF\xBF\xBD");
}

TEST(EmbeddedFonts, AFallbackFaceShowsWhatTheFaceLacks) {
    // The fallback face is not named in any call that shows text; it comes in as F2 for the one
    // character that Liberation Sans lacks.
    EmbeddingPdf pdf({}, false, std::vector<std::u16string>{u"IPAGothic"});
    ASSERT_EQ(pdf.showText(u"Liberation Sans", u"a\u65e5b", 180), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "a日b");
    EXPECT_EQ(extractedText(pdf.path()), "a日b");
    EXPECT_THAT(pdf.show("pages/1/Resources/Font/F2"), HasSubstr("IPAGothic"));
}

// The fallback is given by family name alone. The regular text must bring in its regular face and
// the text of weight 700 its bold one.
TEST(EmbeddedFonts, AFallbackFaceTakesTheStyleOfTheFaceThatLacksTheCharacter) {
    EmbeddingPdf pdf({}, false, std::vector<std::u16string>{u"NanumGothic"});
    ASSERT_EQ(pdf.showText(u"Liberation Sans", u"a\uD55Cb", 180), PL_OK);
    ASSERT_EQ(pdf.showText(u"Liberation Sans", u"c\uD55Cd", 160, 0, 700), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "a한b c한d");
    std::vector<std::string> fallbacks;
    // Two Latin faces and two fallback faces make four fonts. The expression passes over the Latin
    // ones and leaves the fallbacks in the order of their first use.
    for (int font = 1; font <= 4; ++font) {
        const std::string dictionary = pdf.show("pages/1/Resources/Font/F" + std::to_string(font));
        std::smatch name;
        // The six letters and the plus sign are the subset tag, which is left out of the captured
        // name.
        if (std::regex_search(dictionary, name, std::regex(R"(/BaseFont/[A-Z]{6}\+(Nanum\w*))")))
            fallbacks.push_back(name[1]);
    }
    EXPECT_THAT(fallbacks, testing::ElementsAre("NanumGothic", "NanumGothicBold"));
}

// In each pair of a map, the first number is a position in the text and the second the matching
// position in what is shown. The extracted text must follow the first string, whatever glyphs
// appear on the page.
TEST(EmbeddedFonts, ShownFormsAndGlyphsExtractAsTheTextTheyStandFor) {
    EmbeddingPdf pdf;
    selectFont(pdf, u"Liberation Sans", 12);
    pl_TextTo(pdf, 10, 180);
    // A ligature stands for two letters.
    const PL_StrMapPairTD ligature[] = {{0, 0}, {2, 1}};
    // The text's t, at position 2, belongs to position 1 of the shown string. Positions 0 and 1,
    // the f and the i, thus both fall to the ligature.
    ASSERT_EQ(pl_ShowTextU2(pdf, u"fit", u"\ufb01t", {2, ligature}), PL_OK);
    // Glyphs 36 and 37 of the face are "A" and "B"; the text says so.
    const PL_GlyphTD glyphs[] = {{36, 667}, {37, 667}};
    const PL_StrMapPairTD clusters[] = {{0, 0}, {1, 1}};
    pl_TextTo(pdf, 10, 160);
    ASSERT_EQ(pl_ShowTextGI(pdf, u"AB", {2, glyphs}, {2, clusters}), PL_OK);
    // One character beyond the basic plane, two units of the shown text, stands for "C".
    selectFont(pdf, u"Noto Sans CJK JP", 12);
    pl_TextTo(pdf, 10, 140);
    const PL_StrMapPairTD pair[] = {{0, 0}, {1, 2}};
    // The shown character takes up units 0 and 1, so the D of the text is paired with unit 2, the
    // Z.
    ASSERT_EQ(pl_ShowTextU2(pdf, u"CD", u"\U00020BB7Z", {2, pair}), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.text()), "fit AB CD");
    EXPECT_EQ(extractedText(pdf.path()), "fit AB CD");
}

TEST(EmbeddedFonts, WordSpacingOfTwoByteCodesBecomesNumbers) {
    EmbeddingPdf pdf({}, false, std::vector<std::u16string>{u"IPAGothic"});
    selectFont(pdf, u"Liberation Sans", 10);
    // PDF applies Tw only to the one-byte code 32. In a font with two-byte codes it would have no
    // effect, so the spacing must be written as numbers in the TJ array.
    pl_SetTextParas(pdf, PL_OP_Tw, 2);
    float width = 0;
    ASSERT_EQ(pl_GetStrWidthU(pdf, u"a b", &width), PL_OK);
    float beforeFallback = 0;
    // With the space at the end this is 556 + 278 + 556 + 278 thousandths of 10, and 2 for each
    // space, together 20.68. The fallback character must then start at 10 + 20.68.
    ASSERT_EQ(pl_GetStrWidthU(pdf, u"a b ", &beforeFallback), PL_OK);
    pl_TextTo(pdf, 10, 180);
    // The last space's number moves the character of the fallback face too.
    ASSERT_EQ(pl_ShowTextU(pdf, u"a b \u65e5"), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    // a 556, space 278, b 556 thousandths of 10, and 2 for the space.
    EXPECT_FLOAT_EQ(width, 13.9F + 2);
    // A TJ number is in thousandths of the font size and is subtracted, so a spacing of 2 at size
    // 10 becomes -200.
    EXPECT_THAT(pdf.content(), HasSubstr("[<00440003> -200<00450003>] TJ"));
    EXPECT_THAT(pdf.content(), Not(HasSubstr("Tw")));
    const std::vector<GlyphPosition> glyphs = glyphPositions(pdf.path());
    // The fifth glyph, at index 4, is the character from the fallback face, which lies in another
    // font and so in another string.
    ASSERT_EQ(glyphs.size(), 5U);
    EXPECT_EQ(glyphs[4].unicode, "\u65e5");
    EXPECT_NEAR(glyphs[4].x, 10 + beforeFallback, 0.01);
}

// At size 10 a spacing of 2.578 is 257.8 thousandths, which is cut to 257 and not rounded to 258.
// A negative spacing gives a positive number, because TJ subtracts it.
TEST(EmbeddedFonts, WordSpacingNumbersAreWholeThousandthsTruncated) {
    for (const auto& [spacing, number] : {std::pair{2.578F, "-257"}, std::pair{-1.26F, "126"}}) {
        EmbeddingPdf pdf({}, false, std::vector<std::u16string>{u"IPAGothic"});
        selectFont(pdf, u"Liberation Sans", 10);
        pl_SetTextParas(pdf, PL_OP_Tw, spacing);
        pl_TextTo(pdf, 10, 180);
        ASSERT_EQ(pl_ShowTextU(pdf, u"a b"), PL_OK);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_THAT(pdf.content(), HasSubstr(std::string("[<00440003> ") + number + "<0045>] TJ"));
    }
}

TEST(EmbeddedFonts, SurviveEncryptionAndObjectStreams) {
    TestPdf pdf(PL_PDF_1_7);
    // The object and encryption options are set before the document is opened.
    pl_SetObjOpt(pdf, true);
    PL_EncryptOptionTD encryption = {"user", "owner", PL_PERMIT_ALL, 128, 4};
    ASSERT_EQ(pl_PutEncryptOpt(pdf, &encryption), PL_OK);
    pdf.compress();
    pdf.open();
    const PL_EmbedOptionTD options{PL_EMBED_ALL, 0, nullptr, true, true, false, true};
    ASSERT_EQ(pl_PutEmbOpt(pdf, &options), PL_OK);
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    // The faces go in by different routes: a TrueType face, a standard font, whose embedding the
    // last option above allows, and a Japanese face. Each has its own kind of program to encrypt.
    for (const char16_t* face : {u"Liberation Sans", u"Times-Roman", u"IPAGothic"}) {
        selectFont(pdf, face, 10);
        pl_ShowTextU(pdf, u"Aé\u0151日");
    }
    // The helpers that read the file back need the password, so it is set before the document is
    // closed and checked.
    pdf.password = "user";
    ASSERT_TRUE(pdf.closesSoundly());
    // The Latin faces lack the Japanese character, which they show as missing.
    const std::string text = singleSpaced(pdf.text());
    EXPECT_THAT(text, testing::StartsWith("Aéő"));
    // Only the Japanese face, shown last, has all four characters, so the text must end with the
    // complete string.
    EXPECT_THAT(text, testing::EndsWith("Aéő日"));
    EXPECT_EQ(pdf.render().warnings, "");
}

}  // namespace
}  // namespace inkwell::test
