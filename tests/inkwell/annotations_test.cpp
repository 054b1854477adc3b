// Annotations of every kind, as qpdf reads them and mutool draws them.
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "inkwell/interactive/file_specs.h"
#include "tests/inkwell/test_pdf.h"
#include "tests/support/command.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;

/// Opens an annotation of `kind` on the open page with a rectangle and a colour.
void begin(C_Pdf* pdf, PL_AnnotTypeE kind, PL_RectangleTD at, PL_ColorTD color = {},
           const char16_t* contents = nullptr) {
    // The first 0 after the kind means the open page; a positive number there names a page by its
    // position. A failed assertion leaves just this helper, and the calling test goes on.
    ASSERT_EQ(pl_Annot_Bgn(pdf, kind, 0, 0), PL_OK);
    // Colour and border count only when their bits are in `given`. The border of width 2 set here
    // is what later tests read back as /BS /W 2.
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

TEST(FileSpecs, WriteDrivesAndFoldersInTheFormOfFileSpecifications) {
    // The drive loses its colon and becomes the first folder, and backslashes turn into slashes. A
    // relative path stays relative and a Unix path passes through unchanged.
    EXPECT_EQ(ToFileSpecPath("C:\\snd\\a.wav"), "/C/snd/a.wav");
    EXPECT_EQ(ToFileSpecPath("sounds\\a.wav"), "sounds/a.wav");
    EXPECT_EQ(ToFileSpecPath("/home/me/a.wav"), "/home/me/a.wav");
    // The name is what follows the last separator of either kind, or the whole string if there is
    // none.
    EXPECT_EQ(fileNameOf("C:\\docs\\report.txt"), "report.txt");
    EXPECT_EQ(fileNameOf("/home/me/report.txt"), "report.txt");
    EXPECT_EQ(fileNameOf("report.txt"), "report.txt");
}

// The colour space comes first, then four components. RGB uses three of them and leaves the last
// at 0.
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
    // The setter draws the appearance with the colour and rectangle that the annotation has at
    // this moment, so the common data has to be given first.
    ASSERT_EQ(pl_Annot_SetInk(pdf, &ink, nullptr), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    const Rendering page = pdf.render();
    EXPECT_EQ(colorAt(page, 35, 35), kBlue);
    EXPECT_EQ(colorAt(page, 140, 150), kRed);
    // This point is inside the ink rectangle but off the stroke. The appearance paints no
    // background, so the page shows through.
    EXPECT_EQ(colorAt(page, 140, 120), kWhite);
    // The stream keeps the page coordinates of the stroke, and the form's matrix moves the corner
    // of the rectangle to the origin: 110 150 lands at 10 50.
    EXPECT_EQ(pdf.stream("pages/1/Annots/2/AP/N"), "1 0 0 RG 1 J\n110 150 m\n180 150 l\nS\n");
    EXPECT_EQ(pdf.show("pages/1/Annots/2/AP/N/Matrix"), "[1 0 0 1 -100 -100]");
}

TEST(Annotations, NumberInkAppearancesAmongTheFormsAndWriteEachOnce) {
    TestPdf pdf(PL_PDF_1_6);
    pdf.openWithPage();
    const PL_PointTD points[] = {{110, 150}, {180, 150}};
    const PL_InkStrokeTD stroke = {2, points};
    const PL_AtInkTD ink = {1, &stroke};
    // Each call draws all strokes so far as a new form: 1, then 2.
    begin(pdf, PL_ANNOT_INK, {100, 100, 190, 190}, kRedColor);
    ASSERT_EQ(pl_Annot_SetInk(pdf, &ink, nullptr), PL_OK);
    // The second call adds to the strokes of the first instead of replacing them. The annotation
    // now refers to form 2, with two strokes, and form 1 has no annotation left.
    ASSERT_EQ(pl_Annot_SetInk(pdf, &ink, nullptr), PL_OK);
    pdf.nextPage();
    begin(pdf, PL_ANNOT_INK, {100, 100, 190, 190}, kBlueColor);
    ASSERT_EQ(pl_Annot_SetInk(pdf, &ink, nullptr), PL_OK);
    // With `true` the page is kept open for annotations, which the call for page 2 further down
    // relies on.
    ASSERT_EQ(pl_ClosePage(pdf, true), PL_OK);
    // The appearances are forms that the caller may place too, even the one that nothing refers to.
    ASSERT_EQ(pl_CreatePage(pdf), PL_OK);
    // Form 3 is the blue stroke of page 2. Its matrix brings y from 150 to 50 and x to 10 through
    // 80, so the point (45, 50) is blue. Form 1 is placed 100 further right and covers (145, 50)
    // in red.
    ASSERT_EQ(pl_PutForm(pdf, 3, 0, 0, 1, 1), PL_OK);
    ASSERT_EQ(pl_PutForm(pdf, 1, 100, 0, 1, 1), PL_OK);
    int own = 0;
    ASSERT_EQ(pl_BgnForm(pdf, {0, 0, 10, 10}), PL_OK);
    ASSERT_EQ(pl_EndForm(pdf, own), PL_OK);
    // Forms of the caller and ink appearances share one sequence, so the next number after three
    // appearances is 4.
    EXPECT_EQ(own, 4);
    // An annotation added to the kept page has its appearance written at the close.
    ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_INK, 2, 0), PL_OK);
    ASSERT_EQ(pl_Annot_SetInk(pdf, &ink, nullptr), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    const Rendering placed = pdf.render(3);
    EXPECT_EQ(colorAt(placed, 45, 50), kBlue);
    EXPECT_EQ(colorAt(placed, 145, 50), kRed);
    EXPECT_EQ(pdf.colorAt(140, 150, 2), kBlue);
    // The first annotation collected two strokes from its two calls; the two on page 2 have one
    // each.
    EXPECT_EQ(pdf.query("[len(a.InkList) for p in pages[:2] for a in p.Annots]"), "[2, 1, 1]");
    // Compares the identity of the appearance objects, so three annotations sharing one form would
    // give 1.
    EXPECT_EQ(pdf.query("len({id(a.AP.N) for p in pages[:2] for a in p.Annots})"), "3");
    const std::string file = pdf.bytes();
    std::size_t forms = 0;
    for (auto at = file.find("/Subtype /Form"); at != std::string::npos;
         at = file.find("/Subtype /Form", at + 1))
        ++forms;
    // Forms 1, 2, 3 and 5 are ink and form 4 is the caller's own. Form 3 is both placed on page 3
    // and used by an annotation, yet it is written once.
    EXPECT_EQ(forms, 5U);
}

