// Profiles, colour spaces and graphics-state dictionaries.
#include <filesystem>
#include <limits>
#include <sstream>

#include "tests/inkwell/icc_profiles.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/support/zero_source.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;

// With gamma 1 and an identity matrix the components stand for CIE X, Y and Z directly. The swatch
// test paints black with it, since zero in all three is black under this white point without any
// conversion to work out.
PL_ColorSpaceTD calRgb() {
    return {.kind = PL_CS_CAL_RGB,
            .calRGB = {{0.9505F, 1, 1.089F}, {}, {1, 1, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}}};
}

// The colour `c` is what tint 1 looks like in the alternate space, and components left out are
// zero. An alternate that needs parameters, such as Lab, is given as PL_CS_NONE plus the handle of
// a loaded space; for a device space the handle is 0.
PL_ColorSpaceTD spot(const char16_t* name, ColorSpaceKind alternate, int alternateHandle,
                     std::array<float, 4> c) {
    return {.kind = PL_CS_SEPARATION,
            .separation = {name, alternate, alternateHandle, {c[0], c[1], c[2], c[3]}}};
}

// The profile is taken by value, so the caller's copy stays intact for the next case. In an ICC
// profile offset 0 holds the size, 12 the class, 16 the colour space, 36 the file signature, 128
// the number of tags and 136 the place of the first tag's data.
std::string withSignature(std::string profile, std::size_t offset, const char* signature) {
    return profile.replace(offset, 4, signature);
}

TEST(ColorProfile, IsJudgedByVersionClassAndSpaceWithoutFailingTheDocument) {
    const std::string good = srgbProfile();
    // Codes by what is spoilt: 3346 the version, 3347 the class, 3348 the colour space, 3352 a
    // profile that is damaged, cut short, empty or too large. Which version passes depends on the
    // document: 2.2 is refused for PDF 1.3 but passes for 1.4, and 4.2 is refused for 1.4 but
    // passes for 1.5.
    const struct {
        PL_Version version;
        std::string profile;
        int verdict;
    } cases[] = {
        {PL_PDF_1_3, good, 0},
        {PL_PDF_1_3, srgbProfile(2.2), 3346},
        {PL_PDF_1_4, srgbProfile(2.2), 0},
        {PL_PDF_1_4, srgbProfile(4.2), 3346},
        {PL_PDF_1_5, srgbProfile(4.2), 0},
        {PL_PDF_1_4, withSignature(good, 12, "abst"), 3347},
        {PL_PDF_1_4, withSignature(good, 16, "HSV "), 3348},
        {PL_PDF_1_4, withSignature(good, 16, "\xBB\x60\x41\x20"), 3348},
        {PL_PDF_1_4, withSignature(good, 36, "junk"), 3352},
        {PL_PDF_1_4, withSignature(good, 0, "\x7F\xFF\xFF\xFF"), 3352},
        {PL_PDF_1_4, good.substr(0, good.size() - 10), 3352},
        {PL_PDF_1_4, withSignature(good, 128, "\x7F\xFF\xFF\xFF"), 3352},
        {PL_PDF_1_4, withSignature(good, 136, "\xFF\xFF\xFF\xF0"), 3352},
        {PL_PDF_1_4, withSignature(good, 140, "\x01\0\0\0"), 3352},
        {PL_PDF_1_4, good + std::string(std::size_t{64} << 20, 0), 3352},
        {PL_PDF_1_4, "", 3352},
    };
    for (const auto& [version, profile, verdict] : cases) {
        TestPdf pdf(version);
        EXPECT_EQ(pl_CheckColorProfile_Buffer(pdf, profile), verdict);
        // The verdict is a return value and not a failure of the document, so even a refused
        // profile must leave the message empty.
        EXPECT_EQ(pdf.errorMessage(), "");
    }
}

