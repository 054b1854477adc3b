// Pages of other files, placed on pages and forms: judged by rendering them beside their source.
#include <cstring>
#include <sstream>

#include <fmt/format.h>

#include "tests/inkwell/test_pdf.h"
#include "tests/support/pdf_builder.h"

namespace inkwell::test {
namespace {

using testing::HasSubstr;

// A page of four coloured quarters, drawn by paths, a form, an image and text, whose colour spaces
// hold literal and hexadecimal strings that an encrypted copy must encrypt.
std::string quarteredPage(const std::string& entries, const std::string& finish = "") {
    // On the page of 120 by 80, paths fill the lower quarters red and green, the form the upper
    // left one blue, and the image the upper right one. The finish goes after the text, for
    // further operators.
    PdfBuilder pdf;
    // The doubled backslashes leave octal escapes in the PDF, so this is a literal string of the
    // bytes 0, 0 and 255: a palette with the single colour blue.
    const std::string blue = pdf.addObject("[/Indexed/DeviceRGB 0(\\000\\000\\377)]");
    const std::string form = pdf.addStream(
        "/Subtype/Form/BBox[0 0 120 80]/Resources<</ColorSpace<</Near " + blue + ">>>>",
        "/Near cs 0 sc 0 40 60 40 re f");
    // The two pixels hold the palette indexes 0 and 1, yellow and magenta. The explicit length is
    // needed because the data begins with a zero byte.
    const std::string image = pdf.addStream(
        "/Subtype/Image/Width 2/Height 1/BitsPerComponent 8"
        "/ColorSpace[/Indexed/DeviceRGB 1<ffff00ff00ff>]",
        std::string("\0\1", 2));
    pdf.addPage(
        "1 0 0 rg 0 0 60 40 re f 0 1 0 rg 60 0 60 40 re f /Fm Do"
        " q 60 0 0 40 60 40 cm /Im Do Q " +
            textAt(8, 8, "Hi", 14) + finish,
        {.width = 120,
         .height = 80,
         .resources = "/XObject<</Fm " + form + "/Im " + image + ">>",
         .entries = entries});
    return pdf.build();
}

PL_EncryptOptionTD ownerOnly(int revision) {
    PL_EncryptOptionTD options = {"", "", PL_PERMIT_ALL, 128, revision};
    // The password is an array inside the options and is copied in after the rest. The user
    // password stays empty, so viewers open the result without asking.
    std::strcpy(options.ownerPassword, "owner");
    return options;
}

// An open handle on the bytes, which live as long as it does.
class Source {
public:
    // Keeps the result instead of checking it, since some tests want the opening to fail. Declare
    // a Source after its TestPdf, so that it is destroyed first and the document still exists when
    // the handle is finished.
    Source(C_Pdf* pdf, const std::string& bytes, const char* name = "source.pdf")
        : pdf_(pdf), stream_(bytes) {
        result = pl_ImpPdf_Initial_Stream(pdf, stream_, &handle, name);
    }
    // Two copies would finish the same handle twice.
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    // Runs before the members are destroyed, so the stream is still there while the handle is
    // finished.
    ~Source() { pl_ImpPdf_Finish(pdf_, &handle); }

    operator C_ImpPdf*() const { return handle; }

    /// Places page 1 upright on a page of its own size, and gives that size.
    std::pair<float, float> placeOnNewPage(int page = 1) {
        // The page has to be selected first, because the size and rotation asked for below are
        // those of the selected page.
        EXPECT_EQ(pl_ImpPdf_SetPgNo(pdf_, handle, page), PL_OK);
        PL_PointTD origin{};
        float width = 0, height = 0;
        int rotation = 0;
        pl_ImpPdf_GetPgSizeEx(pdf_, handle, origin, width, height);
        pl_ImpPdf_GetPgRotate(pdf_, handle, rotation);
        // The size is reported without the rotation. A box of 100 by 70 turned by 90 degrees needs
        // a page of 70 by 100, and the remainder also covers turns such as -90 or 450.
        if (rotation % 180 != 0) std::swap(width, height);
        EXPECT_EQ(pl_CreatePage(pdf_), PL_OK);
        pl_SetPagePaper(pdf_, width, height);
        EXPECT_EQ(pl_ImpPdf_Do(pdf_, handle, 0, 0, width, height), PL_OK);
        pl_ClosePage(pdf_, false);
        return {width, height};
    }