TEST(Annotations, FillPolygonsOnlyWithAnInteriorColour) {
    TestPdf pdf(PL_PDF_1_6);
    pdf.openWithPage();
    const PL_PointTD left[] = {{10, 20}, {90, 20}, {50, 100}};
    const PL_PointTD right[] = {{110, 20}, {190, 20}, {150, 100}};
    begin(pdf, PL_ANNOT_POLYGON, {10, 20, 90, 100}, kRedColor);
    // The record is a temporary that lives until the end of the statement, so the setter has to
    // take what it needs before it returns.
    ASSERT_EQ(
        pl_Annot_SetPolygon(pdf, pointer(PL_AtPolygonTD{3, left, PL_BORDER_SOLID, 1}), nullptr),
        PL_OK);
    begin(pdf, PL_ANNOT_POLYGON, {110, 20, 190, 100}, kRedColor);
    ASSERT_EQ(
        pl_Annot_SetPolygon(
            pdf, pointer(PL_AtPolygonTD{3, right, PL_BORDER_SOLID, 1, {}, kBlueColor}), nullptr),
        PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[a.IC for a in pages[0].Annots]"), "[None, [0, 0, 1]]");
    const Rendering page = pdf.render();
    // Both points lie well inside their triangles, away from the red outline, so they show the
    // interior alone: the bare page on the left, blue on the right.
    EXPECT_EQ(colorAt(page, 50, 40), kWhite);
    EXPECT_EQ(colorAt(page, 150, 40), kBlue);
}

TEST(Annotations, DrawFreeTextInLinesThatFitTheBox) {
    TestPdf pdf;
    pdf.openWithPage();
    // For free text the common colour fills the box, here yellow. At size 12 "Total amount" is
    // about 70 units wide and the box is 60, so the text has to break at the space. The "\r\n"
    // counts as one break and leaves no empty line.
    begin(pdf, PL_ANNOT_FREE_TEXT, {20, 100, 80, 150}, {PL_CS_DEVICE_RGB, 1, 1, 0, 0},
          u"Total amount\r\ndue");
    PL_AtFTextTD text = {.align = PL_ALIGN_CENTER};
    std::u16string_view face = u"Helvetica";
    std::copy(face.begin(), face.end(), text.font.faceName);
    text.font.size = 12;
    text.font.color = kBlueColor;
    ASSERT_EQ(pl_Annot_SetFText(pdf, &text, nullptr), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    // A line keeps the space after its word.
    EXPECT_EQ(pdf.text(), "Total \namount\ndue\n\n\f\n");
    const Rendering page = pdf.render();
    EXPECT_EQ(colorAt(page, 21, 125), kBlue);  // the frame, in the colour of the text
    EXPECT_EQ(colorAt(page, 25, 105), (Rgb{255, 255, 0}));
    // The default appearance names the font that the appearance uses.
    EXPECT_EQ(pdf.query("[(a.DA, list(a.AP.N.Resources.Font)) for a in pages[0].Annots]"),
              "[('/Helvetica 12 Tf 0 0 1 rg', ['Helvetica'])]");
}

TEST(Annotations, PlacePopupsByTheirCommonDataOrElseByTheirOwnRectangle) {
    TestPdf pdf;
    pdf.openWithPage();
    const PL_AtPopUpTD window = {100, 110, 150, 160, true};
    // This popup has a rectangle from its common data, which wins over the one in `window`. The
    // open flag is still taken from `window`.
    begin(pdf, PL_ANNOT_POPUP, {10, 20, 60, 70});
    ASSERT_EQ(pl_Annot_SetPopUp(pdf, &window, nullptr), PL_OK);
    // Opened without common data, so the rectangle of `window` is used. The contents come from the
    // separate content record.
    ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_POPUP, 0, 0), PL_OK);
    ASSERT_EQ(pl_Annot_SetPopUp(pdf, &window, pointer(PL_PopUpContentTD{u"note"})), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[(a.Rect, a.Open, a.Contents) for a in pages[0].Annots]"),
              "[([10, 20, 60, 70], True, None), ([100, 110, 150, 160], True, 'note')]");
}

