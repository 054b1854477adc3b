// Functions, shadings, patterns and form XObjects.
#include <functional>

#include "tests/inkwell/icc_profiles.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/inkwell/text_fonts.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;
using Filler = std::function<void(PL_FunctionTD&)>;

// Overwrites the start of the array and leaves the rest as it was. The caller must know that the
// array is long enough, since a bare pointer carries no length.
void put(float* array, std::initializer_list<float> values) {
    std::ranges::copy(values, array);
}

/// The handle of a function to RGB, or the negated error code.
int function(C_Pdf* pdf, PL_FunTypeE type, int inputs, const Filler& fill) {
    // The record belongs to the library: `pl_InitFunction` supplies it and `pl_FreeFunction` takes
    // it back. If the first call fails, there is nothing to fill or free, and `fill` is not
    // called.
    PL_FunctionTD* record = nullptr;
    if (const PL_ERROR error = pl_InitFunction(pdf, type, inputs, 3, &record)) return -error;
    put(record->domain, {0, 1});
    put(record->range, {0, 1, 0, 1, 0, 1});
    // Runs after the defaults so that a filler can replace them. Whatever data it points to must
    // live until the function has been created below.
    fill(*record);
    int handle = 0;
    const PL_ERROR error = pl_CreateFunction(pdf, record, handle);
    // Freed whether or not creation succeeded; the error was kept first so that it can still be
    // returned.
    pl_FreeFunction(pdf, &record);
    return error ? -error : handle;
}

// Exponent 1 makes a straight blend from c0 at input 0 to c1 at input 1, so 0.5 gives half red and
// half blue. The flags in `given` mark both end colours as present.
void redToBlue(PL_FunctionTD& f) {
    f.given = PL_FUNCTION_C0 | PL_FUNCTION_C1;
    f.exponent = 1;
    put(f.c0, {1, 0, 0});
    put(f.c1, {0, 0, 1});
}

// Two samples of three 8-bit components make 6 bytes. The length has to be stated because the data
// contains zero bytes. Inputs between the samples are interpolated, which gives the same ramp as
// the exponential function.
void sampledRedToBlue(PL_FunctionTD& f) {
    f.size[0] = 2;
    f.bitsPerSample = 8;
    f.data = "\xFF\0\0\0\0\xFF";
    f.dataLength = 6;
}

// The filler holds a view and not a copy, so the text must outlive it; the callers pass literals.
// A function of two inputs needs a second domain pair, because `function` sets just the first.
Filler program(std::string_view text) {
    return [text](PL_FunctionTD& f) {
        if (f.inputs == 2) put(f.domain, {0, 1, 0, 1});
        f.data = text.data();
        f.dataLength = static_cast<int>(text.size());
    };
}

// The record stores the address of the argument, so the handle must outlive it. A literal works
// only when the record is used within the same expression. The axis runs from x = 20 to 180, and
// `extend` carries the end colours on to the page's edges.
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

// The probes sit 3 points from the left and right edges, near the bottom, where all the shadings
// agree. For the radial one on a page of 200, (3, 3) is about 4 from the centre, inside the first
// radius of 10, and (197, 3) is beyond the last radius of 190.
void expectRedToBlue(const TestPdf& pdf, int pageNumber) {
    const Rendering page = pdf.render(pageNumber);
    EXPECT_TRUE(isNear(colorAt(page, 3, 3), kRed, 12)) << pageNumber;
    EXPECT_TRUE(isNear(colorAt(page, 197, 3), kBlue, 12)) << pageNumber;
}

/// A tensor patch over the whole page, red on the left and blue on the right.
std::string tensorPatch() {
    // Control points in the order a PDF tensor patch wants them: twelve around the edge from the
    // bottom left, going up first, then the four inner ones. Another order would twist the patch.
    const int grid[][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {3, 2},
                           {3, 1}, {3, 0}, {2, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}};
    // The leading zero byte is the edge flag that starts a new patch.
    std::string data(1, 0);
    // Grid steps 0 to 3 become 0, 85, 170 and 255, the full range of an 8-bit coordinate, which
    // the decode array later maps onto the square.
    for (const auto& [x, y] : grid) data += {char(85 * x), char(85 * y)};
    // The four corner colours follow the corners' order, two on the left and then two on the
    // right. The length is explicit because the literal contains zero bytes. In all the patch
    // takes 1 + 32 + 12 = 45 bytes.
    return data + std::string("\xFF\0\0\xFF\0\0\0\0\xFF\0\0\xFF", 12);
}

/// One function of each type from red to blue; `planar` takes two inputs and follows the first.
struct Ramps {
    int exponential, sampled, calculated, planar, stitched;