TEST(ColorProfile, IsJudgedAlikeFromAFileOrAStream) {
    TestPdf pdf(PL_PDF_1_4);
    for (const auto& [profile, verdict] :
         {std::pair{srgbProfile(2.1), 0}, std::pair{srgbProfile(4.2), 3346}}) {
        const std::string path = pdf.folder().write("profile.icc", profile);
        EXPECT_EQ(pl_CheckColorProfile(pdf, path.c_str()), verdict);
        std::istringstream stream(profile);
        EXPECT_EQ(pl_CheckColorProfile_Stream(pdf, stream), verdict);
    }
    // This has to be read before the next call, because a file that cannot be opened does set the
    // message, unlike a file whose profile is refused.
    EXPECT_EQ(pdf.errorMessage(), "");
    EXPECT_EQ(pl_CheckColorProfile(pdf, pdf.folder().file("none.icc").c_str()), PL_ERR_FILE_OPEN);
    EXPECT_THAT(pdf.errorMessage(), HasSubstr("File Open Error,File name is : "));
}

TEST(ColorProfile, IsLoadedOnceAndDescribed) {
    TestPdf pdf;
    std::istringstream stream(srgbProfile());
    EXPECT_EQ(pl_LoadColorProfile_Stream(pdf, stream), 1U);
    // `str()` returns the whole buffer even after the stream has been read, so these are the same
    // bytes again and must give the same handle.
    EXPECT_EQ(pl_LoadColorProfile_Buffer(pdf, stream.str()), 1U);

    PL_ColorProfileInfoTD info;
    pl_GetColorProfileInformation(pdf, 1, PL_CP_VERSION | PL_CP_COLOR_SPACE | PL_CP_RANGE, info);
    EXPECT_EQ(info.version, 0x02100000U);
    // The class was not among the requested flags, so its field holds -1 instead of a value.
    EXPECT_EQ(info.deviceClass, -1);
    EXPECT_EQ(info.colorSpace, 0x52474220);
    // Three components fill three pairs of minimum and maximum; the unused fourth pair stays zero.
    EXPECT_THAT(info.range, testing::ElementsAre(0, 1, 0, 1, 0, 1, 0, 0));
    // Both loads above shared handle 1, so 2 is still unknown.
    EXPECT_EQ(pl_GetColorProfileInformation(pdf, 2, PL_CP_VERSION, info), 3357);

    EXPECT_EQ(pl_LoadColorProfile(pdf, pdf.folder().write("bad.icc", "no profile").c_str()), 0U);
    EXPECT_THAT(pdf.errorMessage(), testing::EndsWith("bad.icc"));
}

TEST(ColorProfile, AboveTheLargestSizeIsRefusedBeforeItIsRead) {
    TestPdf pdf;
    // One byte above 64 MiB, so a limit that is off by one would show.
    const std::streamoff tooLarge = (std::streamoff{64} << 20) + 1;
    tabulon::test::ZeroSource seekable(tooLarge);
    std::istream fromSeekable(&seekable);
    EXPECT_EQ(pl_LoadColorProfile_Stream(pdf, fromSeekable), 0U);
    EXPECT_THAT(pdf.errorMessage(), HasSubstr("Load ICC Color Profile Error"));
    EXPECT_EQ(pl_CheckColorProfile_Stream(pdf, fromSeekable), 3352);
    // A seekable stream reveals its length, so both calls above must refuse it without taking a
    // byte. The counter covers the load and the check together.
    EXPECT_EQ(seekable.delivered(), 0U);

    tabulon::test::ZeroSource endless(std::nullopt);
    std::istream fromPipe(&endless);
    EXPECT_EQ(pl_CheckColorProfile_Stream(pdf, fromPipe), 3352);
    // Without a length the reader has to count for itself and stop. The margin of 1 MiB above the
    // limit leaves room for reading in blocks.
    EXPECT_LT(endless.delivered(), (std::size_t{65} << 20));

    const std::string path = pdf.folder().write("huge.icc", "");
    // Resizing extends the empty file with zeros, so the test need not hold or write the 64 MiB
    // itself.
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(tooLarge));
    EXPECT_EQ(pl_LoadColorProfile(pdf, path.c_str()), 0U);
    EXPECT_THAT(pdf.errorMessage(), testing::EndsWith("huge.icc"));
}

