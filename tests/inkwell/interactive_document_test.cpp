// One document with every action, link and annotation kind, written plain, packed into object
// streams and encrypted.
#include <cstring>
#include <fstream>

#include "common/unicode.h"
#include "tests/inkwell/test_pdf.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// The C interface takes byte strings as unsigned char. The result points at the caller's own
// characters and copies nothing, which suits the string literals passed here because they last for
// the whole program.
const unsigned char* bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

// One way of writing the same document. keyLength is read only when revision is not 0. The name
// becomes the last part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Writing {
    const char* name;
    bool objectStreams;
    int revision;  ///< Of the encryption; 0 for none.
    int keyLength;
};

// SetUp writes and closes a complete document before each test body, and the bodies only read it
// back. Expectations are shared by all parameter sets, so packing and encryption must not change
// anything a reader sees. Many texts contain "secret" so that a string left in plain form can be
// found in the raw bytes, and many contain parentheses, which PDF strings use as delimiters.
class EveryKind : public testing::TestWithParam<Writing> {
protected:
    // The order matters. Both files must exist before an action or annotation refers to them,
    // packing and encryption are chosen before the document is opened, and writeActions runs
    // before writeLinks, which needs linkAction. If a fatal assertion fails here or in a helper,
    // googletest skips the test body.
    void SetUp() override {
        attachment = pdf.folder().file("table.csv");
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before writeMedia attaches it. Binary mode keeps the line feeds unchanged, which
        // the byte comparison in EmbedsTheAttachmentWhole depends on.
        std::ofstream(attachment, std::ios::binary) << kAttached;
        wavePath = pdf.folder().write("a.wav", kWave);
        pl_SetObjOpt(pdf, GetParam().objectStreams);
        pdf.compress();
        if (GetParam().revision != 0) {
            PL_EncryptOptionTD options = {"", "", PL_PERMIT_ALL, GetParam().keyLength,
                                          GetParam().revision};
            // The passwords are arrays inside the struct, so they are copied in after the
            // aggregate has been initialised. The user password must match the one stored in
            // pdf.password below.
            std::strcpy(options.userPassword, "user");
            std::strcpy(options.ownerPassword, "owner");
            ASSERT_EQ(pl_PutEncryptOpt(pdf, &options), PL_OK);
            pdf.password = "user";
        }
        pdf.openWithPage();
        writeActions();
        writeLinks();
        writeMarkup();
        writeMedia();
        pdf.nextPage();
        // This target is created on the second page, after writeLinks has already made a link to
        // "named (link)" on the first. The pair therefore covers a link whose target becomes known
        // only later.
        begin(PL_ANNOT_LINK, {10, 10, 50, 50});
        ASSERT_EQ(
            pl_Annot_SetLinkDest(pdf, pointer(PL_AtLinkDestTD{u"named (link)", {PL_DEST_FIT}})),
            PL_OK);
        // The title combines parentheses, a backslash and a letter outside ASCII, which all need
        // care in a PDF string. The entry added next is expected as its sibling, not its child.
        pl_AddOutlineLevel(pdf, nullptr, u"Kapitel (1) \\ ü", true);
        pl_AddOutline_Local(pdf, {u"zwei", {PL_CS_DEVICE_RGB, 0, 0.5, 0, 0}, 0},
                            bytes("secret name"), nullptr, false);
        ASSERT_TRUE(pdf.closesSoundly());
    }