    // The stitched function comes last because it refers to the handles of the exponential and the
    // sampled one.
    static Ramps make(C_Pdf* pdf) {
        Ramps ramps{};
        ramps.exponential = function(pdf, PL_FUNCTION_EXPONENTIAL, 1, redToBlue);
        ramps.sampled = function(pdf, PL_FUNCTION_SAMPLED, 1, sampledRedToBlue);
        // Leaves 1 - x, 0 and x on the stack: an input of 0.25 gives 0.75, 0, 0.25.
        ramps.calculated =
            function(pdf, PL_FUNCTION_POSTSCRIPT, 1, program("{dup 1 exch sub exch 0 exch}"));
        // The leading `pop` drops the second input, after which the program is the same as above.
        ramps.planar =
            function(pdf, PL_FUNCTION_POSTSCRIPT, 2, program("{pop dup 1 exch sub exch 0 exch}"));
        // The 2 stands for the number of functions joined here, not for inputs; a stitching
        // function takes one input, and the single default domain pair is enough.
        ramps.stitched = function(pdf, PL_FUNCTION_STITCHING, 2, [&](PL_FunctionTD& f) {
            f.functions[0] = ramps.exponential;
            f.functions[1] = ramps.sampled;
            f.bounds[0] = 0.5F;
            // Each half of the domain is mapped onto the same half of its function, so the ramp
            // runs through the bound at 0.5 without a jump: 0.75 is looked up at 0.75 in the
            // second function.
            put(f.encode, {0, 0.5F, 0.5F, 1});
        });
        return ramps;
    }
};

/// One shading of each type over a square, red on its left and blue on its right: axial ones
/// through each function, then radial (centred on the corner), function-based and a tensor mesh.
struct EveryShading {
    // The shadings hold pointers into `ramps`, `patch` and `decode`, so the ramps must outlive
    // this object. The decode array maps the raw coordinates onto the square and the three colour
    // components onto 0 to 1.
    EveryShading(const Ramps& ramps, float x, float y, float size)
        : decode{x, x + size, y, y + size, 0, 1, 0, 1, 0, 1} {
        const auto axial = [&](const int& function) {
            PL_ShadingTD shading = leftToRight(function);
            // The axis covers the middle 80 percent, from 4 to 36 in a cell of 40, so points near
            // the edges lie in the extended ends and have pure colours.
            put(shading.coords, {x + size / 10, y, x + size * 0.9F, y});
            return shading;
        };
        // Goes through pointers because the shading keeps the address it is given. Looping over
        // copies of the handles would leave it pointing at a loop variable.
        for (const int* function :
             {&ramps.exponential, &ramps.sampled, &ramps.calculated, &ramps.stitched})
            shadings.push_back(axial(*function));
        PL_ShadingTD radial = axial(ramps.exponential);
        radial.type = PL_SHADING_RADIAL;
        radial.coordsCount = 6;
        // Both circles share the corner as centre, so along the bottom edge the colour runs from
        // left to right as in the axial shadings.
        put(radial.coords, {x, y, size / 20, x, y, size * 0.95F});
        shadings.push_back(radial);
        // The planar function takes inputs from 0 to 1, and the matrix stretches that unit square
        // over the target square.
        shadings.push_back({.type = PL_SHADING_FUNCTION,
                            .colorSpaceKind = PL_CS_DEVICE_RGB,
                            .matrixGiven = true,
                            .matrix = {size, 0, 0, size, x, y},
                            .functionCount = 1,
                            .functions = &ramps.planar});
        // No function here: the patch carries RGB itself, so decode needs two pairs for the
        // coordinates and three for the colour, 10 numbers in all.
        shadings.push_back({.type = PL_SHADING_TENSOR_MESH,
                            .colorSpaceKind = PL_CS_DEVICE_RGB,
                            .bitsPerFlag = 8,
                            .bitsPerCoordinate = 8,
                            .bitsPerComponent = 8,
                            .decodeCount = static_cast<int>(decode.size()),
                            .decode = decode.data(),
                            .dataLength = static_cast<int>(patch.size()),
                            .data = patch.data()});
    }
    // A copy's shadings would still point into the original's patch and decode array.
    EveryShading(const EveryShading&) = delete;
    EveryShading& operator=(const EveryShading&) = delete;

    const std::string patch = tensorPatch();
    const std::array<float, 10> decode;
    std::vector<PL_ShadingTD> shadings;
};

TEST(Shading, EveryFunctionAndShadingTypePaints) {
    TestPdf pdf(PL_PDF_1_5);
    pl_SetObjOpt(pdf, true);
    pdf.compress();
    const Ramps ramps = Ramps::make(pdf);
    const EveryShading every(ramps, 0, 0, TestPdf::kPageSize);
    const auto& shadings = every.shadings;
    pdf.openWithPage();
    for (const PL_ShadingTD& shading : shadings) {
        pl_Shading(pdf, create(pdf, shading));
        pdf.nextPage();
    }
    // An equal shading gets the handle of the first one. It is painted on the extra page that the
    // loop's last `nextPage` opened, hence one page more than there are shadings in the check
    // below.
    EXPECT_EQ(create(pdf, shadings[0]), 1);
    pl_Shading(pdf, 1);
    ASSERT_TRUE(pdf.closesSoundly());
    for (int page = 1; page <= std::ssize(shadings) + 1; ++page) expectRedToBlue(pdf, page);
}