TEST(ColorProfile, IsEmbeddedOnceForAColorSpaceAndAnOutputIntent) {
    TestPdf pdf(PL_PDFA_1B);
    pdf.compress();
    const std::string bytes = srgbProfile();
    const unsigned profile = pl_LoadColorProfile_Buffer(pdf, bytes);
    unsigned intent = 0;
    pl_LoadGenOutputIntent(pdf, profile, {}, intent);
    pl_SetOutputIntent(pdf, intent, PL_OUTPUT_INTENT_PDFA);
    pdf.openWithPage();
    pl_SetColorSpace(pdf, loadColorSpace(pdf, {.kind = PL_CS_ICC_BASED, .iccBased = {profile}}),
                     PL_OP_cs);
    pl_SetColor(pdf, PL_OP_sc, 0, 0, 1, 0);
    pdf.fillRect(0, 0, 50, 50);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.colorAt(25, 25), kBlue);
    EXPECT_EQ(pdf.stream("Root/OutputIntents/1/DestOutputProfile"), bytes);
    // Positions in these paths count from 1, so CS1/2 is the profile that follows the family name.
    // Positions in `query` count from 0. Both uses must lead to the same profile.
    EXPECT_EQ(pdf.show("pages/1/Resources/ColorSpace/CS1/2"),
              pdf.show("Root/OutputIntents/1/DestOutputProfile"));
    EXPECT_EQ(pdf.query("root.OutputIntents[0].OutputConditionIdentifier"), "sRGB built-in");
}

TEST(ColorSpace, EveryFamilyPaintsItsColor) {
    TestPdf pdf(PL_PDF_1_5, 4);
    const int lab = loadColorSpace(pdf, {.kind = PL_CS_LAB, .lab = {.useD50 = 1}});
    // Little CMS marks its Lab profiles as abstract, the class refused with 3347 above.
    // Overwriting the class at offset 12 with "spac" makes the profile loadable.
    const unsigned labProfile = pl_LoadColorProfile_Buffer(
        pdf, profileBytes(cmsCreateLab2Profile(nullptr), 2.1).replace(12, 4, "spac"));
    const PL_ColorSpaceTD red = spot(u"Spot Red", PL_CS_DEVICE_RGB, 0, {1, 0, 0});
    const struct {
        PL_ColorSpaceTD space;
        std::array<float, 3> color;
        Rgb expected;
    } swatches[] = {
        {{PL_CS_DEVICE_RGB}, {0, 1, 0}, kGreen},
        {{.kind = PL_CS_CAL_GRAY, .calGray = {{0.9505F, 1, 1.089F}, {}, 2.2F}}, {0}, kBlack},
        {calRgb(), {0, 0, 0}, kBlack},
        {{.kind = PL_CS_LAB, .lab = {.useD50 = 1}}, {100, 0, 0}, kWhite},
        {red, {1}, kRed},
        {red, {0}, kWhite},
        {spot(u"Ink", PL_CS_DEVICE_CMYK, 0, {0, 0, 0, 1}), {0}, kWhite},
        {spot(u"Deep", PL_CS_NONE, lab, {0, 0, 0}), {0}, kWhite},
        {spot(u"Deep", PL_CS_NONE, lab, {0, 0, 0}), {1}, kBlack},
    };
    // The ground is blue because several swatches expect white, which a blank page would show even
    // if nothing had been painted.
    pdf.openWithPage();
    pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
    pdf.fillRect(0, 0, 200, 200);
    float x = 0;
    for (const auto& [space, color, expected] : swatches) {
        pl_SetColorSpace(pdf, loadColorSpace(pdf, space), PL_OP_cs);
        pl_SetColor(pdf, PL_OP_sc, color[0], color[1], color[2], 0);
        // `std::exchange` hands over the old x and moves on by 20, so swatch i covers 20i to 20i +
        // 20. The check below samples its middle: swatch 3 at x = 70.
        pdf.fillRect(std::exchange(x, x + 20), 0, 20, 20);
    }
    // Set for stroking and never painted with; it is here so that the space lands in the page's
    // resources as CS8.
    pl_SetColorSpace(pdf, loadColorSpace(pdf, {.kind = PL_CS_ICC_BASED, .iccBased = {labProfile}}),
                     PL_OP_CS);
    ASSERT_TRUE(pdf.closesSoundly());

    const Rendering page = pdf.render();
    for (int i = 0; i < std::ssize(swatches); ++i)
        EXPECT_TRUE(isNear(colorAt(page, 20 * i + 10, 10), swatches[i].expected, 4)) << i;
    // Names count the spaces in order of first use. The two red swatches share CS5 and the two
    // "Deep" ones CS7, so a space that was not shared would shift the later names.
    EXPECT_EQ(pdf.query("pages[0].Resources.ColorSpace.CS5[1]"), "/Spot Red");
    EXPECT_EQ(pdf.query("sorted(pages[0].Resources.ColorSpace.CS4[1])"), "['WhitePoint']");
    // PDF assumes 0 to 1 for the components of an ICC space, so a Lab profile needs its range
    // written out.
    EXPECT_EQ(pdf.show("pages/1/Resources/ColorSpace/CS8/2/Range"),
              "[0 100 -128 127.996 -128 127.996]");
    EXPECT_THAT(pdf.content(), HasSubstr("/CS5 cs 1 scn"));
}

