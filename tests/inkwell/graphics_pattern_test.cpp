// Functions, shadings, patterns and form XObjects.
#include <functional>

#include "tests/inkwell/test_pdf.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;
using Filler = std::function<void(PL_FunctionTD&)>;

void put(float* array, std::initializer_list<float> values) {
    std::ranges::copy(values, array);
}

/// The handle of a function to RGB, or the negated error code.
int function(C_Pdf* pdf, PL_FunTypeE type, int inputs, const Filler& fill) {
    PL_FunctionTD* record = nullptr;
    if (const PL_ERROR error = pl_InitFunction(pdf, type, inputs, 3, &record)) return -error;
    put(record->domain, {0, 1});
    put(record->range, {0, 1, 0, 1, 0, 1});
    fill(*record);
    int handle = 0;
    const PL_ERROR error = pl_CreateFunction(pdf, record, handle);
    pl_FreeFunction(pdf, &record);
    return error ? -error : handle;
}

void redToBlue(PL_FunctionTD& f) {
    f.given = PL_FUNCTION_C0 | PL_FUNCTION_C1;
    f.exponent = 1;
    put(f.c0, {1, 0, 0});
    put(f.c1, {0, 0, 1});
}

void sampledRedToBlue(PL_FunctionTD& f) {
    f.size[0] = 2;
    f.bitsPerSample = 8;
    f.data = "\xFF\0\0\0\0\xFF";
    f.dataLength = 6;
}

Filler program(std::string_view text) {
    return [text](PL_FunctionTD& f) {
        if (f.inputs == 2) put(f.domain, {0, 1, 0, 1});
        f.data = text.data();
        f.dataLength = static_cast<int>(text.size());
    };
}

PL_ShadingTD leftToRight(const int& function) {
    return {.type = PL_SHADING_AXIAL,
            .colorSpaceKind = PL_CS_DEVICE_RGB,
            .coordsCount = 4,
            .coords = {20, 0, 180, 0},
            .extend = {true, true},
            .functionCount = 1,
            .functions = &function};
}

int create(C_Pdf* pdf, const PL_ShadingTD& shading) {
    int handle = 0;
    const PL_ERROR error = pl_CreateShading(pdf, &shading, handle);
    return error ? -error : handle;
}

void expectRedToBlue(const TestPdf& pdf, int pageNumber) {
    const Rendering page = pdf.render(pageNumber);
    EXPECT_TRUE(isNear(colorAt(page, 3, 3), kRed, 12)) << pageNumber;
    EXPECT_TRUE(isNear(colorAt(page, 197, 3), kBlue, 12)) << pageNumber;
}

/// A tensor patch over the whole page, red on the left and blue on the right.
std::string tensorPatch() {
    const int grid[][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {3, 2},
                           {3, 1}, {3, 0}, {2, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}};
    std::string data(1, 0);
    for (const auto& [x, y] : grid) data += {char(85 * x), char(85 * y)};
    return data + std::string("\xFF\0\0\xFF\0\0\0\0\xFF\0\0\xFF", 12);
}

TEST(Shading, EveryFunctionAndShadingTypePaints) {
    TestPdf pdf(PL_PDF_1_5);
    pl_SetObjOpt(pdf, true);
    pdf.compress();
    const int exponential = function(pdf, PL_FUNCTION_EXPONENTIAL, 1, redToBlue);
    const int sampled = function(pdf, PL_FUNCTION_SAMPLED, 1, sampledRedToBlue);
    const int calculated =
        function(pdf, PL_FUNCTION_POSTSCRIPT, 1, program("{dup 1 exch sub exch 0 exch}"));
    const int planar =
        function(pdf, PL_FUNCTION_POSTSCRIPT, 2, program("{pop dup 1 exch sub exch 0 exch}"));
    const int stitched = function(pdf, PL_FUNCTION_STITCHING, 2, [&](PL_FunctionTD& f) {
        f.functions[0] = exponential;
        f.functions[1] = sampled;
        f.bounds[0] = 0.5F;
        put(f.encode, {0, 0.5F, 0.5F, 1});
    });

    PL_ShadingTD radial = leftToRight(exponential);
    radial.type = PL_SHADING_RADIAL;
    radial.coordsCount = 6;
    put(radial.coords, {0, 0, 10, 0, 0, 190});
    const std::string patch = tensorPatch();
    const float decode[] = {0, 200, 0, 200, 0, 1, 0, 1, 0, 1};
    const PL_ShadingTD shadings[] = {
        leftToRight(exponential),
        leftToRight(sampled),
        leftToRight(calculated),
        leftToRight(stitched),
        radial,
        {.type = PL_SHADING_FUNCTION,
         .colorSpaceKind = PL_CS_DEVICE_RGB,
         .matrixGiven = true,
         .matrix = {200, 0, 0, 200, 0, 0},
         .functionCount = 1,
         .functions = &planar},
        {.type = PL_SHADING_TENSOR_MESH,
         .colorSpaceKind = PL_CS_DEVICE_RGB,
         .bitsPerFlag = 8,
         .bitsPerCoordinate = 8,
         .bitsPerComponent = 8,
         .decodeCount = 10,
         .decode = decode,
         .dataLength = static_cast<int>(patch.size()),
         .data = patch.data()},
    };
    pdf.openWithPage();
    for (const PL_ShadingTD& shading : shadings) {
        pl_Shading(pdf, create(pdf, shading));
        pdf.nextPage();
    }
    EXPECT_EQ(create(pdf, shadings[0]), 1);
    pl_Shading(pdf, 1);
    ASSERT_TRUE(pdf.closesSoundly());
    for (int page = 1; page <= std::ssize(shadings) + 1; ++page) expectRedToBlue(pdf, page);
}