/// One page that shows every colour family, function, shading, pattern, graphics state and form,
/// in cells of 40 points on a blue ground, judged pixel by pixel.
class Gallery {
public:
    // Room for ten columns and five rows.
    static constexpr float kCell = 40, kWidth = 400, kHeight = 200;

    // Opens the document but no page; the test creates that itself before anything is filled.
    explicit Gallery(TestPdf& pdf) : pdf_(pdf) {
        EXPECT_EQ(pl_OpenPdf(pdf, pdf.path().c_str(), PL_COORD_BOTTOM_LEFT, kWidth, kHeight),
                  PL_OK);
    }

    /// The bottom left corner of a cell; row 0 is the top one.
    static std::pair<float, float> corner(int row, int column) {
        // PDF counts y upwards, so the row is subtracted from the height: row 1, column 2 starts
        // at (80, 120).
        return {kCell * float(column), kHeight - kCell * float(row + 1)};
    }

    void fill(int row, int column) {
        const auto [x, y] = corner(row, column);
        pdf_.fillRect(x, y, kCell, kCell);
    }

    // Only notes the probe, so it may come before or after the painting. The offsets count from
    // the cell's bottom left corner, and the default is the middle.
    void expect(int row, int column, Rgb color, int tolerance = 4, float dx = 20, float dy = 20) {
        expected_.push_back({row, column, dx, dy, color, tolerance});
    }

    // Works on the finished file, so the document must be closed first. The page is rendered once
    // for all probes.
    void judge() const {
        const Rendering page = pdf_.render();
        for (const auto& [row, column, dx, dy, color, tolerance] : expected_) {
            const auto [x, y] = corner(row, column);
            const Rgb seen = colorAt(page, int(x + dx), int(y + dy));
            EXPECT_TRUE(isNear(seen, color, tolerance))
                << "row " << row << " column " << column << " at " << dx << "," << dy << ": "
                << testing::PrintToString(seen);
        }
    }

private:
    struct Probe {
        int row, column;
        float dx, dy;
        Rgb color;
        int tolerance;
    };
    TestPdf& pdf_;
    std::vector<Probe> expected_;
};

/// L* 50 in sRGB; renderers without colour management come within 12 of it.
constexpr Rgb kMidLab = {119, 119, 119};

void paintColorFamilies(TestPdf& pdf, Gallery& gallery) {
    const int lab = loadColorSpace(pdf, {.kind = PL_CS_LAB, .lab = {.useD50 = 1}});
    const unsigned srgb = pl_LoadColorProfile_Buffer(pdf, srgbProfile());
    const auto spot = [](const char16_t* name, ColorSpaceKind kind, int handle,
                         std::array<float, 4> c) {
        return PL_ColorSpaceTD{.kind = PL_CS_SEPARATION,
                               .separation = {name, kind, handle, {c[0], c[1], c[2], c[3]}}};
    };
    // Ten swatches fill the top row. Half a tint of the red spot colour lies midway to white,
    // (255, 128, 128), and half of "Deep" midway between L* 100 and 0. CMYK black has a wide
    // tolerance because renderers convert it differently.
    const struct {
        PL_ColorSpaceTD space;
        std::array<float, 4> color;
        Rgb expected;
        int tolerance;
    } swatches[] = {
        {{PL_CS_DEVICE_RGB}, {0, 1, 0}, kGreen, 4},
        {{PL_CS_DEVICE_GRAY}, {0.5F}, {128, 128, 128}, 4},
        {{PL_CS_DEVICE_CMYK}, {0, 0, 0, 1}, kBlack, 48},
        {{.kind = PL_CS_CAL_GRAY, .calGray = {{0.9505F, 1, 1.089F}, {}, 2.2F}}, {1}, kWhite, 4},
        {{.kind = PL_CS_CAL_RGB,
          .calRGB = {{0.9505F, 1, 1.089F}, {}, {1, 1, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}}},
         {0, 0, 0},
         kBlack,
         4},
        {{.kind = PL_CS_LAB, .lab = {.useD50 = 1}}, {50, 0, 0}, kMidLab, 12},
        {spot(u"Spot Red", PL_CS_DEVICE_RGB, 0, {1, 0, 0}), {1}, kRed, 4},
        {spot(u"Spot Red", PL_CS_DEVICE_RGB, 0, {1, 0, 0}), {0.5F}, {255, 128, 128}, 4},
        {spot(u"Deep", PL_CS_NONE, lab, {0, 0, 0}), {0.5F}, kMidLab, 12},
        {{.kind = PL_CS_ICC_BASED, .iccBased = {srgb}}, {1, 1, 0}, {255, 255, 0}, 4},
    };
    int column = 0;
    for (const auto& [space, color, expected, tolerance] : swatches) {
        EXPECT_EQ(pl_SetColorSpace(pdf, loadColorSpace(pdf, space), PL_OP_cs), PL_OK);
        EXPECT_EQ(pl_SetColor(pdf, PL_OP_sc, color[0], color[1], color[2], color[3]), PL_OK);
        gallery.expect(0, column, expected, tolerance);
        gallery.fill(0, column++);
    }
}