TEST(Annotations, RefuseCallsOutOfOrderAndBadRecords) {
    TestPdf pdf;
    pdf.open();
    // Page 0 means the open page, and there is none yet. That is a bad parameter, whereas page 3
    // below, which does not exist, is an error of order.
    EXPECT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_TEXT, 0, 0), PL_ERR_ANNOT_PARAMETER);
    pl_CreatePage(pdf);
    EXPECT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_TEXT, 3, 0), PL_ERR_ANNOT_ORDER);
    EXPECT_EQ(pl_Annot_Bgn(pdf, PL_AnnotTypeE(19), 0, 0), PL_ERR_ANNOT_PARAMETER);
    // The refused openings above left no current annotation, so there is nothing for the setter to
    // fill.
    EXPECT_EQ(pl_Annot_SetText(pdf, pointer(PL_AtTextTD{nullptr}), nullptr), PL_ERR_ANNOT_ORDER);
    begin(pdf, PL_ANNOT_TEXT, {10, 10, 20, 20});
    pl_Annot_End(pdf);
    // The open page's annotation stays current after the end.
    EXPECT_EQ(pl_Annot_SetText(pdf, pointer(PL_AtTextTD{nullptr}), nullptr), PL_OK);
    // The current annotation is a text note, and a setter for another kind is refused without
    // changing which one is current.
    EXPECT_EQ(pl_Annot_SetLine(pdf, pointer(PL_AtLineTD{}), nullptr), PL_ERR_ANNOT_PARAMETER);
    EXPECT_EQ(pl_Annot_SetText(pdf, nullptr, nullptr), PL_ERR_EMPTY_POINTER);
    EXPECT_EQ(pl_Annot_SetCommData(pdf, nullptr), PL_ERR_EMPTY_POINTER);
    begin(pdf, PL_ANNOT_INK, {10, 10, 20, 20});
    // The count promises two strokes, so the null list is reported as an empty pointer.
    EXPECT_EQ(pl_Annot_SetInk(pdf, pointer(PL_AtInkTD{2, nullptr}), nullptr), PL_ERR_EMPTY_POINTER);
    begin(pdf, PL_ANNOT_LINK, {10, 10, 20, 20});
    // Null and empty names are both refused and do not count as a target. The link therefore still
    // has none when the page is closed, and the close fails.
    EXPECT_EQ(pl_Annot_SetLinkSrc(pdf, nullptr), PL_ERR_ANNOT_PARAMETER);
    EXPECT_EQ(pl_Annot_SetLinkSrc(pdf, u""), PL_ERR_ANNOT_PARAMETER);
    EXPECT_EQ(pl_Annot_SetLinkDest(pdf, pointer(PL_AtLinkDestTD{u""})), PL_ERR_ANNOT_PARAMETER);
    // A link that was never given a target.
    EXPECT_EQ(pl_ClosePage(pdf, false), PL_ERR_ANNOT_PARAMETER);
    EXPECT_THAT(pdf.errorMessage(), HasSubstr("Parameter type is : LinkType"));
}

TEST(Annotations, RefuseBordersThatReadersCannotDraw) {
    TestPdf pdf;
    pdf.openWithPage();
    const float negative[] = {-3, 2}, zeros[] = {0, 0}, fine[] = {3, 1};
    // Each case breaks one thing: a negative dash length, dashes that are all zero, a phase that
    // is not a number, a negative width and a width far out of range. The good array `fine` keeps
    // the last three from failing for another reason.
    const struct {
        PL_LinePatternTD dash;
        float width;
    } refused[] = {
        {{2, negative, 0}, 2},
        {{2, zeros, 0}, 2},
        {{2, fine, std::numeric_limits<float>::quiet_NaN()}, 2},
        {{2, fine, 0}, -3},
        {{2, fine, 0}, 1e30F},
    };
    for (const auto& [dash, width] : refused) {
        // Border data reaches an annotation by two routes, the common data and the line record, so
        // both setters are tried with the same values on a fresh annotation.
        ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_SQUARE, 0, 0), PL_OK);
        const PL_CommDataTD common = {.given = PL_COMM_BORDER,
                                      .x1 = 10,
                                      .y1 = 10,
                                      .x2 = 60,
                                      .y2 = 60,
                                      .borderStyle = PL_BORDER_DASHED,
                                      .borderWidth = width,
                                      .dash = dash};
        EXPECT_EQ(pl_Annot_SetCommData(pdf, &common), PL_ERR_INVALID_PARAMETER)
            << dash.lengths[0] << " " << width;
        const PL_AtLineTD line = {.x1 = 10,
                                  .y1 = 10,
                                  .x2 = 60,
                                  .y2 = 60,
                                  .borderStyle = PL_BORDER_DASHED,
                                  .borderWidth = width,
                                  .dash = dash};
        ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_LINE, 0, 0), PL_OK);
        EXPECT_EQ(pl_Annot_SetLine(pdf, &line, nullptr), PL_ERR_INVALID_PARAMETER);
    }
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // What was refused left each annotation its default border.
    EXPECT_EQ(pdf.query("{(a.BS, str(a.Border)) for a in pages[0].Annots}"),
              "{(None, '[0, 0, 1]')}");
}

TEST(Annotations, RefuseAPlaceOrColourThatReadersCannotHoldWhenItIsGiven) {
    TestPdf pdf;
    pdf.openWithPage();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // The third record has a good rectangle and one bad colour component. It shows that a record
    // is taken whole or not at all, because its rectangle must not be stored either.
    const PL_CommDataTD refused[] = {
        {.x1 = 10, .y1 = 10, .x2 = 1e20F, .y2 = 60},
        {.x1 = kNaN, .y1 = 10, .x2 = 60, .y2 = 60},
        {.given = PL_COMM_COLOR,
         .x1 = 10,
         .y1 = 10,
         .x2 = 60,
         .y2 = 60,
         .color = {PL_CS_DEVICE_RGB, 1, kNaN, 0, 0}},
    };
    for (const PL_CommDataTD& common : refused) {
        ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_SQUARE, 0, 0), PL_OK);
        EXPECT_EQ(pl_Annot_SetCommData(pdf, &common), PL_ERR_INVALID_PARAMETER) << common.x2;
    }
    // The page is written, with the annotations as they were before.
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // A single element in the set means that all three squares kept the empty rectangle and no
    // colour.
    EXPECT_EQ(pdf.query("{(str(a.Rect), a.C) for a in pages[0].Annots}"),
              "{('[0, 0, 0, 0]', None)}");
}