    PL_ERROR result;
    C_ImpPdf* handle = nullptr;

private:
    C_Pdf* pdf_;
    std::istringstream stream_;
};

// What mutool makes of page 1 of a file.
Rendering rendered(const ScratchFolder& folder, const std::string& bytes) {
    // Each call overwrites the same file, so the rendering has to be made at once.
    return render(folder.write("source.pdf", bytes));
}

TEST(PageImport, APlacedPageLooksLikeItsSourceWhateverItsBoxAndRotation) {
    const ScratchFolder folder;
    // Besides plain turns, the cases have a negative one, one beyond 360 degrees, a box with its
    // corners swapped and a box that reaches outside the page.
    for (const char* entries :
         {"", "/Rotate 90", "/Rotate 180", "/Rotate -90", "/CropBox[10 5 110 75]",
          "/CropBox[110 75 10 5]/Rotate 270", "/CropBox[-20 5 110 75]/Rotate 450"}) {
        const std::string source = quarteredPage(entries);
        TestPdf pdf;
        pdf.open();
        Source file(pdf, source);
        file.placeOnNewPage();
        ASSERT_TRUE(pdf.closesSoundly()) << entries;
        // Compares every sample exactly. Comparing inside EXPECT_TRUE keeps a failure from
        // printing two whole images.
        EXPECT_TRUE(pdf.render().samples == rendered(folder, source).samples) << entries;
    }
}

TEST(PageImport, EncryptsAndPacksWhatItImportsAsTheDocumentAsks) {
    struct Destination {
        const char* name;
        PL_Version version;
        int revision;  // 0 for none
        bool objectStreams, compressed, ascii;
    };
    // The versions follow what each feature needs: object streams need PDF 1.5, and AES needs 1.6
    // with revision 4.
    const Destination destinations[] = {
        {"plain", PL_PDF_1_4, 0, false, false, false},
        {"packed", PL_PDF_1_5, 0, true, true, false},
        {"ascii", PL_PDF_1_4, 0, false, true, true},
        {"rc4", PL_PDF_1_4, 3, false, false, false},
        {"rc4 packed", PL_PDF_1_5, 3, true, false, false},
        {"aes packed ascii", PL_PDF_1_6, 4, true, true, true},
    };
    const ScratchFolder folder;
    const std::string plain = quarteredPage("/CropBox[10 5 110 75]/Rotate 90");
    // Rendered once from the unencrypted source, it serves as the yardstick for the encrypted
    // source too, since both must look the same once placed.
    const Rendering expected = rendered(folder, plain);
    const std::string locked = qpdfEncrypted(plain, "", "");  // opens as its owner
    for (const std::string& source : {plain, locked}) {
        for (const auto& [name, version, revision, objectStreams, compressed, ascii] :
             destinations) {
            TestPdf pdf(version);
            pl_SetObjOpt(pdf, objectStreams);
            if (compressed) pdf.compress();
            pl_PutASCIIFilter(pdf, ascii);
            if (revision != 0) {
                const PL_EncryptOptionTD options = ownerOnly(revision);
                // The options for packing, filters and encryption are set before the document is
                // opened, as they apply to everything written from then on.
                ASSERT_EQ(pl_PutEncryptOpt(pdf, &options), PL_OK);
            }
            pdf.open();
            Source file(pdf, source);
            ASSERT_EQ(file.result, PL_OK) << name;
            file.placeOnNewPage();
            ASSERT_TRUE(pdf.closesSoundly()) << name;
            EXPECT_TRUE(pdf.render().samples == expected.samples) << name;
            const std::string bytes = pdf.bytes();
            // The blue palette can be found as plain text unless it is encrypted or sits in a
            // compressed object stream. Compression alone does not hide it, because an array
            // outside such a stream stays readable: "ascii" is clear, "packed" is not.
            const bool clear = revision == 0 && !(objectStreams && compressed);
            EXPECT_EQ(bytes.find("<0000ff>") != std::string::npos, clear) << name;
            EXPECT_EQ(bytes.find("/ObjStm") != std::string::npos, objectStreams) << name;
            if (ascii) {
                // Filters are listed in the order of decoding, so the data was deflated first and
                // turned into ASCII afterwards.
                EXPECT_THAT(bytes, HasSubstr("/ASCII85Decode /FlateDecode")) << name;
            }
        }
    }
}

// Each page puts the same image on its own colour.
std::string pagesSharingAnImage() {
    PdfBuilder pdf;
    // One magenta pixel, added once and named by both pages, so an import that copies it for each
    // page shows up as a second image.
    const std::string image =
        pdf.addStream("/Subtype/Image/Width 1/Height 1/BitsPerComponent 8/ColorSpace/DeviceRGB",
                      std::string("\xff\0\xff", 3));
    for (const char* colour : {"1 0 0", "0 1 0"}) {
        pdf.addPage(fmt::format("{} rg 0 0 100 100 re f q 50 0 0 50 0 0 cm /Im Do Q", colour),
                    {.width = 100, .height = 100, .resources = "/XObject<</Im " + image + ">>"});
    }
    return pdf.build();
}

int occurrences(const std::string& text, std::string_view part) {
    int count = 0;
    // Moves on by one character after each hit, so overlapping occurrences would count as well.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(PageImport, AnswersForTheFileAndMeasuresTheBoxThatTheModeChooses) {
    PdfBuilder builder;
    builder.addCatalogEntries("/MarkInfo<</Marked true>>");
    // Has a crop box and an art box but no bleed box, so that the fallback to the media box can be
    // tested.
    builder.addPage(
        "0 0 1 rg 0 0 120 80 re f",
        {.width = 120, .height = 80, .entries = "/CropBox[10 5 110 75]/ArtBox[20 10 60 40]"});
    TestPdf pdf;
    pdf.openWithPage();
    Source file(pdf, builder.build());
    ASSERT_EQ(file.result, PL_OK);
    PL_Version version{};
    bool tagged = false;
    ASSERT_EQ(pl_ImpPdf_GetVer(pdf, file, version), PL_OK);
    EXPECT_EQ(version, PL_PDF_1_7);
    ASSERT_EQ(pl_ImpPdf_IsTaggedPDF(pdf, file, tagged), PL_OK);
    EXPECT_TRUE(tagged);

    ASSERT_EQ(pl_ImpPdf_SetPgNo(pdf, file, 1), PL_OK);
    const auto size = [&] {
        float width = 0, height = 0;
        EXPECT_EQ(pl_ImpPdf_GetPgSize(pdf, file, width, height), PL_OK);
        return std::pair(width, height);
    };
    EXPECT_EQ(size(), std::pair(100.0F, 70.0F));  // the crop box
    ASSERT_EQ(pl_ImpPdf_SetBoxMode(pdf, file, PL_IMPPDF_BOX_BLEED), PL_OK);
    EXPECT_EQ(size(), std::pair(120.0F, 80.0F));  // a box that the page lacks is its media box
    ASSERT_EQ(pl_ImpPdf_SetBoxMode(pdf, file, PL_IMPPDF_BOX_ART), PL_OK);
    EXPECT_EQ(size(), std::pair(40.0F, 30.0F));

    // Asking for a box moves the area's corner there, and keeps its size.
    PL_RectangleTD media{};
    ASSERT_EQ(pl_ImpPdf_GetPgBox(pdf, file, PL_IMPPDF_BOX_MEDIA, media), PL_OK);
    EXPECT_EQ(std::tuple(media.x1, media.y1, media.x2, media.y2), std::tuple(0, 0, 120, 80));
    PL_PointTD origin{};
    float width = 0, height = 0;
    // Asked last because it shows the side effect of pl_ImpPdf_GetPgBox: the corner is now that of
    // the media box, 0 and 0, while the size is still the 40 by 30 of the art box.
    ASSERT_EQ(pl_ImpPdf_GetPgSizeEx(pdf, file, origin, width, height), PL_OK);
    EXPECT_EQ(std::tuple(origin.x, origin.y, width, height), std::tuple(0, 0, 40, 30));
    ASSERT_TRUE(pdf.closesSoundly());
}

TEST(PageImport, WritesEachPageAndEachSharedObjectOnce) {
    const std::string source = pagesSharingAnImage();
    TestPdf pdf;
    pdf.openWithPage();
    {
        // This handle is finished before the same bytes are opened again, so the document must
        // recognise the file by itself and remember what it wrote, beyond the life of a handle.
        Source first(pdf, source);
        ASSERT_EQ(pl_ImpPdf_SetPgNo(pdf, first, 1), PL_OK);
        EXPECT_EQ(pl_ImpPdf_Do(pdf, first, 0, 0, 100, 100), PL_OK);
        // The same area at another place reuses the form that the call above made.
        EXPECT_EQ(pl_ImpPdf_Do(pdf, first, 100, 100, 100, 100), PL_OK);
        // Another area of the page is another form, drawing the same objects.
        EXPECT_EQ(pl_ImpPdf_DoEx(pdf, first, 100, 0, 100, 100, 0, 0, 50, 50), PL_OK);
    }
    pdf.nextPage();
    Source second(pdf, source);
    ASSERT_EQ(pl_ImpPdf_SetPgNo(pdf, second, 2), PL_OK);
    EXPECT_EQ(pl_ImpPdf_Do(pdf, second, 0, 0, 100, 100), PL_OK);
    // Goes back to page 1, whose whole area already has a form from the first handle, so nothing
    // new is written for it.
    ASSERT_EQ(pl_ImpPdf_SetPgNo(pdf, second, 1), PL_OK);
    EXPECT_EQ(pl_ImpPdf_Do(pdf, second, 100, 0, 100, 100), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());

    const std::string bytes = pdf.bytes();
    EXPECT_EQ(occurrences(bytes, "/Subtype /Image"), 1);
    // One form for the whole of page 1, one for its lower left quarter and one for page 2.
    EXPECT_EQ(occurrences(bytes, "/Subtype /Form"), 3);
    // Here colorAt() counts y from the bottom: the image in the lower left corner is found at 25,
    // 25.
    const Rendering page1 = pdf.render(1);
    const Rendering page2 = pdf.render(2);
    EXPECT_EQ(colorAt(page1, 75, 75), kRed);
    EXPECT_EQ(colorAt(page1, 25, 25), (Rgb{255, 0, 255}));
    EXPECT_EQ(colorAt(page1, 175, 175), kRed);
    EXPECT_EQ(colorAt(page1, 150, 50), (Rgb{255, 0, 255}));  // the image's quarter, doubled
    EXPECT_EQ(colorAt(page2, 75, 75), kGreen);
    EXPECT_EQ(colorAt(page2, 175, 75), kRed);
}

TEST(PageImport, TellsApartFilesThatDifferOnlyInContent) {
    TestPdf pdf;
    pdf.openWithPage();
    const std::string red = onePagePdf("1 0 0 rg 0 0 200 200 re f", {.width = 200, .height = 200});
    const std::string green =
        onePagePdf("0 1 0 rg 0 0 200 200 re f", {.width = 200, .height = 200});
    // Equal sizes make sure that only the content tells the files apart, as both sources also
    // carry the same default name.
    ASSERT_EQ(red.size(), green.size());
    Source first(pdf, red);
    Source second(pdf, green);
    for (C_ImpPdf* file : {first.handle, second.handle}) {
        ASSERT_EQ(pl_ImpPdf_SetPgNo(pdf, file, 1), PL_OK);
        // Both handles are open at once. If the second were taken for the first, the right half
        // would come out red as well.
        EXPECT_EQ(pl_ImpPdf_Do(pdf, file, file == first ? 0 : 100, 0, 100, 100), PL_OK);
    }
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_EQ(pdf.colorAt(50, 50), kRed);
    EXPECT_EQ(pdf.colorAt(150, 50), kGreen);
}

TEST(PageImport, TurnsOverBothRectanglesInTopDownCoordinates) {
    // Red below and green above, so that a half taken from the wrong end shows at once.
    const std::string source = onePagePdf("1 0 0 rg 0 0 200 100 re f 0 1 0 rg 0 100 200 100 re f",
                                          {.width = 200, .height = 200});
    TestPdf pdf;
    pdf.openWithPage(PL_COORD_TOP_LEFT);
    Source file(pdf, source);
    ASSERT_EQ(pl_ImpPdf_SetPgNo(pdf, file, 1), PL_OK);
    // The upper half of the source on the left, its lower half on the right; both rectangles
    // extend upwards from a corner counted from the top.
    EXPECT_EQ(pl_ImpPdf_DoEx(pdf, file, 0, 200, 100, 200, 0, 100, 200, 100), PL_OK);
    EXPECT_EQ(pl_ImpPdf_DoEx(pdf, file, 100, 200, 100, 200, 0, 200, 200, 100), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    const Rendering page = pdf.render();
    // Looks near both ends of the page, since each half is stretched from 100 to the full 200.
    for (const int y : {20, 180}) {
        EXPECT_EQ(colorAt(page, 50, y), kGreen) << y;
        EXPECT_EQ(colorAt(page, 150, y), kRed) << y;
    }
}

TEST(PageImport, StartsFromAPagesStateAndLeavesTheCallersAsItWas) {
    // Paints in the initial colour, line width and dash; a changed text state would move "Hi".
    const std::string source =
        onePagePdf("0 0 50 100 re f 75 0 m 75 100 l S " + textAt(20, 150, "Hi"),
                   {.width = 200, .height = 200});
    const ScratchFolder folder;
    TestPdf pdf;
    pdf.openWithPage();
    // The red colours and the wide line would show in the imported page if the caller's state
    // leaked into it.
    pl_SetColor(pdf, PL_OP_rg, 1, 0, 0, 0);
    pl_SetColor(pdf, PL_OP_RG, 1, 0, 0, 0);
    pl_SetLineWidth(pdf, 30);
    Source file(pdf, source);
    ASSERT_EQ(pl_ImpPdf_SetPgNo(pdf, file, 1), PL_OK);
    ASSERT_EQ(pl_ImpPdf_Do(pdf, file, 0, 0, 200, 200), PL_OK);
    pdf.fillRect(100, 0, 50, 50);  // still red
    // Black is also the initial colour, but it must be written all the same: red is in force after
    // the import, and leaving the operator out would paint the next square red.
    pl_SetColor(pdf, PL_OP_rg, 0, 0, 0, 0);
    pdf.fillRect(150, 0, 50, 50);
    ASSERT_TRUE(pdf.closesSoundly());

    const Rendering page = pdf.render();
    const Rendering expected = rendered(folder, source);
    // The point at x 70 tells the line widths apart: a line of width 30 around x 75 would cover
    // it, one of the initial width 1 does not.
    for (const auto& [x, y] : {std::pair{25, 50}, {75, 50}, {70, 50}, {30, 150}})
        EXPECT_EQ(colorAt(page, x, y), colorAt(expected, x, y)) << x << "," << y;
    EXPECT_EQ(colorAt(page, 125, 25), kRed);
    EXPECT_EQ(colorAt(page, 175, 25), kBlack);
}

TEST(PageImport, PlacesPagesInFormsAndTheirObjectsOutsideThem) {
    const ScratchFolder folder;
    const std::string source = quarteredPage("");
    TestPdf pdf;
    pdf.openWithPage();
    Source file(pdf, source);
    ASSERT_EQ(pl_ImpPdf_SetPgNo(pdf, file, 1), PL_OK);
    ASSERT_EQ(pl_BgnForm(pdf, {0, 0, 120, 80}), PL_OK);
    // The page brings fonts, images and other objects along, and a PDF object cannot be nested
    // inside the stream of the form being drawn, so they have to be written apart from it.
    ASSERT_EQ(pl_ImpPdf_Do(pdf, file, 0, 0, 120, 80), PL_OK);
    int form = 0;
    ASSERT_EQ(pl_EndForm(pdf, form), PL_OK);
    // Gives the page the size of the source, so that the two renderings can be compared sample by
    // sample.
    pl_SetPagePaper(pdf, 120, 80);
    ASSERT_EQ(pl_PutForm(pdf, form, 0, 0, 120, 80), PL_OK);
    ASSERT_TRUE(pdf.closesSoundly());
    EXPECT_TRUE(pdf.render().samples == rendered(folder, source).samples);
}

TEST(PageImport, TellsTheVersionTagsAndBoxesOfASource) {
    PdfBuilder source;
    source.addPage(
        "0 0 10 10 re f",
        {.width = 120, .height = 80, .entries = "/CropBox[10 5 110 75]/TrimBox[20 10 100 70]"});
    source.addCatalogEntries("/MarkInfo<</Marked true>>");
    TestPdf pdf(PL_PDF_1_7);
    pdf.openWithPage();
    Source file(pdf, source.build());
    // Both variables start with values that differ from the expected ones, so a call that leaves
    // its output untouched is noticed.
    PL_Version version = PL_PDF_1_0;
    bool tagged = false;
    ASSERT_EQ(pl_ImpPdf_GetVer(pdf, file, version), PL_OK);
    ASSERT_EQ(pl_ImpPdf_IsTaggedPDF(pdf, file, tagged), PL_OK);
    EXPECT_EQ(version, PL_PDF_1_7);
    EXPECT_TRUE(tagged);

    ASSERT_EQ(pl_ImpPdf_SetPgNo(pdf, file, 1), PL_OK);
    // Returns the box as its corners, exactly as the file gives them and not as a width and
    // height.
    const auto boxOf = [&](PL_ImpPdf_BoxModeE mode) {
        PL_RectangleTD box{};
        EXPECT_EQ(pl_ImpPdf_GetPgBox(pdf, file, mode, box), PL_OK);
        return std::tuple(box.x1, box.y1, box.x2, box.y2);
    };
    EXPECT_EQ(boxOf(PL_IMPPDF_BOX_MEDIA), std::tuple(0.0F, 0.0F, 120.0F, 80.0F));
    EXPECT_EQ(boxOf(PL_IMPPDF_BOX_CROP), std::tuple(10.0F, 5.0F, 110.0F, 75.0F));
    EXPECT_EQ(boxOf(PL_IMPPDF_BOX_TRIM), std::tuple(20.0F, 10.0F, 100.0F, 70.0F));
    float width = 0, height = 0;
    ASSERT_EQ(pl_ImpPdf_GetPgSize(pdf, file, width, height), PL_OK);
    EXPECT_EQ(std::pair(width, height), std::pair(100.0F, 70.0F));  // the crop box
    ASSERT_EQ(pl_ImpPdf_SetBoxMode(pdf, file, PL_IMPPDF_BOX_TRIM), PL_OK);
    ASSERT_EQ(pl_ImpPdf_GetPgSize(pdf, file, width, height), PL_OK);
    // The trim box runs from 20 to 100 and from 10 to 70, hence 80 by 60.
    EXPECT_EQ(std::pair(width, height), std::pair(80.0F, 60.0F));
    // A mode outside the enumeration is refused, which is why the close below has to allow for
    // failures.
    EXPECT_EQ(pl_ImpPdf_SetBoxMode(pdf, file, PL_ImpPdf_BoxModeE(8)), PL_ERR_INVALID_PARAMETER);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
}

TEST(PageImport, AFailedHandleAnswersWithItsFailure) {
    TestPdf pdf;
    pdf.openWithPage();
    const ScratchFolder folder;
    const std::string path = folder.write("junk.pdf", "no PDF at all");
    C_ImpPdf* junk = nullptr;
    // The file can be read but is no PDF, so the call fails and yet gives a handle, which must be
    // finished like any other.
    EXPECT_EQ(pl_ImpPdf_Initial(pdf, path.c_str(), &junk), PL_ERR_IMPORT_FILE);
    ASSERT_NE(junk, nullptr);
    const std::string message = "Imported File Error,File name is : " + path + ".";
    EXPECT_EQ(pdf.errorMessage(), message);
    int count = 0;
    // The handle repeats its original error for each question and keeps the message with the
    // file's name.
    EXPECT_EQ(pl_ImpPdf_GetPgCount(pdf, junk, count), PL_ERR_IMPORT_FILE);
    EXPECT_EQ(pl_ImpPdf_Do(pdf, junk, 0, 0, 10, 10), PL_ERR_IMPORT_FILE);
    EXPECT_EQ(pdf.errorMessage(), message);
    pl_ImpPdf_Finish(pdf, &junk);
    EXPECT_EQ(junk, nullptr);
    // Finishing set the handle to null, and finishing a null handle must do no harm.
    pl_ImpPdf_Finish(pdf, &junk);

    C_ImpPdf* absent = junk;
    // A file that cannot be opened gives no handle at all, unlike one that opens and turns out to
    // be junk.
    EXPECT_EQ(pl_ImpPdf_Initial(pdf, folder.file("absent.pdf").c_str(), &absent), PL_ERR_FILE_OPEN);
    EXPECT_EQ(absent, nullptr);

    Source file(pdf, onePagePdf(""));
    EXPECT_EQ(pl_ImpPdf_Do(pdf, file, 0, 0, 10, 10), PL_ERR_IMPORT_PAGE);  // no page selected
    EXPECT_EQ(pl_ImpPdf_SetPgNo(pdf, file, 2), PL_ERR_IMPORT_PAGE);
    // Page 1 exists, but the handle has already failed and stays failed, so the right number no
    // longer helps.
    EXPECT_EQ(pl_ImpPdf_SetPgNo(pdf, file, 1), PL_ERR_IMPORT_PAGE);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
}

TEST(PageImport, RefusesFilesThatTheDocumentCannotTake) {
    const std::string plain = onePagePdf("0 0 10 10 re f");  // with a header of PDF 1.7
    {
        TestPdf older(PL_PDF_1_4);
        older.openWithPage();
        {
            Source newer(older, plain);
            EXPECT_EQ(pl_ImpPdf_Check(older, newer), PL_ERR_IMPORT_VERSION);
        }
        // The answer to the question costs the document nothing.
        ASSERT_TRUE(older.closesSoundly());
        // Finish would repeat a failure that the document had recorded; its success shows that the
        // refusal by pl_ImpPdf_Check was not recorded.
        EXPECT_EQ(older.finish(), PL_OK);
    }

    TestPdf pdf(PL_PDF_1_7);
    pdf.openWithPage();
    Source accepted(pdf, plain);
    EXPECT_EQ(pl_ImpPdf_Check(pdf, accepted), PL_OK);
    // Opens with the empty user password, so only the user's rights apply, and these exclude
    // extraction.
    const std::string restricted = qpdfEncrypted(plain, "", "owner", {"--extract=n"});
    const std::string needsPassword = qpdfEncrypted(plain, "user", "owner");
    // The empty password is the owner's, but a viewer asks for the user's before it opens.
    const std::string ownerIsEmpty = qpdfEncrypted(plain, "user", "", {"--allow-insecure"});

    // A value of -4 has all permission bits set; taking away the 16 for copying content leaves the
    // -20 of the first file.
    const std::pair<const std::string*, PL_ImpPdf_EncryptInfoTD> locked[] = {
        {&restricted, {false, true, -20, 0}},
        {&needsPassword, {true, false, -4, 0}},
        {&ownerIsEmpty, {true, false, -4, 0}},
    };
    for (const auto& [bytes, security] : locked) {
        Source file(pdf, *bytes);
        PL_ImpPdf_EncryptInfoTD found{};
        ASSERT_EQ(pl_ImpPdf_GetSecurity(pdf, file, found), PL_OK);
        EXPECT_EQ(std::tuple(found.needsPassword, found.userRightsOnly, found.reserved),
                  std::tuple(security.needsPassword, security.userRightsOnly, 0));
        // The permissions are compared only for the file that was opened with the user's rights;
        // the values listed for the other two are not checked.
        if (security.userRightsOnly) {
            EXPECT_EQ(found.permissions, security.permissions);
        }
        // Selecting a page of a locked file still works. The refusal comes with placing it, and
        // pl_ImpPdf_Check gives the same answer.
        ASSERT_EQ(pl_ImpPdf_SetPgNo(pdf, file, 1), PL_OK);
        EXPECT_EQ(pl_ImpPdf_Do(pdf, file, 0, 0, 10, 10), PL_ERR_IMPORT_RESTRICTED);
        EXPECT_EQ(pl_ImpPdf_Check(pdf, file), PL_ERR_IMPORT_RESTRICTED);
    }
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // None of the refused placements may leave a drawing operator in the page.
    EXPECT_EQ(pdf.content().find("Do"), std::string::npos);
}

TEST(PageImport, TakesOverTheOutputIntentsOfAPdfXFile) {
    PdfBuilder builder;
    builder.addPage("0 0 10 10 re f");
    // The intent names its printing condition without embedding a profile, so the name is all
    // there is to take over.
    builder.addCatalogEntries(
        "/OutputIntents[<</Type/OutputIntent/S/GTS_PDFX/OutputConditionIdentifier(FOGRA1)>>]");
    // The version entry in the information dictionary is what marks the source as PDF/X-1a.
    builder.addTrailerEntries("/Info " + builder.addObject("<</GTS_PDFXVersion(PDF/X-1a:2001)"
                                                           "/Title(t)/Creator(c)>>"));
    TestPdf pdf(PL_PDF_1_7);
    const PL_InfoTD info = {.creator = u"c", .title = u"t"};
    pl_SetDocInfo(pdf, &info);
    ASSERT_EQ(pl_SetPdfVersion(pdf, PL_PDFX_1A_2001), PL_OK);
    pdf.openWithPage();
    Source file(pdf, builder.build());
    ASSERT_EQ(file.result, PL_OK);
    int count = 0;
    pl_ImpPdf_GetOutputIntentCount(pdf, file, count);
    EXPECT_EQ(count, 1);
    unsigned first = 0, second = 0;
    EXPECT_EQ(pl_ImpPdf_GetOutputIntent(pdf, file, first, 0), PL_OK);
    // With a single intent in the file, the numbers 0 and 1 both lead to it and give the same
    // handle, while 2 is past the end and fails below.
    EXPECT_EQ(pl_ImpPdf_GetOutputIntent(pdf, file, second, 1), PL_OK);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, 0U);
    ASSERT_EQ(pl_ImpPdf_SetPgNo(pdf, file, 1), PL_OK);
    ASSERT_EQ(pl_ImpPdf_Do(pdf, file, 0, 0, 10, 10), PL_OK);
    EXPECT_EQ(pl_ImpPdf_GetOutputIntent(pdf, file, second, 2), PL_ERR_PDFX_IMPORT);
    ASSERT_TRUE(pdf.closesSoundlyDespiteFailures());
    // Black is set as a CMYK colour here, for filling as well as for stroking.
    EXPECT_THAT(pdf.content(), HasSubstr("0 0 0 1 k 0 0 0 1 K"));
    // No call in this test sets an output intent, so the one in the closed document can only come
    // from the imported file.
    EXPECT_EQ(pdf.query("[intent.OutputConditionIdentifier for intent in root.OutputIntents]"),
              "['FOGRA1']");
}

}  // namespace
}  // namespace inkwell::test
