// Page boxes, and what the catalog tells a viewer.
#include <filesystem>
#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "tests/inkwell/test_pdf.h"

namespace inkwell::test {
namespace {

// Builds small PDFs through the pl_ calls, closes them, and compares what the written file holds
// with literal values, by queries over its pages and catalog or by rendering a page. A test has to
// close the document before it queries or renders it. Viewer options and page labels go in before
// the document opens, boxes and destinations while it is open. Where values are refused, the tests
// also look for traces that the refused call may have left. The paper is 200 by 200 unless a test
// changes it, and the expected numbers rest on that.
constexpr const char* kBoxes = "[(p.MediaBox, p.BleedBox, p.TrimBox, p.ArtBox) for p in pages]";

// The pointer aims into the string's own buffer. A temporary passed straight into a call lives
// long enough, but a stored result would dangle.
const unsigned char* nameOf(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.c_str());
}

// Offsets run top, right, bottom, left and count outwards from the paper, and a box also grows to
// hold the smaller ones inside it. The bleed box's own 5 and 5 give 205 at the top, not 201 + 5,
// and -5 at the left, while its 202 and -3 come from the trim box.
TEST(Boxes, OffsetsGrowTheInheritedPaper) {
    TestPdf pdf;
    pdf.openWithPage();
    // The -4 would draw the left edge in to 4, but the art box inside starts at 0, so the trim box
    // does too.
    pl_SetTrimOffset(pdf, 1, 2, 3, -4, PL_BOXES_OF_PAGE);
    pl_SetBleedOffset(pdf, 5, 0, 0, 5, PL_BOXES_OF_PAGE);
    pl_SetCropOffset(pdf, 0, 10, 0, 0, PL_BOXES_OF_PAGE);
    pdf.nextPage();
    pl_SetArtOffset(pdf, 7, 0, 0, 0,
                    PL_BOXES_OF_PAGE);  // An art box as large as the crop box goes.
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query(kBoxes),
              "[([-5, -3, 210, 205], [-5, -3, 202, 205], [0, -3, 202, 201], [0, 0, 200, 200]), "
              "([0, 0, 200, 207], [0, 0, 200, 207], [0, 0, 200, 200], None)]");
}

TEST(Boxes, APageHasItsOwnSizeOrThatOfItsNodes) {
    TestPdf pdf;
    pdf.openWithPage(PL_COORD_TOP_LEFT);
    // Holds for this page alone. Coordinates run from the top here, so the square must be flipped
    // by this page's height of 100; 200 would put it off the paper.
    pl_SetPagePaper(pdf, 300, 100);
    pdf.fillRect(0, 10, 10, 10);
    pdf.nextPage();
    pl_SetBoundingBox(pdf, 10, 20, 30, 40, PL_BOX_CROP);
    pdf.nextPage();
    pdf.fillRect(0, 10, 10, 10);
    ASSERT_TRUE(pdf.closesSoundly());
    const int sizes[][2] = {{300, 100}, {30, 40}, {200, 200}};
    for (int page = 1; const auto& [width, height] : sizes) {
        const Rendering rendering = pdf.render(page);
        EXPECT_EQ(std::pair(rendering.width, rendering.height), std::pair(width, height));
        // gtest evaluates an argument once, so page moves on by one per turn, and the comparison
        // still sees the old number.
        EXPECT_EQ(rendering.at(5, 5), page++ == 2 ? kWhite : kBlack);
    }
}

