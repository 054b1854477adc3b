// Every glyph lies where mutool puts it, for each kind of font and page.
#include <regex>

#include "tests/platform/page_records.h"
#include "tests/support/command.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/true_type_font.h"

namespace tabulon::platform {
namespace {

// This is an absolute tolerance that expectSameAsMutool applies alike to x, y and size.
constexpr double kTolerance = 0.1;

// One visible glyph as both readers report it: its text in UTF-8, its position on the displayed
// page and its font size. Both readers must fill it in the same coordinates, because
// expectSameAsMutool compares the fields directly.
struct Character {
    std::string text;
    double x, y, size;
};

// Runs mutool on a scratch copy of the PDF and picks the glyphs out of its XML in the order it
// lists them. The folder object has to outlive the command, since the command reads the file
// inside it.
std::vector<Character> mutoolCharacters(const std::string& pdf) {
    const ScratchFolder folder;
    const std::string xml = outputOf({"mutool", "draw", "-F", "stext", folder.write("a.pdf", pdf)});
    // The pattern has two alternatives. Group 1 is the size on a font element; groups 2 to 5 are
    // x, y, an optional "&#x" and the character. A dot does not match a line break, so one match
    // stays within one line. For c="&#x20ac;" group 4 holds "&#x" and group 5 holds "20ac", the
    // semicolon being left out.
    const std::regex pattern(R"re(size="([^"]+)"| x="([^"]+)" y="([^"]+)".* c="(&#x)?([^";]+))re");
    std::vector<Character> characters;
    double size = 0;
    for (std::sregex_iterator at(xml.begin(), xml.end(), pattern), end; at != end; ++at) {
        const std::smatch& match = *at;
        // The size stands on the font element that precedes its characters, so it is kept and
        // given to each character until the next font element replaces it.
        if (match[1].matched) size = std::stod(match[1]);
        // Spaces are left out here and in ourCharacters, so the two lists still pair up by index
        // when the readers differ about spaces.
        if (match[1].matched || match[5] == " ") continue;
        const std::string text = match[4].matched
                                     ? toUtf8(std::u16string(1, std::stoi(match[5], nullptr, 16)))
                                     : match[5];
        characters.push_back({text, std::stod(match[2]), std::stod(match[3]), size});
    }
    return characters;
}

// Breaks each text record back into single glyphs, so that it can be compared with mutool's list.
// The glyphs come in the order of the records, with no sorting, so the records have to follow the
// order of drawing.
std::vector<Character> ourCharacters(const std::string& pdf) {
    // A vertical glyph's baseline is 0.88 sizes below its top. mutool reports a point one size
    // above that baseline.
    constexpr double kVerticalOrigin = 0.88 - 1;
    std::vector<Character> characters;
    for (const TxtTD& text : readPage(pdf).texts) {
        for (std::size_t i = 0; i < text.text.size(); ++i) {
            if (text.text[i] == u' ') continue;
            // Advances are running totals, each marking where its character ends. Character i
            // therefore starts at advances[i - 1], and the first one at 0.
            const double along = i == 0 ? 0 : text.advances[i - 1];
            const double x = text.vertical ? 0 : along;
            // Vertical text runs along y, and the origin correction is -0.12 sizes: at size 12 a
            // glyph lies 1.44 above its running advance.
            const double y = text.vertical ? along + kVerticalOrigin * text.fontSize : 0;
            const AffineMatrix& m = text.textMatrix;
            // Turns the offset by the text's direction, using a as the cosine and b as the sine.
            // With a = 0 and b = 1, an offset of (10, 0) becomes (0, 10), which is text running
            // down the page.
            characters.push_back({toUtf8(text.text.substr(i, 1)), text.origin.x + x * m.a - y * m.b,
                                  text.origin.y + x * m.b + y * m.a, text.fontSize});
        }
    }
    return characters;
}

// Compares glyph by glyph in list order. It has to return void because the ASSERT macros leave the
// function with a plain return. They end this helper and not the test that called it.
void expectSameAsMutool(const std::string& pdf) {
    const std::vector<Character> wanted = mutoolCharacters(pdf);
    const std::vector<Character> found = ourCharacters(pdf);
    // Without this check, two empty lists would count as equal and a page that mutool could not
    // read would pass.
    ASSERT_FALSE(wanted.empty());
    ASSERT_EQ(found.size(), wanted.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].text, wanted[i].text) << i;
        EXPECT_NEAR(found[i].x, wanted[i].x, kTolerance) << i;
        EXPECT_NEAR(found[i].y, wanted[i].y, kTolerance) << i;
        EXPECT_NEAR(found[i].size, wanted[i].size, kTolerance) << i;
    }
}