    // Starts an annotation and gives it the shared properties; the caller must follow with the
    // setter that matches the kind. The border is read back as [0, 0, 2, [3, 1]]: width 2, then
    // the two lengths in kDash. Without contents the annotation drops out of the Contents query in
    // ReadsBackAsWritten.
    void begin(PL_AnnotTypeE kind, PL_RectangleTD at, const char16_t* contents = nullptr) {
        ASSERT_EQ(pl_Annot_Bgn(pdf, kind, 0, 0), PL_OK);
        const PL_CommDataTD common = {.given = PL_COMM_COLOR | PL_COMM_BORDER,
                                      .x1 = at.x1,
                                      .y1 = at.y1,
                                      .x2 = at.x2,
                                      .y2 = at.y2,
                                      .color = {PL_CS_DEVICE_RGB, 1, 0, 0, 0},
                                      .borderStyle = PL_BORDER_DASHED,
                                      .borderWidth = 2,
                                      .dash = {2, kDash, 0},
                                      .contents = contents,
                                      .flags = PL_ANNOT_PRINT};
        ASSERT_EQ(pl_Annot_SetCommData(pdf, &common), PL_OK);
    }

    // Creates one URI action and chains thirteen others to it, then makes it the document's open
    // action. The order of creation is the order expected in OpenAction.Next, so a new action
    // shifts the indices used in ChainsEveryActionAfterTheOpenAction.
    void writeActions() {
        unsigned first = 0, handle = 0;
        const char16_t* fields[] = {u"Betrag (€)", u"name"};
        // Held in a variable because the sound action receives a pointer into it, which must stay
        // valid during the call. The action takes the path as UTF-16, while the sound annotation
        // takes wavePath directly.
        const std::u16string soundFile = tabulon::toUtf16(wavePath);
        ASSERT_EQ(pl_Action_CreateUri(pdf, {u"https://example.org/(secret)", true}, first), PL_OK);
        // Elements of a braced list are evaluated from left to right, so the actions are created
        // in the order written. Each call overwrites handle, and only the last one, the thread
        // action, remains afterwards.
        const PL_ERROR results[] = {
            pl_Action_CreateGoto(pdf, {u"secret name", {}}, handle),
            pl_Action_CreateGoto(pdf, {nullptr, {PL_DEST_FIT_H, 30, 0, 0, 0, 1}}, handle),
            pl_Action_CreateGotoR(pdf, {u"other.pdf", nullptr, {PL_DEST_FIT, 0, 0, 0, 0, 2}, true},
                                  handle),
            pl_Action_CreateNamed(pdf, {u"NextPage"}, handle),
            pl_Action_CreateJavaScript(pdf, {u"app.alert('secret');"}, handle),
            pl_Action_CreateImpData(pdf, {u"data.fdf"}, handle),
            pl_Action_CreateSound(pdf, {soundFile.c_str(), 0.5F, true, false, true}, handle),
            pl_Action_CreateMovie(pdf, {u"film", PL_MOVIE_PAUSE}, handle),
            pl_Action_CreateLaunch(pdf, {u"run.sh", 0}, handle),
            pl_Action_CreateSHField(pdf, {u"Betrag (€)", 1}, handle),
            pl_Action_CreateSubmitForm(pdf, {u"https://example.org/submit", fields, 2, 4}, handle),
            pl_Action_CreateResetForm(pdf, {fields, 1, 0}, handle),
            pl_Action_CreateThread(pdf, {u"", 1, 2}, handle),
        };
        for (const PL_ERROR result : results) ASSERT_EQ(result, PL_OK);
        // Relies on handles being consecutive: everything from first + 1 up to the last handle is
        // a child of first. An action created between these calls for another purpose would be
        // chained as well.
        for (unsigned child = first + 1; child <= handle; ++child)
            ASSERT_EQ(pl_Action_AddAction(pdf, first, first, child), PL_OK);
        pl_PutOpenActionByHandle(pdf, first);
        // The thread action, used again by a link in writeLinks, where it is read back as
        // '/Thread' with D equal to 1.
        linkAction = handle;
    }