TEST(Boxes, ThatReadersCannotHoldAreRefusedWhenTheyAreGivenAndThePageStays) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    TestPdf pdf;
    pdf.openWithPage();
    pl_SetTrimOffset(pdf, 1, 1, 1, 1, PL_BOXES_OF_PAGE);
    EXPECT_EQ(pl_SetPagePaper(pdf, 1e20F, 100), PL_ERR_INVALID_PARAMETER);
    EXPECT_EQ(pl_SetPagePaper(pdf, 100, kNaN), PL_ERR_INVALID_PARAMETER);
    // A negative size would put the page beside the origin, away from what is drawn on it.
    EXPECT_EQ(pl_SetPagePaper(pdf, -1, 100), PL_ERR_INVALID_PARAMETER);
    EXPECT_EQ(pl_SetPagePaper(pdf, 100, -200), PL_ERR_INVALID_PARAMETER);
    for (const PL_PageBoxModeE box : {PL_BOX_MEDIA, PL_BOX_CROP, PL_BOX_ART}) {
        EXPECT_EQ(pl_SetBoundingBox(pdf, kNaN, 0, 10, 10, box), PL_ERR_INVALID_PARAMETER) << box;
        EXPECT_EQ(pl_SetBoundingBox(pdf, 0, 0, 3e9F, 10, box), PL_ERR_INVALID_PARAMETER) << box;
        // Either 2e9 fits in a 32-bit integer, but the right edge at 2e9 + 2e9 = 4e9 does not, so
        // position and size are judged together.
        EXPECT_EQ(pl_SetBoundingBox(pdf, 2e9F, 0, 2e9F, 10, box), PL_ERR_INVALID_PARAMETER) << box;
    }
    for (const PL_BoxObjE owner : {PL_BOXES_OF_PAGE, PL_BOXES_OF_PAGES}) {
        EXPECT_EQ(pl_SetCropOffset(pdf, kNaN, 0, 0, 0, owner), PL_ERR_INVALID_PARAMETER);
        EXPECT_EQ(pl_SetArtOffset(pdf, 0, 1e20F, 0, 0, owner), PL_ERR_INVALID_PARAMETER);
        EXPECT_EQ(pl_SetBleedOffset(pdf, 0, 0, 3e9F, 0, owner), PL_ERR_INVALID_PARAMETER);
        EXPECT_EQ(pl_SetTrimOffset(pdf, 0, 0, 0, kNaN, owner), PL_ERR_INVALID_PARAMETER);
    }
    pdf.fillRect(0, 0, 10, 10);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query(kBoxes),
              "[([-1, -1, 201, 201], [-1, -1, 201, 201], None, [0, 0, 200, 200])]");
    EXPECT_EQ(pdf.colorAt(5, 5), kBlack);
}

// The size is checked before anything is written: the stream stays empty and no file appears at
// the path.
TEST(Boxes, APaperThatReadersCannotHoldIsRefusedWhenTheDocumentIsOpened) {
    for (const float size : {1e20F, std::numeric_limits<float>::quiet_NaN(), -100.0F}) {
        TestPdf pdf;
        std::ostringstream out;
        EXPECT_EQ(pl_OpenPdf_Stream(pdf, out, PL_COORD_BOTTOM_LEFT, size, 100),
                  PL_ERR_INVALID_PARAMETER);
        EXPECT_EQ(pl_OpenPdf_Stream(pdf, out, PL_COORD_BOTTOM_LEFT, 100, size),
                  PL_ERR_INVALID_PARAMETER);
        EXPECT_EQ(pl_OpenPdf(pdf, pdf.path().c_str(), PL_COORD_BOTTOM_LEFT, size, 100),
                  PL_ERR_INVALID_PARAMETER);
        EXPECT_EQ(out.str(), "");
        EXPECT_FALSE(std::filesystem::exists(pdf.path()));
    }
}

TEST(Boxes, EveryPdfXPageSpellsOutATrimBoxOrAnArtBoxButNotBoth) {
    TestPdf pdf(PL_PDFX_3_2003);
    pdf.open();
    pl_CreatePages(pdf);
    pl_SetBleedOffset(pdf, 9, 9, 9, 9, PL_BOXES_OF_PAGES);
    pl_CreatePage(pdf);
    pdf.nextPage();
    // This art box takes the place of the trim box that the first page gets unasked. A plain PDF
    // page may hold both, as in the first test.
    pl_SetBoundingBox(pdf, 1, 1, 2, 2, PL_BOX_ART);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(
        pdf.query("[(p.BleedBox, p.TrimBox, p.ArtBox) for p in pages]"),
        "[([-9, -9, 209, 209], [0, 0, 200, 200], None), ([-9, -9, 209, 209], None, [1, 1, 3, 3])]");
}

