// Output intents of PDF/X and PDF/A documents.
#include "inkwell/api/exported.h"
#include "tests/inkwell/icc_profiles.h"
#include "tests/inkwell/test_pdf.h"

namespace inkwell::test {
namespace {

// Loads output intents from registered conditions and from ICC profiles, selects them for PDF/X,
// PDF/A or both, and checks the refusals and the entries in the closed file. Loading only yields a
// handle; pl_SetOutputIntent then puts it to use, while importing does both at once. The helpers
// at the top load an intent of either kind, and profiles are made in memory with Little CMS so
// that class, colour space and name can be varied one by one.
unsigned loadRegistered(C_Pdf* pdf, PL_OutIntentStdE condition,
                        const PL_OI_PropTD* properties = nullptr) {
    unsigned handle = 0;
    EXPECT_EQ(pl_LoadStdOutputIntent(pdf, condition, handle, properties), PL_OK);
    return handle;
}

/// A profile with the given header and name, which is all that an output intent reads of it.
std::string namedProfile(cmsProfileClassSignature deviceClass, cmsColorSpaceSignature colorSpace,
                         const char* name) {
    // The tags stay those of an sRGB profile even when the header is changed to CMYK or a printer,
    // so the result is no profile to convert colours with.
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsSetDeviceClass(profile, deviceClass);
    cmsSetColorSpace(profile, colorSpace);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", name);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    // Writing the tag stored a copy in the profile, so the description is still owned here and has
    // to be freed.
    cmsMLUfree(description);
    return profileBytes(profile, 2.1);
}

// The identifier given here must not survive: the profile's own description takes its place, as
// the test below shows with "sRGB built-in".
PL_ERROR loadWithProfile(C_Pdf* pdf, const std::string& profile, unsigned& handle) {
    return pl_LoadGenOutputIntent(pdf, pl_LoadColorProfile_Buffer(pdf, profile),
                                  {.outputConditionIdentifier = "replaced"}, handle);
}

TEST(OutputIntent, OneProfileServesBothStandardsAndIsEmbeddedOnce) {
    TestPdf pdf(PL_PDFA_1B_X_2_2003);
    const std::string profile = srgbProfile();
    unsigned handle = 0;
    loadWithProfile(pdf, profile, handle);
    pl_SetOutputIntent(pdf, handle, PL_OUTPUT_INTENT_BOTH);
    pdf.openWithPage();
    pl_SetColor(pdf, PL_OP_rg, 1, 0, 0, 0);
    pdf.fillRect(0, 0, 50, 50);
    ASSERT_TRUE(pdf.closesSoundly());

    EXPECT_EQ(pdf.query("[(i.S, i.OutputConditionIdentifier, i.DestOutputProfile.N) for i in "
                        "root.OutputIntents]"),
              "[('/GTS_PDFX', 'sRGB built-in', 3), ('/GTS_PDFA1', 'sRGB built-in', 3)]");
    EXPECT_EQ(pdf.stream("Root/OutputIntents/2/DestOutputProfile"), profile);
    const std::string bytes = pdf.bytes();
    // The search from the front and the one from the back meet at the same offset only if there is
    // no second copy.
    EXPECT_EQ(bytes.find(profile), bytes.rfind(profile));
}

TEST(OutputIntent, PdfXWantsAPrinterProfileOfItsColours) {
    // A display profile is refused for PDF/X, whatever its colours. Among printer profiles,
    // PDF/X-1a takes CMYK and grey but not RGB, while PDF/X-3 takes RGB as well.
    const struct {
        PL_Version version;
        cmsProfileClassSignature deviceClass;
        cmsColorSpaceSignature colorSpace;
        int code;
    } cases[] = {
        {PL_PDFX_3_2003, cmsSigDisplayClass, cmsSigRgbData, 3347},
        {PL_PDFX_3_2003, cmsSigOutputClass, cmsSigRgbData, 0},
        {PL_PDFX_1A_2001, cmsSigOutputClass, cmsSigRgbData, 3008},
        {PL_PDFX_1A_2001, cmsSigOutputClass, cmsSigCmykData, 0},
        {PL_PDFX_1A_2001, cmsSigOutputClass, cmsSigGrayData, 0},
    };
    for (const auto& [version, deviceClass, colorSpace, code] : cases) {
        unsigned handle = 0;
        // The temporary document lives until the end of the whole expression, so its pointer stays
        // valid during the call.
        EXPECT_EQ(loadWithProfile(TestPdf(version), namedProfile(deviceClass, colorSpace, "Press"),
                                  handle),
                  code);
    }
}

TEST(OutputIntent, PdfAHasOneProfileOfOneColourSpace) {
    TestPdf pdf(PL_PDFA_1B);
    unsigned handle = 0;
    loadWithProfile(pdf, srgbProfile(), handle);
    EXPECT_EQ(pl_SetOutputIntent(pdf, handle, PL_OUTPUT_INTENT_PDFA), PL_OK);
    // With an RGB intent in use, a CMYK one is refused at loading, and so is a registered printing
    // condition. Another RGB profile still loads and is turned away only when it is set as a
    // second intent.
    EXPECT_EQ(
        loadWithProfile(pdf, namedProfile(cmsSigOutputClass, cmsSigCmykData, "Press"), handle),
        3410);
    EXPECT_EQ(pl_LoadStdOutputIntent(pdf, PL_OI_FOGRA27, handle, nullptr), 3410);
    EXPECT_EQ(
        loadWithProfile(pdf, namedProfile(cmsSigDisplayClass, cmsSigRgbData, "Other"), handle),
        PL_OK);
    EXPECT_EQ(pl_SetOutputIntent(pdf, handle, PL_OUTPUT_INTENT_PDFA), 3419);
    pdf.openWithPage();
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("[i.OutputConditionIdentifier for i in root.OutputIntents]"),
              "['sRGB built-in']");
}

TEST(OutputIntent, AnImportedOneKeepsAProfileThatHasARegisteredName) {
    TestPdf pdf(PL_PDFX_3_2003);
    const std::string profile = namedProfile(cmsSigOutputClass, cmsSigCmykData, "FOGRA27");
    // Calls the internal function directly, so exported() is needed to turn what it throws into
    // the codes compared below.
    const auto import = [&](const OutputIntent& intent) {
        return exported(pdf, [&] { pdf->outputIntents.ImportOutputIntent(intent, "GTS_PDFX"); });
    };
    // The registered condition of the same name is loaded first, so the import could wrongly
    // settle for that entry and lose the profile.
    loadRegistered(pdf, PL_OI_FOGRA27);
    EXPECT_EQ(import({.profile = pl_LoadColorProfile_Buffer(pdf, profile)}), PL_OK);
    EXPECT_EQ(import({.identifier = "Unknown"}), 3352);
    // This name is registered, unlike "Unknown", but an intent for PDF/X is already in place, and
    // a different one cannot join it.
    EXPECT_EQ(import({.identifier = "IFRA26"}), 3021);
    pdf.openWithPage();
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.stream("Root/OutputIntents/1/DestOutputProfile"), profile);
}