TEST(ColorSpace, RefusesWhatNoReaderCouldUse) {
    TestPdf pdf;
    const int pattern = loadColorSpace(pdf, {PL_CS_PATTERN});
    // Varies the white point's Y, one black component and the gamma, so that a row spoils a single
    // value: Y must be 1, black not negative and gamma above zero.
    const auto gray = [](float y, float black, float gamma) {
        return PL_ColorSpaceTD{.kind = PL_CS_CAL_GRAY, .calGray = {{1, y, 1}, {black}, gamma}};
    };
    const std::pair<PL_ColorSpaceTD, int> cases[] = {
        {{ColorSpaceKind(7)}, 3353},
        {gray(1.05F, 0, 1), 3340},
        {gray(1, -1, 1), 3341},
        {gray(1, NAN, 1), 3341},
        {gray(1, 0, 0), 3342},
        // Readers hold no real of 2^31 or more.
        {gray(1, 3e9F, 1), 3341},
        {gray(1, 0, 3e9F), 3342},
        {{.kind = PL_CS_LAB, .lab = {0, {1, 1, 1}, {}, {5, -5, 0, 1}}}, 3343},
        {{.kind = PL_CS_ICC_BASED, .iccBased = {3}}, 3357},
        {{.kind = PL_CS_PATTERN, .pattern = {PL_CS_PATTERN}}, 3349},
        {{.kind = PL_CS_PATTERN, .pattern = {PL_CS_LAB}}, 3349},
        {{.kind = PL_CS_PATTERN, .pattern = {PL_CS_NONE, pattern + 1}}, 3344},
        {spot(nullptr, PL_CS_DEVICE_RGB, 0, {}), 3324},
        {spot(u"A", PL_CS_CAL_RGB, 0, {}), 3349},
        {spot(u"A", PL_CS_NONE, pattern, {}), 3349},
    };
    int handle = 0;
    for (const auto& [space, code] : cases) EXPECT_EQ(pl_LoadColorSpace(pdf, &space, handle), code);
    // Only the pattern space was loaded, as handle 1. That 2 is unknown shows that none of the
    // refused spaces took a handle.
    EXPECT_EQ(pl_SetColorSpace(pdf, 2, PL_OP_cs), 3344);
}

TEST(ColorSpace, StandsInForADeviceSpaceOnlyIfItFits) {
    TestPdf pdf;
    pdf.openWithPage();
    const int rgb = loadColorSpace(pdf, calRgb());
    const int lab = loadColorSpace(pdf, {.kind = PL_CS_LAB, .lab = {.useD50 = 1}});
    EXPECT_EQ(pl_SetDefaultColorSpace(pdf, PL_DEFAULT_RGB, rgb), PL_OK);
    // Lab has three components like RGB and is still refused, so the count alone does not decide.
    // The query below shows that the refusal left the CalRGB default in place.
    EXPECT_EQ(pl_SetDefaultColorSpace(pdf, PL_DEFAULT_RGB, lab), 3349);
    EXPECT_EQ(pl_SetDefaultColorSpace(pdf, PL_DEFAULT_GRAY, rgb), 3349);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("{k: v[0] for k, v in pages[0].Resources.ColorSpace.items()}"),
              "{'DefaultRGB': '/CalRGB'}");
    EXPECT_THAT(pdf.bytes(), testing::Not(HasSubstr("/Lab")));
}