/// Each function type and shading type as a shading pattern over one cell, red on its left and
/// blue on its right; then one shading painted by itself inside a clip.
void paintShadings(TestPdf& pdf, Gallery& gallery) {
    const Ramps ramps = Ramps::make(pdf);
    // Shading coordinates are those of the page, not of the filled area, so each cell needs a
    // shading made for its own place. The temporary lives until `create` has returned, which keeps
    // its pointers valid for the call.
    const auto inCell = [&](int column, std::size_t which) {
        const auto [x, y] = Gallery::corner(1, column);
        return create(pdf, EveryShading(ramps, x, y, Gallery::kCell).shadings.at(which));
    };
    // Four axial shadings, a radial, a function-based and a mesh; `at` throws if the column goes
    // beyond them.
    constexpr int kShadings = 7;
    for (int column = 0; column < kShadings; ++column) {
        const PL_Pattern2TD pattern = {inCell(column, column)};
        int handle = 0;
        EXPECT_EQ(pl_CreatePattern2(pdf, &pattern, handle), PL_OK);
        EXPECT_EQ(pl_SetPattern(pdf, handle, PL_OP_scn, nullptr), PL_OK);
        // At 2 points from the edge the function-based shading has already gone 5 percent of its
        // way, about 13 of 255, so the tolerance is wider than for flat colours.
        gallery.expect(1, column, kRed, 24, 2, 2);
        gallery.expect(1, column, kBlue, 24, 38, 2);
        gallery.fill(1, column);
    }

    const auto [x, y] = Gallery::corner(1, kShadings);
    const float right = x + Gallery::kCell, top = y + Gallery::kCell;
    const PL_PointTD cell[] = {{x, y}, {right, y}, {right, top}, {x, top}};
    // A clip can only be narrowed, never widened, so without the saved state everything painted
    // later would be confined to this cell. The shading operator fills the whole clip and has no
    // outline of its own.
    pl_PushState(pdf);
    EXPECT_EQ(pl_PathClip(pdf, cell, 4, PL_OP_W), PL_OK);
    EXPECT_EQ(pl_Shading(pdf, inCell(kShadings, 0)), PL_OK);
    pl_PopState(pdf);
    gallery.expect(1, kShadings, kRed, 24, 2, 2);
    gallery.expect(1, kShadings, kBlue, 24, 38, 2);
    gallery.expect(1, kShadings + 1, kBlue, 0, 2, 2);
}