/// Shows `codes` with every operator and parameter that moves glyphs.
std::string exercise(std::string_view codes) {
    // The codes appear nine times. TD also sets the leading to 90, so ' and " each drop a line by
    // 90, from 610 to 520 and then 430. The " operator sets word spacing 2 and character spacing
    // 1, which is why the spacings and the rise are reset before the Tm parts. Those show a scale
    // of 1.5 and a pure rotation (0.6, 0.8). The last block turns the page by a quarter at half
    // scale, so size 30 appears as 15.
    return fmt::format(
        "BT /F9 12 Tf 100 700 Td {0} Tj 0.7 Tc 1.5 Tw 0 -90 TD [{0} 80 {0} -900 {0}] TJ "
        "3 Ts {0} ' 2 1 {0} \" 0 Tc 0 Tw 0 Ts "
        "1.5 0 0 1.5 320 400 Tm {0} Tj 0.6 0.8 -0.8 0.6 200 200 Tm {0} Tj ET "
        "q 0 -0.5 0.5 0 450 300 cm BT /F9 30 Tf {0} Tj ET Q",
        codes);
}

std::string descriptor(PdfBuilder& pdf, int flags, std::string_view key, std::string_view entries,
                       const std::string& file) {
    // The font program goes into the builder as a stream and the returned dictionary text refers
    // to it, so the font must be built with the same builder. The key has to suit the kind of
    // program: FontFile for Type 1, FontFile2 for TrueType, FontFile3 for compact fonts. Flags are
    // 4 for a symbolic font and 32 for a nonsymbolic one. The program is read from the machine's
    // installed fonts.
    return fmt::format("/FontDescriptor<</Type/FontDescriptor/FontName/X/Flags {}/{} {}>>", flags,
                       key, pdf.addStream(entries, contentsOf("/usr/share/fonts/" + file)));
}

// Finishes the document, so whatever the font refers to must already be in the builder. A
// descriptor() call inside the arguments meets this, as arguments are evaluated before the body
// runs.
std::string withFont(PdfBuilder& pdf, const std::string& font, std::string_view codes) {
    pdf.addPage(exercise(codes), {.fonts = "/F9 " + pdf.addObject("<</Type/Font" + font + ">>")});
    return pdf.build();
}

// These fonts have neither Widths nor a descriptor, so the advances must come from metrics the
// reader already has. "Arial,Bold" adds a name outside the standard fourteen, and Symbol an
// encoding of its own.
TEST(TextGeometry, StandardFontsWithoutWidths) {
    for (const char* name : {"Helvetica", "Times-BoldItalic", "Courier", "Arial,Bold", "Symbol"}) {
        SCOPED_TRACE(name);
        PdfBuilder pdf;
        expectSameAsMutool(
            withFont(pdf, fmt::format("/Subtype/Type1/BaseFont/{}", name), "(Wab 1,2)"));
    }
}

// With no Encoding entry, the codes get their meaning from the font program: a, b and g are Greek
// letters there.
TEST(TextGeometry, Type1WithItsBuiltInEncoding) {
    PdfBuilder pdf;
    const auto embedded =
        descriptor(pdf, 4, "FontFile", "", "type1/urw-base35/StandardSymbolsPS.t1");
    expectSameAsMutool(withFont(pdf, "/Subtype/Type1/BaseFont/X" + embedded, "(abg 7)"));
}

// Codes 1 to 3 get their glyphs by name through Differences and their advances from Widths. Code 2
// is eacute and 479 wide, which is 5.748 at size 12.
TEST(TextGeometry, CompactFontWithDifferences) {
    PdfBuilder pdf;
    const auto embedded =
        descriptor(pdf, 32, "FontFile3", "/Subtype/OpenType", "opentype/urw-base35/P052-Roman.otf");
    expectSameAsMutool(
        withFont(pdf,
                 "/Subtype/Type1/BaseFont/X/FirstChar 1/LastChar 3/Widths[500 479 1000]"
                 "/Encoding<</Differences[1/Euro/eacute/W]>>" +
                     embedded,
                 "<01020302>"));
}