TEST(Annotations, RefuseKindDataThatReadersCannotHoldOrMisreadWhenItIsGiven) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kFar = 1e20F;
    // One refused call: a label for the failure message, the kind of annotation to open first, and
    // the setter call with its bad record.
    struct Case {
        const char* what;
        PL_AnnotTypeE kind;
        std::function<PL_ERROR(C_Pdf*)> call;
    };
    // Static, so that the lambdas below can use these records without capturing them, and so that
    // a constant record can hold the address of another.
    static constexpr PL_PointTD kPoints[] = {{10, 10}, {20, 20}};
    static constexpr PL_PointTD kFarPoints[] = {{10, 10}, {kFar, 20}};
    static constexpr PL_QuadTD kNaNQuad = {{10, 10, 20, 10, 10, 20, kNaN, 20}};
    static constexpr PL_InkStrokeTD kFarStroke = {2, kFarPoints};
    static constexpr PL_AtPopUpTD kNaNPopup = {kNaN, 10, 50, 50, false};
    // Sets the bit that makes the opacity count. The popup defaults to null, so a case tests
    // either the opacity or the popup, with the other one left valid.
    const auto markup = [](float opacity, const PL_AtPopUpTD* popup = nullptr) {
        return PL_MarkupDataTD{PL_MARKUP_OPACITY, popup, nullptr, opacity, nullptr};
    };
    const Case cases[] = {
        {"square differences", PL_ANNOT_SQUARE,
         [](C_Pdf* pdf) {
             return pl_Annot_SetSquare(pdf, pointer(PL_AtSquareTD{.differences = {kNaN, 0, 0, 0}}),
                                       nullptr);
         }},
        {"circle intensity", PL_ANNOT_CIRCLE,
         [](C_Pdf* pdf) {
             // Circles take the same record as squares. The far value is an intensity, which goes
             // with the cloudy effect chosen here.
             return pl_Annot_SetCirle(
                 pdf, pointer(PL_AtSquareTD{.effect = PL_EFFECT_CLOUDY, .intensity = kFar}),
                 nullptr);
         }},
        {"square interior", PL_ANNOT_SQUARE,
         [](C_Pdf* pdf) {
             return pl_Annot_SetSquare(
                 pdf, pointer(PL_AtSquareTD{.interior = {PL_CS_DEVICE_RGB, kNaN, 0, 0, 0}}),
                 nullptr);
         }},
        {"line", PL_ANNOT_LINE,
         [](C_Pdf* pdf) {
             // The border width is set to a valid 1, which leaves the far end point as the one
             // thing to refuse.
             return pl_Annot_SetLine(pdf, pointer(PL_AtLineTD{.x2 = kFar, .borderWidth = 1}),
                                     nullptr);
         }},
        {"highlight quad", PL_ANNOT_HIGHLIGHT,
         [](C_Pdf* pdf) {
             return pl_Annot_SetHighlight(pdf, pointer(PL_AtHighLTD{1, &kNaNQuad}), nullptr);
         }},
        {"highlight count", PL_ANNOT_HIGHLIGHT,
         [](C_Pdf* pdf) {
             // The quad pointer is not null, so the negative count is what gets refused. With a
             // null pointer the same count is reported as an empty pointer instead, as the next
             // test shows.
             return pl_Annot_SetHighlight(pdf, pointer(PL_AtHighLTD{-1, &kNaNQuad}), nullptr);
         }},
        {"polyline count", PL_ANNOT_POLY_LINE,
         [](C_Pdf* pdf) {
             return pl_Annot_SetPolyLine(
                 pdf, pointer(PL_AtPolylineTD{.count = -2, .points = kPoints, .borderWidth = 1}),
                 nullptr);
         }},
        {"polygon vertex", PL_ANNOT_POLYGON,
         [](C_Pdf* pdf) {
             // The first vertex is good and the second is too far, so a check of the first point
             // alone would miss it.
             return pl_Annot_SetPolygon(
                 pdf, pointer(PL_AtPolygonTD{.count = 2, .points = kFarPoints, .borderWidth = 1}),
                 nullptr);
         }},
        {"ink count", PL_ANNOT_INK,
         [](C_Pdf* pdf) {
             return pl_Annot_SetInk(pdf, pointer(PL_AtInkTD{-1, &kFarStroke}), nullptr);
         }},
        {"ink point", PL_ANNOT_INK,
         [](C_Pdf* pdf) {
             // The bad value sits two levels down, in a point of a stroke of the record, so the
             // check has to walk into each stroke.
             return pl_Annot_SetInk(pdf, pointer(PL_AtInkTD{1, &kFarStroke}), nullptr);
         }},
        {"caret differences", PL_ANNOT_CARET,
         [](C_Pdf* pdf) {
             return pl_Annot_SetCaret(pdf, pointer(PL_AtCaretTD{{0, kFar, 0, 0}}), nullptr);
         }},
        {"popup", PL_ANNOT_POPUP,
         [](C_Pdf* pdf) { return pl_Annot_SetPopUp(pdf, &kNaNPopup, nullptr); }},
        {"markup popup", PL_ANNOT_TEXT,
         [&](C_Pdf* pdf) {
             // The note and its opacity are valid, but its popup has a coordinate that is not a
             // number. One bad part refuses the whole call.
             return pl_Annot_SetText(pdf, pointer(PL_AtTextTD{}), pointer(markup(1, &kNaNPopup)));
         }},
        {"opacity 5", PL_ANNOT_TEXT,
         [&](C_Pdf* pdf) {
             return pl_Annot_SetText(pdf, pointer(PL_AtTextTD{}), pointer(markup(5)));
         }},
        {"opacity NaN", PL_ANNOT_TEXT,
         [&](C_Pdf* pdf) {
             // A NaN compares false with both ends of a range, so a test for "below or above"
             // would let it through where it stops the 5 of the case before.
             return pl_Annot_SetText(pdf, pointer(PL_AtTextTD{}), pointer(markup(kNaN)));
         }},
        {"sound rate", PL_ANNOT_SOUND,
         [](C_Pdf* pdf) {
             return pl_Annot_SetSound(pdf, pointer(PL_AtSoundTD{.rate = kNaN, .channels = 1}),
                                      nullptr);
         }},
        {"sound channels", PL_ANNOT_SOUND,
         [](C_Pdf* pdf) {
             return pl_Annot_SetSound(pdf, pointer(PL_AtSoundTD{.rate = 8000, .channels = -1}),
                                      nullptr);
         }},
        {"sound length", PL_ANNOT_SOUND,
         [](C_Pdf* pdf) {
             static constexpr unsigned char kSamples[] = {1, 2};
             // The samples are present and the rate and channel count are valid, so the negative
             // length is what is refused.
             return pl_Annot_SetSound(
                 pdf,
                 pointer(PL_AtSoundTD{
                     .rate = 8000, .channels = 1, .samples = kSamples, .sampleBytes = -2}),
                 nullptr);
         }},
        {"free text size", PL_ANNOT_FREE_TEXT,
         [](C_Pdf* pdf) {
             PL_AtFTextTD text = {.font = {.faceName = u"Helvetica", .size = kNaN}};
             return pl_Annot_SetFText(pdf, &text, nullptr);
         }},
        {"free text negative size", PL_ANNOT_FREE_TEXT,
         [](C_Pdf* pdf) {
             // A negative size is a finite number, so this needs a check of the sign besides the
             // one for NaN.
             PL_AtFTextTD text = {.font = {.faceName = u"Helvetica", .size = -5}};
             return pl_Annot_SetFText(pdf, &text, nullptr);
         }},
    };
    for (const Case& test : cases) {
        // Each case gets its own document, so no refusal can affect the next. The version matters:
        // in PDF 1.4 the polyline setter returns PL_OK without looking at its record, and that
        // case would fail.
        TestPdf pdf(PL_PDF_1_6);
        pdf.openWithPage();
        begin(pdf, test.kind, {10, 10, 60, 60}, kRedColor, u"kept");
        EXPECT_EQ(test.call(pdf), PL_ERR_INVALID_PARAMETER) << test.what;
        // The page is written, with its annotation as it was before the refused call.
        ASSERT_TRUE(pdf.closesSoundlyDespiteFailures()) << test.what;
        // Reads back the entries that a half-applied record would leave behind, such as the
        // opacity, vertices, differences or popup. The rectangle and contents from `begin` must
        // still be there.
        EXPECT_EQ(pdf.query("[(str(a.Rect), a.Contents, a.CA, a.Vertices, "
                            "a.RD, a.Popup) for a in pages[0].Annots]"),
                  "[('[10, 10, 60, 60]', 'kept', None, None, None, None)]")
            << test.what;
    }
}