TEST(Viewer, LeavesOutWhatTheVersionLacks) {
    // PDF 1.3 has no document language, title display, print clip, optional content or this
    // two-page layout, so those entries drop out while direction and window fit stay.
    const std::pair<PL_Version, const char*> cases[] = {
        {PL_PDF_1_3, "(None, None, {'Direction': '/R2L', 'FitWindow': True})"},
        {PL_PDF_1_5,
         "('/TwoPageLeft', 'de-CH', {'Direction': '/R2L', 'DisplayDocTitle': True, 'FitWindow': "
         "True, "
         "'NonFullScreenPageMode': '/UseOC', 'PrintClip': '/TrimBox'})"},
    };
    for (const auto& [version, expected] : cases) {
        TestPdf pdf(version);
        const PL_ViewPrefTD preferences = {.flags = PL_VIEW_FIT_WINDOW | PL_VIEW_DISPLAY_DOC_TITLE,
                                           .nonFullScreenMode = PL_NON_FULL_SCREEN_OPTIONAL_CONTENT,
                                           .direction = PL_RIGHT_TO_LEFT,
                                           .printClip = PL_VIEW_BOX_TRIM};
        pl_PutViewPreferences(pdf, &preferences);
        pl_PutPageModeOpt(pdf, PL_PAGE_MODE_FULL_SCREEN);
        pl_PutPageLayoutOpt(pdf, PL_LAYOUT_TWO_PAGE_LEFT);
        pl_SetDocumentLang(pdf, "de-CH");
        pl_SetBaseUri(pdf, u"https://example.org/");
        pdf.openWithPage();
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(pdf.query("root.PageLayout, root.Lang, root.ViewerPreferences"), expected);
        EXPECT_EQ(pdf.query("root.PageMode, root.URI.Base"),
                  "('/FullScreen', 'https://example.org/')");
    }
}

TEST(Viewer, LabelsStartAtTheFirstPageAndEndAtTheLast) {
    TestPdf pdf;
    // Page numbers count from 0 here, so 2 is the third and last page. The next call replaces this
    // label, and the one for page 3 is left out because there is no fourth page.
    pl_PutPageLabelOpt(pdf, 2, PL_LABEL_DECIMAL, nullptr, 1);
    pl_PutPageLabelOpt(pdf, 2, PL_LABEL_LOWER_ROMAN, u"付録", 4);
    pl_PutPageLabelOpt(pdf, 3, PL_LABEL_DECIMAL, nullptr, 1);
    EXPECT_EQ(pl_PutPageLabelOpt(pdf, 1, PL_LABEL_DECIMAL, nullptr, 0), PL_ERR_INVALID_PARAMETER);
    pdf.openWithPage();
    pdf.nextPage();
    pdf.nextPage();
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // PDF wants an entry for page 0, so an empty one is filled in. The refused label for page 1
    // left none.
    EXPECT_EQ(pdf.query("root.PageLabels.Nums"), "[0, {}, 2, {'P': '付録', 'S': '/r', 'St': 4}]");
}

TEST(Destinations, FormASortedTreeAndOpenTheDocumentByName) {
    TestPdf pdf;
    pdf.openWithPage();
    PL_DestTD destination = {PL_DEST_FIT_V, 0, 0, 0, 0, 0};
    // The names go in from last to first, so the order in the file must come from sorting. Three
    // digits make text order match number order.
    for (int index = 130; index > 0; --index) {
        destination.left = static_cast<float>(index);
        pl_SetNames(pdf, nameOf(fmt::format("d{:03}", index)), &destination);
    }
    EXPECT_EQ(pl_SetNames(pdf, nameOf("d007"), &destination), PL_ERR_DUPLICATE_NAME);
    EXPECT_EQ(pdf.errorMessage(),
              "Destination names definition is duplicate,duplicated name is : d007.");
    pl_PutOpenAction(pdf, &destination);
    pl_PutOpenActionByName(pdf, nameOf("d065"));
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // A leaf takes 64 names: 64 + 64 + 2 = 130. The second leaf starts with d065, whose left edge
    // of 65 shows that values moved with their names.
    EXPECT_EQ(pdf.query("[leaf.Limits for leaf in root.Names.Dests.Kids]"),
              "[['d001', 'd064'], ['d065', 'd128'], ['d129', 'd130']]");
    EXPECT_EQ(pdf.query("root.Names.Dests.Kids[1].Names[1].D[1:], root.OpenAction"),
              "(['/FitV', 65], {'D': 'd065', 'S': '/GoTo'})");
}