    // Eleven links, which become Annots[0] to Annots[10] of the first page; the tests address them
    // by these positions. Most share one rectangle, since only their targets matter.
    void writeLinks() {
        const PL_DestTD here = {PL_DEST_XYZ, 10, 20, 2, 0, 0};
        ASSERT_EQ(pl_SetNames(pdf, bytes("secret name"), &here), PL_OK);
        const PL_DestTD remote = {PL_DEST_FIT_R, 1, 2, 3, 4, 5};
        begin(PL_ANNOT_LINK, {10, 150, 30, 170}, u"contents (secret)");
        // With neither a name nor a destination the link is still written, but has no action: the
        // first None in the expected list.
        pl_Annot_SetLocalLink(pdf, nullptr, nullptr);
        begin(PL_ANNOT_LINK, {10, 150, 30, 170});
        pl_Annot_SetLocalLink(pdf, bytes("secret name"), nullptr);
        begin(PL_ANNOT_LINK, {10, 150, 30, 170});
        pl_Annot_SetLocalLink(pdf, nullptr, &here);
        begin(PL_ANNOT_LINK, {10, 150, 30, 170});
        // The backslashes are expected back as forward slashes, 'C:/dir/other.pdf', the separator
        // PDF uses in file specifications.
        pl_Annot_SetRemoteLink(pdf, u"C:\\dir\\other.pdf", bytes("chapter"), nullptr,
                               PL_NEW_WINDOW_YES);
        begin(PL_ANNOT_LINK, {10, 150, 30, 170});
        pl_Annot_SetRemoteLink(pdf, u"other.pdf", nullptr, &remote, PL_NEW_WINDOW_NO);
        // Without a file name no action is written, even though a destination is given. This is
        // the None at index 5.
        begin(PL_ANNOT_LINK, {10, 150, 30, 170});
        pl_Annot_SetRemoteLink(pdf, nullptr, nullptr, &remote, PL_NEW_WINDOW_NO);
        begin(PL_ANNOT_LINK, {10, 150, 30, 170});
        pl_Annot_SetLinkOther(pdf, u"run.sh", PL_LINK_LAUNCH, PL_NEW_WINDOW_YES);
        begin(PL_ANNOT_LINK, {10, 150, 30, 170});
        pl_Annot_SetLinkOther(pdf, u"https://example.org/secret", PL_LINK_URI, PL_NEW_WINDOW_YES);
        begin(PL_ANNOT_LINK, {10, 150, 30, 170});
        pl_Annot_SetLinkByActHandle(pdf, linkAction);
        begin(PL_ANNOT_LINK, {10, 150, 30, 170});
        pl_Annot_SetLinkSrc(pdf, u"named (link)");
        begin(PL_ANNOT_LINK, {10, 150, 30, 170});
        // No target ever takes this name. The link is expected to fall back to an '/XYZ'
        // destination with three null values that is not on the second page.
        pl_Annot_SetLinkSrc(pdf, u"nobody's");
    }

