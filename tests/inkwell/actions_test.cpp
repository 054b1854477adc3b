// Actions and their chains, as qpdf reads them.
#include "inkwell/api/c_pdf.h"
#include "tests/inkwell/test_pdf.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;

// Returns 0 if the creation fails. Handles start at 1, so 0 cannot be mistaken for one.
unsigned uri(C_Pdf* pdf, const char16_t* address) {
    unsigned handle = 0;
    EXPECT_EQ(pl_Action_CreateUri(pdf, {address, false}, handle), PL_OK);
    return handle;
}

unsigned named(C_Pdf* pdf, const char16_t* name) {
    unsigned handle = 0;
    EXPECT_EQ(pl_Action_CreateNamed(pdf, {name}, handle), PL_OK);
    return handle;
}

// A refused creation uses up no number and leaves the caller's handle alone, so the handles run 1,
// 2, 3 across three failures and the 99 survives them.
TEST(Actions, NumberHandlesFromOneAndSkipNone) {
    TestPdf pdf;
    pdf.openWithPage();
    EXPECT_EQ(uri(pdf, u"https://example.org/"), 1U);
    unsigned handle = 99;
    EXPECT_EQ(pl_Action_CreateUri(pdf, {nullptr, false}, handle), PL_ERR_EMPTY_POINTER);
    EXPECT_EQ(pl_Action_CreateResetForm(pdf, {nullptr, 0, 1}, handle), PL_ERR_EMPTY_POINTER);
    EXPECT_EQ(pl_Action_CreateSubmitForm(pdf, {nullptr, nullptr, 0, 0}, handle),
              PL_ERR_EMPTY_POINTER);
    EXPECT_EQ(handle, 99U);
    EXPECT_EQ(named(pdf, u"NextPage"), 2U);
    const char16_t* field = u"amount";
    // The first member is null here as well, so a null there is allowed. What was refused above is
    // the record without fields.
    EXPECT_EQ(pl_Action_CreateSubmitForm(pdf, {nullptr, &field, 1, 0}, handle), PL_OK);
    EXPECT_EQ(handle, 3U);
    // Nothing uses them, so nothing is written.
    EXPECT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("sum(1 for key in trailer.Root if key == 'OpenAction')"), "0");
    EXPECT_THAT(pdf.bytes(), testing::Not(HasSubstr("example.org")));
}

TEST(Actions, ChainCopiesInCallOrder) {
    TestPdf pdf;
    pdf.openWithPage();
    const unsigned first = named(pdf, u"FirstPage");
    const unsigned second = named(pdf, u"NextPage");
    const unsigned third = named(pdf, u"LastPage");
    const unsigned fourth = named(pdf, u"PrevPage");
    // The arguments are the chain to extend, the action in it to hang the new one under, and the
    // action to add. Here the new one goes directly under the root.
    ASSERT_EQ(pl_Action_AddAction(pdf, first, first, second), PL_OK);
    ASSERT_EQ(pl_Action_AddAction(pdf, first, first, third), PL_OK);
    // Below the copy of `third`; a later change to `second` does not reach `first`.
    ASSERT_EQ(pl_Action_AddAction(pdf, first, third, fourth), PL_OK);
    ASSERT_EQ(pl_Action_AddAction(pdf, second, second, fourth), PL_OK);
    // An `under` that the chain does not hold means its root.
    ASSERT_EQ(pl_Action_AddAction(pdf, fourth, 77, second), PL_OK);
    pl_PutOpenActionByHandle(pdf, first);
    ASSERT_TRUE(pdf.closesSoundly());
    // Two followers are written as an array, a single one as a plain dictionary, hence Next[0] on
    // the root but Next.N below /LastPage. The copy of `second` has no /Next, although `second`
    // itself gained one later.
    EXPECT_EQ(pdf.query("[(a.N, [n.N for n in a.Next], a.Next[0].Next, a.Next[1].Next.N) "
                        "for a in [root.OpenAction]]"),
              "[('/FirstPage', ['/NextPage', '/LastPage'], None, '/PrevPage')]");
}

