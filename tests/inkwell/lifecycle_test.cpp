// Failures, calls out of order, and what they leave on disk.
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <vector>

#include "inkwell/api/exported.h"
#include "tests/inkwell/test_pdf.h"

namespace inkwell::test {
namespace {

using testing::IsEmpty;

// Provokes failures and odd call orders, then compares three things: the code each call returns,
// the message the document keeps, and what is left in the file or stream. Documents are driven
// through the exported C functions, while the TestPdf helper supplies a scratch folder, opens
// pages and checks the closed result. The tests keep an error from one call, an error from the
// close and an error from the final finish apart, because a close can succeed although finish
// still reports an earlier failure. Deliberately failing streams and a seeded random sequence of
// calls extend the same checks beyond the hand-picked cases.
TEST(Lifecycle, ReportsEachFailureWithItsMessage) {
    // Promises two dashes but points at none, so the pointer has to be checked before the lengths
    // are read; the expected code is the one for empty pointers.
    const PL_LinePatternTD missingDashes = {2, nullptr, 0};
    // The second pattern adds up to slightly more than zero and is still expected to be refused,
    // so a check for a sum of exactly zero would not be enough.
    const float negative[] = {3, -1}, vanishing[] = {0, 0.0001F};
    // The last entry reuses an array that is refused anyway, but its count of -1 must be caught
    // before the count is used to read the array.
    const PL_LinePatternTD badDashes[] = {{2, negative, 0}, {2, vanishing, 0}, {-1, negative, 0}};
    const PL_PointTD corner = {1, 1};
    const struct {
        // A std::function gives the lambdas with and without captures one type, so that they fit
        // in one table.
        std::function<PL_ERROR(C_Pdf*)> call;
        PL_ERROR code;
        const char* message;
    } cases[] = {
        {[](C_Pdf* p) { return pl_SetPdfVersion(p, PL_PDF_1_2); }, PL_ERROR(3326),
         "Invalid PDF Version Error"},
        {[](C_Pdf* p) { return pl_SetPdfVersion(p, PL_Version(-1)); }, PL_ERROR(3326),
         "Invalid PDF Version Error"},
        {[](C_Pdf* p) { return pl_SetDocInfo(p, nullptr); }, PL_ERROR(3324), "Empty Pointer Error"},
        {[&](C_Pdf* p) { return pl_SetLineType(p, &missingDashes); }, PL_ERROR(3324),
         "Empty Pointer Error"},
        {[](C_Pdf* p) { return pl_PathClip(p, nullptr, 3, PL_OP_W); }, PL_ERROR(3324),
         "Empty Pointer Error"},
        {[&](C_Pdf* p) { return pl_PathClip(p, &corner, -1, PL_OP_W); }, PL_ERR_INVALID_PARAMETER,
         "Invalid Parameter Error"},
        {[&](C_Pdf* p) { return pl_SetLineType(p, &badDashes[0]); }, PL_ERR_INVALID_PARAMETER,
         "Invalid Parameter Error"},
        {[&](C_Pdf* p) { return pl_SetLineType(p, &badDashes[1]); }, PL_ERR_INVALID_PARAMETER,
         "Invalid Parameter Error"},
        {[&](C_Pdf* p) { return pl_SetLineType(p, &badDashes[2]); }, PL_ERR_INVALID_PARAMETER,
         "Invalid Parameter Error"},
        {[](C_Pdf* p) { return pl_SetColor(p, PL_OP_scn, 0, 0, 0, 0); }, PL_ERROR(3307),
         "Invalid Color Mode Error"},
        {[](C_Pdf* p) { return pl_Paint(p, PL_OperatorE(410)); }, PL_ERROR(3308),
         "Invalid Paint Mode Operator Error"},
        {[](C_Pdf* p) { return pl_SetMiterLimit(p, 0.5F); }, PL_ERROR(3315),
         "Invalid Miter Limit Error"},
        {[](C_Pdf* p) { return pl_SetIntent(p, PL_RenderingIntentE(5)); }, PL_ERR_INVALID_PARAMETER,
         "Invalid Parameter Error"},
        {[](C_Pdf* p) { return exported(p, [] { throw std::bad_alloc(); }); }, PL_ERR_MEMORY,
         "Memory Not Enough Error"},
        {[](C_Pdf* p) {
             // Asking for more than max_size() throws std::length_error, not std::bad_alloc, and
             // both must come out as the same memory error.
             return exported(
                 p, [] { std::vector<char>().reserve(std::vector<char>().max_size() + 1); });
         },
         PL_ERR_MEMORY, "Memory Not Enough Error"},
        {[](C_Pdf* p) { return pl_CreatePage(p); }, PL_ERR_CALL_ORDER,
         "Function call is out of order."},
    };
    TestPdf pdf;
    // The open page is what makes the last case fail: a page cannot be created while another is
    // open.
    pdf.openWithPage();
    // Starts a path that none of the refused calls may finish. The check of the page's contents
    // below expects that nothing of it is written.
    pl_Rect(pdf, 1, 2, 3, 4);
    // The cases share one document, so each failure must replace the message of the one before,
    // and an earlier failure must not block later calls from giving their own code.
    for (const auto& [call, code, message] : cases) {
        EXPECT_EQ(call(pdf), code) << message;
        EXPECT_EQ(pdf.errorMessage(), message);
    }
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    EXPECT_EQ(pdf.show("pages/1/Contents"), "null");
    // Closing leaves the last failure's message in place, here the one from the out-of-order
    // pl_CreatePage.
    EXPECT_EQ(pdf.errorMessage(), "Function call is out of order.");
}

TEST(Lifecycle, NamesTheFileThatItCannotOpenAndLeavesItAlone) {
    TestPdf pdf;
    EXPECT_EQ(pl_OpenPdf(pdf, "", PL_COORD_BOTTOM_LEFT, 1, 1), PL_ERR_EMPTY_FILE_NAME);
    // The name goes in as UTF-16 and is expected back in the message as the same UTF-8 bytes,
    // which a name in plain ASCII would not prove.
    const std::string folder = pdf.folder().file("größe");
    // A directory cannot be opened for writing, whatever rights the tests run with.
    std::filesystem::create_directory(folder);
    EXPECT_EQ(pl_OpenPdf(pdf, icu::UnicodeString::fromUTF8(folder), PL_COORD_BOTTOM_LEFT, 1, 1),
              PL_ERR_FILE_OPEN);
    EXPECT_EQ(pdf.errorMessage(), "File Open Error,File name is : " + folder);
    pdf.finish();
    // An empty directory could be deleted like a file, so this notices a cleanup that removes a
    // path the document never managed to open.
    EXPECT_TRUE(std::filesystem::exists(folder));
}

TEST(Lifecycle, RemovesTheFileAfterAnyFailureOrAnAbort) {
    TestPdf failed, aborted, sound;
    for (TestPdf* pdf : {&failed, &aborted, &sound}) pdf->openWithPage();
    pl_SetMiterLimit(failed, 0);
    // The close itself succeeds; the earlier failure is reported by finish, so a caller has to
    // look at both.
    EXPECT_EQ(pl_ClosePdf(failed), PL_OK);
    EXPECT_EQ(failed.finish(), PL_ERROR(3315));  // no success for a file that is removed
    aborted.abort();
    EXPECT_EQ(pl_ClosePdf(sound), PL_OK);
    // Closing a closed document again is allowed and changes nothing about its success.
    EXPECT_EQ(pl_ClosePdf(sound), PL_OK);
    EXPECT_EQ(sound.finish(), PL_OK);
    // Lists the whole folder rather than testing one path, so a leftover under another name would
    // be noticed too.
    EXPECT_THAT(failed.folder().list(), IsEmpty());
    EXPECT_THAT(aborted.folder().list(), IsEmpty());
    EXPECT_EQ(qpdfComplaints(sound.path()), "");
}

TEST(Lifecycle, AFullDiskIsNoSuccess) {
    TestPdf pdf;
    // On Linux this device opens normally and fails every write for lack of space, so the open
    // succeeds and the close has to bring the error to light.
    ASSERT_EQ(pl_OpenPdf(pdf, "/dev/full", PL_COORD_BOTTOM_LEFT, 100, 100), PL_OK);
    pl_CreatePage(pdf);
    EXPECT_EQ(pl_ClosePdf(pdf), PL_ERR_FILE_WRITE);
    EXPECT_EQ(pdf.errorMessage(), "File Write Error");
}

/// Takes so many bytes, and fails from then on.
class LimitedBuffer : public std::streambuf {
public:
    // The base class starts without a put area and none is set here, so each byte reaches
    // overflow() on its own and the room is counted exactly.
    explicit LimitedBuffer(std::size_t room) : room_(room) {}

