// A document under test, and what independent readers make of the file that it writes.
#pragma once

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <inkwell/inkwell.h>

#include "tests/support/pdf_judges.h"
#include "tests/support/scratch_folder.h"

namespace inkwell::test {

using namespace tabulon::test;

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};

/// Converts to the C_Pdf* that every pl_* call takes:
///
///     TestPdf pdf;
///     pdf.openWithPage();
///     pl_Rect(pdf, 10, 10, 20, 20);
///     pl_Paint(pdf, PL_OP_f);
///     ASSERT_TRUE(pdf.closesSoundly());
///     EXPECT_EQ(pdf.colorAt(20, 20), kBlack);
class TestPdf {
public:
    static constexpr float kPageSize = 200;

    explicit TestPdf(PL_Version version = PL_PDF_1_4, int precisionLevel = 3);
    TestPdf(const TestPdf&) = delete;
    TestPdf& operator=(const TestPdf&) = delete;
    ~TestPdf();

    operator C_Pdf*() const { return pdf_; }
    /// For the document's components; include "inkwell/api/c_pdf.h".
    C_Pdf* operator->() const { return pdf_; }

    // Writing

    /// Turns Flate on for all streams.
    void compress();
    /// Opens path(), with square pages of kPageSize.
    void open(PL_CoordTypeE coordinates = PL_COORD_BOTTOM_LEFT);
    void openWithPage(PL_CoordTypeE coordinates = PL_COORD_BOTTOM_LEFT);
    void nextPage();
    /// Fills a rectangle in the current colour.
    void fillRect(float x, float y, float width, float height);

    /// Closes the document. Succeeds if no call at all has failed, qpdf finds no fault in the file
    /// and no reference in it dangles.
    testing::AssertionResult closesSoundly();
    /// The same for a test that has provoked failures on the way.
    testing::AssertionResult closesSoundlyDespiteFailures();

    PL_ERROR finish();
    void abort();

    std::string errorMessage() const;

    // Reading the closed file. Pages count from 1.

    const ScratchFolder& folder() const { return folder_; }
    std::string path() const { return folder_.file("test.pdf"); }
    std::string bytes() const { return contentsOf(path()); }

    /// The password that the readers are given.
    std::string password;

    /// At 72 dpi. A warning from mutool fails the test.
    Rendering render(int page = 1) const;
    /// The colour at a point in PDF's coordinates. For many points, use render() and colorAt()
    /// below.
    Rgb colorAt(int x, int y, int page = 1) const;
    std::string text() const { return mutoolText(path(), password); }

    /// The object at a path such as "Root/PageLabels/Nums/2" or "pages/1/Resources", in mutool's
    /// compact syntax; "null" if there is none. Array elements count from 1.
    std::string show(const std::string& objectPath) const;
    /// The decoded data of the stream at such a path.
    std::string stream(const std::string& objectPath) const;
    /// A page's content, with single spaces for all white space.
    std::string content(int page = 1) const;

    /// Prints a Python expression over qpdf's reading of the file; see query.py.
    std::string query(const std::string& expression) const;

private:
    ScratchFolder folder_;
    C_Pdf* pdf_ = nullptr;
};

/// The colour at a point in PDF's coordinates.
Rgb colorAt(const Rendering& page, int x, int y);

/// For a record that lives as long as the call that it is passed to.
template <class Record>
const Record* pointer(const Record& record) {
    return &record;
}

/// The handle of a colour space that must load.
inline int loadColorSpace(C_Pdf* pdf, const PL_ColorSpaceTD& space) {
    int handle = 0;
    EXPECT_EQ(pl_LoadColorSpace(pdf, &space, handle), PL_OK);
    return handle;
}

/// Single spaces for all white space, and none at the ends.
std::string singleSpaced(const std::string& text);

}  // namespace inkwell::test
