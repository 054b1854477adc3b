// Annotations of every kind, as qpdf reads them and mutool draws them.
#include <fstream>

#include "tests/inkwell/test_pdf.h"
#include "tests/support/command.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;

/// Opens an annotation of `kind` on the open page with a rectangle and a colour.
void begin(C_Pdf* pdf, PL_AnnotTypeE kind, PL_RectangleTD at, PL_ColorTD color = {},
           const char16_t* contents = nullptr) {
    ASSERT_EQ(pl_Annot_Bgn(pdf, kind, 0, 0), PL_OK);
    const PL_CommDataTD common = {.given = PL_COMM_COLOR | PL_COMM_BORDER,
                                  .x1 = at.x1,
                                  .y1 = at.y1,
                                  .x2 = at.x2,
                                  .y2 = at.y2,
                                  .color = color,
                                  .borderStyle = PL_BORDER_SOLID,
                                  .borderWidth = 2,
                                  .contents = contents};
    ASSERT_EQ(pl_Annot_SetCommData(pdf, &common), PL_OK);
}

constexpr PL_ColorTD kRedColor = {PL_CS_DEVICE_RGB, 1, 0, 0, 0};
constexpr PL_ColorTD kBlueColor = {PL_CS_DEVICE_RGB, 0, 0, 1, 0};

TEST(Annotations, DrawSquaresLinesAndInk) {
    TestPdf pdf(PL_PDF_1_6);
    pdf.openWithPage();
    begin(pdf, PL_ANNOT_SQUARE, {10, 10, 60, 60}, kRedColor);
    const PL_AtSquareTD square = {.interior = kBlueColor};
    ASSERT_EQ(pl_Annot_SetSquare(pdf, &square, nullptr), PL_OK);
    begin(pdf, PL_ANNOT_INK, {100, 100, 190, 190}, kRedColor);
    const PL_PointTD points[] = {{110, 150}, {180, 150}};
    const PL_InkStrokeTD stroke = {2, points};
    const PL_AtInkTD ink = {1, &stroke};
    ASSERT_EQ(pl_Annot_SetInk(pdf, &ink, nullptr), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    const Rendering page = pdf.render();
    EXPECT_EQ(colorAt(page, 35, 35), kBlue);
    EXPECT_EQ(colorAt(page, 140, 150), kRed);
    EXPECT_EQ(colorAt(page, 140, 120), kWhite);
    EXPECT_EQ(pdf.stream("pages/1/Annots/2/AP/N"), "1 0 0 RG 1 J\n110 150 m\n180 150 l\nS\n");
    EXPECT_EQ(pdf.show("pages/1/Annots/2/AP/N/Matrix"), "[1 0 0 1 -100 -100]");
}

}  // namespace
}  // namespace inkwell::test