TEST(Annotations, RefuseNullRecordsAndUnknownActionsOfEveryKind) {
    // Most cases pass a null somewhere, so that error is the default. The two with an unknown
    // action handle name their own.
    struct Case {
        PL_AnnotTypeE kind;
        std::function<PL_ERROR(C_Pdf*)> call;
        PL_ERROR expected = PL_ERR_EMPTY_POINTER;
    };
    const Case cases[] = {
        {PL_ANNOT_STAMP, [](C_Pdf* pdf) { return pl_Annot_SetStamp(pdf, nullptr, nullptr); }},
        {PL_ANNOT_LINE, [](C_Pdf* pdf) { return pl_Annot_SetLine(pdf, nullptr, nullptr); }},
        {PL_ANNOT_SQUARE, [](C_Pdf* pdf) { return pl_Annot_SetSquare(pdf, nullptr, nullptr); }},
        {PL_ANNOT_CIRCLE, [](C_Pdf* pdf) { return pl_Annot_SetCirle(pdf, nullptr, nullptr); }},
        {PL_ANNOT_POLY_LINE,
         [](C_Pdf* pdf) { return pl_Annot_SetPolyLine(pdf, nullptr, nullptr); }},
        {PL_ANNOT_POLYGON, [](C_Pdf* pdf) { return pl_Annot_SetPolygon(pdf, nullptr, nullptr); }},
        {PL_ANNOT_CARET, [](C_Pdf* pdf) { return pl_Annot_SetCaret(pdf, nullptr, nullptr); }},
        {PL_ANNOT_INK, [](C_Pdf* pdf) { return pl_Annot_SetInk(pdf, nullptr, nullptr); }},
        {PL_ANNOT_HIGHLIGHT,
         [](C_Pdf* pdf) { return pl_Annot_SetHighlight(pdf, nullptr, nullptr); }},
        {PL_ANNOT_STRIKE_OUT, [](C_Pdf* pdf) { return pl_Annot_SetStrike(pdf, nullptr, nullptr); }},
        {PL_ANNOT_UNDERLINE,
         [](C_Pdf* pdf) { return pl_Annot_SetUnderline(pdf, nullptr, nullptr); }},
        {PL_ANNOT_SQUIGGLY, [](C_Pdf* pdf) { return pl_Annot_SetSquiggly(pdf, nullptr, nullptr); }},
        {PL_ANNOT_HIGHLIGHT,
         [](C_Pdf* pdf) {
             // Two things are wrong here, and the null pointer is reported ahead of the negative
             // count.
             return pl_Annot_SetHighlight(pdf, pointer(PL_AtHighLTD{-1, nullptr}), nullptr);
         }},
        {PL_ANNOT_FILE_ATTACHMENT,
         [](C_Pdf* pdf) { return pl_Annot_SetAttFile(pdf, nullptr, nullptr); }},
        {PL_ANNOT_FILE_ATTACHMENT,
         [](C_Pdf* pdf) {
             return pl_Annot_SetAttFile(pdf, pointer(PL_AtFAttcTD{nullptr, nullptr}), nullptr);
         }},
        {PL_ANNOT_SOUND, [](C_Pdf* pdf) { return pl_Annot_SetSound(pdf, nullptr, nullptr); }},
        {PL_ANNOT_SOUND,
         [](C_Pdf* pdf) {
             // The record says that the sound comes from a file but gives no path, which counts as
             // a missing pointer.
             return pl_Annot_SetSound(pdf, pointer(PL_AtSoundTD{.fromFile = 1}), nullptr);
         }},
        {PL_ANNOT_MOVIE, [](C_Pdf* pdf) { return pl_Annot_SetMovie(pdf, nullptr); }},
        {PL_ANNOT_MOVIE,
         [](C_Pdf* pdf) { return pl_Annot_SetMovie(pdf, pointer(PL_AtMovieTD{})); }},
        {PL_ANNOT_FREE_TEXT, [](C_Pdf* pdf) { return pl_Annot_SetFText(pdf, nullptr, nullptr); }},
        {PL_ANNOT_POPUP, [](C_Pdf* pdf) { return pl_Annot_SetPopUp(pdf, nullptr, nullptr); }},
        {PL_ANNOT_LINK, [](C_Pdf* pdf) { return pl_Annot_SetLinkDest(pdf, nullptr); }},
        // No action has that handle.
        {PL_ANNOT_LINK, [](C_Pdf* pdf) { return pl_Annot_SetLinkByActHandle(pdf, 7); },
         PL_ERR_ACTION_PARENT},
        {PL_ANNOT_LINK,
         [](C_Pdf* pdf) {
             // The name is valid and the handle is not, so the error is about the action.
             return pl_Annot_SetLinkDestByActHandle(pdf, PL_AtLinkDestActionTD{u"name", 7});
         },
         PL_ERR_ACTION_PARENT},
    };
    for (const Case& test : cases) {
        TestPdf pdf(PL_PDF_1_6);
        pdf.openWithPage();
        begin(pdf, test.kind, {10, 10, 20, 20});
        EXPECT_EQ(test.call(pdf), test.expected) << "kind " << test.kind;
        // The document is dropped and not closed: the links among these cases never got a target,
        // and closing their page would fail.
        pdf.abort();
    }
}

