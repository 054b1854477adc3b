// The outline, as mutool lists it and qpdf reads it.
#include "tests/inkwell/test_pdf.h"
#include "tests/support/command.h"

namespace inkwell::test {
namespace {

// Builds outlines through the level and item calls, then reads the closed file back in two ways:
// mutool's listing shows nesting and targets, and queries on the objects show counts, actions and
// styles. A level call starts a new level below the last item and makes it current, an item call
// appends to the current level, and closing returns to the level above. The shared destination
// lies 150 points above the bottom of page 1, which mutool lists as 50 from the top because the
// page is 200 high.
constexpr PL_DestTD kTop = {PL_DEST_XYZ, 0, 150, PL_DEST_UNSET, 0, 1};

// Reads the file from disk, so the document must be closed first. The listing indents with one
// more tab for each level.
std::string outline(const TestPdf& pdf) {
    return run({"mutool", "show", pdf.path(), "outline"}).out;
}

TEST(Outlines, NestLevelsAndCountWhatShows) {
    TestPdf pdf;
    pdf.openWithPage();
    pdf.nextPage();
    const PL_DestTD second = {PL_DEST_FIT, 0, 0, 0, 0, 2};
    // With no item to go below, the first level call opens the top level itself, so "B" becomes a
    // sibling of "A" and not its child.
    ASSERT_EQ(pl_AddOutlineLevel(pdf, &kTop, u"A", true), PL_OK);
    pl_AddOutline(pdf, &second, u"B", true);
    pl_AddOutlineLevel(pdf, nullptr, u"B1", false);
    pl_AddOutlineLevel(pdf, nullptr, u"B1a", true);
    pl_AddOutline(pdf, nullptr, u"B1b", true);
    // Leaves the level of "B1a" and "B1b", so that "B2" lands beside "B1" under "B".
    pl_CloseOutlineLevel(pdf);
    pl_AddOutline(pdf, nullptr, u"B2", true);
    pl_CloseOutlineLevel(pdf);
    // A null title gives an item with an empty one.
    pl_AddOutline(pdf, nullptr, nullptr, true);
    // The items that show are A, B, B1, B2 and the untitled one, which makes 5 for the root. "B"
    // is open over B1 and B2, so 2; "B1" is closed over its two children, so -2.
    ASSERT_TRUE(pdf.closesSoundly());
    // Open items count the items that show below them, closed ones those that opening would show,
    // and the root all that show.
    EXPECT_EQ(pdf.query("[(i.Title, i.Count) for i in [root.Outlines, root.Outlines.First, "
                        "root.Outlines.First.Next, root.Outlines.First.Next.First, "
                        "root.Outlines.Last]]"),
              "[(None, 5), ('A', None), ('B', 2), ('B1', -2), ('', None)]");
    // The first element of a destination is the page object, so it is left out for "A" and
    // compared by identity for "B". The unset zoom is written as null.
    EXPECT_EQ(pdf.query("root.PageMode, root.Outlines.First.Dest[1:], "
                        "root.Outlines.First.Next.Dest[0] is pages[1]"),
              "('/UseOutlines', ['/XYZ', 0, 150, None], True)");
    // mutool marks open items "-", closed ones "+" and items without children "|".
    EXPECT_EQ(outline(pdf),
              "|\t\"A\"\t#page=1&zoom=nan,0,50\n"
              "-\t\"B\"\t#page=2&view=Fit\n"
              "+\t\t\"B1\"\t(null)\n"
              "|\t\t\t\"B1a\"\t(null)\n"
              "|\t\t\t\"B1b\"\t(null)\n"
              "|\t\t\"B2\"\t(null)\n"
              "|\t\"\"\t(null)\n");
}

TEST(Outlines, KeepAddingToALevelThatWasClosed) {
    TestPdf pdf;
    pdf.openWithPage();
    // An item as the first call still opens the top level, and a level opened again below the
    // same item keeps its earlier children.
    pl_AddOutline(pdf, nullptr, u"A", true);
    pl_AddOutlineLevel(pdf, nullptr, u"A1", true);
    pl_CloseOutlineLevel(pdf);
    // "A" is still the last item of the top level, so this goes below it again and follows "A1"
    // instead of replacing it.
    pl_AddOutlineLevel(pdf, nullptr, u"A2", true);
    pl_CloseOutlineLevel(pdf);
    // Closes the top level itself; "B" must still be appended there, after "A".
    pl_CloseOutlineLevel(pdf);
    pl_AddOutline(pdf, nullptr, u"B", true);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(outline(pdf),
              "-\t\"A\"\t(null)\n|\t\t\"A1\"\t(null)\n|\t\t\"A2\"\t(null)\n|\t\"B\"\t(null)\n");
}

TEST(Outlines, LeadToNamesOtherFilesAndAddresses) {
    // Colour and style of outline items need at least PDF 1.4.
    TestPdf pdf(PL_PDF_1_4);
    pdf.openWithPage();
    const PL_OLTitleTD red = {u"red", {PL_CS_DEVICE_CMYK, 1, 0, 0, 0}, PL_OUTLINE_BOLD};
    // Page 3 does not exist in this document, which does not matter because it is meant for the
    // other file. There it is written as the number 2, counted from zero, as a page of another
    // file cannot be referred to as an object.
    const PL_DestTD third = {PL_DEST_FIT_H, 7, 0, 0, 0, 3};
    const auto* name = reinterpret_cast<const unsigned char*>("chapter");
    // Given both a name and a destination, the item uses the name.
    pl_AddOutlineLevel_Local(pdf, red, name, &kTop, true);
    // The backslashes of the Windows path must come out as the forward slashes that PDF file names
    // use.
    pl_AddOutline_Remote(pdf, {u"pdf"}, PL_FILE_OPEN_PDF, u"C:\\dir\\other.pdf", nullptr, &third,
                         true, PL_NEW_WINDOW_YES);
    // The destination is ignored when launching, so the action has no /D.
    pl_AddOutline_Remote(pdf, {u"launch"}, PL_FILE_LAUNCH, u"run.sh", nullptr, &third, true,
                         PL_NEW_WINDOW_NO);
    pl_AddOutline_Remote(pdf, {u"web"}, PL_FILE_OPEN_URI, u"https://example.org/é", nullptr,
                         nullptr, true, PL_NEW_WINDOW_VIEWER);
    // Without a file there is no action at all, even though a name is given, but the item itself
    // stays.
    pl_AddOutline_Remote(pdf, {u"nothing"}, PL_FILE_OPEN_PDF, nullptr, name, nullptr, true,
                         PL_NEW_WINDOW_YES);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[(i.Title, i.C, i.F, i.A and dict(i.A)) for i in [root.Outlines.First, "
                        "root.Outlines.Last]]"),
              "[('red', [1, 0, 0], 2, {'D': 'chapter', 'S': '/GoTo'}), "
              "('nothing', [0, 0, 0], None, None)]");
    EXPECT_EQ(pdf.query("[(a.S, a.F.F, a.NewWindow, a.D) for a in [root.Outlines.First.Next.A, "
                        "root.Outlines.First.Next.Next.A]]"),
              "[('/GoToR', 'C:/dir/other.pdf', True, [2, '/FitH', 7]), "
              "('/Launch', 'run.sh', False, None)]");
    // The address is stored as UTF-8 bytes, which the query sees as one character per byte;
    // encoding to Latin-1 recovers the bytes for decoding.
    EXPECT_EQ(pdf.query("root.Outlines.Last.Prev.A.URI.encode('latin-1').decode()"),
              "https://example.org/é");
}

TEST(Outlines, OpenALevelWithAnItemThatLeadsToAnotherFile) {
    TestPdf pdf;
    pdf.openWithPage();
    ASSERT_EQ(pl_AddOutlineLevel_Remote(pdf, {u"site"}, PL_FILE_OPEN_URI, u"https://example.org/",
                                        nullptr, nullptr, true, PL_NEW_WINDOW_VIEWER),
              PL_OK);
    // Goes one level below "site" because that item, though it leads elsewhere, is the last one of
    // the top level. The level is never closed by a call, and closing the document must cope with
    // that.
    ASSERT_EQ(pl_AddOutlineLevel(pdf, &kTop, u"home", true), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[(i.Title, i.A and i.A.URI, i.Count) for i in [root.Outlines.First, "
                        "root.Outlines.First.First]]"),
              "[('site', 'https://example.org/', 1), ('home', None, None)]");
}

TEST(Outlines, ALevelCanLeadToAnotherFile) {
    TestPdf pdf;
    pdf.openWithPage();
    const PL_DestTD third = {PL_DEST_FIT, 0, 0, 0, 0, 3};
    pl_AddOutline(pdf, &kTop, u"start", true);
    ASSERT_EQ(pl_AddOutlineLevel_Remote(pdf, {u"other"}, PL_FILE_OPEN_PDF, u"other.pdf", nullptr,
                                        &third, true, PL_NEW_WINDOW_NO),
              PL_OK);
    pl_AddOutline(pdf, &kTop, u"here", true);
    pl_CloseOutlineLevel(pdf);
    ASSERT_TRUE(pdf.closesSoundly());
    // The level opens under "start", and "here" follows in it.
    EXPECT_EQ(outline(pdf),
              "-\t\"start\"\t#page=1&zoom=nan,0,50\n"
              "|\t\t\"other\"\tfile://other.pdf#page=3\n"
              "|\t\t\"here\"\t#page=1&zoom=nan,0,50\n");
}

TEST(Outlines, LeaveOutColoursBeforeOneFourAndLaunchesInPdfA) {
    TestPdf old(PL_PDF_1_3);
    old.openWithPage();
    pl_AddOutlineLevel_Local(old, {u"plain", {PL_CS_DEVICE_RGB, 1, 0, 0, 0}, 1}, nullptr, &kTop,
                             true);
    ASSERT_TRUE(old.closesSoundly());
    EXPECT_EQ(old.query("root.Outlines.First.C, root.Outlines.First.F"), "(None, None)");

    TestPdf archive(PL_PDFA_1B);
    // The document is not even open yet: the refusal depends on the version alone, as PDF/A
    // forbids actions that launch programs.
    EXPECT_EQ(pl_AddOutline_Remote(archive, {u"launch"}, PL_FILE_LAUNCH, u"run.sh", nullptr,
                                   nullptr, true, PL_NEW_WINDOW_NO),
              PL_ERR_PDFA_ACTION);
}

}  // namespace
}  // namespace inkwell::test