    int overflow(int byte) override {
        // Returning eof makes the stream set its badbit. The room stays at zero, so later writes
        // fail as well even if the stream's state is cleared.
        if (room_ == 0) return traits_type::eof();
        --room_;
        return byte;
    }

private:
    std::size_t room_;
};

// Hands back only the result of the close and drops the others, so a write error in an earlier
// step must be remembered until then.
PL_ERROR writeOnePage(std::ostream& stream) {
    TestPdf pdf(PL_PDF_1_5);
    // Object streams need PDF 1.5, hence the version above; with them the failing byte can also
    // fall inside packed objects.
    pl_SetObjOpt(pdf, true);
    pl_OpenPdf_Stream(pdf, stream, PL_COORD_BOTTOM_LEFT, 100, 100);
    pl_CreatePage(pdf);
    pdf.fillRect(1, 2, 3, 4);
    pl_ClosePage(pdf, false);
    return pl_ClosePdf(pdf);
}

TEST(Lifecycle, AStreamThatFailsAtAnyByteFailsTheClose) {
    std::ostringstream whole;
    ASSERT_EQ(writeOnePage(whole), PL_OK);
    // Tries each length short of the whole: with a room of 0 the first byte fails, with size() - 1
    // only the last. This relies on the output having the same length on each run.
    for (std::size_t room = 0; room < whole.str().size(); ++room) {
        LimitedBuffer buffer(room);
        std::ostream stream(&buffer);
        // On odd lengths the stream throws as soon as the badbit is set, on even ones it only
        // records the state. Both ways must end in the same error code, without an exception
        // reaching the caller.
        if (room % 2 == 1) stream.exceptions(std::ios::badbit);
        ASSERT_EQ(writeOnePage(stream), PL_ERR_STREAM_WRITE) << room;
    }
}

/// A page whose attachment is gone by the time the page is written.
PL_ERROR closeAPageThatFails(TestPdf& pdf) {
    pl_CreatePage(pdf);
    pl_Annot_Bgn(pdf, PL_ANNOT_FILE_ATTACHMENT, 0, 0);
    const PL_CommDataTD common = {.x1 = 10, .y1 = 10, .x2 = 20, .y2 = 20};
    pl_Annot_SetCommData(pdf, &common);
    const std::string gone = pdf.folder().write("gone.txt", "gone");
    const PL_AtFAttcTD file = {gone.c_str(), nullptr};
    pl_Annot_SetAttFile(pdf, &file, nullptr);
    pl_Annot_End(pdf);
    // The file has to vanish after the annotation is finished and before the page is closed, since
    // it is the closing that opens it and so fails.
    std::filesystem::remove(gone);
    return pl_ClosePage(pdf, false);
}

TEST(Lifecycle, ADocumentThatLostEveryPageIsNoSuccessAndOneThatKeptAPageOpens) {
    TestPdf lost, kept;
    std::ostringstream lostStream, keptStream;
    ASSERT_EQ(pl_OpenPdf_Stream(lost, lostStream, PL_COORD_BOTTOM_LEFT, 100, 100), PL_OK);
    EXPECT_EQ(closeAPageThatFails(lost), PL_ERR_FILE_OPEN);
    // Its only page is lost, so the close repeats the page's error instead of writing a document
    // without pages.
    EXPECT_EQ(pl_ClosePdf(lost), PL_ERR_FILE_OPEN);
    EXPECT_EQ(lost.finish(), PL_ERR_FILE_OPEN);

    ASSERT_EQ(pl_OpenPdf_Stream(kept, keptStream, PL_COORD_BOTTOM_LEFT, 100, 100), PL_OK);
    EXPECT_EQ(closeAPageThatFails(kept), PL_ERR_FILE_OPEN);
    // A failed pl_ClosePage must still end the page, or this call would be out of order.
    pl_CreatePage(kept);
    kept.fillRect(0, 0, 10, 10);
    pl_ClosePage(kept, false);
    EXPECT_EQ(pl_ClosePdf(kept), PL_OK);
    // The failure that the caller was told of is told again at the end.
    EXPECT_EQ(kept.finish(), PL_ERR_FILE_OPEN);
    const std::string path = kept.folder().write("kept.pdf", keptStream.str());
    EXPECT_EQ(qpdfComplaints(path), "");
    const Rendering page = render(path);
    EXPECT_EQ(page.warnings, "");
    // Here y counts down from the top: row 95 of 100 lies 5 points above the bottom, inside the
    // square of 10.
    EXPECT_EQ(page.at(5, 95), kBlack);
}

TEST(Lifecycle, ARefusedTemporaryCloseDoesNoDamage) {
    TestPdf pdf;
    std::ostringstream stream;
    pl_OpenPdf_Stream(pdf, stream, PL_COORD_BOTTOM_LEFT, 100, 100);
    // A document written to a stream cannot be closed temporarily. The calls below show that the
    // refusal leaves it open and usable.
    EXPECT_EQ(pl_ClosePdf_Temp(pdf), PL_ERR_EMPTY_POINTER);
    EXPECT_EQ(pl_CreatePage(pdf), PL_OK);
    EXPECT_EQ(pl_ClosePdf(pdf), PL_OK);
    EXPECT_EQ(qpdfComplaints(pdf.folder().write("streamed.pdf", stream.str())), "");
}

TEST(Lifecycle, FinishReportsAFileThatVanishedOrShrankWhileClosed) {
    TestPdf vanished, shrunk;
    for (TestPdf* pdf : {&vanished, &shrunk}) {
        pdf->open();
        pl_ClosePdf_Temp(*pdf);
    }
    std::filesystem::remove(vanished.path());
    // Three bytes are fewer than the document had written, so its end is gone although the file
    // still opens; hence a different code from the vanished one.
    std::filesystem::resize_file(shrunk.path(), 3);
    EXPECT_EQ(vanished.finish(), PL_ERR_FILE_OPEN);
    EXPECT_EQ(shrunk.finish(), PL_ERR_FILE_WRITE);
}

TEST(Lifecycle, RefusesANullDocument) {
    C_Pdf* none = nullptr;
    EXPECT_EQ(pl_CreatePage(none), PL_ERR_EMPTY_POINTER);
    // Finishing takes the address of the handle and accepts a null handle as nothing to do,
    // whereas creating a page on it is an error.
    EXPECT_EQ(pl_Finish(&none), PL_OK);
    // The message for a null document must be an empty string and not a null pointer, from which a
    // u16string cannot be built.
    EXPECT_EQ(std::u16string(pl_GetErrorMessage(none)), u"");
}

TEST(Lifecycle, WhateverTheOrderOfCallsASuccessfulCloseMeansASoundFile) {
    const PL_DestTD firstPage = {PL_DEST_FIT, 0, 0, 0, 0, 1};
    const std::function<void(TestPdf&)> calls[] = {
        [](TestPdf& p) { pl_OpenPdf(p, p.path().c_str(), PL_COORD_TOP_LEFT, 100, 100); },
        [](TestPdf& p) { pl_CreatePage(p); },
        [](TestPdf& p) { pl_ClosePage(p, false); },
        [](TestPdf& p) { pl_CreatePages(p); },
        [](TestPdf& p) { pl_ClosePages(p); },
        [](TestPdf& p) { pl_ClosePdf_Temp(p); },
        [](TestPdf& p) { pl_ReOpenPdf(p); },
        [](TestPdf& p) { pl_PushState(p); },
        [](TestPdf& p) { pl_PopState(p); },
        [](TestPdf& p) { pl_SetLineCap(p, PL_CAP_ROUND); },
        [](TestPdf& p) { pl_SetTrimOffset(p, 1, 1, 1, 1, PL_BOXES_OF_PAGE); },
        [](TestPdf& p) { p.fillRect(1, 2, 3, 4); },
        [&](TestPdf& p) {
            pl_SetNames(p, reinterpret_cast<const unsigned char*>("name"), &firstPage);
        },
    };
    // The standard fixes what this generator yields for a seed, so the plain remainder below picks
    // the same calls on every platform. Rounds share the generator, so a round depends on those
    // before it.
    std::mt19937 random(1);
    const auto callAtRandom = [&](TestPdf& pdf) {
        for (int call = 0; call < 60; ++call) calls[random() % std::size(calls)](pdf);
    };
    for (int round = 0; round < 25; ++round) {
        TestPdf pdf(PL_PDF_1_5);
        pl_SetObjOpt(pdf, round % 2 == 0);
        callAtRandom(pdf);
        // Brings the document from whatever state the calls left to one with a page: open it if it
        // never was, reopen it if it was closed temporarily, then add a page. Steps that do not
        // apply simply fail.
        calls[0](pdf);
        pl_ReOpenPdf(pdf);
        pl_CreatePage(pdf);
        ASSERT_TRUE(pdf.closesSoundlyDespiteFailures()) << "round " << round;
        const std::string closed = pdf.bytes();
        // The random calls include opening the same path again, which would empty the file if a
        // closed document accepted it.
        callAtRandom(pdf);
        EXPECT_EQ(pdf.bytes(), closed) << "round " << round;
    }
}

}  // namespace
}  // namespace inkwell::test