TEST(Annotations, GoOnPagesKeptOpenForThemAndFlipByTheirOwnHeight) {
    TestPdf pdf;
    pdf.openWithPage(PL_COORD_TOP_LEFT);
    // Keeps page 1 open for the two annotations that are added to it after page 2 has begun.
    ASSERT_EQ(pl_ClosePage(pdf, true), PL_OK);
    pl_CreatePage(pdf);
    // Gives the open page a height different from the 200 of page 1, so that flipping by the wrong
    // page would show.
    pl_SetPagePaper(pdf, 400, 400);
    ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_SQUARE, 1, 0), PL_OK);
    // On page 1, y 10 to 30 from the top becomes 200 - 30 = 170 to 190. The same values on page 2
    // become 370 to 390.
    const PL_CommDataTD common = {.x1 = 10, .y1 = 10, .x2 = 50, .y2 = 30};
    ASSERT_EQ(pl_Annot_SetCommData(pdf, &common), PL_OK);
    ASSERT_EQ(pl_Annot_SetSquare(pdf, pointer(PL_AtSquareTD{}), nullptr), PL_OK);
    ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_INK, 1, 0), PL_OK);
    ASSERT_EQ(pl_Annot_SetCommData(pdf, &common), PL_OK);
    // Ink points are not flipped with the rectangle. The 180 is written as 180, which is halfway
    // up the flipped rectangle from 170 to 190.
    const PL_PointTD points[] = {{10, 180}, {50, 180}};
    const PL_InkStrokeTD stroke = {2, points};
    ASSERT_EQ(pl_Annot_SetInk(pdf, pointer(PL_AtInkTD{1, &stroke}), nullptr), PL_OK);
    pl_Annot_End(pdf);
    begin(pdf, PL_ANNOT_CIRCLE, {10, 10, 50, 30});
    ASSERT_TRUE(pdf.closesSoundly());
    // y counts down from the top of each annotation's own page, and the rectangle is upright.
    EXPECT_EQ(pdf.query("[[a.Rect for a in page.Annots] for page in pages]"),
              "[[[10, 170, 50, 190], [10, 170, 50, 190]], [[10, 370, 50, 390]]]");
    // No colour was given in the common data, so the stroke is black.
    EXPECT_EQ(pdf.stream("pages/1/Annots/2/AP/N"), "0 0 0 RG 1 J\n10 180 m\n50 180 l\nS\n");
    EXPECT_THAT(pdf.bytes(), testing::ContainsRegex("/Annots [0-9]+ 0 R"));
}