TEST(Actions, RefuseUnknownHandlesAndChainsIntoThemselves) {
    TestPdf pdf;
    pdf.openWithPage();
    const unsigned first = named(pdf, u"FirstPage");
    // An unknown chain and an unknown addition give different errors. Adding an action to itself
    // counts as a bad addition, which keeps the chain free of cycles.
    EXPECT_EQ(pl_Action_AddAction(pdf, 5, first, first), PL_ERR_EMPTY_ACTION);
    EXPECT_EQ(pl_Action_AddAction(pdf, first, first, 5), PL_ERR_ACTION_CHILD);
    EXPECT_EQ(pl_Action_AddAction(pdf, first, first, first), PL_ERR_ACTION_CHILD);
    pl_PutOpenActionByHandle(pdf, first);
    // An unknown handle is refused, and the open action stays as it was.
    pl_PutOpenActionByHandle(pdf, 42);
    EXPECT_EQ(pdf.errorMessage(), "Invalid Parent Action Error");
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("root.OpenAction.N"), "/FirstPage");
}

TEST(Actions, WriteWhatIsChainedAfterTheirUse) {
    TestPdf pdf;
    pdf.openWithPage();
    const unsigned first = named(pdf, u"FirstPage");
    pl_PutOpenActionByHandle(pdf, first);
    // The open action is already set, yet the addition still shows up in the file. The document
    // holds on to the action itself and writes it at the close, unlike a chain, which takes
    // copies.
    ASSERT_EQ(pl_Action_AddAction(pdf, first, first, uri(pdf, u"https://example.org/")), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("root.OpenAction.Next.URI"), "https://example.org/");
}

TEST(Actions, RefuseANameTooLongForReadersWhenCreatedAndTheDocumentStays) {
    TestPdf pdf;
    pdf.openWithPage();
    // The limit counts the name without its slash: 126 characters pass and 127 do not. The query
    // below sees 127 because its string includes the slash.
    const std::u16string tooLong(127, u'N'), longest(126, u'N');
    unsigned handle = 0;
    EXPECT_EQ(pl_Action_CreateNamed(pdf, {tooLong.c_str()}, handle), PL_ERR_NAME_LENGTH);
    pl_PutOpenActionByHandle(pdf, named(pdf, longest.c_str()));
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.query("len(str(root.OpenAction.N))"), "127");
}

TEST(Actions, RefuseChainsInPdfX) {
    TestPdf pdf(PL_PDFX_3_2003);
    // Creating an action is allowed under PDF/X, and chaining is what gets refused. No page is
    // needed for either call.
    const unsigned first = named(pdf, u"FirstPage");
    EXPECT_EQ(pl_Action_AddAction(pdf, first, first, named(pdf, u"NextPage")), PL_ERR_PDFX_ACTION);
}

TEST(Actions, RunOnTriggerEventsInTheirOrder) {
    TestPdf pdf;
    pdf.openWithPage();
    AdditionalActions triggers;
    triggers.Set(TriggerEvent::Validate, named(pdf, u"FirstPage"));
    triggers.Set(TriggerEvent::CursorDown, named(pdf, u"PrevPage"));
    // Setting a trigger again replaces its action, so /D runs /NextPage and not /PrevPage.
    triggers.Set(TriggerEvent::CursorDown, named(pdf, u"NextPage"));
    // Comes before Write refers to the actions, because an action that nothing uses is left out of
    // the file.
    triggers.useAll(pdf->actions);
    pdf->catalog.addEntries([&](Dictionary& catalog) { triggers.Write(catalog, pdf->actions); });
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.query("[(key, action.N) for key, action in root.AA.items()]"),
              "[('D', '/NextPage'), ('V', '/FirstPage')]");
    // Checked in the bytes, since qpdf lists dictionary keys sorted and would hide the written
    // order. /D comes first although Validate was set first.
    EXPECT_THAT(pdf.bytes(), HasSubstr("/AA << /D"));
}

}  // namespace
}  // namespace inkwell::test