TEST(OutputIntent, ARegisteredConditionServesPdfX) {
    TestPdf pdf(PL_PDFX_3_2003);
    pdf.openWithPage();
    // Of these texts only the condition and the info reach the file; the identifier and the
    // registry come from the registered entry.
    const PL_OI_PropTD texts = {u"Coated", "ignored", "ignored", u"情報"};
    // A second entry besides the wanted one, so that the lookup by name has something to confuse
    // it with.
    loadRegistered(pdf, PL_OI_IFRA26);
    const unsigned handle = loadRegistered(pdf, PL_OI_JC200103, &texts);
    unsigned byName = 0;
    pl_LoadGenOutputIntent(pdf, 0, {.outputConditionIdentifier = "Japan Color 2001 Coated"},
                           byName);
    EXPECT_EQ(byName, handle);

    // The same CMYK colour is refused before the intent is set and accepted right after, so the
    // order of these calls matters.
    EXPECT_EQ(pl_SetColor(pdf, PL_OP_k, 1, 0, 0, 0), PL_ERR_PDFX_COLOR_SPACE);
    // Asking for both standards in a document that is only PDF/X adds just the PDF/X entry.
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
    // A name that is not registered needs a profile to describe it, and none is given.
    EXPECT_EQ(pl_LoadGenOutputIntent(pdf, 0, {.outputConditionIdentifier = "Custom"}, handle),
              3357);
    EXPECT_EQ(pl_SetOutputIntent(pdf, 1, PL_OUTPUT_INTENT_PDFX), 3500);
    handle = loadRegistered(pdf, PL_OI_FOGRA39);
    // PDF/A needs an embedded profile, which a registered condition lacks; the same handle is fine
    // for PDF/X in the next call.
    EXPECT_EQ(pl_SetOutputIntent(pdf, handle, PL_OUTPUT_INTENT_PDFA), 3357);
    EXPECT_EQ(pl_SetOutputIntent(pdf, handle, PL_OUTPUT_INTENT_PDFX), PL_OK);
    EXPECT_EQ(pl_SetOutputIntent(pdf, loadRegistered(pdf, PL_OI_FOGRA40), PL_OUTPUT_INTENT_PDFX),
              3020);
    // In a document of neither standard the call does nothing, so even a handle that was never
    // given out succeeds.
    EXPECT_EQ(pl_SetOutputIntent(TestPdf(), 7, PL_OUTPUT_INTENT_PDFX), PL_OK);
}

}  // namespace
}  // namespace inkwell::test
