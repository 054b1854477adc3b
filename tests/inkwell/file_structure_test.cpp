// The file as a whole: its variants, its strings and its cross-reference.
#include <cstdlib>
#include <sstream>

#include <fmt/format.h>

#include "common/unicode.h"
#include "inkwell/api/c_pdf.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/support/command.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

struct Variant {
    PL_Version version;
    bool objectStreams, flate, ascii;
};

class EveryVariant : public testing::TestWithParam<Variant> {};

TEST_P(EveryVariant, GivesTheSamePages) {
    const Variant variant = GetParam();
    TestPdf pdf(variant.version);
    pl_SetObjOpt(pdf, variant.objectStreams);
    if (variant.flate) pdf.compress();
    pl_PutASCIIFilter(pdf, variant.ascii);
    pdf.openWithPage();
    pl_SetColor(pdf, PL_OP_rg, 1, 0, 0, 0);
    pdf.fillRect(10, 10, 50, 50);
    pl_ClosePage(pdf, false);
    pl_CreatePages(pdf);
    for (int empty = 0; empty < 11; ++empty) {
        pl_CreatePage(pdf);
        pl_ClosePage(pdf, false);
    }
    pl_CreatePages(pdf);
    pl_CreatePage(pdf);
    pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
    pl_Circle(pdf, 100, 100, 40);
    pl_Paint(pdf, PL_OP_f);
    ASSERT_TRUE(pdf.closesSoundly());  // With a page and two nodes still open.

    EXPECT_EQ(pdf.query("root.Pages.Count, root.Pages.Kids[1].Count, pages[1].Contents"),
              "(13, 12, None)");
    EXPECT_EQ(pdf.colorAt(30, 30), kRed);
    const Rendering last = pdf.render(13);
    EXPECT_EQ(colorAt(last, 126, 126), kBlue);
    EXPECT_EQ(colorAt(last, 131, 131), kWhite);

    const std::string bytes = pdf.bytes();
    EXPECT_THAT(bytes,
                StartsWith(fmt::format("%PDF-1.{}\n%\xE2\xE3\xCF\xD3\r\n", int{variant.version})));
    const bool packed = variant.objectStreams && variant.version >= PL_PDF_1_5;
    EXPECT_EQ(bytes.find("/ObjStm") != std::string::npos, packed);
    EXPECT_EQ(bytes.find("\nxref\n") != std::string::npos, !packed);
    const char* filter = !variant.flate  ? "null"
                         : variant.ascii ? "[/ASCII85Decode/FlateDecode]"
                                         : "/FlateDecode";
    EXPECT_EQ(pdf.show("pages/1/Contents/1/Filter"), filter);
}

INSTANTIATE_TEST_SUITE_P(
    File, EveryVariant,
    testing::Values(Variant{PL_PDF_1_3, false, false, false},
                    Variant{PL_PDF_1_3, false, true, true}, Variant{PL_PDF_1_4, true, true, false},
                    Variant{PL_PDF_1_5, true, false, false},
                    Variant{PL_PDF_1_5, false, false, true}, Variant{PL_PDF_1_6, true, true, false},
                    Variant{PL_PDF_1_7, true, true, true}, Variant{PL_PDF_1_7, false, true, false}),
    [](const testing::TestParamInfo<Variant>& info) {
        const Variant v = info.param;
        return fmt::format("Pdf1{}{}{}{}", int{v.version}, v.objectStreams ? "Packed" : "",
                           v.flate ? "Flate" : "", v.ascii ? "Ascii" : "");
    });

TEST(File, DropsObjectStreamsWhenTheVersionIsLowered) {
    TestPdf pdf(PL_PDF_1_5);
    pl_SetObjOpt(pdf, true);
    pl_SetPdfVersion(pdf, PL_PDF_1_4);
    pdf.openWithPage();
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_THAT(pdf.bytes(), Not(HasSubstr("/ObjStm")));
}

TEST(File, KeepsPackedObjectsWhenPackingIsTurnedOffMidway) {
    TestPdf pdf(PL_PDF_1_5);
    pl_SetObjOpt(pdf, true);
    pdf.openWithPage();
    pdf.nextPage();
    pl_SetObjOpt(pdf, false);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("len(pages)"), "2");
}