TEST(Annotations, WriteEntriesThatTheirKindAndVersionHave) {
    TestPdf pdf(PL_PDF_1_4);
    pdf.openWithPage();
    ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_LINE, 0, 0), PL_OK);
    const PL_CommDataTD noBorder = {.x1 = 0, .y1 = 0, .x2 = 100, .y2 = 100};
    pl_Annot_SetCommData(pdf, &noBorder);
    const float dash[] = {3, 1};
    // The interior, both endings and the dashed border come from this record. The second ending is
    // one that PDF 1.4 does not have, so it is written as /None, while the circle stays.
    const PL_AtLineTD line = {0,
                              0,
                              100,
                              100,
                              {PL_CS_DEVICE_RGB, 1, 0, 0, 0},
                              PL_ENDING_CIRCLE,
                              PL_ENDING_R_OPEN_ARROW,
                              PL_BORDER_DASHED,
                              2,
                              {2, dash, 0}};
    ASSERT_EQ(pl_Annot_SetLine(pdf, &line, nullptr), PL_OK);
    begin(pdf, PL_ANNOT_HIGHLIGHT, {0, 0, 100, 100});
    // The corners are written in another order than they are given: the fourth, the third, the
    // first and then the second. So 1 to 8 becomes 7 8 5 6 1 2 3 4.
    const PL_QuadTD quads[] = {{{1, 2, 3, 4, 5, 6, 7, 8}}, {{11, 12, 13, 14, 15, 16, 17, 18}}};
    ASSERT_EQ(pl_Annot_SetHighlight(pdf, pointer(PL_AtHighLTD{2, quads}), nullptr), PL_OK);
    // Too new for PDF 1.4: the setter does nothing and the annotation is left out.
    begin(pdf, PL_ANNOT_POLY_LINE, {0, 0, 100, 100});
    ASSERT_EQ(pl_Annot_SetPolyLine(pdf, pointer(PL_AtPolylineTD{}), nullptr), PL_OK);
    begin(pdf, PL_ANNOT_SQUARE, {0, 0, 100, 100});
    // Neither the white interior nor the cloudy effect leaves an entry: /IC and /BE both read back
    // as None.
    const PL_AtSquareTD white = {{PL_CS_DEVICE_RGB, 1, 1, 1, 0}, {}, PL_EFFECT_CLOUDY, 1};
    ASSERT_EQ(pl_Annot_SetSquare(pdf, &white, nullptr), PL_OK);
    // A border of width 1 leaves its dash to /BS.
    ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_TEXT, 0, 0), PL_OK);
    const PL_CommDataTD thinDashes = {.given = PL_COMM_BORDER,
                                      .x2 = 10,
                                      .y2 = 10,
                                      .borderStyle = PL_BORDER_DASHED,
                                      .borderWidth = 1,
                                      .dash = {2, dash, 0}};
    ASSERT_EQ(pl_Annot_SetCommData(pdf, &thinDashes), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    // Five annotations were opened and four are listed, because the polyline is gone. The line has
    // a border of width 2 and repeats its dash in /Border, which the text note of width 1 does
    // not.
    EXPECT_EQ(pdf.query("[(a.Subtype, a.IC, a.LE, a.BS and a.BS.W, a.Border, a.BE) "
                        "for a in pages[0].Annots]"),
              "[('/Line', [1, 0, 0], ['/Circle', '/None'], 2, [0, 0, 2, [3, 1]], None), "
              "('/Highlight', None, None, 2, [0, 0, 2], None), "
              "('/Square', None, None, 2, [0, 0, 2], None), "
              "('/Text', None, None, 1, [0, 0, 1], None)]");
    // Index 3 is the text note, as the polyline that was left out takes up no place.
    EXPECT_EQ(pdf.query("pages[0].Annots[3].BS.D"), "[3, 1]");
    EXPECT_EQ(pdf.query("pages[0].Annots[1].QuadPoints"),
              "[7, 8, 5, 6, 1, 2, 3, 4, 17, 18, 15, 16, 11, 12, 13, 14]");
}

TEST(Annotations, JoinNamedLinksAcrossPages) {
    TestPdf pdf;
    // Set before the document is opened. It is what gives the links their structure elements and
    // the /StructParent checked below.
    pl_SetTaggedPdfMode(pdf, true);
    pdf.openWithPage();
    unsigned element = 0;
    ASSERT_EQ(pl_BgnMKContent(pdf, {.type = PL_ST_LINK}, {}, element), PL_OK);
    // Two sources share the name "x", which gets its target two pages later. The name "y" never
    // gets one.
    for (const char16_t* name : {u"x", u"x", u"y"}) {
        begin(pdf, PL_ANNOT_LINK, {10, 10, 20, 20});
        ASSERT_EQ(pl_Annot_SetLinkSrc(pdf, name), PL_OK);
    }
    pl_EndMKContent(pdf, element);
    pdf.nextPage();
    pdf.nextPage();
    ASSERT_EQ(pl_BgnMKContent(pdf, {.type = PL_ST_LINK}, {}, element), PL_OK);
    begin(pdf, PL_ANNOT_LINK, {10, 10, 20, 20});
    ASSERT_EQ(pl_Annot_SetLinkDest(pdf, pointer(PL_AtLinkDestTD{u"x", {PL_DEST_FIT_H, 50}})),
              PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    // Both links named "x" lead to the third page with its /FitH 50. The unmatched "y" is no
    // error: it gets a plain /XYZ destination on some other page.
    EXPECT_EQ(pdf.query("[(a.A.D[0] is pages[2], a.A.D[1:], a.StructParent is not None) "
                        "for a in pages[0].Annots]"),
              "[(True, ['/FitH', 50], True), (True, ['/FitH', 50], True), "
              "(False, ['/XYZ', None, None, None], True)]");
    // The target is no annotation, so it is no kid of its element either.
    EXPECT_EQ(pdf.query("pages[2].Annots, [(k.S, len(k.K) if type(k.K) is list else k.K) "
                        "for k in root.StructTreeRoot.K.K]"),
              "(None, [('/Link', 3), ('/Link', None)])");
}

TEST(Annotations, KeepToTheRulesOfPdfA) {
    TestPdf pdf(PL_PDFA_1B);
    pdf.openWithPage();
    // The kind is refused at the opening, so no annotation is made and the final list holds just
    // the link and the square.
    EXPECT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_SOUND, 0, 0), PL_ERR_PDFA_ANNOT_TYPE);
    ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_LINK, 0, 0), PL_OK);
    EXPECT_EQ(pl_Annot_SetLinkOther(pdf, u"run.sh", PL_LINK_LAUNCH, PL_NEW_WINDOW_YES),
              PL_ERR_PDFA_ACTION);
    // The refused launch left the link without a target. It needs this one, or the page could not
    // be closed.
    ASSERT_EQ(pl_Annot_SetLocalLink(pdf, nullptr, nullptr), PL_OK);
    unsigned handle = 0;
    EXPECT_EQ(pl_Action_CreateJavaScript(pdf, {u"1"}, handle), PL_ERR_PDFA_ACTION);
    EXPECT_EQ(pl_Action_CreateNamed(pdf, {u"Print"}, handle), PL_ERR_PDFA_ACTION);
    ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_SQUARE, 0, 0), PL_OK);
    const PL_CommDataTD hidden = {.x1 = 10, .y1 = 10, .x2 = 20, .y2 = 20, .flags = PL_ANNOT_HIDDEN};
    // The refusal does not spoil the annotation: the same call with plain flags succeeds on it
    // just below, and so does the setter after the refused opacity.
    EXPECT_EQ(pl_Annot_SetCommData(pdf, &hidden), PL_ERR_PDFA_ANNOT_FLAGS);
    const PL_CommDataTD plain = {.x1 = 10, .y1 = 10, .x2 = 20, .y2 = 20};
    EXPECT_EQ(pl_Annot_SetCommData(pdf, &plain), PL_OK);
    const PL_MarkupDataTD faint = {.given = PL_MARKUP_OPACITY, .opacity = 0.5F};
    EXPECT_EQ(pl_Annot_SetSquare(pdf, pointer(PL_AtSquareTD{}), &faint), PL_ERR_PDFA_ANNOT_OPACITY);
    EXPECT_EQ(pl_Annot_SetSquare(pdf, pointer(PL_AtSquareTD{}), nullptr), PL_OK);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // Every annotation is printed.
    EXPECT_EQ(pdf.query("[a.F for a in pages[0].Annots]"), "[4, 4]");
}

