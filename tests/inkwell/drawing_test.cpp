// Paths, colours and the graphics state, as operators and as pixels.
#include <limits>

#include "inkwell/api/c_pdf.h"
#include "tests/inkwell/test_pdf.h"

namespace inkwell::test {
namespace {

// The path is held back until it is painted. The settings made after its segments therefore come
// out before them, since PDF allows no such operators between the construction of a path and its
// painting.
TEST(Drawing, WritesEachSegmentAndPaintOperator) {
    TestPdf pdf;
    pdf.openWithPage();
    pl_GraphicTo(pdf, 1, 2);
    pl_LineTo(pdf, 3, 4);
    pl_CurveTo(pdf, 1, 2, 3, 4, 5, 6);
    pl_CurveTo_v(pdf, 1, 2, 3, 4);
    pl_CurveTo_y(pdf, 5, 6, 7, 8);
    pl_ClosePath(pdf);
    pl_SetLineCap(pdf, PL_CAP_SQUARE);
    pl_SetLineJoin(pdf, PL_JOIN_ROUND);
    pl_SetMiterLimit(pdf, 2.5F);
    pl_SetIntent(pdf, PL_INTENT_SATURATION);
    // A negative width is written as 0.
    pl_SetLineWidth(pdf, -2);
    pl_Paint(pdf, PL_OP_S);
    // PL_OP_F comes out as f. PL_OP_b becomes two paintings of the same closed path, first filled
    // and then stroked, so its rectangle appears twice in the content.
    for (const PL_OperatorE op : {PL_OP_F, PL_OP_b, PL_OP_BStar}) {
        pl_Rect(pdf, 0, 0, 9, 9);
        pl_Paint(pdf, op);
    }
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.content(),
              "2 J 1 j 2.5 M /Saturation ri 0 w 1 2 m 3 4 l 1 2 3 4 5 6 c 1 2 3 4 v 5 6 7 8 y h S "
              "0 0 9 9 re f 0 0 9 9 re h f 0 0 9 9 re h S 0 0 9 9 re B*");
}

TEST(Drawing, KeepsThePathPendingWhenThePaintOperatorIsRefused) {
    TestPdf pdf;
    pdf.openWithPage();
    pl_Rect(pdf, 0, 0, 9, 9);
    // The refusal must not use up the rectangle, which the next call strokes.
    EXPECT_EQ(pl_Paint(pdf, PL_OperatorE(410)), PL_ERR_PAINT_OPERATOR);
    EXPECT_EQ(pl_Paint(pdf, PL_OP_S), PL_OK);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.content(), "0 0 9 9 re S");
}

// The limit lies between 2e9, which is written, and 3e9, which is refused; the largest 32-bit
// integer is 2147483647. NaN is in the list because it fails every comparison and could slip past
// a plain range test. The refused paths are dropped, so only the last rectangle reaches the
// content.
TEST(Drawing, RefusesCoordinatesBeyondTheIntegersOfReaders) {
    TestPdf pdf;
    pdf.openWithPage();
    for (const float far : {3e9F, 1e19F, -1e30F, std::numeric_limits<float>::quiet_NaN()}) {
        pl_Rect(pdf, 10, 10, far, 50);
        EXPECT_EQ(pl_Paint(pdf, PL_OP_S), PL_ERR_INVALID_PARAMETER) << far;
    }
    EXPECT_EQ(pl_SetLineWidth(pdf, std::numeric_limits<float>::quiet_NaN()),
              PL_ERR_INVALID_PARAMETER);
    pl_Rect(pdf, 10, 10, 2e9F, 50);
    EXPECT_EQ(pl_Paint(pdf, PL_OP_S), PL_OK);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.content(), "10 10 2000000000 50 re S");
}