/// Tiling patterns, graphics states and forms.
void paintPatternsStatesAndForms(TestPdf& pdf, Gallery& gallery) {
    PL_Pattern1TD tile = {PL_PATTERN_COLORED, PL_TILING_CONSTANT_SPACING, {0, 0, 10, 10}, 10, 10};
    int colored = 0, uncolored = 0, square = 0, grayBase = 0;
    // A unit square whose lower half is black and whose upper half stays empty, so a form put
    // upside down or scaled wrongly shows in the probes.
    pl_BgnForm(pdf, {0, 0, 1, 1});
    pl_SetColor(pdf, PL_OP_g, 0, 0, 0, 0);
    pdf.fillRect(0, 0, 1, 0.5F);
    pl_EndForm(pdf, square);
    EXPECT_EQ(pl_BgnPattern1(pdf, &tile), PL_OK);
    pl_SetColor(pdf, PL_OP_rg, 0, 1, 0, 0);
    pdf.fillRect(0, 0, 5, 5);
    pl_PutForm(pdf, square, 5, 5, 5, 5);
    EXPECT_EQ(pl_EndPattern1(pdf, &tile, colored), PL_OK);
    // Reuses the record for a second tile. An uncoloured tile must set no colour itself, so its
    // content is just the rectangle.
    tile.paintType = PL_PATTERN_UNCOLORED;
    EXPECT_EQ(pl_BgnPattern1(pdf, &tile), PL_OK);
    pdf.fillRect(0, 0, 5, 5);
    EXPECT_EQ(pl_EndPattern1(pdf, &tile, uncolored), PL_OK);

    // Cells start at multiples of 40 and tiles repeat every 10, so the offsets within a cell are
    // offsets within a tile. Ink is at (2, 2), the form's black half at (7, 6), its empty half at
    // (7, 9), and the other two corners show the ground.
    const auto tiled = [&](int column, Rgb ink) {
        gallery.expect(2, column, ink, 4, 2, 2);
        gallery.expect(2, column, kBlack, 4, 7, 6);
        gallery.expect(2, column, kBlue, 4, 7, 9);
        gallery.expect(2, column, kBlue, 4, 7, 2);
        gallery.expect(2, column, kBlue, 4, 2, 7);
    };
    EXPECT_EQ(pl_SetPattern(pdf, colored, PL_OP_scn, nullptr), PL_OK);
    gallery.fill(2, 0);
    tiled(0, kGreen);
    const PL_ColorTD red = {PL_CS_DEVICE_RGB, 1, 0, 0};
    EXPECT_EQ(pl_SetPattern(pdf, uncolored, PL_OP_scn, &red), PL_OK);
    gallery.fill(2, 1);
    gallery.expect(2, 1, kRed, 4, 2, 2);
    gallery.expect(2, 1, kBlue, 4, 7, 7);
    // Here the pattern space is loaded and set by hand with gray beneath it, so the colour passed
    // along has to be gray too.
    const PL_ColorSpaceTD overGray = {PL_CS_PATTERN, {PL_CS_DEVICE_GRAY}};
    pl_LoadColorSpace(pdf, &overGray, grayBase);
    pl_SetColorSpace(pdf, grayBase, PL_OP_cs);
    const PL_ColorTD white = {PL_CS_DEVICE_GRAY, 1};
    EXPECT_EQ(pl_SetPattern(pdf, uncolored, PL_OP_scn, &white), PL_OK);
    gallery.fill(2, 2);
    gallery.expect(2, 2, kWhite, 4, 2, 2);
    gallery.expect(2, 2, kBlue, 4, 7, 7);

    pl_SetColor(pdf, PL_OP_rg, 1, 0, 0, 0);
    EXPECT_EQ(pl_SetGraphState(pdf, {.given = PL_GS_FILL_ALPHA, .fillAlpha = 0.5F}), PL_OK);
    gallery.fill(2, 3);
    // Half red over the blue ground gives 127.5 in both channels.
    gallery.expect(2, 3, {128, 0, 127}, 3);
    pl_SetColor(pdf, PL_OP_rg, 1, 1, 0, 0);
    // Yellow multiplied with blue is zero in all channels, hence black. The alpha has to be set
    // back to 1, or the half opacity of the previous cell would still apply.
    EXPECT_EQ(pl_SetGraphState(pdf, {.given = PL_GS_BLEND_MODE | PL_GS_FILL_ALPHA,
                                     .blendMode = PL_BLEND_MULTIPLY,
                                     .fillAlpha = 1}),
              PL_OK);
    gallery.fill(2, 4);
    gallery.expect(2, 4, kBlack);
    // Back to normal blending, or the red and the forms below would be multiplied with the ground
    // as well.
    EXPECT_EQ(pl_SetGraphState(pdf, {.given = PL_GS_BLEND_MODE, .blendMode = PL_BLEND_NORMAL}),
              PL_OK);

    pl_SetColor(pdf, PL_OP_rg, 1, 0, 0, 0);
    for (const int column : {5, 6}) {
        const auto [x, y] = Gallery::corner(2, column);
        EXPECT_EQ(pl_PutForm(pdf, square, x, y, Gallery::kCell, Gallery::kCell), PL_OK);
        // The form sets its own black, so the current red must not show in it. Scaled to 40 points
        // its lower half ends at 20, which puts one probe in the ink and the other on the ground.
        gallery.expect(2, column, kBlack, 0, 20, 10);
        gallery.expect(2, column, kBlue, 0, 20, 30);
    }
    // Painted without setting a colour again: red must have survived both forms.
    gallery.fill(3, 0);
    gallery.expect(3, 0, kRed, 0);
}

TEST(Graphics, OnePageShowsEveryFamilyInItsColors) {
    TestPdf pdf(PL_PDF_1_5);
    pdf.compress();
    Gallery gallery(pdf);
    EXPECT_EQ(pl_CreatePage(pdf), PL_OK);
    // Blue ground under all the cells; the probes for gaps in tiles and forms expect to see it.
    pl_SetColor(pdf, PL_OP_rg, 0, 0, 1, 0);
    pdf.fillRect(0, 0, Gallery::kWidth, Gallery::kHeight);
    paintColorFamilies(pdf, gallery);
    paintShadings(pdf, gallery);
    paintPatternsStatesAndForms(pdf, gallery);
    ASSERT_TRUE(pdf.closesSoundly());
    gallery.judge();
}