TEST(Annotations, StayOffThePageInPdfX) {
    TestPdf pdf(PL_PDFX_3_2003);
    pdf.openWithPage();
    ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_SQUARE, 0, 0), PL_OK);
    const PL_CommDataTD onPage = {.x1 = 10, .y1 = 10, .x2 = 20, .y2 = 20};
    EXPECT_EQ(pl_Annot_SetCommData(pdf, &onPage), PL_ERR_PDFX_ANNOT_POSITION);
    // Starts at x 210, to the right of the page, where PDF/X accepts an annotation. The y range is
    // the same as in the refused record, so the position across decides it.
    const PL_CommDataTD offPage = {.x1 = 210, .y1 = 10, .x2 = 220, .y2 = 20};
    EXPECT_EQ(pl_Annot_SetCommData(pdf, &offPage), PL_OK);
}

TEST(Annotations, RefuseAnAttachmentThatCannotBeOpenedAndTakeAGoodOneInItsPlace) {
    TestPdf pdf;
    pdf.openWithPage();
    pdf.fillRect(10, 10, 20, 20);
    begin(pdf, PL_ANNOT_FILE_ATTACHMENT, {10, 10, 20, 20});
    const std::string missing = pdf.folder().file("missing.csv");
    // A file that does not exist, the folder in place of a file, and an empty path all give the
    // same error. Just the first has a file name to look for in the message.
    for (const std::string& path : {missing, pdf.folder().file(""), std::string()}) {
        EXPECT_EQ(pl_Annot_SetAttFile(pdf, pointer(PL_AtFAttcTD{path.c_str(), nullptr}), nullptr),
                  PL_ERR_FILE_OPEN)
            << path;
        if (path == missing) {
            EXPECT_THAT(pdf.errorMessage(), HasSubstr("missing.csv"));
        }
    }
    const std::string attached = pdf.folder().write("table.csv", "a,b\n");
    // The same annotation is still current after three refusals, so the good file goes into it and
    // no new one is opened.
    EXPECT_EQ(pl_Annot_SetAttFile(pdf, pointer(PL_AtFAttcTD{attached.c_str(), nullptr}), nullptr),
              PL_OK);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.stream("pages/1/Annots/1/FS/EF/F"), "a,b\n");
    // The filled square reaches from 10 to 30, beyond the annotation that ends at 20. Black at
    // (25, 25) shows that the page content outlived the refusals.
    EXPECT_EQ(pdf.colorAt(25, 25), kBlack);
}

TEST(Annotations, RefuseAnIconNameTooLongForReadersAndKeepTheEarlierOne) {
    TestPdf pdf;
    pdf.openWithPage();
    begin(pdf, PL_ANNOT_STAMP, {10, 10, 60, 60});
    const auto stamp = [](const char* name) {
        // The record just borrows the characters, so the string has to live through the setter
        // call.
        return PL_AtRStampTD{reinterpret_cast<const unsigned char*>(name)};
    };
    ASSERT_EQ(pl_Annot_SetStamp(pdf, pointer(stamp("Approved")), nullptr), PL_OK);
    const std::string tooLong(127, 'N');
    // One character over the longest name allowed, the same limit as for action names. The refusal
    // comes at the setter, and the earlier icon stays.
    EXPECT_EQ(pl_Annot_SetStamp(pdf, pointer(stamp(tooLong.c_str())), nullptr), PL_ERR_NAME_LENGTH);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("[a.Name for a in pages[0].Annots]"), "['/Approved']");
}

TEST(Annotations, FailTheCloseWhenTheAttachmentIsGone) {
    TestPdf pdf;
    pdf.openWithPage();
    begin(pdf, PL_ANNOT_FILE_ATTACHMENT, {10, 10, 20, 20});
    const std::string gone = pdf.folder().write("gone.csv", "a,b\n");
    ASSERT_EQ(pl_Annot_SetAttFile(pdf, pointer(PL_AtFAttcTD{gone.c_str(), nullptr}), nullptr),
              PL_OK);
    // The setter has already accepted the file, so it must be readable then and again later: its
    // content is read when the page is closed. A caller has to keep the file in place until that
    // point.
    std::filesystem::remove(gone);
    // The failure surfaces here, as the result of the close, and the message names the file.
    EXPECT_EQ(pl_ClosePage(pdf, false), PL_ERR_FILE_OPEN);
    EXPECT_THAT(pdf.errorMessage(), HasSubstr("gone.csv"));
}

}  // namespace
}  // namespace inkwell::test