// The target page is 500 high, but the page open when the action is put is 200. A top of 30
// becomes 500 - 30 = 470, where the open page's height would give 170. Page 3 does not exist, so
// its action is dropped and the document still closes.
TEST(Destinations, AreFlippedByTheirOwnPageAndDroppedWithoutOne) {
    for (const int page : {1, 3}) {
        TestPdf pdf;
        pdf.openWithPage(PL_COORD_TOP_LEFT);
        pl_SetPagePaper(pdf, 500, 500);
        pdf.nextPage();
        const PL_DestTD destination = {PL_DEST_XYZ, PL_DEST_UNSET, 30, 0, 0, page};
        pl_PutOpenAction(pdf, &destination);
        ASSERT_TRUE(pdf.closesSoundly());
        EXPECT_EQ(
            pdf.query("root.OpenAction and (root.OpenAction[0] is pages[0], root.OpenAction[1:])"),
            page == 1 ? "(True, ['/XYZ', None, 470, None])" : "None");
    }
}

TEST(Destinations, ThatReadersCannotHoldAreRefusedWhenTheyAreGiven) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    TestPdf pdf;
    pdf.openWithPage();
    const PL_DestTD good = {PL_DEST_FIT_H, 0, 0, 0, 0, 1};
    // The last entry has its bad number in the left edge, which a FitH destination does not even
    // write, and is refused all the same.
    for (const PL_DestTD& bad :
         {PL_DestTD{PL_DEST_XYZ, kNaN, 10, 0, 0, 1}, PL_DestTD{PL_DEST_FIT_R, 0, 1e20F, 10, 0, 1},
          PL_DestTD{PL_DEST_FIT_H, 3e9F, 0, 0, 0, 1}}) {
        EXPECT_EQ(pl_AddOutline(pdf, &bad, u"bad", true), PL_ERR_INVALID_PARAMETER);
        unsigned action = 0;
        EXPECT_EQ(pl_Action_CreateGoto(pdf, {nullptr, bad}, action), PL_ERR_INVALID_PARAMETER);
        ASSERT_EQ(pl_Annot_Bgn(pdf, PL_ANNOT_LINK, 0, 0), PL_OK);
        const PL_CommDataTD common = {.x1 = 10, .y1 = 10, .x2 = 20, .y2 = 20};
        ASSERT_EQ(pl_Annot_SetCommData(pdf, &common), PL_OK);
        EXPECT_EQ(pl_Annot_SetLocalLink(pdf, nullptr, &bad), PL_ERR_INVALID_PARAMETER);
        // The link keeps the target that it is given next.
        EXPECT_EQ(pl_Annot_SetLocalLink(pdf, nullptr, &good), PL_OK);
    }
    const PL_OLTitleTD grey = {u"grey", {PL_CS_DEVICE_RGB, 0.5F, kNaN, 0.5F, 0}, 0};
    EXPECT_EQ(pl_AddOutline_Local(pdf, grey, nullptr, &good, true), PL_ERR_INVALID_PARAMETER);
    EXPECT_EQ(pl_AddOutline(pdf, &good, u"good", true), PL_OK);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // A count of 1 shows that the four refused entries left nothing in the outline.
    EXPECT_EQ(pdf.query("root.Outlines.Count, root.Outlines.First.Title"), "(1, 'good')");
    EXPECT_EQ(pdf.query("[(a.Dest or a.A.D)[1:] for a in pages[0].Annots]"),
              "[['/FitH', 0], ['/FitH', 0], ['/FitH', 0]]");
}

}  // namespace
}  // namespace inkwell::test