TEST(Function, IsSharedOnlyIfEqualAndRefusedIfIncomplete) {
    TestPdf pdf;
    EXPECT_EQ(function(pdf, PL_FUNCTION_EXPONENTIAL, 1, redToBlue), 1);
    EXPECT_EQ(function(pdf, PL_FUNCTION_EXPONENTIAL, 1, redToBlue), 1);
    // The flag is added after `redToBlue`, which assigns `given` and would wipe it. The numbers
    // equal those of function 1, but a stated range makes it a different function with its own
    // handle.
    const auto withRange = [](PL_FunctionTD& f) {
        redToBlue(f);
        f.given |= PL_FUNCTION_RANGE;
    };
    EXPECT_EQ(function(pdf, PL_FUNCTION_EXPONENTIAL, 1, withRange), 2);

    // Each one breaks a single thing in the valid sampled function: 3 bits is no sample width in
    // PDF, 5 bytes is one short of the 6 needed, and PDF defines no function type 1.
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
    // A negative number of inputs already fails at `pl_InitFunction`, so the empty filler is never
    // called; calling it would throw.
    EXPECT_EQ(function(pdf, PL_FUNCTION_SAMPLED, -1, nullptr), -3351);
    // Two functions exist, so 3 is the first unknown handle, which also shows that the refused
    // ones took none.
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
        // Starts from a fresh valid shading each time, so the faults do not add up and each
        // refusal has one cause.
        PL_ShadingTD shading = leftToRight(ramp);
        spoil(shading);
        EXPECT_EQ(create(pdf, shading), -3365);
    }
    EXPECT_EQ(create(pdf, leftToRight(2)), -3354);
    // No shading has been accepted so far, so even handle 1 is unknown.
    EXPECT_EQ(pl_Shading(pdf, 1), 3355);

    const Ramps ramps = Ramps::make(pdf);
    const EveryShading every(ramps, 0, 0, TestPdf::kPageSize);
    const PL_ShadingTD& mesh = every.shadings.back();
    ASSERT_EQ(mesh.type, PL_SHADING_TENSOR_MESH);
    // With a function the mesh carries one parameter per corner in place of three components, so
    // decode shrinks from ten numbers to six: x, y and the parameter.
    const float rgbThroughOneFunction[] = {0, 1, 0, 1, 0, 1};
    // The limits differ by field: PDF allows 24 bits for a coordinate but not for a component. A
    // function is refused as long as decode still has its ten numbers.
    const std::function<void(PL_ShadingTD&)> meshSpoilers[] = {
        [](auto& s) { s.bitsPerFlag = 1; },
        [](auto& s) { s.bitsPerCoordinate = 0; },
        [](auto& s) { s.bitsPerComponent = 24; },
        [](auto& s) { s.decodeCount = 8; },
        [&](auto& s) { s.functionCount = 1, s.functions = &ramps.exponential; },
        [](auto& s) { s.dataLength = 0; },
    };
    for (const auto& spoil : meshSpoilers) {
        PL_ShadingTD shading = mesh;
        spoil(shading);
        EXPECT_EQ(create(pdf, shading), -3365);
    }
    PL_ShadingTD throughFunction = mesh;
    throughFunction.functionCount = 1;
    throughFunction.functions = &ramps.exponential;
    throughFunction.decode = rgbThroughOneFunction;
    throughFunction.decodeCount = 6;
    // This mesh is created but not painted. It shows that the function was refused above because
    // of the decode array and not in itself.
    EXPECT_GT(create(pdf, throughFunction), 0);
    EXPECT_GT(create(pdf, mesh), 0);
}