TEST(Function, IsSharedOnlyIfEqualAndRefusedIfIncomplete) {
    TestPdf pdf;
    EXPECT_EQ(function(pdf, PL_FUNCTION_EXPONENTIAL, 1, redToBlue), 1);
    EXPECT_EQ(function(pdf, PL_FUNCTION_EXPONENTIAL, 1, redToBlue), 1);
    const auto withRange = [](PL_FunctionTD& f) {
        redToBlue(f);
        f.given |= PL_FUNCTION_RANGE;
    };
    EXPECT_EQ(function(pdf, PL_FUNCTION_EXPONENTIAL, 1, withRange), 2);

    const Filler spoilers[] = {
        [](auto& f) { f.bitsPerSample = 3; },
        [](auto& f) { f.size[0] = 0; },
        [](auto& f) { f.dataLength = 5; },
        [](auto& f) { f.dataLength = 0; },
        [](auto& f) { f.given = PL_FUNCTION_ORDER; },
        [](auto& f) { f.domain[0] = NAN; },
        [](auto& f) { f.type = PL_FunTypeE(1); },
    };
    for (const Filler& spoil : spoilers) {
        const auto spoilt = [&](PL_FunctionTD& f) {
            sampledRedToBlue(f);
            spoil(f);
        };
        EXPECT_EQ(function(pdf, PL_FUNCTION_SAMPLED, 1, spoilt), -3351);
    }
    EXPECT_EQ(function(pdf, PL_FUNCTION_SAMPLED, -1, nullptr), -3351);
    EXPECT_EQ(function(pdf, PL_FUNCTION_STITCHING, 1, [](auto& f) { f.functions[0] = 3; }), -3354);
}

TEST(Shading, RefusesBadParameters) {
    TestPdf pdf;
    const int ramp = function(pdf, PL_FUNCTION_EXPONENTIAL, 1, redToBlue);
    const std::function<void(PL_ShadingTD&)> spoilers[] = {
        [](auto& s) { s.type = PL_ShadingTypeE(4); },
        [](auto& s) { s.coordsCount = 7; },
        [](auto& s) { s.domainCount = 5; },
        [](auto& s) { s.functionCount = -1; },
        [](auto& s) { s.colorSpaceKind = PL_CS_LAB; },
        [](auto& s) { s.type = PL_SHADING_RADIAL, s.coordsCount = 6, s.coords[5] = -1; },
    };
    for (const auto& spoil : spoilers) {
        PL_ShadingTD shading = leftToRight(ramp);
        spoil(shading);
        EXPECT_EQ(create(pdf, shading), -3365);
    }
    EXPECT_EQ(create(pdf, leftToRight(2)), -3354);
    EXPECT_EQ(pl_Shading(pdf, 1), 3355);
}

TEST(Pattern, AShadingPatternFillsOnAnyPage) {
    TestPdf pdf;
    const int ramp = function(pdf, PL_FUNCTION_EXPONENTIAL, 1, redToBlue);
    const PL_Pattern2TD pattern = {create(pdf, leftToRight(ramp))};
    int handle = 0, again = 0;
    pl_CreatePattern2(pdf, &pattern, handle);
    pdf.openWithPage();
    pl_Shading(pdf, pattern.shading);
    pl_CreatePattern2(pdf, &pattern, again);
    EXPECT_EQ(again, handle);
    pdf.nextPage();
    pl_SetPattern(pdf, handle, PL_OP_scn, nullptr);
    pl_SetPattern(pdf, handle, PL_OP_scn, nullptr);
    pdf.fillRect(0, 0, 200, 50);
    ASSERT_TRUE(pdf.closesSoundly());
    expectRedToBlue(pdf, 1);
    expectRedToBlue(pdf, 2);
    EXPECT_EQ(pdf.content(2), "/CS1 cs /PAT1 scn 0 0 200 50 re f");
}