// Values that differ by a trifle count as equal: a width of 1.005 is not written over the initial
// 1, nor a gray of 0.505 over 0.5. Black is the initial colour and is skipped too.
TEST(Drawing, SkipsSettingsThatAreAlreadyInForce) {
    TestPdf pdf(PL_PDF_1_4, 2);
    pdf.openWithPage();
    const float lengths[] = {3, 2};
    const PL_LinePatternTD dashed = {2, lengths, 0};
    pl_SetColor(pdf, PL_OP_g, 0, 0, 0, 0);
    pl_SetLineWidth(pdf, 1.005F);
    for (const float gray : {0.5F, 0.505F}) {
        pl_SetColor(pdf, PL_OP_g, gray, 0, 0, 0);
        pl_SetLineType(pdf, &dashed);
    }
    pl_PushState(pdf);
    pl_SetColor(pdf, PL_OP_k, 0.5F, 0, 0, 0);
    // Has four operands because the k before it made CMYK the current space.
    pl_SetColor(pdf, PL_OP_sc, 0, 1, 0, 0);
    pl_PopState(pdf);
    // The restore has brought back 0.5 g, so this is skipped. The stroke colour on the next line
    // is a setting of its own and is written.
    pl_SetColor(pdf, PL_OP_g, 0.5F, 0, 0, 0);
    pl_SetColor(pdf, PL_OP_G, 0.5F, 0, 0, 0);
    // A filled rectangle is written with a solid line, and the dash pattern is put back after it.
    pdf.fillRect(0, 0, 1, 1);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(
        pdf.content(),
        "0.5 g [ 3 2 ] 0 d q 0.5 0 0 0 k 0 1 0 0 sc Q 0.5 G [ ] 0 d 0 0 1 1 re f [ 3 2 ] 0 d");
}

TEST(Drawing, KeepsSavesAndRestoresBalanced) {
    TestPdf pdf;
    pdf.openWithPage();
    // Nothing has been saved, so this succeeds without writing a Q.
    EXPECT_EQ(pl_PopState(pdf), PL_OK);
    for (int depth = 0; depth < 28; ++depth) ASSERT_EQ(pl_PushState(pdf), PL_OK);
    EXPECT_EQ(pl_PushState(pdf), PL_ERR_STATE_DEPTH);
    // Closing the page supplies the 28 restores that the test never asked for; the refused 29th
    // save wrote nothing.
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    std::string operators = pdf.content();
    std::erase(operators, ' ');
    EXPECT_EQ(operators, std::string(28, 'q') + std::string(28, 'Q'));
}

// The saved state includes the path under construction. Rectangle 1 is still pending inside the
// save and goes into the first fill. After the restore it is pending again, and rectangle 4, added
// inside, is gone.
TEST(Drawing, SavesThePendingPathWithTheState) {
    TestPdf pdf;
    pdf.openWithPage();
    pl_Rect(pdf, 1, 1, 1, 1);
    pl_PushState(pdf);
    pdf.fillRect(2, 2, 2, 2);
    pdf.fillRect(3, 3, 3, 3);
    pl_Rect(pdf, 4, 4, 4, 4);
    pl_PopState(pdf);
    pl_Paint(pdf, PL_OP_S);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.content(), "q 1 1 1 1 re 2 2 2 2 re f 3 3 3 3 re f Q 1 1 1 1 re S");
}

TEST(Drawing, ClipsAndTransformsInTopLeftCoordinates) {
    TestPdf pdf;
    pdf.openWithPage(PL_COORD_TOP_LEFT);
    const PL_PointTD triangle[] = {{0, 0}, {100, 0}, {0, 100}};
    // The black pass is painted over by the red one. The second pass can only show if the restore
    // has ended the first clip.
    for (const float red : {0.0F, 1.0F}) {
        pl_PushState(pdf);
        pl_PathClip(pdf, triangle, 3, PL_OP_W);
        pl_SetColor(pdf, PL_OP_rg, red, 0, 0, 0);
        pdf.fillRect(0, 200, 200, 200);
        pl_PopState(pdf);
    }
    // Scales by 2 and moves by (150, 120), so the circle's centre (0, 20) lands at (150, 160) with
    // a radius of 10. The point (157, 160) is 7 away and green; (150, 145) is 15 away and white.
    pl_SetCm(pdf, 2, 0, 0, 2, 150, 120);
    pl_SetColor(pdf, PL_OP_rg, 0, 1, 0, 0);
    pl_Circle(pdf, 0, 20, 5);
    pl_Paint(pdf, PL_OP_f);
    ASSERT_TRUE(pdf.closesSoundly());
    const Rendering page = pdf.render();
    // The clip is the triangle where x + y stays below 100: 20 + 20 lies inside it, and 60 + 60
    // outside.
    EXPECT_EQ(page.at(20, 20), kRed);
    EXPECT_EQ(page.at(60, 60), kWhite);
    EXPECT_EQ(page.at(157, 160), kGreen);
    EXPECT_EQ(page.at(150, 145), kWhite);
}

