// Output intents of PDF/X and PDF/A documents.
#include "tests/inkwell/test_pdf.h"

namespace inkwell::test {
namespace {

unsigned loadRegistered(C_Pdf* pdf, PL_OutIntentStdE condition,
                        const PL_OI_PropTD* properties = nullptr) {
    unsigned handle = 0;
    EXPECT_EQ(pl_LoadStdOutputIntent(pdf, condition, handle, properties), PL_OK);
    return handle;
}

TEST(OutputIntent, ARegisteredConditionServesPdfX) {
    TestPdf pdf(PL_PDFX_3_2003);
    pdf.openWithPage();
    const PL_OI_PropTD texts = {u"Coated", "ignored", "ignored", u"情報"};
    loadRegistered(pdf, PL_OI_IFRA26);
    const unsigned handle = loadRegistered(pdf, PL_OI_JC200103, &texts);
    unsigned byName = 0;
    pl_LoadGenOutputIntent(pdf, 0, {.outputConditionIdentifier = "Japan Color 2001 Coated"},
                           byName);
    EXPECT_EQ(byName, handle);

    EXPECT_EQ(pl_SetColor(pdf, PL_OP_k, 1, 0, 0, 0), PL_ERR_PDFX_COLOR_SPACE);
    EXPECT_EQ(pl_SetOutputIntent(pdf, handle, PL_OUTPUT_INTENT_BOTH), PL_OK);
    EXPECT_EQ(pl_SetColor(pdf, PL_OP_k, 1, 0, 0, 0), PL_OK);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(
        pdf.query("root.OutputIntents"),
        "[{'Info': '情報', 'OutputCondition': 'Coated', 'OutputConditionIdentifier': 'JC200103', "
        "'RegistryName': 'http://www.color.org', 'S': '/GTS_PDFX', 'Type': '/OutputIntent'}]");
}

TEST(OutputIntent, RefusesBadHandlesASecondForPdfXAndOneWithoutProfileForPdfA) {
    TestPdf pdf(PL_PDFA_1B_X_3_2003);
    unsigned handle = 0;
    EXPECT_EQ(pl_LoadStdOutputIntent(pdf, PL_OutIntentStdE(50), handle, nullptr),
              PL_ERR_INVALID_PARAMETER);
    EXPECT_EQ(pl_LoadGenOutputIntent(pdf, 0, {.outputConditionIdentifier = "Custom"}, handle),
              3357);
    EXPECT_EQ(pl_SetOutputIntent(pdf, 1, PL_OUTPUT_INTENT_PDFX), 3500);
    handle = loadRegistered(pdf, PL_OI_FOGRA39);
    EXPECT_EQ(pl_SetOutputIntent(pdf, handle, PL_OUTPUT_INTENT_PDFA), 3357);
    EXPECT_EQ(pl_SetOutputIntent(pdf, handle, PL_OUTPUT_INTENT_PDFX), PL_OK);
    EXPECT_EQ(pl_SetOutputIntent(pdf, loadRegistered(pdf, PL_OI_FOGRA40), PL_OUTPUT_INTENT_PDFX),
              3020);
    EXPECT_EQ(pl_SetOutputIntent(TestPdf(), 7, PL_OUTPUT_INTENT_PDFX), PL_OK);
}

}  // namespace
}  // namespace inkwell::test
