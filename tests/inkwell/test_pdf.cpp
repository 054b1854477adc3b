// The document under test and its readers.
#include "tests/inkwell/test_pdf.h"

#include <set>
#include <sstream>

#include <pagewalker/lexer.h>

#include "common/unicode.h"
#include "tests/support/command.h"

namespace inkwell::test {
namespace {

/// The numbers that are referred to but have no object, from mutool's listing of all objects.
std::set<std::int64_t> danglingReferences(const std::string& listing) {
    std::set<std::int64_t> referred;
    std::set<std::int64_t> present;
    // Number and generation hold the two tokens before the current one, so that at the R of "12 0
    // R" number is 12.
    VELLUM::TextScanner scanner(tabulon::asBytes(listing));
    VELLUM::Token number, generation;
    for (auto token = scanner.next(); token.kind != VELLUM::TokenKind::End;
         token = scanner.next()) {
        if (token.isKeyword("R")) referred.insert(number.integer);
        // An object whose whole content is null counts as absent, since a reference to it leads to
        // nothing.
        if (token.isKeyword("obj") && !scanner.peek().isKeyword("null"))
            present.insert(number.integer);
        // Moves the window on by one token: number takes the old generation, and generation the
        // current token.
        number = std::exchange(generation, token);
    }
    std::erase_if(referred, [&](std::int64_t object) { return present.contains(object); });
    return referred;
}

std::string withoutFinalNewline(std::string text) {
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

}  // namespace

TestPdf::TestPdf(PL_Version version, int precisionLevel) {
    // The version is set on the document that the first call creates, so the order matters.
    EXPECT_EQ(pl_Initial(&pdf_, precisionLevel), PL_OK);
    EXPECT_EQ(pl_SetPdfVersion(pdf_, version), PL_OK);
}

TestPdf::~TestPdf() {
    finish();
}

void TestPdf::compress() {
    const PL_CompressOptionTD flate = {PL_COMPRESS_FLATE, 1, 0};
    pl_PutCompressOpt(pdf_, &flate);
}

void TestPdf::open(PL_CoordTypeE coordinates) {
    // The string from path() is a temporary that lives until the end of this full expression,
    // which covers the call.
    EXPECT_EQ(pl_OpenPdf(pdf_, path().c_str(), coordinates, kPageSize, kPageSize), PL_OK);
}

void TestPdf::openWithPage(PL_CoordTypeE coordinates) {
    open(coordinates);
    EXPECT_EQ(pl_CreatePage(pdf_), PL_OK);
}

void TestPdf::nextPage() {
    EXPECT_EQ(pl_ClosePage(pdf_, false), PL_OK);
    EXPECT_EQ(pl_CreatePage(pdf_), PL_OK);
}

void TestPdf::fillRect(float x, float y, float width, float height) {
    pl_Rect(pdf_, x, y, width, height);
    EXPECT_EQ(pl_Paint(pdf_, PL_OP_f), PL_OK);
}

testing::AssertionResult TestPdf::closesSoundly() {
    // An error stays on record after the call that caused it, so this one look covers all the
    // calls so far. It must come before closing, which could report an error of its own.
    if (!errorMessage().empty())
        return testing::AssertionFailure() << "a call failed: " << errorMessage();
    return closesSoundlyDespiteFailures();
}

testing::AssertionResult TestPdf::closesSoundlyDespiteFailures() {
    // Closing comes first because the readers below open the finished file.
    if (pl_ClosePdf(pdf_) != PL_OK)
        return testing::AssertionFailure() << "closing failed: " << errorMessage();
    const std::string complaints = qpdfComplaints(path(), password);
    if (!complaints.empty()) return testing::AssertionFailure() << complaints;
    // PDF treats a reference to a missing object as null, which readers may accept without a word,
    // so such references are searched for separately.
    const auto dangling = danglingReferences(show("grep"));
    if (!dangling.empty())
        return testing::AssertionFailure()
               << "dangling references: " << testing::PrintToString(dangling);
    return testing::AssertionSuccess();
}

PL_ERROR TestPdf::finish() {
    // Clears pdf_ before the document goes, so that the object does not keep a pointer to it.
    // After an explicit finish or abort, the destructor comes here again with a null pointer.
    C_Pdf* document = std::exchange(pdf_, nullptr);
    return pl_Finish(&document);
}

void TestPdf::abort() {
    C_Pdf* document = std::exchange(pdf_, nullptr);
    pl_Abort(&document);
}

std::string TestPdf::errorMessage() const {
    return tabulon::toUtf8(pl_GetErrorMessage(pdf_));
}

Rendering TestPdf::render(int page) const {
    Rendering rendering = tabulon::test::render(path(), {.page = page, .password = password});
    EXPECT_EQ(rendering.warnings, "");
    return rendering;
}

Rgb TestPdf::colorAt(int x, int y, int page) const {
    // The qualified name is needed because the member colorAt hides the free function.
    return test::colorAt(render(page), x, y);
}

std::string TestPdf::show(const std::string& objectPath) const {
    const std::string shown =
        withoutFinalNewline(outputOf({"mutool", "show", "-g", "-p", password, path(), objectPath}));
    // An indirect object comes with its header.
    const std::string_view header = " 0 obj ";
    // For "12 0 obj <<...>>" the number ends at index 2, the header matches there and only
    // "<<...>>" is returned. The "grep" listing keeps its headers, because danglingReferences
    // looks for their "obj".
    const std::size_t afterNumber = shown.find_first_not_of("0123456789");
    const bool indirect = objectPath != "grep" && afterNumber != std::string::npos &&
                          shown.compare(afterNumber, header.size(), header) == 0;
    return indirect ? shown.substr(afterNumber + header.size()) : shown;
}

std::string TestPdf::stream(const std::string& objectPath) const {
    return outputOf({"mutool", "show", "-b", "-p", password, path(), objectPath});
}

std::string TestPdf::content(int page) const {
    // Takes the first stream of a Contents array, so text in further streams would not be seen.
    return singleSpaced(stream("pages/" + std::to_string(page) + "/Contents/1"));
}

std::string TestPdf::query(const std::string& expression) const {
    return withoutFinalNewline(
        outputOf({kPython, "-X", "utf8", TABULON_SOURCE_DIR "/tests/inkwell/query.py", path(),
                  password, expression}));
}

Rgb colorAt(const Rendering& page, int x, int y) {
    // Rows of the image count from the top, y from the bottom: at a height of 200, y = 170 is row
    // 29.
    return page.at(x, page.height - 1 - y);
}

std::string singleSpaced(const std::string& text) {
    std::istringstream words(text);
    std::string joined;
    for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

}  // namespace inkwell::test