// One font program is used in two ways: with single-byte codes through MacRomanEncoding, where
// octal 216 is é, and with two-byte codes that are glyph numbers.
TEST(TextGeometry, TrueTypeSimpleAndComposite) {
    const std::string file = "truetype/liberation/LiberationSerif-Regular.ttf";
    PdfBuilder simple;
    expectSameAsMutool(withFont(simple,
                                "/Subtype/TrueType/BaseFont/X/Encoding/MacRomanEncoding" +
                                    descriptor(simple, 32, "FontFile2", "", file),
                                "(Caf\\216 9)"));
    PdfBuilder pdf;
    // The range maps 0020 to U+003D and counts on from there, so 0024 is A, 0025 is B and 0030 is
    // M.
    const auto toUnicode = pdf.addStream("",
                                         "1 begincodespacerange <0000> <ffff> endcodespacerange "
                                         "1 beginbfrange <0020> <0030> <003d> endbfrange");
    // W gives glyphs 36 and 37 the widths 722 and 667, and 38 to 40 the width 611. Codes 0020 and
    // 0030 fall back to DW 800. Word spacing must not touch 0020 here, as it applies to
    // single-byte codes of 32.
    expectSameAsMutool(
        withFont(pdf,
                 "/Subtype/Type0/BaseFont/X/Encoding/Identity-H/ToUnicode " + toUnicode +
                     "/DescendantFonts[<</Type/Font/Subtype/CIDFontType2/BaseFont/X/DW 800"
                     "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)>>"
                     "/W[36[722 667]38 40 611]" +
                     descriptor(pdf, 4, "FontFile2", "", file) + ">>]",
                 "<00240025002700200030>"));
}

/// A TrueType font whose name is GBK's, by default under a declared WinAnsi encoding, with half an
/// em for each byte; the page shows `codes` twice.
std::string pdfWithGbkFont(const std::vector<CharacterMap>& maps, const std::string& codes,
                           const std::string& encoding = "/Encoding/WinAnsiEncoding",
                           int flags = 32, const std::vector<std::string>& names = {}) {
    std::string halves;
    for (int code = 128; code < 256; ++code) halves += "500 ";
    PdfBuilder builder;
    const std::string program = builder.addStream("", trueTypeFont(maps, names));
    const std::string font =
        builder.addObject("<</Type/Font/Subtype/TrueType/BaseFont/#CB#CE#CC#E5" + encoding +
                          "/FirstChar 128/LastChar 255/Widths[" + halves +
                          "]/FontDescriptor<</Type/FontDescriptor/FontName/#CB#CE#CC#E5/Flags " +
                          std::to_string(flags) + "/FontFile2 " + program + ">>>>");
    // The second line ends with one more C4BF, set 3.6 points closer by the 300. Callers that
    // check the whole text have to expect it after the two runs of codes.
    builder.addPage(
        "BT /F9 12 Tf 100 700 Td <" + codes + "> Tj 0 -20 Td [<" + codes + "> 300 <C4BF>] TJ ET",
        {.fonts = "/F9 " + font});
    return builder.build();
}

TEST(TextGeometry, TrueTypeSimpleWithTheTwoByteCodesOfItsOwnMap) {
    // GB2312 codes of "目　　录关于红军", which the program's map of PRC codes has.
    const std::string codes = "C4BFA1A1A1A1C2BCB9D8D3DABAECBEFC";
    constexpr std::uint16_t kPrc = 3;
    std::vector<std::uint16_t> mapped;
    for (std::size_t i = 0; i < codes.size(); i += 4)
        mapped.push_back(static_cast<std::uint16_t>(std::stoi(codes.substr(i, 4), nullptr, 16)));
    const std::string pdf = pdfWithGbkFont({{kPrc, mapped}}, codes);
    // Python decodes the codes as an independent source of the expected text, because mutool's
    // text is per byte here.
    const std::string chinese =
        outputOf({kPython, "-c",
                  "import sys; print(bytes.fromhex(sys.argv[1]).decode('gb2312'), end='')", codes});
    // mutool takes each byte as a glyph, so a character starts at every other one of its glyphs.
    const std::vector<Character> bytes = mutoolCharacters(pdf);
    const std::vector<Character> found = ourCharacters(pdf);
    std::size_t shown = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i].text == " ") continue;
        ASSERT_LT(2 * shown, bytes.size());
        const Character& wanted = bytes[2 * shown];
        EXPECT_NEAR(found[i].x, wanted.x, kTolerance) << i;
        EXPECT_NEAR(found[i].y, wanted.y, kTolerance) << i;
        ++shown;
    }
    // Eight codes shown twice and the closing one make 17 characters, which must account for all
    // 34 byte glyphs.
    EXPECT_EQ(2 * shown, bytes.size());
    std::string all;
    for (const Character& character : found) all += character.text;
    EXPECT_EQ(all, chinese + chinese + "目");

    // Where its Unicode map has the glyphs of the declared encoding, the bytes are those.
    constexpr std::uint16_t kUnicode = 1;
    // Both maps could serve the bytes C4 BF, so this settles which of them wins.
    expectSameAsMutool(pdfWithGbkFont({{kUnicode, {u'Ä', u'¿'}}, {kPrc, {0xC4BF}}}, "C4BF"));
    // So they are where a symbolic font's own map of single codes has them.
    constexpr std::uint16_t kSymbol = 0;
    expectSameAsMutool(
        pdfWithGbkFont({{kSymbol, {0xF0C4, 0xF0BF}}, {kPrc, {0xC4BF}}}, "C4BF", "", 4));
    // Or where its glyphs of the encoding's characters are found by their names alone.
    expectSameAsMutool(pdfWithGbkFont({{kUnicode, {u'A'}}, {kPrc, {0xC4BF}}}, "C4BF",
                                      "/Encoding/WinAnsiEncoding", 32,
                                      {"A", "uniC4BF", "Adieresis", "questiondown"}));
    // And two bytes that are no code of the code page are two codes, even in the program's map.
    expectSameAsMutool(pdfWithGbkFont({{kPrc, {0xC420}}}, "C420"));
}