/// Draws a form with the core's own means and writes it.
template <class Draw>
ObjectRef makeForm(TestPdf& pdf, Draw draw) {
    ContentContext form(ContentKind::Form);
    ScopedContent scope(pdf->content, form);
    draw();
    // Must come before the object is written, which reads the form's bytes and resources.
    scope.finish();
    return pdf->objects.add(ObjectKind::Direct, [&] {
        auto dictionary = pdf->tokens.dictionary();
        dictionary.name("Subtype", "Form");
        dictionary.rectangle("BBox", {0, 0, 50, 50});
        form.resources.WriteResources(dictionary.key("Resources"));
        pdf->streams.WriteStream(dictionary, form.bytes);
    });
}

TEST(NestedContent, KeepsItsOwnBytesResourcesAndState) {
    TestPdf pdf;
    pdf.open(PL_COORD_TOP_LEFT);
    const ObjectRef outer = makeForm(pdf, [&] {
        pdf.fillRect(0, 0, 10, 10);
        const ObjectRef inner = makeForm(pdf, [&] {
            // Has to be written although black is the initial colour, because a form inherits the
            // colour in force where it is placed, here red.
            pl_SetColor(pdf, PL_OP_g, 0, 0, 0, 0);
            pdf.fillRect(0, 0, 10, 10);
        });
        pdf->content.placeXObject("Fm1", inner, CmTD::translation(20, 0));
    });
    pl_CreatePage(pdf);
    pl_SetColor(pdf, PL_OP_rg, 1, 0, 0, 0);
    // A page cannot be closed while a form is being drawn. The form itself is never placed.
    makeForm(pdf, [&] { EXPECT_EQ(pl_ClosePage(pdf, false), PL_ERR_CALL_ORDER); });
    pdf->content.placeXObject("Fm2", outer, CmTD::translation(100, 100));
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    const Rendering page = pdf.render();
    // The outer form sets no colour and takes the page's red. The inner one sits at 100 + 20, so x
    // = 125 falls within it.
    EXPECT_EQ(colorAt(page, 105, 105), kRed);
    EXPECT_EQ(colorAt(page, 125, 105), kBlack);
}

TEST(Resources, NameTheKindsOfOperatorThatThePageUses) {
    TestPdf pdf;
    pdf.openWithPage();
    pdf.fillRect(0, 0, 1, 1);
    pdf.nextPage();
    pl_SetColor(pdf, PL_OP_g, 0.5F, 0, 0, 0);  // Colour operators count as text.
    pdf.fillRect(0, 0, 1, 1);
    pdf.nextPage();
    // A save and a restore alone give the third page ImageC and not PDF.
    pl_PushState(pdf);
    pl_PopState(pdf);
    pdf.nextPage();
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.show("pages/1/Resources"), "<</ProcSet[/PDF]>>");
    EXPECT_EQ(pdf.show("pages/2/Resources"), "<</ProcSet[/PDF/Text]>>");
    EXPECT_EQ(pdf.show("pages/3/Resources"), "<</ProcSet[/ImageC]>>");
    EXPECT_EQ(pdf.show("pages/4/Resources"), "<<>>");
    EXPECT_EQ(pdf.show("pages/4/Contents"), "null");
}

// Text operators open a text object by themselves. A colour may stay inside it, but marked content
// and paths close it first, so BT and ET never cross BMC and EMC.
TEST(OperatorState, OpensAndClosesTextObjectsAndRefusesOperatorsInsideAPath) {
    TestPdf pdf;
    pdf.openWithPage();
    ContentWriter& content = pdf->content;
    content.emit(PL_OP_Tc, {1});
    pl_SetColor(pdf, PL_OP_g, 1, 0, 0, 0);
    content.EmitBeginMarkedContent("Tag");
    content.emit(PL_OP_Tc, {2});
    content.EmitEndMarkedContent();
    content.emit(PL_OP_re, {0, 0, 1, 1});
    EXPECT_EQ(pl_PushState(pdf), PL_ERR_OPERATOR_STATE);
    EXPECT_EQ(pdf.errorMessage(), "Path Operator State Error\nParameter type is : (InsState)");
    // Ends the path, after which the next text operator is accepted again.
    content.emit(PL_OP_n);
    content.emit(PL_OP_Tc, {3});
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.content(), "BT 1 Tc 1 g ET /Tag BMC BT 2 Tc ET EMC 0 0 1 1 re n BT 3 Tc ET");
}

}  // namespace
}  // namespace inkwell::test
