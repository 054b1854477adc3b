// Opening, passwords, information, and what happens to broken or hostile pages.
#include <sstream>

#include "tests/platform/page_records.h"
#include "tests/support/pdf_judges.h"

namespace tabulon::platform {
namespace {

// Opens a PDF held in memory and keeps what came of it. The stream is a local of the constructor
// and gone once that returns, so the tests that go on with the handle read the document without
// it.
struct Opened {
    explicit Opened(const std::string& pdf) {
        std::istringstream input(pdf);
        result = Pdf_FileOpen(input, handle, {}, kind);
    }

    ContentHandle handle;
    // Value-initialised, so that it can be compared even after an open that reports no kind.
    PasswordKind kind{};
    int result;
};

TEST(ContentDocument, SaysWhyAFileDoesNotOpen) {
    Opened text("just some text");
    EXPECT_EQ(text.result, kContentNotPdf);
    EXPECT_THAT(Pdf_GetErrorText(text.handle), HasSubstr("not a PDF"));
    // A failed open leaves a handle that still explains itself and can be ended and closed like a
    // good one, while beginning work on it is refused. After the close, a page is refused with the
    // same code.
    EXPECT_EQ(Pdf_FileBegin(text.handle, ""), kContentNotReady);
    ContentRecord record;
    EXPECT_EQ(Pdf_FileEnd(text.handle, record), kContentOk);
    EXPECT_EQ(Pdf_FileClose(text.handle), kContentOk);
    EXPECT_EQ(Pdf_PageBegin(text.handle, 1, PageMode::Text), kContentNotReady);

    // The header is there but nothing follows it, which counts as damage and not as a foreign
    // format.
    EXPECT_EQ(Opened("%PDF-1.4\nnothing more").result, kContentDamaged);
    PdfBuilder foreign;
    foreign.addPage("");
    // A security handler other than /Standard is refused at opening, before a password is tried.
    foreign.addTrailerEntries("/Encrypt<</Filter/Other/V 1>>");
    EXPECT_EQ(Opened(foreign.build()).result, kContentUnsupportedSecurity);

    const std::string pdf = onePagePdf("");
    // Pages count from 1, so 2 is the first number past the end of this document.
    EXPECT_EQ(Pdf_PageBegin(openPdf(pdf), 2, PageMode::Text), kContentBadPage);
}

TEST(ContentDocument, UnlocksWithEitherPasswordAndStaysUnlocked) {
    const std::string pdf = qpdfEncrypted(onePagePdf(textAt(9, 9, "secret")), "user", "owner");
    for (const char* password : {"user", "owner"}) {
        // Opened anew for each password, so that the second cannot profit from what the first
        // unlocked.
        const Opened file(pdf);
        EXPECT_EQ(file.result, kContentOk);
        EXPECT_EQ(file.kind, PasswordKind::User);
        // A refused password does not spoil the handle: the right one is accepted on it next.
        EXPECT_EQ(Pdf_FileBegin(file.handle, ""), kContentWrongPassword);
        EXPECT_EQ(Pdf_FileBegin(file.handle, password), kContentOk);
        EXPECT_EQ(Pdf_SetSourcePassword(file.handle, "user"), PasswordRole::User);
        EXPECT_EQ(Pdf_SetSourcePassword(file.handle, "owner"), PasswordRole::Owner);
        // Asked after the unlocking, a wrong password does not lock the file again: the page below
        // is still read.
        EXPECT_EQ(Pdf_SetSourcePassword(file.handle, "wrong"), PasswordRole::Wrong);
        EXPECT_THAT(readPage(file.handle, 1).strings(), ElementsAre("secret"));
    }
    const Opened same(qpdfEncrypted(onePagePdf(""), "both", "both"));
    EXPECT_EQ(Pdf_SetSourcePassword(same.handle, "both"), PasswordRole::UserAndOwner);
}

TEST(ContentDocument, ReportsDeniedRights) {
    // The user password is empty, so the file can be begun without one, and the kind names the
    // owner password, which alone lifts the ban on extraction.
    const Opened file(qpdfEncrypted(onePagePdf(""), "", "owner", {"--extract=n"}));
    EXPECT_EQ(file.result, 3116);
    EXPECT_EQ(file.kind, PasswordKind::Owner);
    EXPECT_EQ(Pdf_FileBegin(file.handle, ""), kContentOk);
    EXPECT_FALSE(isOwner(Pdf_SetSourcePassword(file.handle, "")));
}

TEST(ContentDocument, ListsAnOutlineThatRunsInACircleOnce) {
    PdfBuilder builder;
    // The references are written by hand and rely on the builder giving its first added object the
    // number 3. One (3) has the child 4, whose /Next leads back to 3, and the sibling 5, whose
    // /First is itself. Adding an object before this one would break the links.
    const auto first = builder.addObject("<</Title(One)/First 4 0 R/Next 5 0 R>>");
    builder.addObject("<</Title<feff65e5>/Next 3 0 R>>");
    builder.addObject("<</Title(Two)/First 5 0 R>>");
    builder.addCatalogEntries("/Outlines<</First " + first + ">>");
    builder.addPage("");
    const std::string pdf = builder.build();
    const ContentHandle handle = openPdf(pdf);
    std::vector<std::u16string> titles;
    // The count of titles so far is the index of the entry asked for next. If entries already met
    // were listed again, this loop would not end.
    for (OutlineRecord entry; Pdf_GetOutline(handle, entry, titles.size()) == kContentOk;)
        titles.push_back(entry.title);
    EXPECT_THAT(titles, ElementsAre(u"One", u"日", u"Two"));
}

TEST(ContentDocument, KeepsFontIndexesFromPageToPage) {
    PdfBuilder builder;
    const PageSetup setup{.fonts = "/F9 " + builder.addObject("<</BaseFont/Georgia>>")};
    builder.addPage(textAt(9, 9, "a", 10, "F9"), setup);
    builder.addPage(textAt(9, 9, "b") + textAt(9, 90, "c", 10, "F9"), setup);
    const std::string pdf = builder.build();
    const ContentHandle handle = openPdf(pdf);
    // On the first page F9 is the only font used, on the second it comes after the builder's
    // default font. Indexes counted afresh for each page would therefore differ.
    const int index = readPage(handle, 1).texts.at(0).fontIndex;
    const PageRecords second = readPage(handle, 2);
    EXPECT_EQ(second.texts.at(1).fontIndex, index);
    EXPECT_EQ(second.fonts.size(), 2U);
}

std::string repeated(std::string_view text, int count) {
    std::string all;
    while (count-- > 0) all += text;
    return all;
}

TEST(BrokenContent, CostsOnlyItself) {
    // Each content stands with a word that its problem message must contain. /Loop is an indexed
    // colour space based on itself, and the text in the missing font is a single blank, so that it
    // adds no string of its own to the two expected.
    const std::pair<std::string, const char*> cases[] = {
        {"1 2 re f", "operands"},        {"7 nonsense", "unknown"},
        {"/Nowhere Do", "missing"},      {"/Nowhere cs", "colour space"},
        {"/Loop cs", "colour space"},    {"BT /Nowhere 9 Tf ( ) Tj ET", "font"},
        {"/Self Do", "draw themselves"}, {"/Garbage Do", "cannot be decoded"},
        {"/Huge Do", "too large"},       {repeated("/Garbage Do ", 20'001), "too many images"},
    };
    for (const auto& [content, problem] : cases) {
        PdfBuilder pdf;
        // The form draws itself twice, so without a check the work would double at each level of
        // nesting.
        const auto self = pdf.addStream(kFormEntries, "/Self Do /Self Do");
        const auto garbage =
            pdf.addStream("/Subtype/Image/Width 9/Height 9/Filter/DCTDecode", "junk");
        // Four bytes of data claim 4 * 10^18 pixels, so the size must be refused before memory is
        // asked for.
        const auto huge =
            pdf.addStream("/Subtype/Image/Width 2000000000/Height 2000000000", "junk");
        // The q and Q keep a changed colour space or font away from the text after it, which must
        // come through whole.
        pdf.addPage(textAt(9, 9, "before") + "q " + content + " Q " + textAt(9, 90, "after"),
                    {.resources = fmt::format("/XObject<</Self {}/Garbage {}/Huge {}>>"
                                              "/ColorSpace<</Loop[/Indexed/Loop 1()]>>",
                                              self, garbage, huge)});
        const PageRecords page = readPage(pdf.build());
        EXPECT_THAT(page.strings(), ElementsAre("before", "after")) << problem;
        EXPECT_THAT(page.problems, Contains(HasSubstr(problem)));
    }
}

TEST(BrokenContent, SloppyContentIsNoLoss) {
    // Tried in turn: an unknown operator inside BX and EX with closing operators that nothing
    // opened, 10,000 saves never restored, a dictionary without its end, and 40 scalings by 10^9.
    // Those multiply to 10^360, past the largest double of about 1.8 * 10^308, until the last Q
    // restores the matrix.
    for (const std::string& content : {std::string("BX 1 novel EX Q Q EMC ET"),
                                       repeated("q ", 10'000), std::string("/P <</Open 1 BDC"),
                                       "q " + repeated("1000000000 0 0 1000000000 0 0 cm ", 40) +
                                           "0 0 1 1 re B " + textAt(0, 0, "x") + "Q"}) {
        // The text is sloppy too: an operator stands inside the TJ array, and the last token runs
        // ET and q together. Both strings must still come out as one.
        const PageRecords page = readContent(content + " BT /F1 9 Tf 9 9 Td [(a) 0 Tc (b)] TJ ETq");
        EXPECT_THAT(page.strings(), ElementsAre("ab")) << content.substr(0, 20);
        EXPECT_THAT(page.problems, IsEmpty()) << content.substr(0, 20);
    }
}

TEST(BrokenContent, AType3GlyphThatShowsItselfIsStillText) {
    PdfBuilder pdf;
    const auto font = pdf.addObject(
        "<</Subtype/Type3/FirstChar 97/Widths[500]/CharProcs<</a 4 0 R>>"
        "/Encoding<</Differences[97/a]>>/Resources<</Font<</F9 3 0 R>>>>>>");
    // This must be the second object added, since /CharProcs above names it as 4 0 R, while the
    // font names itself as 3 0 R. The glyph shows two glyphs of its own font, yet only the page's
    // own "a" is expected as text.
    pdf.addStream("", "500 0 d0 " + textAt(0, 0, "aa", 10, "F9"));
    pdf.addPage(textAt(9, 9, "a", 10, "F9"), {.fonts = "/F9 " + font});
    EXPECT_THAT(readPage(pdf.build()).strings(), ElementsAre("a"));
}

TEST(BrokenContent, FormsThatMultiplyMeetALimit) {
    PdfBuilder pdf;
    std::string form = pdf.addStream(kFormEntries, "");
    // Each form draws the one before it ten times, so 20 levels would draw the innermost 10^20
    // times. No form contains itself, so a check for self-drawing does not help; the 500 operands
    // before each Do add to the work.
    for (int level = 0; level < 20; ++level)
        form = pdf.addStream(fmt::format("/Subtype/Form/Resources<</XObject<</X {}>>>>", form),
                             repeated(repeated("0 ", 500) + "/X Do ", 10));
    pdf.addPage(textAt(9, 9, "before") + "/X Do", {.resources = "/XObject<</X " + form + ">>"});
    const PageRecords page = readPage(pdf.build());
    EXPECT_THAT(page.strings(), ElementsAre("before"));
    // The limit is reported once, not once for each form that was cut short.
    EXPECT_THAT(page.problems, ElementsAre(HasSubstr("too many operators")));
}

}  // namespace
}  // namespace tabulon::platform