// The FontMatrix scales by .01, not the usual .001, so a width of 60 is 7.2 points at size 12 and
// 75 is 9. Both codes share one glyph procedure whose d1 width is 60, so for b the procedure and
// Widths disagree.
TEST(TextGeometry, Type3WithItsOwnGlyphSpace) {
    PdfBuilder pdf;
    const auto glyph = pdf.addStream("", "60 0 0 0 50 70 d1 0 0 50 70 re f");
    expectSameAsMutool(withFont(
        pdf,
        fmt::format("/Subtype/Type3/FontMatrix[.01 0 0 .01 0 0]/FontBBox[0 0 50 70]/FirstChar 97"
                    "/LastChar 98/Widths[60 75]/Encoding<</Differences[97/a/b]>>"
                    "/CharProcs<</a {0}/b {0}>>",
                    glyph),
        "(aba)"));
}

// W2 matters for the vertical map alone: CID 3284 moves down 1.2 sizes, or 14.4 points at size 12,
// while the other characters keep the default of one size.
TEST(TextGeometry, PredefinedCMapsInBothWritingModes) {
    for (const char* cmap : {"90ms-RKSJ-H", "90ms-RKSJ-V"}) {
        SCOPED_TRACE(cmap);
        PdfBuilder pdf;
        const auto embedded =
            descriptor(pdf, 4, "FontFile2", "", "truetype/liberation/LiberationSans-Regular.ttf");
        expectSameAsMutool(withFont(
            pdf,
            fmt::format("/Subtype/Type0/BaseFont/X/Encoding/{}/DescendantFonts[<</Type/Font"
                        "/Subtype/CIDFontType2/BaseFont/X/W2[3284[-1200 500 880]]"
                        "/CIDSystemInfo<</Registry(Adobe)/Ordering(Japan1)/Supplement 2>>{}>>]",
                        cmap, embedded),
            "<93fa967b8cea>"));
    }
}

TEST(TextGeometry, RotatedCroppedAndScaledPages) {
    for (const char* entries : {"/Rotate 90", "/Rotate 180/CropBox[30 40 580 800]",
                                "/Rotate -90/CropBox[50 60 570 900]", "/UserUnit 2"}) {
        SCOPED_TRACE(entries);
        expectSameAsMutool(onePagePdf(
            exercise("(Net 12.5)"),
            {.fonts = "/F9<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>", .entries = entries}));
    }
    // The crop box is 100 wide and 50 high. The quarter turn swaps the sides, and the visible box
    // starts at 0, 0 whatever the crop's offset.
    EXPECT_EQ(readContent("", {.entries = "/Rotate 90/CropBox[10 20 110 70]"}).box,
              (RectTD{0, 0, 50, 100}));
}

// Each character advances (6 + 1) * 1.5 = 10.5, from a glyph 6 wide, spacing 1 and scale 150%. The
// second total of 21 shows that spacing after the last character counts too.
TEST(TextGeometry, HorizontalScalingWidensButKeepsTheSize) {
    const TxtTD text = readContent("BT /F4 10 Tf 150 Tz 1 Tc 20 42 Td (ab) Tj ET").texts.at(0);
    EXPECT_FLOAT_EQ(text.fontSize, 10);
    EXPECT_FLOAT_EQ(text.hScale, 150);
    EXPECT_FLOAT_EQ(text.charSpacing, 1.5);
    EXPECT_THAT(text.advances, ElementsAre(10.5, 21));
}

}  // namespace
}  // namespace tabulon::platform
