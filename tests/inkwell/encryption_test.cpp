// Encrypted documents, opened by qpdf, mutool and our own reader.
#include <cstring>

#include <fmt/format.h>
#include <pagewalker/source_file.h>

#include "tests/inkwell/test_pdf.h"
#include "tests/support/command.h"

namespace inkwell::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

PL_EncryptOptionTD encryption(const char* user, const char* owner, int permissions = PL_PERMIT_ALL,
                              int keyLength = 0, int revision = 0) {
    PL_EncryptOptionTD options = {"", "", permissions, keyLength, revision};
    std::strcpy(options.userPassword, user);
    std::strcpy(options.ownerPassword, owner);
    return options;
}

PL_ERROR encrypt(C_Pdf* pdf, const PL_EncryptOptionTD& options) {
    return pl_PutEncryptOpt(pdf, &options);
}

std::string qpdfEncryption(const TestPdf& pdf, const std::string& password) {
    return run({"qpdf", "--password=" + password, "--show-encryption", pdf.path()}).out;
}

struct Scheme {
    const char* name;
    int revision, keyLength;
    bool objectStreams;
};

class EveryScheme : public testing::TestWithParam<Scheme> {
protected:
    void SetUp() override {
        pl_SetObjOpt(pdf, GetParam().objectStreams);
        pl_SetTaggedPdfMode(pdf, true);
        encrypt(pdf, encryption("user", "owner", PL_PERMIT_PRINT, GetParam().keyLength,
                                GetParam().revision));
        const PL_InfoTD info = {.author = u"secret author", .title = u"秘密 (title)"};
        pl_SetDocInfo(pdf, &info);
        pl_SetDocumentLang(pdf, "x-secret");
        pdf.openWithPage();
        const PL_DestTD here = {PL_DEST_FIT};
        pl_SetNames(pdf, reinterpret_cast<const unsigned char*>("secret name"), &here);
        unsigned span = 0;
        pl_BgnMKContent(pdf, {.type = PL_ST_ACTUAL_TEXT_SPAN, .actualText = u"secret span"}, {},
                        span);
        pl_SetColor(pdf, PL_OP_rg, 1, 0, 0, 0);
        pdf.fillRect(10, 10, 123, 45);
        pdf.password = "user";
        ASSERT_TRUE(pdf.closesSoundly());
    }

    TestPdf pdf{PL_PDF_1_6};
};

TEST_P(EveryScheme, HidesEverythingAndGivesItBack) {
    EXPECT_THAT(pdf.bytes(), AllOf(Not(HasSubstr("secret")), Not(HasSubstr("123 45 re")),
                                   Not(HasSubstr("D:20"))));
    for (const char* password : {"user", "owner"}) {
        pdf.password = password;
        EXPECT_EQ(
            pdf.query("info.Author, info.Title, root.Lang, root.Names.Dests.Kids[0].Names[0]"),
            "('secret author', '秘密 (title)', 'x-secret', 'secret name')");
        EXPECT_THAT(pdf.content(), HasSubstr("/ActualText (secret span)"));
        EXPECT_EQ(pdf.colorAt(20, 20), kRed);
    }
}