TEST(Shading, FunctionAndPatternValuesThatReadersCannotHoldAreRefusedAndTheDocumentStays) {
    TestPdf pdf;
    // Numbers of 2^31 (2147483648) or more are refused, so 3e9 is already too large; the sign
    // makes no difference.
    const Filler functionSpoilers[] = {
        [](auto& f) { f.domain[1] = 1e20F; },
        [](auto& f) { f.c0[0] = 3e9F; },
        [](auto& f) { f.exponent = -3e9F; },
    };
    for (const Filler& spoil : functionSpoilers) {
        const auto spoilt = [&](PL_FunctionTD& f) {
            redToBlue(f);
            spoil(f);
        };
        EXPECT_EQ(function(pdf, PL_FUNCTION_EXPONENTIAL, 1, spoilt), -3351);
    }
    const int ramp = function(pdf, PL_FUNCTION_EXPONENTIAL, 1, redToBlue);
    const std::function<void(PL_ShadingTD&)> shadingSpoilers[] = {
        [](auto& s) { s.coords[2] = 3e9F; },
        [](auto& s) { s.background[0] = 1e20F; },
        [](auto& s) {
            s.box = {0, 0, 3e9F, 10};
        },
        [](auto& s) { s.domainCount = 2, s.domain[1] = 1e20F; },
    };
    for (const auto& spoil : shadingSpoilers) {
        PL_ShadingTD shading = leftToRight(ramp);
        spoil(shading);
        EXPECT_EQ(create(pdf, shading), -3365);
    }
    PL_Pattern2TD pattern = {create(pdf, leftToRight(ramp)), true, {3e9F, 0, 0, 1, 0, 0}};
    int handle = 0;
    EXPECT_EQ(pl_CreatePattern2(pdf, &pattern, handle), PL_ERR_INVALID_PARAMETER);
    // The oversized matrix stays in the record, but without the flag it is not looked at.
    pattern.matrixGiven = false;
    ASSERT_EQ(pl_CreatePattern2(pdf, &pattern, handle), PL_OK);
    pdf.openWithPage();
    pl_SetPattern(pdf, handle, PL_OP_scn, nullptr);
    pdf.fillRect(0, 0, 200, 200);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // The ramp, made after the refusals, still renders, so they did no damage to the document.
    expectRedToBlue(pdf, 1);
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
    // Setting the same pattern twice must write it once, as the content checked at the end shows.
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
    // A box of 10 with steps of 20 leaves gaps of 10 between the tiles.
    PL_Pattern1TD cell = {PL_PATTERN_COLORED, PL_TILING_CONSTANT_SPACING, {0, 0, 10, 10}, 20, 20};
    int form = 0, colored = 0, stencil = 0, space = 0;
    pl_BgnPattern1(pdf, &cell);
    pl_BgnForm(pdf, {0, 0, 1, 1});
    pl_SetColor(pdf, PL_OP_rg, 0, 1, 0, 0);
    pdf.fillRect(0, 0, 1, 1);
    // The form begun inside the pattern is still open, and contents must be closed from the
    // innermost outwards. The failed call leaves the pattern open, so it can be ended properly
    // below.
    EXPECT_EQ(pl_EndPattern1(pdf, &cell, colored), PL_ERR_CALL_ORDER);
    pl_EndForm(pdf, form);
    pl_PutForm(pdf, form, 0, 0, 10, 10);
    pl_EndPattern1(pdf, &cell, colored);
    EXPECT_EQ(pl_EndPattern1(pdf, &cell, colored), 3324);
    cell.paintType = PL_PATTERN_UNCOLORED;
    pl_BgnPattern1(pdf, &cell);
    pdf.fillRect(0, 0, 10, 10);
    pl_EndPattern1(pdf, &cell, stencil);
    EXPECT_EQ(pl_SetPattern(pdf, 3, PL_OP_scn, nullptr), 3356) << "with no page open";

    pl_CreatePage(pdf);
    pl_SetPattern(pdf, colored, PL_OP_scn, nullptr);
    pdf.fillRect(0, 0, 40, 40);
    // An uncoloured pattern has no colour of its own, so a null colour is refused with 3345, while
    // the coloured one above needs none.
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
    // Ink covers the first 10 of every 20 points in both directions: 25 is 5 into a tile, 15 falls
    // in a gap, and 65 and 105 are again 5 into a tile.
    EXPECT_EQ(colorAt(page, 25, 25), kGreen);
    EXPECT_EQ(colorAt(page, 15, 25), kWhite);
    EXPECT_EQ(colorAt(page, 65, 25), kRed);
    EXPECT_EQ(colorAt(page, 105, 25), kBlack);
    EXPECT_THAT(pdf.content(), HasSubstr("cs 0 /PAT2 scn"));
}

TEST(Pattern, MadeInsideAFormIsWrittenOutsideIt) {
    TestPdf pdf;
    pdf.openWithPage();
    int form = 0, tile = 0;
    ASSERT_EQ(pl_BgnForm(pdf, {0, 0, 100, 100}), PL_OK);
    PL_Pattern1TD cell = {PL_PATTERN_COLORED, PL_TILING_CONSTANT_SPACING, {0, 0, 10, 10}, 10, 10};
    ASSERT_EQ(pl_BgnPattern1(pdf, &cell), PL_OK);
    pl_SetColor(pdf, PL_OP_rg, 1, 0, 0, 0);
    pdf.fillRect(0, 0, 5, 10);
    ASSERT_EQ(pl_EndPattern1(pdf, &cell, tile), PL_OK);
    pl_SetPattern(pdf, tile, PL_OP_scn, nullptr);
    pdf.fillRect(0, 0, 100, 100);
    ASSERT_EQ(pl_EndForm(pdf, form), PL_OK);
    // Doubles the form's size, and the pattern inside must grow with it: tiles of 20 with red up
    // to 10. At the old size x = 14 would be 4 into a tile and so red, not white as checked below.
    pl_PutForm(pdf, form, 0, 0, 200, 200);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(singleSpaced(pdf.stream("pages/1/Resources/XObject/Fm1")),
              "/CS1 cs /PAT1 scn 0 0 100 100 re f");
    const Rendering page = pdf.render();
    EXPECT_EQ(colorAt(page, 4, 100), kRed);
    EXPECT_EQ(colorAt(page, 14, 100), kWhite);
}