TEST(File, KeepsAdjacentNumbersInAnObjectStreamApart) {
    TestPdf pdf(PL_PDF_1_5);
    pl_SetObjOpt(pdf, true);
    pdf.openWithPage();
    std::vector<ObjectRef> numbers;
    for (int value : {11, 22, 33})
        numbers.push_back(
            pdf->objects.add(ObjectKind::Annotation, [&] { pdf->tokens.WriteInteger(value); }));
    pdf->catalog.addEntries([&](Dictionary& catalog) { catalog.references("Numbers", numbers); });
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("root.Numbers"), "[11, 22, 33]");
}

TEST(File, ReturnsAwkwardTextsIntact) {
    const std::u16string texts[] = {
        u"(unbalanced)) \\ €",
        std::u16string(127, u'a') + std::u16string(301, u'\\') + u"(",
        u"日本語 \U0001F600\ttab \u0D0A\u285C",
        u"þÿ looks like a byte-order mark",
        u"two\r\nlines",
    };
    for (const bool ascii : {false, true}) {
        TestPdf pdf;
        pl_PutASCIIFilter(pdf, ascii);
        const PL_InfoTD info = {texts[0].c_str(), texts[1].c_str(), texts[2].c_str(),
                                texts[3].c_str(), texts[4].c_str()};
        pl_SetDocInfo(pdf, &info);
        pdf.openWithPage();
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(
            pdf.query(
                "'|'.join([info.Author, info.Creator, info.Title, info.Subject, info.Keywords])"),
            tabulon::toUtf8(texts[0] + u'|' + texts[1] + u'|' + texts[2] + u'|' + texts[3] + u'|' +
                            texts[4]));
        EXPECT_EQ(pdf.bytes().find("<FEFF") != std::string::npos, ascii);
    }
}

TEST(File, WritesTheHeaderCommentOnceAndKeepsTheReadPosition) {
    TestPdf pdf;
    std::istringstream more("skipped two");
    more.seekg(7);
    pl_SetHeaderComment(pdf, "%one!", 4);
    EXPECT_EQ(pl_SetHeaderComment(pdf, more), PL_OK);
    EXPECT_EQ(more.tellg(), 7);
    pdf.openWithPage();
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_THAT(pdf.bytes(), HasSubstr("\xD3\r\n%one two\r\n"));
}

TEST(File, NamesItsPdfXFlavour) {
    const std::pair<PL_Version, const char*> flavours[] = {
        {PL_PDF_1_4, "(None, None)"},
        {PL_PDFX_1A_2001, "('PDF/X-1:2001', 'PDF/X-1a:2001')"},
        {PL_PDFA_1B_X_3_2003, "('PDF/X-3:2003', None)"},
    };
    for (const auto& [version, expected] : flavours) {
        TestPdf pdf(version);
        pdf.openWithPage();
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.query("info.GTS_PDFXVersion, info.GTS_PDFXConformance"), expected);
    }
}

/// Like a pipe, it can neither seek nor tell.
class UnseekableBuffer : public std::streambuf {
public:
    std::string bytes;

    int overflow(int byte) override {
        bytes += static_cast<char>(byte);
        return byte;
    }
};

struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\2"; }
};

void makeRepeatable(TestPdf& pdf) {
    pdf->environment = {[] { return std::time_t{1706679005}; }, [] { return "fixed"; }};
}

void drawPage(TestPdf& pdf) {
    pl_CreatePage(pdf);
    pdf.fillRect(10.5F, 20.25F, 100, 100);
    pl_ClosePage(pdf, false);
}

TEST(File, IsTheSameByNameThroughAPipeAndAcrossAReopening) {
    TestPdf named, piped, reopened;
    for (TestPdf* pdf : {&named, &piped, &reopened}) makeRepeatable(*pdf);

    named.open();
    drawPage(named);
    drawPage(named);
    ASSERT_TRUE(named.closesSoundly());

    const std::locale before = std::locale::global(
        std::locale(std::locale(), std::make_unique<CommaDecimals>().release()));
    UnseekableBuffer pipe;
    std::ostream stream(&pipe);
    pl_OpenPdf_Stream(piped, stream, PL_COORD_BOTTOM_LEFT, TestPdf::kPageSize, TestPdf::kPageSize);
    drawPage(piped);
    drawPage(piped);
    EXPECT_EQ(pl_ClosePdf(piped), PL_OK);
    std::locale::global(before);
    EXPECT_EQ(pipe.bytes, named.bytes());

    reopened.open();
    drawPage(reopened);
    EXPECT_EQ(pl_ClosePdf_Temp(reopened), PL_OK);
    EXPECT_EQ(pl_ReOpenPdf(reopened), PL_OK);
    drawPage(reopened);
    EXPECT_EQ(pl_ClosePdf_Temp(reopened), PL_OK);
    EXPECT_EQ(reopened.finish(), PL_OK);
    EXPECT_EQ(reopened.bytes(), named.bytes());
}