TEST(GraphState, BlendsAndIsSharedWithinAPage) {
    TestPdf pdf;
    pdf.openWithPage();
    pl_SetGraphState(pdf, {.given = PL_GS_FILL_ALPHA, .fillAlpha = 0.5F});
    // Fields not named in `given` are ignored, so the stroke alpha of 9 does no harm. The fill
    // alpha is written like 0.5, so the state equals the one in force and the content shows a
    // single /GS1 gs.
    pl_SetGraphState(pdf, {.given = PL_GS_FILL_ALPHA, .strokeAlpha = 9, .fillAlpha = 0.5001F});
    pdf.fillRect(0, 0, 20, 20);
    pl_SetGraphState(pdf, {0xFFF, PL_BLEND_MULTIPLY, 0.25F, 1, true, false, false, false, 1,
                           PL_INTENT_SATURATION, 2, 0.5F, true});
    EXPECT_EQ(pl_SetGraphState(pdf, {PL_GS_BLEND_MODE, PL_BlendModeE(16)}), 3367);
    pdf.nextPage();
    pl_SetGraphState(pdf, {.given = PL_GS_FLATNESS, .flatness = 3});
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_TRUE(isNear(pdf.colorAt(10, 10), {127, 127, 127}, 2));
    EXPECT_EQ(pdf.content(), "/GS1 gs 0 0 20 20 re f /GS2 gs");
    EXPECT_EQ(pdf.show("pages/1/Resources/ExtGState/GS2"),
              "<</Type/ExtGState/BM/Multiply/CA .25/ca 1/AIS true/TK false/OP false/op false/OPM 1"
              "/RI/Saturation/FL 2/SM .5/SA true>>");
    // Names start again on a new page, so the first state used there is GS1.
    EXPECT_EQ(pdf.show("pages/2/Resources/ExtGState/GS1"), "<</Type/ExtGState/FL 3>>");
}

TEST(GraphState, RefusesOpacitiesSmoothnessAndFlatnessOutsideTheirRanges) {
    TestPdf pdf;
    pdf.openWithPage();
    // NaN fails every comparison, so it is refused only by a check that asks whether the value
    // lies inside the range.
    for (const float alpha : {5.0F, -0.5F, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(pl_SetGraphState(pdf, {.given = PL_GS_STROKE_ALPHA, .strokeAlpha = alpha}),
                  PL_ERR_INVALID_PARAMETER);
        EXPECT_EQ(pl_SetGraphState(pdf, {.given = PL_GS_FILL_ALPHA, .fillAlpha = alpha}),
                  PL_ERR_INVALID_PARAMETER);
        EXPECT_EQ(pl_SetGraphState(pdf, {.given = PL_GS_SMOOTHNESS, .smoothness = alpha}),
                  PL_ERR_INVALID_PARAMETER);
    }
    for (const float flatness : {101.0F, -1.0F, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(pl_SetGraphState(pdf, {.given = PL_GS_FLATNESS, .flatness = flatness}),
                  PL_ERR_INVALID_PARAMETER);
    }
    pl_SetGraphState(pdf, {.given = PL_GS_FILL_ALPHA, .fillAlpha = 0.5F});
    pdf.fillRect(0, 0, 20, 20);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_TRUE(isNear(pdf.colorAt(10, 10), {127, 127, 127}, 2));
    // A single entry shows that the refused states left nothing behind in the resources.
    EXPECT_EQ(pdf.query("[g.ca for g in pages[0].Resources.ExtGState.values()]"), "[0.5]");
}

TEST(GraphState, IsIgnoredInPdf13AndKeptOpaqueInPdfA) {
    const PL_GraStateTD faint = {.given = PL_GS_FILL_ALPHA, .fillAlpha = 0.5F};
    TestPdf old(PL_PDF_1_3);
    old.openWithPage();
    pl_SetGraphState(old, faint);
    ASSERT_TRUE(old.closesSoundly());
    EXPECT_EQ(old.show("pages/1/Resources/ExtGState"), "null");
    // PDF/A-1 forbids transparency, so the call fails here, whereas PDF 1.3 above drops the state
    // silently and still closes without a failure.
    EXPECT_EQ(pl_SetGraphState(TestPdf(PL_PDFA_1B), faint), 3400);
}

}  // namespace
}  // namespace inkwell::test