    // Each setter given &markup also adds a popup right after its annotation, which is why later
    // indices jump. Text is Annots[11] with its popup at 12, Stamp is 13 and Circle 19. Circle
    // gets no markup and so no popup, which puts Highlight at 20. The free text and its popup end
    // at 38.
    void writeMarkup() {
        const PL_AtPopUpTD popup = {120, 120, 190, 190, true};
        const PL_MarkupDataTD markup = {PL_MARKUP_OPACITY, &popup, u"author (secret)", 0.5F,
                                        u"subject"};
        begin(PL_ANNOT_TEXT, {20, 20, 40, 40}, u"note (secret)");
        ASSERT_EQ(pl_Annot_SetText(pdf, pointer(PL_AtTextTD{bytes("Comment")}), &markup), PL_OK);
        begin(PL_ANNOT_STAMP, {60, 20, 100, 40});
        ASSERT_EQ(pl_Annot_SetStamp(pdf, pointer(PL_AtRStampTD{bytes("Approved")}), &markup),
                  PL_OK);
        begin(PL_ANNOT_LINE, {10, 60, 90, 80});
        const PL_AtLineTD line = {10,
                                  70,
                                  90,
                                  70,
                                  {PL_CS_DEVICE_RGB, 0, 0, 1, 0},
                                  PL_ENDING_CIRCLE,
                                  PL_ENDING_R_OPEN_ARROW};
        ASSERT_EQ(pl_Annot_SetLine(pdf, &line, &markup), PL_OK);
        begin(PL_ANNOT_SQUARE, {100, 60, 140, 80});
        const PL_AtSquareTD square = {
            {PL_CS_DEVICE_RGB, 1, 0, 0, 0}, {1, 1, 1, 1}, PL_EFFECT_CLOUDY, 1};
        ASSERT_EQ(pl_Annot_SetSquare(pdf, &square, &markup), PL_OK);
        begin(PL_ANNOT_CIRCLE, {150, 60, 190, 80});
        ASSERT_EQ(pl_Annot_SetCirle(pdf, &square, nullptr), PL_OK);
        // The corners run lower left, lower right, upper left, upper right, and match the
        // rectangle (10, 100) to (50, 110) passed to begin.
        const PL_QuadTD quad = {{10, 100, 50, 100, 10, 110, 50, 110}};
        // The four setters share one signature, so they can stand in one list. Their order must
        // match kinds below, since begin has to announce the kind that the setter then fills in.
        for (const auto setter : {pl_Annot_SetHighlight, pl_Annot_SetStrike, pl_Annot_SetUnderline,
                                  pl_Annot_SetSquiggly}) {
            // Keeps its value between calls. A complete loop advances it by four, so with the
            // remainder by 4 the next document starts at PL_ANNOT_HIGHLIGHT again. Adding a setter
            // means changing kinds and the divisor too.
            static int kind = 0;
            const PL_AnnotTypeE kinds[] = {PL_ANNOT_HIGHLIGHT, PL_ANNOT_STRIKE_OUT,
                                           PL_ANNOT_UNDERLINE, PL_ANNOT_SQUIGGLY};
            begin(kinds[kind++ % 4], {10, 100, 50, 110});
            const PL_AtHighLTD quads = {1, &quad};
            ASSERT_EQ(setter(pdf, &quads, &markup), PL_OK);
        }
        begin(PL_ANNOT_INK, {60, 100, 100, 120});
        const PL_PointTD points[] = {{60, 100}, {80, 120}, {100, 100}};
        const PL_InkStrokeTD stroke = {3, points};
        ASSERT_EQ(pl_Annot_SetInk(pdf, pointer(PL_AtInkTD{1, &stroke}), &markup), PL_OK);
        begin(PL_ANNOT_POLY_LINE, {110, 100, 150, 120});
        const PL_AtPolylineTD polyline = {
            3, points, PL_ENDING_SQUARE,         PL_ENDING_BUTT, PL_BORDER_SOLID,
            1, {},     {PL_CS_DEVICE_GRAY, 0.5F}};
        ASSERT_EQ(pl_Annot_SetPolyLine(pdf, &polyline, &markup), PL_OK);
        begin(PL_ANNOT_POLYGON, {110, 100, 150, 120});
        const PL_AtPolygonTD polygon = {3, points, PL_BORDER_SOLID, 1, {}, {}, PL_EFFECT_NONE, 0};
        ASSERT_EQ(pl_Annot_SetPolygon(pdf, &polygon, &markup), PL_OK);
        begin(PL_ANNOT_CARET, {160, 100, 170, 110});
        const PL_AtCaretTD caret = {{0, 0, 0, 0}, PL_CARET_PARAGRAPH};
        ASSERT_EQ(pl_Annot_SetCaret(pdf, &caret, &markup), PL_OK);
        begin(PL_ANNOT_POPUP, {10, 180, 60, 195});
        ASSERT_EQ(pl_Annot_SetPopUp(pdf, pointer(PL_AtPopUpTD{10, 180, 60, 195, true}),
                                    pointer(PL_PopUpContentTD{u"pop (secret)"})),
                  PL_OK);
        begin(PL_ANNOT_FREE_TEXT, {100, 130, 190, 170}, u"free (secret) text");
        // Members not named here are zero. That ends the face name, because the copy below brings
        // no terminator, and leaves the text colour black, read back as '0 0 0 rg'.
        PL_AtFTextTD text = {.align = PL_ALIGN_CENTER};
        std::u16string_view face = u"Helvetica";
        std::copy(face.begin(), face.end(), text.font.faceName);
        text.font.size = 12;
        ASSERT_EQ(pl_Annot_SetFText(pdf, &text, &markup), PL_OK);
    }