TEST(FormXObject, AndPatternCloseTheirOwnTextAndThePagesText) {
    TestPdf pdf;
    pdf.openWithPage();
    // Each content needs its own font.
    const auto show = [&](const char16_t* text, float x, float y) {
        selectFont(pdf, u"Helvetica", 10);
        pl_TextTo(pdf, x, y);
        pl_ShowTextU(pdf, text);
    };
    // Leaves the page's text open when the form begins. The expected content has its ET before the
    // form is drawn.
    show(u"Page", 10, 180);
    int form = 0, tile = 0;
    ASSERT_EQ(pl_BgnForm(pdf, {0, 0, 100, 20}), PL_OK);
    show(u"Form", 2, 5);
    ASSERT_EQ(pl_EndForm(pdf, form), PL_OK);
    PL_Pattern1TD cell = {PL_PATTERN_COLORED, PL_TILING_CONSTANT_SPACING, {0, 0, 40, 20}, 40, 20};
    ASSERT_EQ(pl_BgnPattern1(pdf, &cell), PL_OK);
    show(u"Tile", 2, 5);
    ASSERT_EQ(pl_EndPattern1(pdf, &cell, tile), PL_OK);
    pl_PutForm(pdf, form, 10, 100, 100, 20);
    pl_SetPattern(pdf, tile, PL_OP_scn, nullptr);
    pdf.fillRect(0, 0, 200, 40);
    ASSERT_TRUE(pdf.closesSoundly());

    EXPECT_EQ(pdf.content(),
              "BT /F1 10 Tf 10 180 Td (Page) Tj ET q 100 0 0 20 10 100 cm /Fm1 Do Q "
              "/CS1 cs /PAT1 scn 0 0 200 40 re f");
    const std::string formContent = singleSpaced(pdf.stream("pages/1/Resources/XObject/Fm1"));
    const std::string tileContent = singleSpaced(pdf.stream("pages/1/Resources/Pattern/PAT1"));
    // The gap before Tj may contain neither B nor E, so a second BT or an early ET would not
    // match. Form and tile each set their own colours and font, and each open and close one text
    // object.
    for (const std::string& content : {formContent, tileContent})
        EXPECT_THAT(content, testing::MatchesRegex("0 g 0 G BT /F1 10 Tf [^BE]* Tj ET")) << content;
    EXPECT_THAT(singleSpaced(pdf.text()), testing::StartsWith("Page Form Tile"));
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
    // Neither form has been ended yet, so there is no handle 1 to draw.
    EXPECT_EQ(pl_PutForm(pdf, 1, 0, 0, 1, 1), 3359);
    pl_EndForm(pdf, inner);
    pl_PutForm(pdf, inner, 54, 20, 50, 50);
    pl_EndForm(pdf, outer);
    EXPECT_EQ(pl_EndForm(pdf, outer), PL_ERR_CALL_ORDER);
    // A box without width cannot be mapped onto a place, since its matrix would divide by zero.
    EXPECT_EQ(pl_BgnForm(pdf, {5, 5, 5, 9}), 3359);

    pl_CreatePage(pdf);
    pl_SetColor(pdf, PL_OP_rg, 1, 0, 0, 0);
    pl_PutForm(pdf, outer, 100, 30, 80, 30);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // The origin is at the top here, so y = 30 becomes 200 - 30 = 170, the bottom edge of the
    // form.
    EXPECT_EQ(pdf.content(), "1 0 0 rg q 80 0 0 30 100 170 cm /Fm1 Do Q");
    // Maps the box onto the unit square: 1/100 and 1/50 for its size, then -4/100 and -20/50 to
    // move its corner to the origin.
    EXPECT_EQ(pdf.show("pages/1/Resources/XObject/Fm1/Matrix"), "[.01 0 0 .02 -.04 -.4]");
    // The left half sets no colour and takes the page's red. The right half is the inner form,
    // which sets black itself.
    EXPECT_EQ(pdf.colorAt(101, 185), kRed);
    EXPECT_EQ(pdf.colorAt(178, 185), kBlack);
}

TEST(FormXObject, IsAResourceOfTheContentThatDrewIt) {
    TestPdf pdf;
    pdf.openWithPage();
    int first = 0, second = 0;
    for (int* form : {&first, &second}) {
        ASSERT_EQ(pl_BgnForm(pdf, {0, 0, 10, 10}), PL_OK);
        pdf.fillRect(0, 0, 5, 5);
        ASSERT_EQ(pl_EndForm(pdf, *form), PL_OK);
    }
    pdf.nextPage();
    ASSERT_EQ(pl_PutForm(pdf, second, 0, 0, 20, 20), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // Making the forms draws nothing on page 1, yet both are listed in its resources. Page 2 lists
    // just the one it draws, under the name it already had.
    EXPECT_THAT(pdf.content(1), testing::Not(HasSubstr("Do")));
    for (const char* name : {"Fm1", "Fm2"})
        EXPECT_EQ(pdf.show(std::string("pages/1/Resources/XObject/") + name + "/Subtype"), "/Form");
    EXPECT_EQ(pdf.show("pages/2/Resources/XObject/Fm1"), "null");
    EXPECT_EQ(pdf.show("pages/2/Resources/XObject/Fm2/Subtype"), "/Form");
}

}  // namespace
}  // namespace inkwell::test
