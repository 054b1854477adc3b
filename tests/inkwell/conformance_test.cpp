// The rules of PDF/A and PDF/X, and their metadata.
#include <functional>

#include "inkwell/api/c_pdf.h"
#include "inkwell/api/exported.h"
#include "inkwell/security/xmp_metadata.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/support/command.h"

namespace inkwell::test {
namespace {

using enum ImageColorClass;

// One row of a rule table. A document of the given version, holding one output intent, runs the
// check, and the exported call around it must return the code. A code of 0 means that the rule is
// kept, as in the row where PDF 1.4 sets an RGB colour without any intent.
struct Rule {
    PL_Version version;
    IccSignature intent;  ///< The colour space of the document's output intent.
    // Takes any callable, so the helpers below and the lambdas written in a row share one column.
    // It returns nothing, so the verdict can only come back through the exported() wrapper in
    // expectCodes.
    std::function<void(const Conformance&)> check;
    int code;
};

// Runs each row twice on a document of its own, so no error or option reaches the next row. The
// first run must give the row's code. The second, after both flavours are told to ignore
// violations, must give PL_OK, which tests for every row that the options silence the rule.
void expectCodes(std::initializer_list<Rule> rules) {
    for (int row = 1; const Rule& rule : rules) {
        // The expectations sit on the same two lines for all rows, so the trace is what tells
        // which row failed. Rows count from 1 within the table.
        SCOPED_TRACE("row " + std::to_string(row++));
        TestPdf pdf(rule.version);
        pdf.openWithPage();
        // A row with kNoIntent still adds an entry, whose colour space is None; the list is not
        // left empty.
        pdf->conformance.intents.Add({.colorSpace = rule.intent, .useBits = PL_OUTPUT_INTENT_BOTH});
        const auto check = [&] { return exported(pdf, [&] { rule.check(pdf->conformance); }); };
        EXPECT_EQ(check(), rule.code);
        // Both options are set whatever the version, since a combined one such as
        // PL_PDFA_1B_X_3_2003 answers to both sets of rules. The document is the one that has just
        // failed, so an earlier failure must not stick either.
        pl_SetPdfAOpt(pdf, PL_PDFA_IGNORE);
        pl_SetPdfXOpt(pdf, PL_PDFX_IGNORE);
        EXPECT_EQ(check(), PL_OK);
    }
}

constexpr IccSignature kNoIntent = IccSignature::None;
constexpr IccSignature kRgbIntent = IccSignature::Rgb;
constexpr IccSignature kCmykIntent = IccSignature::Cmyk;

// Captures by value, because the check runs later inside expectCodes, when the parameters of this
// call are gone.
auto color(PL_OperatorE op, ColorSpaceKind space) {
    return [=](const Conformance& c) { c.CheckSetColor(op, space); };
}

auto image(ImageFacts facts) {
    return [=](const Conformance& c) { c.CheckImage(facts); };
}

// The face name is the same in each row, since the tables compare codes and not messages.
auto font(FontEmbedding embedding) {
    return [=](const Conformance& c) { c.CheckFontEmbedding(embedding, u"Face"); };
}

// The operator counts as well as the colour space: under PDF/A-1b with a CMYK intent, DeviceGray
// passes through g but gives 3410 through sc. The intent must suit the space too, as DeviceCMYK
// with an RGB intent gives 3410. The combined version reports the PDF/X code, 3003, for RGB
// without an intent.
TEST(Conformance, JudgesColours) {
    expectCodes({
        {PL_PDF_1_4, kNoIntent, color(PL_OP_rg, PL_CS_DEVICE_RGB), 0},
        {PL_PDFA_1B, kNoIntent, color(PL_OP_g, PL_CS_DEVICE_GRAY), 3410},
        {PL_PDFA_1B, kCmykIntent, color(PL_OP_g, PL_CS_DEVICE_GRAY), 0},
        {PL_PDFA_1B, kCmykIntent, color(PL_OP_sc, PL_CS_DEVICE_GRAY), 3410},
        {PL_PDFA_1B, kRgbIntent, color(PL_OP_K, PL_CS_DEVICE_CMYK), 3410},
        {PL_PDFA_1B, kNoIntent, color(PL_OP_sc, PL_CS_LAB), 0},
        {PL_PDFX_1A_2001, kRgbIntent, color(PL_OP_rg, PL_CS_DEVICE_RGB), 3003},
        {PL_PDFX_1A_2001, kNoIntent, color(PL_OP_k, PL_CS_DEVICE_CMYK), 0},
        {PL_PDFX_1A_2003, kNoIntent, color(PL_OP_SC, PL_CS_ICC_BASED), 3003},
        {PL_PDFX_3_2003, kCmykIntent, color(PL_OP_rg, PL_CS_DEVICE_RGB), 3003},
        {PL_PDFX_3_2003, kRgbIntent, color(PL_OP_rg, PL_CS_DEVICE_RGB), 0},
        {PL_PDFX_3_2002, kRgbIntent, color(PL_OP_G, PL_CS_DEVICE_GRAY), 3003},
        {PL_PDFX_2_2003, kNoIntent, color(PL_OP_rg, PL_CS_DEVICE_RGB), 0},
        {PL_PDFA_1B_X_3_2003, kNoIntent, color(PL_OP_rg, PL_CS_DEVICE_RGB), 3003},
        {PL_PDFX_1_2001, kNoIntent, [](auto& c) { c.pdfX.CheckPdfxDefaultColorSpace(); }, 3003},
        {PL_PDFX_3_2002, kNoIntent, [](auto& c) { c.pdfX.CheckPdfxDefaultColorSpace(); }, 0},
    });
}

// Some rows break two rules at once and so fix the order of the checks. With a soft mask and LZW
// together, PDF/A-1b reports the mask, 3402 and not 3408, while PDF/X-1a reports the compression,
// 3005 and not 3006.
TEST(Conformance, JudgesImagesFontsAndTransparency) {
    // Both flavours judge the same mask facts, with 3409 under PDF/A-1b and 3007 under
    // PDF/X-1a:2003.
    const auto deepMask = [](const Conformance& c) { c.CheckImageMask({Gray, 8}); };
    // The last rows pin down the tolerance for opacity: a fill alpha of 0.9995 still counts as
    // opaque, and a stroke alpha of 0.99 gives 3400.
    expectCodes({
        {PL_PDFA_1B, kRgbIntent, image({Palette}), 0},
        {PL_PDFA_1B, kRgbIntent, image({Lab}), 3412},
        {PL_PDFA_1B, kRgbIntent, image({.hasSoftMask = true, .lzwCompressed = true}), 3402},
        {PL_PDFA_1B, kRgbIntent, image({.lzwCompressed = true}), 3408},
        {PL_PDFA_1B, kRgbIntent, deepMask, 3409},
        {PL_PDFX_1A_2001, kNoIntent, image({Palette}), 3004},
        {PL_PDFX_3_2003, kNoIntent, image({Palette, 8, false, true}), 0},
        {PL_PDFX_3_2003, kRgbIntent, image({Cmyk}), 3004},
        {PL_PDFX_1A_2001, kNoIntent, image({Cmyk, 8, true, true}), 3005},
        {PL_PDFX_1A_2001, kNoIntent, image({Rgb, 8, false, true}), 3005},
        {PL_PDFX_1A_2001, kNoIntent,
         [](auto& c) {
             // The row before hands the same facts to CheckImage and gets 3005 for the
             // compression. Here the colour is what is reported, with 3004.
             c.CheckSelectedImage({Rgb, 8, false, true});
         },
         3004},
        {PL_PDFA_1B, kCmykIntent,
         [](auto& c) {
             // Again the colour decides: 3412 is the code of the Lab row, where CheckImage gives
             // 3408 for LZW data.
             c.CheckSelectedImage({Rgb, 8, false, true});
         },
         3412},
        {PL_PDFX_1A_2003, kNoIntent, image({Cmyk, 8, true}), 3006},
        {PL_PDFX_1A_2003, kNoIntent, deepMask, 3007},
        {PL_PDFA_1B, kNoIntent, font(FontEmbedding::Embedded), 0},
        {PL_PDFA_1B, kNoIntent, font(FontEmbedding::ForbiddenByLicense), 3413},
        {PL_PDFA_1B, kNoIntent, font(FontEmbedding::Unsupported), 3414},
        {PL_PDFA_1B, kNoIntent, font(FontEmbedding::NotRequested), 3415},
        {PL_PDFX_2_2003, kNoIntent, font(FontEmbedding::ForbiddenByLicense), 3017},
        {PL_PDFX_2_2003, kNoIntent, font(FontEmbedding::Unsupported), 3018},
        {PL_PDFX_2_2003, kNoIntent, font(FontEmbedding::NotRequested), 3019},
        {PL_PDFA_1B, kNoIntent, [](auto& c) { c.CheckGState({.fillAlpha = 0.9995F}); }, 0},
        {PL_PDFA_1B, kNoIntent, [](auto& c) { c.CheckGState({.strokeAlpha = 0.99F}); }, 3400},
        {PL_PDFX_2_2003, kNoIntent, [](auto& c) { c.CheckGState({.normalBlendMode = false}); },
         3009},
    });
}

// Calls the checks of each flavour directly. The annotation flags are judged by type: 4 alone will
// do for a link, 4 | 2 will not, and a text annotation is refused with 4 | 8. Names of actions are
// compared with their case, so NextPage passes and nextpage gives 3406.
TEST(Conformance, JudgesAnnotationsAndActions) {
    // Static, so that the lambda in the table can use the array without a capture.
    static constexpr unsigned kTriggers[] = {0, 3};
    expectCodes({
        {PL_PDFA_1A, kNoIntent, [](auto& c) { c.pdfA.CheckPdfaAnnotType(PL_ANNOT_MOVIE); }, 3403},
        {PL_PDFA_1A, kNoIntent, [](auto& c) { c.pdfA.CheckPdfaAnnotFlags(PL_ANNOT_LINK, 4); }, 0},
        {PL_PDFA_1A, kNoIntent, [](auto& c) { c.pdfA.CheckPdfaAnnotFlags(PL_ANNOT_LINK, 4 | 2); },
         3405},
        {PL_PDFA_1A, kNoIntent, [](auto& c) { c.pdfA.CheckPdfaAnnotFlags(PL_ANNOT_TEXT, 4 | 8); },
         3405},
        {PL_PDFA_1A, kNoIntent, [](auto& c) { c.pdfA.CheckPdfaAnnotCA(0.5F, {}); }, 3404},
        {PL_PDFA_1A, kNoIntent, [](auto& c) { c.pdfA.CheckPdfaAnnotCA(1, PF_RectangleTD()); },
         3314},
        {PL_PDFA_1A, kCmykIntent, [](auto& c) { c.pdfA.CheckPdfaAnnotColor(PL_CS_DEVICE_RGB); },
         3411},
        {PL_PDFA_1A, kNoIntent, [](auto& c) { c.pdfA.CheckPdfaNamedAction(u"NextPage"); }, 0},
        {PL_PDFA_1A, kNoIntent, [](auto& c) { c.pdfA.CheckPdfaNamedAction(u"nextpage"); }, 3406},
        {PL_PDFA_1A, kNoIntent, [](auto& c) { c.pdfA.CheckPdfaTriggerEvents(kTriggers); }, 3417},
        {PL_PDFX_3_2003, kNoIntent,
         [](auto& c) {
             c.pdfX.CheckPdfxAnnotPosition({200, 0, 250, 50}, 0);
         },
         0},
        {PL_PDFX_3_2003, kNoIntent,
         [](auto& c) {
             // One unit further left than the rectangle of the row before, which passes at 200.
             // The vertical corners are swapped as well, and the overlap must be found all the
             // same.
             c.pdfX.CheckPdfxAnnotPosition({199, 50, 250, 0}, 0);
         },
         3012},
        {PL_PDFX_3_2003, kNoIntent,
         [](auto& c) {
             // A form field has a code of its own, 3013, where another annotation gets 3012.
             c.pdfX.CheckPdfxFieldPosition({1, 1, 2, 2});
         },
         3013},
        {PL_PDFX_3_2003, kNoIntent, [](auto& c) { c.pdfX.CheckPdfxAction(); }, 3014},
    });
}

// PDF/A and PDF/X each compare the source with the document. A stricter source may go into a
// looser document, as X-1a into X-3 or A-1a into A-1b, but not the other way round. In the last
// row the PDF/X option lets the plain PDF pass for PDF/X only, so PDF/A still refuses it with
// 3407.
TEST(Conformance, JudgesAnImportByEachFlavourOnItsOwn) {
    const struct {
        PL_Version document, source;
        PL_InvalidPdfXActionE pdfXOption;
        int code;
    } cases[] = {
        {PL_PDFX_3_2003, PL_PDF_1_4, PL_PDFX_REFUSE, 3016},
        {PL_PDFX_3_2003, PL_PDF_1_4, PL_PDFX_IGNORE_IMPORTED, 0},
        {PL_PDFX_3_2003, PL_PDFX_1A_2001, PL_PDFX_REFUSE, 0},
        {PL_PDFX_1A_2003, PL_PDFX_3_2002, PL_PDFX_REFUSE, 3016},
        {PL_PDFA_1A, PL_PDFA_1B, PL_PDFX_REFUSE, 3407},
        {PL_PDFA_1B, PL_PDFA_1A_X_3_2003, PL_PDFX_REFUSE, 0},
        {PL_PDFA_1B_X_3_2003, PL_PDF_1_4, PL_PDFX_IGNORE_IMPORTED, 3407},
    };
    for (const auto& [document, source, pdfXOption, code] : cases) {
        TestPdf pdf(document);
        pl_SetPdfXOpt(pdf, pdfXOption);
        // This check returns its code itself, so it needs neither the exported() wrapper nor an
        // open page.
        EXPECT_EQ(pdf->conformance.CheckImportedConformance(source), code)
            << std::hex << document << ' ' << source;
    }
}

// Reaches the rules through the public calls, where the tables above call the checks themselves.
TEST(Conformance, GuardsTheExportedCalls) {
    TestPdf pdf(PL_PDFX_1A_2003);
    const PL_InfoTD title = {.title = u"Title"};
    const PL_InfoTD creator = {.creator = u"Creator"};
    const PL_ViewPrefTD preferences = {.flags = PL_VIEW_FIT_WINDOW};
    // A title without a creator is refused, while the creator alone is accepted next.
    EXPECT_EQ(pl_SetDocInfo(pdf, &title), 3015);
    EXPECT_EQ(pl_SetDocInfo(pdf, &creator), PL_OK);
    EXPECT_EQ(pl_PutViewPreferences(pdf, &preferences), 3010);
    pdf.openWithPage();
    EXPECT_EQ(pl_SetColor(pdf, PL_OP_rg, 1, 0, 0, 0), 3003);
    // Two other calls have failed before, so the message must be that of the latest failure.
    EXPECT_EQ(pdf.errorMessage(), "PDF/X fails because of incompliant color space.\n");
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // The refused colour left no operator behind, so the page has no content stream.
    EXPECT_EQ(pdf.show("pages/1/Contents"), "null");
}

/// Parses a packet as XML and prints a Python expression in which texts(name) lists what the
/// property with that local name holds.
std::string queryXmp(const std::string& packet, const std::string& expression) {
    // The parser gets raw bytes and decodes them itself. The {*} matches any namespace, and only
    // elements without children are listed, so a property that holds a container yields its items
    // and a simple one yields its own text.
    const std::string script =
        "import sys, xml.etree.ElementTree as ET\n"
        "tree = ET.fromstring(sys.stdin.buffer.read())\n"
        "texts = lambda name: [e.text for p in tree.iterfind('.//{*}' + name) for e in p.iter() if "
        "len(e) == 0]\n"
        "print(" +
        expression + ", end='')";
    // The utf8 mode makes Python print UTF-8 whatever the locale, so the result compares with the
    // literals of the tests.
    const CommandResult result = run({kPython, "-X", "utf8", "-c", script}, packet);
    // With the error output appended, a packet that does not parse shows its traceback in the
    // failed comparison.
    return result.out + result.err;
}

TEST(Metadata, SaysWhatTheInformationDictionarySays) {
    TestPdf pdf(PL_PDFA_1A);
    // With characters that XML cannot hold, which both leave out.
    const PL_InfoTD info = {u"Ann <a@b>\xD800", u"Tool & Co", u"表 \x07\"1\"", u"two\r\nlines",
                            u"a,\x1F b\uFFFF"};
    pl_SetDocInfo(pdf, &info);
    // The quote and the angle bracket would end the attribute or break the markup if they were
    // written unescaped; the last query reads them back.
    pl_SetDocumentLang(pdf, "ja\"<");
    pdf.openWithPage();
    ASSERT_TRUE(pdf.closesSoundly());
    const std::string packet = pdf.stream("Root/Metadata");
    // The title holds one entry per language, x-default first, so the last one is the entry in the
    // document's language. The other properties pass through the same expression.
    EXPECT_EQ(
        queryXmp(packet,
                 "[texts(p)[-1] for p in 'creator CreatorTool title description Keywords "
                 "Producer'.split()]"),
        pdf.query(
            "[info.Author, info.Creator, info.Title, info.Subject, info.Keywords, info.Producer]"));
    // Only the digits are compared, because XMP puts hyphens, a T and colons into a date where PDF
    // has a D: prefix and apostrophes.
    EXPECT_EQ(
        queryXmp(
            packet,
            "[''.join(filter(str.isdigit, texts(p)[0])) for p in ['CreateDate', 'ModifyDate']]"),
        pdf.query(
            "[''.join(filter(str.isdigit, date)) for date in [info.CreationDate, info.ModDate]]"));
    EXPECT_EQ(queryXmp(packet,
                       "texts('part'), texts('conformance'), [list(i.attrib.values()) for i in "
                       "tree.find('.//{*}title')[0]]"),
              "['1'] ['A'] [['x-default'], ['ja\"<']]");
    // The decoded packet occurs unchanged among the bytes of the file, so it is stored without a
    // filter.
    EXPECT_THAT(pdf.bytes(), testing::HasSubstr(packet));
}

TEST(Metadata, OfAFontIsWellFormedWhateverItsTexts) {
    // The first text is a byte string, and its 0xFF, which is not UTF-8, becomes U+FFFD. The
    // control character in the second is dropped, while the markup characters survive by being
    // escaped.
    const std::string packet = BuildFontXmpPacket({"AB+<Face>\xFF", u"© \x01&", u"Maker", u"Free"});
    EXPECT_EQ(queryXmp(packet, "[texts(p)[0] for p in 'Title Copyright Marked Bag Alt'.split()]"),
              "['AB+<Face>\uFFFD', '© &', 'True', 'Maker', 'Free']");
}

}  // namespace
}  // namespace inkwell::test