TEST(File, StartsWhereTheStreamStandsWhetherOrNotItCanTell) {
    const std::string before = "bytes of something else\n";
    for (const bool packed : {false, true}) {
        TestPdf seekable(PL_PDF_1_5), piped(PL_PDF_1_5);
        std::ostringstream file(before, std::ios::ate);
        UnseekableBuffer pipe;
        pipe.bytes = before;
        std::ostream stream(&pipe);
        for (auto [pdf, output] : {std::pair{&seekable, static_cast<std::ostream*>(&file)},
                                   std::pair{&piped, &stream}}) {
            makeRepeatable(*pdf);
            pl_SetObjOpt(*pdf, packed);
            pl_OpenPdf_Stream(*pdf, *output, PL_COORD_BOTTOM_LEFT, TestPdf::kPageSize,
                              TestPdf::kPageSize);
            drawPage(*pdf);
            EXPECT_EQ(pl_ClosePdf(*pdf), PL_OK);
        }
        EXPECT_EQ(file.str(), pipe.bytes);
        const std::string document = file.str().substr(before.size());
        EXPECT_EQ(qpdfComplaints(seekable.folder().write("document.pdf", document)), "") << packed;
    }
}

TEST(File, GetsAnIdentifierOfItsOwn) {
    TestPdf first, second;
    for (TestPdf* pdf : {&first, &second}) {
        pdf->openWithPage();
        ASSERT_TRUE(pdf->closesSoundly());
    }
    EXPECT_NE(first.show("trailer/ID"), second.show("trailer/ID"));
    EXPECT_EQ(first.show("trailer/ID/1"), first.show("trailer/ID/2"));
}

TEST(File, DescribesItselfAndDigestsThatIntoItsIdentifier) {
    setenv("TZ", "UTC0", 1);
    tzset();
    TestPdf pdf;
    pdf->environment = {[] { return std::time_t{1706679005}; },
                        [] { return "6ba7b810-9dad-11d1-80b4-00c04fd430c8"; }};
    const PL_InfoTD info = {u"Ann", u"Maker", u"Title \u20ac", nullptr, u"keys"};
    ASSERT_EQ(pl_SetDocInfo(pdf, &info), PL_OK);
    pdf.openWithPage();
    ASSERT_TRUE(pdf.closesSoundly());
    unsetenv("TZ");
    tzset();
    EXPECT_EQ(pdf.query("info.CreationDate, info.ModDate, info.Producer, info.Trapped"),
              "(\"D:20240131053005+00'00'\", \"D:20240131053005+00'00'\", "
              "'Quillmark Scrivane 2.6.0 (Windows)', '/False')");
    EXPECT_EQ(pdf.query("info.Author, info.Creator, info.Title, info.Subject, info.Keywords"),
              "('Ann', 'Maker', 'Title \u20ac', None, 'keys')");
    // MD5 of the UTF-16LE units of the identifier, both dates, author, creator, keywords and title.
    EXPECT_THAT(pdf.bytes(), HasSubstr("/ID [<4f02d6dd05c644d36505425fb57f6287>"
                                       "<4f02d6dd05c644d36505425fb57f6287>]"));
}

TEST(Dates, CarryTheOffsetInForce) {
    constexpr std::time_t kWinter = 1706679005;  // 2024-01-31 05:30:05 UTC
    constexpr std::time_t kSummer = 1719835200;  // 2024-07-01 12:00:00 UTC
    const struct {
        const char* zone;
        std::time_t moment;
        const char *pdf, *xmp;
    } cases[] = {
        {"JST-9", kWinter, "D:20240131143005+09'00'", "2024-01-31T14:30:05+09:00"},
        {"NST3:30", kWinter, "D:20240131020005-03'30'", "2024-01-31T02:00:05-03:30"},
        {"XYZ0:30", kWinter, "D:20240131050005-00'30'", "2024-01-31T05:00:05-00:30"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", kSummer, "D:20240701140000+02'00'",
         "2024-07-01T14:00:00+02:00"},
    };
    for (const auto& [zone, moment, pdf, xmp] : cases) {
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(LocalTime(moment).pdfDate(), pdf);
        EXPECT_EQ(LocalTime(moment).xmpDate(), xmp);
    }
    unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace inkwell::test