    // Writes Annots[39] to Annots[42]: the attachment, two sounds and the movie. None of them has
    // markup, so no popups come between them.
    void writeMedia() {
        begin(PL_ANNOT_FILE_ATTACHMENT, {150, 20, 160, 30});
        ASSERT_EQ(pl_Annot_SetAttFile(
                      pdf, pointer(PL_AtFAttcTD{attachment.c_str(), bytes("PushPin")}), nullptr),
                  PL_OK);
        begin(PL_ANNOT_SOUND, {165, 20, 175, 30});
        const unsigned char samples[] = {0, 10, 20, 30, 40, 50};
        // The samples come from memory and are embedded: the test reads the same six bytes back
        // from the annotation's stream.
        const PL_AtSoundTD sound = {.rate = 8000,
                                    .channels = 1,
                                    .bits = 8,
                                    .encoding = PL_SOUND_SIGNED,
                                    .samples = samples,
                                    .sampleBytes = 6};
        ASSERT_EQ(pl_Annot_SetSound(pdf, &sound, nullptr), PL_OK);
        begin(PL_ANNOT_SOUND, {180, 20, 190, 30});
        // Here only a path is given. The rate of 8000 that the test expects is set nowhere in this
        // struct, so it has to come from the WAV file, to which the sound keeps a reference.
        const PL_AtSoundTD file = {.fromFile = 1, .path = wavePath.c_str()};
        ASSERT_EQ(pl_Annot_SetSound(pdf, &file, nullptr), PL_OK);
        begin(PL_ANNOT_MOVIE, {150, 180, 190, 195});
        PL_AtMovieTD movie = {.path = "films/secret.mov", .aspectWidth = 320, .aspectHeight = 240};
        movie.rotation = 90;
        movie.mode = PL_PLAY_REPEAT;
        movie.rate = 2;
        // Numerator and denominator are read back in that order as 'FWScale': [1, 2], meaning half
        // size.
        movie.scaleDenominator = 2;
        movie.scaleNumerator = 1;
        movie.activation = true;
        ASSERT_EQ(pl_Annot_SetMovie(pdf, &movie), PL_OK);
    }

    static constexpr float kDash[] = {3, 1};
    // The explicit length is needed because the text contains a zero byte, at which a plain C
    // string would end. The last two bytes, zero and 0xFF, show that the attachment is treated as
    // binary data.
    static constexpr std::string_view kAttached{"a,b\n1,(2)\n\x00\xff", 12};
    /// Eight-bit mono samples at 8000 a second.
    static constexpr std::string_view kWave{
        "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0"
        "data\x04\0\0\0\x80\x80\x80\x80",
        48};
    TestPdf pdf{PL_PDF_1_6};
    std::string attachment;
    std::string wavePath;
    unsigned linkAction = 0;
};