TEST_P(EveryScheme, TellsThePasswordsApartAndKeepsThePermissions) {
    EXPECT_THAT(qpdfEncryption(pdf, "user"),
                AllOf(HasSubstr(fmt::format("R = {}\n", GetParam().revision)),
                      HasSubstr("is user password"), HasSubstr("print low resolution: allowed"),
                      HasSubstr("extract for any purpose: not allowed")));
    EXPECT_THAT(qpdfEncryption(pdf, "owner"), HasSubstr("is owner password"));
    EXPECT_THAT(qpdfComplaints(pdf.path(), "wrong"), HasSubstr("invalid password"));
    // ISO 32000-1, table 22: the bits that a revision reserves are set.
    const int permissions = (GetParam().revision == 2 ? -64 : -3904) + PL_PERMIT_PRINT;
    EXPECT_THAT(qpdfEncryption(pdf, "user"), HasSubstr(fmt::format("P = {}\n", permissions)));

    using enum VELLUM::PassWordTypeOU;
    for (const auto& [password, verdict] :
         {std::pair{"user", User}, {"owner", Owner}, {"wrong", Wrong}}) {
        VELLUM::CSourFile file(VELLUM::SourceBytes::fromFile(pdf.path()));
        ASSERT_EQ(file.openSource(), VELLUM::OpenResult::Ok);
        EXPECT_EQ(file.checkPasswords(password), verdict);
        EXPECT_EQ(file.security().permissions(), permissions);
        if (verdict != Wrong) {
            EXPECT_EQ(singleSpaced(std::string(
                          tabulon::asText(file.pageTree().pages.at(0).contents().data))),
                      pdf.content());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encryption, EveryScheme,
    testing::Values(Scheme{"Rc4With40", 2, 40, false}, Scheme{"Rc4With40Packed", 2, 40, true},
                    Scheme{"Rc4With56", 3, 56, false}, Scheme{"Rc4With128", 3, 128, false},
                    Scheme{"Rc4With128Packed", 3, 128, true}, Scheme{"Aes", 4, 128, false},
                    Scheme{"AesPacked", 4, 128, true}),
    [](const testing::TestParamInfo<Scheme>& info) { return info.param.name; });

TEST(Encryption, FitsItsOptionsToTheVersion) {
    const struct {
        PL_Version version, laterVersion;
        int revision, keyLength;
        const char* written;  // R, V, Length, P
    } cases[] = {
        {PL_PDF_1_3, PL_PDF_1_3, 4, 128, "(2, 1, None, -64)"},
        {PL_PDF_1_4, PL_PDF_1_4, 4, 56, "(3, 2, 56, -3904)"},
        {PL_PDF_1_5, PL_PDF_1_5, 3, 60, "(3, 2, 128, -3904)"},
        {PL_PDF_1_7, PL_PDF_1_7, 5, 40, "(4, 4, 128, -3904)"},
        {PL_PDF_1_7, PL_PDF_1_3, 4, 128, "(2, 1, None, -4)"},
        {PL_PDF_1_3, PL_PDF_1_7, 2, 40, "(2, 1, None, -4)"},
    };
    for (const auto& [version, laterVersion, revision, keyLength, written] : cases) {
        TestPdf pdf(version);
        encrypt(pdf, encryption("", "owner", 0, keyLength, revision));
        if (laterVersion != version) pl_SetPdfVersion(pdf, laterVersion);
        pdf.openWithPage();
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.query("tuple(trailer.Encrypt.get(key) for key in ['R', 'V', 'Length', 'P'])"),
                  written);
    }
}

TEST(Encryption, IsOffWithoutPasswordsAndRestrictions) {
    for (const int permissions : {int{PL_PERMIT_ALL}, -1}) {
        TestPdf pdf;
        encrypt(pdf, encryption("", "", permissions));
        pdf.openWithPage();
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.show("trailer/Encrypt") == "null", permissions == PL_PERMIT_ALL);
    }
}

TEST(Encryption, GivesEqualStreamsDifferentVectors) {
    TestPdf pdf(PL_PDF_1_6);
    encrypt(pdf, encryption("", "owner"));
    pdf.openWithPage();
    pdf.fillRect(1, 2, 3, 4);
    pdf.nextPage();
    pdf.fillRect(1, 2, 3, 4);
    ASSERT_TRUE(pdf.closesSoundly());
    const std::string bytes = pdf.bytes();
    const std::string_view start = "\nstream\n";
    EXPECT_NE(bytes.substr(bytes.find(start) + start.size(), 16),
              bytes.substr(bytes.rfind(start) + start.size(), 16));
}

TEST(Encryption, RefusesBadPasswordsAndComingTooLate) {
    TestPdf pdf;
    PL_EncryptOptionTD unterminated = encryption("", "");
    std::memset(unterminated.userPassword, 'x', sizeof unterminated.userPassword);
    EXPECT_EQ(pl_PutEncryptOpt(pdf, nullptr), 3324);
    EXPECT_EQ(encrypt(pdf, encryption("same", "same")), 3318);
    EXPECT_EQ(encrypt(pdf, encryption("a\x7F", "")), 3319);
    EXPECT_EQ(encrypt(pdf, unterminated), 3319);
    EXPECT_EQ(encrypt(pdf, encryption("", "é")), 3320);
    pdf.open();
    EXPECT_EQ(encrypt(pdf, encryption("user", "")), PL_ERR_CALL_ORDER);
}

TEST(Encryption, IsRefusedWhereTheFlavourForbidsIt) {
    const struct {
        PL_Version version;
        PL_EncryptOptionTD options;
        int code;
    } cases[] = {
        {PL_PDFX_1_2001, encryption("", "owner"), 0},
        {PL_PDFX_1_2001, encryption("", "owner", -8), 3011},
        {PL_PDFX_1_2001, encryption("user", ""), 3011},
        {PL_PDFX_3_2003, encryption("", "owner"), 3011},
        {PL_PDFX_2_2003, encryption("user", ""), 0},
        {PL_PDFA_1B_X_2_2003, encryption("", "", 0), 3401},
        {PL_PDFA_1B, encryption("", ""), 0},
    };
    for (const auto& [version, options, code] : cases)
        EXPECT_EQ(encrypt(TestPdf(version), options), code) << std::hex << version;
}

TEST(Encryption, CoversTheMetadataWhenPdfAIsOverruled) {
    TestPdf pdf(PL_PDFA_1B);
    pl_SetPdfAOpt(pdf, PL_PDFA_IGNORE);
    encrypt(pdf, encryption("", "owner"));
    pdf.openWithPage();
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_THAT(pdf.bytes(), Not(HasSubstr("xpacket")));
    EXPECT_THAT(pdf.stream("Root/Metadata"), HasSubstr("xpacket"));
}

}  // namespace
}  // namespace inkwell::test