TEST(Pattern, TilesInItsOwnColorsOrTheGivenOne) {
    TestPdf pdf;
    pdf.open();
    PL_Pattern1TD cell = {PL_PATTERN_COLORED, PL_TILING_CONSTANT_SPACING, {0, 0, 10, 10}, 20, 20};
    int form = 0, colored = 0, stencil = 0, space = 0;
    pl_BgnPattern1(pdf, &cell);
    pl_BgnForm(pdf, {0, 0, 1, 1});
    pl_SetColor(pdf, PL_OP_rg, 0, 1, 0, 0);
    pdf.fillRect(0, 0, 1, 1);
    EXPECT_EQ(pl_EndPattern1(pdf, &cell, colored), PL_ERR_CALL_ORDER);
    pl_EndForm(pdf, form);
    pl_PutForm(pdf, form, 0, 0, 10, 10);
    pl_EndPattern1(pdf, &cell, colored);
    EXPECT_EQ(pl_EndPattern1(pdf, &cell, colored), 3324);
    cell.paintType = PL_PATTERN_UNCOLORED;
    pl_BgnPattern1(pdf, &cell);
    pdf.fillRect(0, 0, 10, 10);
    pl_EndPattern1(pdf, &cell, stencil);

    pl_CreatePage(pdf);
    pl_SetPattern(pdf, colored, PL_OP_scn, nullptr);
    pdf.fillRect(0, 0, 40, 40);
    EXPECT_EQ(pl_SetPattern(pdf, stencil, PL_OP_scn, nullptr), 3345);
    EXPECT_EQ(pl_SetPattern(pdf, 3, PL_OP_scn, nullptr), 3356);
    const PL_ColorTD red = {PL_CS_DEVICE_RGB, 1, 0, 0};
    pl_SetPattern(pdf, stencil, PL_OP_scn, &red);
    pdf.fillRect(40, 0, 40, 40);
    const PL_ColorSpaceTD overGray = {PL_CS_PATTERN, {PL_CS_DEVICE_GRAY}};
    pl_LoadColorSpace(pdf, &overGray, space);
    pl_SetColorSpace(pdf, space, PL_OP_cs);
    const PL_ColorTD black = {PL_CS_DEVICE_GRAY, 0};
    pl_SetPattern(pdf, stencil, PL_OP_scn, &black);
    pdf.fillRect(80, 0, 40, 40);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());

    const Rendering page = pdf.render();
    EXPECT_EQ(colorAt(page, 25, 25), kGreen);
    EXPECT_EQ(colorAt(page, 15, 25), kWhite);
    EXPECT_EQ(colorAt(page, 65, 25), kRed);
    EXPECT_EQ(colorAt(page, 105, 25), kBlack);
    EXPECT_THAT(pdf.content(), HasSubstr("cs 0 /PAT2 scn"));
}

TEST(FormXObject, MapsItsBoxOntoThePlaceAndKeepsItsOwnBlack) {
    TestPdf pdf(PL_PDF_1_4, 1);
    pdf.open(PL_COORD_TOP_LEFT);
    int outer = 0, inner = 0;
    pl_BgnForm(pdf, {4, 20, 104, 70});
    pdf.fillRect(4, 20, 50, 50);
    pl_BgnForm(pdf, {0, 0, 1, 1});
    pl_SetColor(pdf, PL_OP_g, 0, 0, 0, 0);
    pdf.fillRect(0, 0, 1, 1);
    EXPECT_EQ(pl_PutForm(pdf, 1, 0, 0, 1, 1), 3359);
    pl_EndForm(pdf, inner);
    pl_PutForm(pdf, inner, 54, 20, 50, 50);
    pl_EndForm(pdf, outer);
    EXPECT_EQ(pl_EndForm(pdf, outer), PL_ERR_CALL_ORDER);
    EXPECT_EQ(pl_BgnForm(pdf, {5, 5, 5, 9}), 3359);

    pl_CreatePage(pdf);
    pl_SetColor(pdf, PL_OP_rg, 1, 0, 0, 0);
    pl_PutForm(pdf, outer, 100, 30, 80, 30);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.content(), "1 0 0 rg q 80 0 0 30 100 170 cm /Fm1 Do Q");
    EXPECT_EQ(pdf.show("pages/1/Resources/XObject/Fm1/Matrix"), "[.01 0 0 .02 -.04 -.4]");
    EXPECT_EQ(pdf.colorAt(101, 185), kRed);
    EXPECT_EQ(pdf.colorAt(178, 185), kBlack);
}

}  // namespace
}  // namespace inkwell::test