TEST_P(EveryKind, ReadsBackAsWritten) {
    // Popups are filtered out, as most are by-products of markup. What remains must follow the
    // order of the begin calls in writeLinks, writeMarkup and writeMedia.
    EXPECT_EQ(pdf.query("[a.Subtype[1:] for a in pages[0].Annots if a.Subtype != '/Popup']"),
              "['Link', 'Link', 'Link', 'Link', 'Link', 'Link', 'Link', 'Link', 'Link', 'Link', "
              "'Link', 'Text', 'Stamp', 'Line', 'Square', 'Circle', 'Highlight', 'StrikeOut', "
              "'Underline', 'Squiggly', 'Ink', 'PolyLine', 'Polygon', 'Caret', 'FreeText', "
              "'FileAttachment', 'Sound', 'Sound', 'Movie']");
    EXPECT_EQ(pdf.query("[(a.Contents, a.T) for a in pages[0].Annots if a.Contents]"),
              "[('contents (secret)', None), ('note (secret)', 'author (secret)'), "
              "('pop (secret)', None), ('free (secret) text', 'author (secret)')]");
    // The links of every type, the named one whose target is on page 2, and the one that no target
    // named, which leads to the top of its page.
    EXPECT_EQ(pdf.query("[(a.A.S, a.A.D[1:] if type(a.A.D) is list else a.A.D, a.A.URI, "
                        "a.A.F and a.A.F.F, a.A.NewWindow) if a.A else None "
                        "for a in pages[0].Annots[:11]]"),
              "[None, ('/GoTo', 'secret name', None, None, None), "
              "('/GoTo', ['/XYZ', 10, 20, 2], None, None, None), "
              "('/GoToR', 'chapter', None, 'C:/dir/other.pdf', True), "
              "('/GoToR', ['/FitR', 1, 2, 3, 4], None, 'other.pdf', False), None, "
              "('/Launch', None, None, 'run.sh', True), "
              "('/URI', None, 'https://example.org/secret', None, None), "
              "('/Thread', 1, None, None, None), ('/GoTo', ['/Fit'], None, None, None), "
              "('/GoTo', ['/XYZ', None, None, None], None, None, None)]");
    // Annots[9] is the link to "named (link)" and must lead to the second page; Annots[10], the
    // one without a target, must not.
    EXPECT_EQ(pdf.query("[(a.A.D[0] is pages[1], a.Border) for a in pages[0].Annots[9:11]]"),
              "[(True, [0, 0, 2, [3, 1]]), (False, [0, 0, 2, [3, 1]])]");
    // The popup and its annotation must refer to each other, and the popup must be the very object
    // listed next on the page, not a copy.
    EXPECT_EQ(pdf.query("[(a.Subtype, a.Popup.Rect, a.Popup is pages[0].Annots[12], "
                        "a.Popup.Parent is a, a.CA) for a in pages[0].Annots[11:12]]"),
              "[('/Text', [120, 120, 190, 190], True, True, 0.5)]");
    EXPECT_EQ(pdf.query("[(a.Sound.F and a.Sound.F.split('/')[-1], a.Sound.R, a.Sound.E) "
                        "for a in pages[0].Annots if a.Subtype == '/Sound']"),
              "[(None, 8000, '/Signed'), ('a.wav', 8000, None)]");
    // Paths given to stream count from 1, while query uses Python's indices from 0. Annots/41 here
    // is therefore Annots[40], the sound made from memory. The expected bytes are 0, 10, 20, 30,
    // 40 and 50, the last two written as '(' and '2'.
    EXPECT_EQ(pdf.stream("pages/1/Annots/41/Sound"), std::string("\0\n\x14\x1e(2", 6));
    EXPECT_EQ(pdf.query("[(a.Movie.F.F, a.Movie.Rotate, a.A) for a in pages[0].Annots[42:]]"),
              "[('films/secret.mov', 90, {'FWScale': [1, 2], 'Mode': '/Repeat', 'Rate': 2})]");
}

TEST_P(EveryKind, ChainsEveryActionAfterTheOpenAction) {
    EXPECT_EQ(pdf.query("[a.S for a in [root.OpenAction] + root.OpenAction.Next]"),
              "['/URI', '/GoTo', '/GoTo', '/GoToR', '/Named', '/JavaScript', '/ImportData', "
              "'/Sound', '/Movie', '/Launch', '/Hide', '/SubmitForm', '/ResetForm', '/Thread']");
    // Next[0] is the first action after the URI, so Next[n] matches entry n of results in
    // writeActions. Both GoTo forms appear: a name is read back as a string, an explicit
    // destination as an array whose page is cut off by [1:].
    EXPECT_EQ(
        pdf.query("[(x.URI, x.IsMap, x.Next[0].D, x.Next[1].D[1:], x.Next[2].F, "
                  "x.Next[2].D, x.Next[2].NewWindow, x.Next[3].N, x.Next[4].JS, "
                  "x.Next[5].F, x.Next[6].Volume, x.Next[6].Sound.F.split('/')[-1], x.Next[6].Mix, "
                  "x.Next[7].T, x.Next[7].Operation, x.Next[8].F, x.Next[9].T, x.Next[9].H, "
                  "x.Next[10].F, x.Next[10].Flags, x.Next[10].Fields, x.Next[11].Fields, "
                  "x.Next[12].get('F'), x.Next[12].D, x.Next[12].B) "
                  "for x in [root.OpenAction]]"),
        "[('https://example.org/(secret)', True, 'secret name', ['/FitH', 30], "
        "'other.pdf', [1, '/Fit'], True, '/NextPage', \"app.alert('secret');\", "
        "'data.fdf', 0.5, 'a.wav', True, 'film', '/Pause', 'run.sh', 'Betrag (€)', "
        "True, {'F': 'https://example.org/submit', 'FS': '/URL'}, 4, "
        "['Betrag (€)', 'name'], ['Betrag (€)'], None, 1, 2)]");
}

// The text must be found by extracting it from the page, so storing it in Contents is not enough:
// the annotation also needs an appearance that draws it.
TEST_P(EveryKind, ShowsTheFreeText) {
    EXPECT_THAT(pdf.text(), HasSubstr("free (secret) text"));
    // Strings that the writer builds itself are encrypted like the caller's.
    EXPECT_EQ(pdf.query("[a.DA for a in pages[0].Annots if a.DA]"),
              "['/Helvetica 12 Tf 0 0 0 rg']");
}

TEST_P(EveryKind, EmbedsTheAttachmentWhole) {
    // Annots/40 counted from 1 is the same annotation as Annots[39] in the next query. Only the
    // file's name is expected there, without the folder it was read from.
    EXPECT_EQ(pdf.stream("pages/1/Annots/40/FS/EF/F"), kAttached);
    EXPECT_EQ(pdf.query("pages[0].Annots[39].FS.F"), "table.csv");
    // The title holds one backslash. Python's list output doubles it, and the C++ literal doubles
    // it again, hence four.
    EXPECT_EQ(pdf.query("[i.Title for i in [root.Outlines.First, root.Outlines.First.Next]]"),
              "['Kapitel (1) \\\\ ü', 'zwei']");
    if (GetParam().revision != 0) {
        // Searches the raw file, so one name, address, script or path written without encryption
        // is enough to fail. The plain variants are left out because there the word may stand
        // readable.
        EXPECT_THAT(pdf.bytes(), Not(HasSubstr("secret")));
    }
}

// Three kinds of protection, each with and without object streams. Every test runs once for each
// of the six, and each run writes its own document.
INSTANTIATE_TEST_SUITE_P(
    Interactive, EveryKind,
    testing::Values(Writing{"Plain", false, 0, 0}, Writing{"Packed", true, 0, 0},
                    Writing{"Rc4", false, 3, 128}, Writing{"Rc4Packed", true, 3, 128},
                    Writing{"Aes", false, 4, 128}, Writing{"AesPacked", true, 4, 128}),
    [](const testing::TestParamInfo<Writing>& info) { return info.param.name; });

}  // namespace
}  // namespace inkwell::test
