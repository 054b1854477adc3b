// Opening files, sound and damaged.
#include "tests/pagewalker/fixtures.h"

namespace VELLUM {
namespace {

// The content streams are objects 3 and 5, the pages 4 and 6.
std::string twoPages() {
    PdfBuilder pdf;
    pdf.addPage("1 w");
    pdf.addPage("2 w");
    return pdf.build();
}

// Cuts at the last startxref, so the table and the trailer remain but nothing points to them.
std::string withoutStartxref(const std::string& file) {
    return file.substr(0, file.rfind("startxref"));
}

// Objects numbered from 1, with no cross-reference.
std::string looseObjects(const std::vector<std::string>& bodies) {
    // The position in the list decides the number: bodies[0] is object 1. References inside the
    // bodies depend on this, so a new body belongs at the end.
    std::string file = "%PDF-1.4\n";
    for (std::size_t i = 0; i < bodies.size(); ++i)
        file += fmt::format("{} 0 obj {} endobj\n", i + 1, bodies[i]);
    return file;
}

// Appends an update as a PDF writer would. The entries must bring their own subsection headers,
// and the root is taken to be object 1.
std::string updated(std::string file, const std::string& entries, const std::string& trailer = {}) {
    // Steps over the nine letters of the last startxref; stoi skips the line break and reads the
    // offset of the section before.
    const auto previous = std::stoi(file.substr(file.rfind("startxref") + 9));
    // The new table begins where the old file ends, so the old size is its offset.
    return file + fmt::format("xref\n{}trailer <</Root 1 0 R/Prev {} {}>>\nstartxref\n{}\n%%EOF\n",
                              entries, previous, trailer, file.size());
}

TEST(SourceFile, ReadsEveryLayoutAndRepairsWhatItCan) {
    const std::string plain = twoPages();
    const std::string packed = rewritten(plain, {"--object-streams=generate"});
    // All must yield the same two pages, whether read as they stand or repaired. Blanking the
    // page's type keeps its length, so the offsets stay right and only the type is missing.
    // "length of itself" makes stream 3 the value of its own length, and "cyclic /Prev" leads the
    // table back to itself; both would loop for ever if followed blindly.
    const std::pair<const char*, std::string> files[] = {
        {"table", plain},
        {"object streams", packed},
        {"linearised", rewritten(plain, {"--linearize"})},
        {"linearised, packed", rewritten(plain, {"--linearize", "--object-streams=generate"})},
        {"version 2.0", replaced(plain, "1.7", "2.0")},
        {"leading junk", std::string(5000, 'x') + plain},
        {"shifted offsets", replaced(plain, "\n", "\n% longer\n")},
        {"no startxref", withoutStartxref(plain)},
        {"packed, no startxref", withoutStartxref(packed)},
        {"no table or trailer", plain.substr(0, plain.find("xref"))},
        {"no catalog", replaced(plain, "/Pages 2 0 R", "/Pages 9 0 R")},
        {"table numbered from 1", replaced(plain, "xref\n0", "xref\n1")},
        {"short length", replaced(plain, "/Length 3", "/Length 1")},
        {"long length", replaced(plain, "/Length 3", "/Length 99999")},
        {"length of itself", replaced(plain, "/Length 3", "/Length 3 0 R")},
        {"untyped page", replaced(plain, "/Type /Page ", "            ")},
        {"cyclic /Prev",
         replaced(plain, "/Size", fmt::format("/Prev {} /Size", plain.find("xref")))},
    };
    for (const auto& [name, bytes] : files) {
        const OpenFile file(bytes);
        EXPECT_EQ(file.result, OpenResult::Ok) << name;
        EXPECT_THAT(file.contents(), ElementsAre("1 w", "2 w")) << name;
    }
}

TEST(SourceFile, SaysWhyItCannotOpen) {
    // Without a header the file is not a PDF at all; with a header but no usable objects it is a
    // damaged one. A file that cannot be read from disk throws instead of giving a result.
    EXPECT_EQ(OpenFile("").result, OpenResult::NotPdf);
    EXPECT_EQ(OpenFile(noise(5000)).result, OpenResult::NotPdf);
    EXPECT_EQ(OpenFile("%PDF-1.4\n" + noise(5000)).result, OpenResult::Damaged);
    EXPECT_THROW(SourceBytes::fromFile(ScratchFolder().file("absent.pdf")), CFileError);
}

TEST(SourceFile, TheLatestUpdateHolds) {
    const std::string base = twoPages();
    // Takes the number of the first page's content stream, so it has to replace that object and
    // not stand beside it.
    const std::string newer = "3 0 obj <</Length 3>> stream\n9 w\nendstream endobj\n";
    // Object 3 now lies where the old file ended, and object 5, the second page's content, is
    // marked as free.
    const std::string bytes = updated(
        base + newer, fmt::format("3 1\n{:010} 00000 n \n5 1\n0000000000 00001 f \n", base.size()));

    const OpenFile file(bytes);
    EXPECT_THAT(file.contents(), ElementsAre("9 w", ""));
    // The page itself stays in the list although its content is gone.
    EXPECT_EQ(file.pageTree().pages[1].contents().result, FilterResult::NotAStream);
    // A startxref that leads nowhere forces a rebuild, which must also prefer the later of the two
    // objects numbered 3.
    EXPECT_EQ(OpenFile(bytes + "startxref 1").contents()[0], "9 w");
}

TEST(SourceFile, AHybridFileHidesObjectsInItsStreamSection) {
    std::string bytes = twoPages();
    const std::size_t packed = bytes.size();
    // The stream's index, "8 0 " with its space, is the 4 bytes that /First skips; the 8 bytes of
    // the string make up the length of 12.
    bytes += "7 0 obj <</Type/ObjStm/N 1/First 4/Length 12>> stream\n8 0 (hidden)\nendstream\n";
    const std::size_t section = bytes.size();
    // The one entry, for object 8, reads: type 2 (packed), in stream 7, at index 0. The suffix s
    // keeps the zero byte, at which a plain literal would end.
    bytes += "9 0 obj <</Type/XRef/W[1 1 1]/Index[8 1]/Length 3>> stream\n\2\7\0\nendstream\n"s;
    // The table calls object 8 free, as a reader that does not know of streams should see it. Only
    // the section named by /XRefStm tells where it really is.
    bytes = updated(bytes, fmt::format("7 2\n{:010} 00000 n \n0000000000 00000 f \n", packed),
                    fmt::format("/XRefStm {}", section));
    EXPECT_EQ(OpenFile(bytes).object({8, 0}).string(), "hidden");
}

TEST(SourceFile, ARebuildIgnoresTheObjectsOfAnEmbeddedFile) {
    PdfBuilder pdf;
    pdf.addPage("outer");
    // The embedded file has objects with the same numbers as the outer one, and they stand later
    // in the bytes, so a scan that looked inside streams would take them for newer versions.
    pdf.addStream("/Type /EmbeddedFile", twoPages());
    EXPECT_THAT(OpenFile(withoutStartxref(pdf.build())).contents(), ElementsAre("outer"));
}

TEST(SourceFile, CyclesOfReferencesAreNull) {
    // Objects 2 and 3 refer to each other and never reach a value, while 4 leads to 1. The page in
    // object 1 gives the rebuild something to open.
    const OpenFile file(looseObjects({"<</Type/Page>>", "3 0 R", "2 0 R", "1 0 R"}));
    EXPECT_TRUE(file.object({2, 0}).isNull());
    // An object that does not exist is null as well, not an error.
    EXPECT_TRUE(file.object({99, 0}).isNull());
    // The same address shows that a reference resolves to the object itself, not to a copy.
    EXPECT_EQ(&file.object({4, 0}), &file.object({1, 0}));
}

TEST(SourceFile, OverlappingObjectsMeetTheWorkLimit) {
    // Each string runs on to the end of the file, so reading all 5000 objects would go over some
    // 400 million bytes in a file of about 160000. The limit has to count the work done, not the
    // size of the file.
    const OpenFile file(looseObjects(std::vector<std::string>(5000, "(never closed")));
    EXPECT_EQ(file.result, OpenResult::Damaged);
    EXPECT_TRUE(file.exceededLimit());
}

TEST(PageTree, ContentStreamsShareOneSizeLimit) {
    const OpenFile file(looseObjects({"<</Type/Page/Contents[2 0 R 2 0 R 2 0 R]>>",
                                      "<</Filter/ASCIIHexDecode>>stream\n41        \nendstream"}));
    // The same stream is named three times and read three times, with a line break after each, so
    // that tokens of neighbouring streams cannot run together.
    EXPECT_EQ(textOf(file.pageTree().pages.at(0).contents().data), "A\rA\rA\r");
    // The joined text is only 6 bytes, so the limit of 15 cannot be on the output alone. One
    // stream's data would pass, as it has about ten bytes before decoding; the three together do
    // not.
    EXPECT_EQ(file.pageTree().pages[0].contents(15).result, FilterResult::TooLarge);
}

TEST(PageTree, IsWalkedDepthFirstWithInheritance) {
    // Object 3 comes between 7 and 4, so its own kids 6 and 5 must come between them too. That
    // gives the order 7, 6, 5, 4, which no sorting by number would.
    const OpenFile file(looseObjects({
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Kids[7 0 R 3 0 R 4 0 R]/MediaBox[0 0 10 20]/Rotate 90/Resources<</R 1>>>>",
        "<</Type/Pages/Kids[6 0 R 5 0 R]/CropBox 8 0 R/Resources<</R 2>>>>",
        "<</Type/Page>>",
        "<</Type/Page/Rotate 0>>",
        "<</Type/Page/MediaBox[0 0 5 5]>>",
        "<</Type/Page>>",
        "[4 3 2 1]",
    }));
    const auto& pages = file.pageTree().pages;
    std::vector<std::string> seen;
    for (const pageRecord& page : pages)
        seen.push_back(fmt::format("{} {} {} {}", page.reference.number, page.mediaBox->urx,
                                   page.rotate, (*page.resources)["R"].integer()));
    // The nearest value wins: page 5 has its own rotation of 0, which must not be taken for a
    // missing one, and page 6 its own box. Page 4 has the resources of the root again, so what
    // node 3 sets does not leak to the kids after it.
    ASSERT_THAT(seen, ElementsAre("7 10 90 1", "6 5 90 2", "5 10 0 2", "4 10 90 1"));
    // The box is given through a reference and with its corners swapped, and comes out with the
    // lower left one first.
    EXPECT_EQ(pages[1].cropBox, (PageBox{2, 1, 4, 3}));
    EXPECT_FALSE(pages[3].cropBox);
    // This is about the tree only: the file had to be rebuilt for want of a cross-reference, yet
    // its tree is sound.
    EXPECT_FALSE(file.pageTree().damaged);
}

TEST(PageTree, ACycleOrLostKidIsReportedAndTheOtherPagesStay) {
    // The first kid is the node itself and the second does not exist. Either way page 3, which
    // comes after it, must still be found.
    for (const char* kid : {"2 0 R", "9 0 R"}) {
        const OpenFile file(
            looseObjects({"<</Type/Catalog/Pages 2 0 R>>",
                          fmt::format("<</Type/Pages/Kids[{} 3 0 R]>>", kid), "<</Type/Page>>"}));
        EXPECT_EQ(file.pageTree().pages.size(), 1U) << kid;
        EXPECT_TRUE(file.pageTree().damaged) << kid;
    }
}

// Each kid that cannot be read stands for a page, and the last of a node's for all that its /Count
// has beyond the pages found under it.
TEST(PageTree, ListsThePagesOfKidsThatCannotBeRead) {
    // Counted with the lost ones, object 3 is page 1, kid 9 page 2, objects 5 and 6 pages 3 and 5,
    // and kid 11 page 4. The root counts 9 pages, so kid 10 stands for the remaining four, from
    // page 6 on.
    const OpenFile file(looseObjects({
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Kids[3 0 R 9 0 R 4 0 R 10 0 R]/Count 9>>",
        "<</Type/Page>>",
        "<</Type/Pages/Kids[5 0 R 11 0 R 6 0 R]/Count 3>>",
        "<</Type/Page>>",
        "<</Type/Page>>",
    }));
    EXPECT_EQ(file.pageTree().pages.size(), 3U);
    // Each entry has the number of the first page lost, counted from 1, and how many are lost
    // there.
    EXPECT_THAT(file.pageTree().lost,
                ElementsAre(LostPages{2, 1}, LostPages{4, 1}, LostPages{6, 4}));

    // A /Count that leaves out a kid that is not there says that it stands for no page.
    const OpenFile counted(
        looseObjects({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R 9 0 R]/Count 1>>",
                      "<</Type/Page>>"}));
    EXPECT_THAT(counted.pageTree().lost, ElementsAre());

    // Without any kid, the pages that are found loose come first.
    const OpenFile loose(looseObjects({"<</Type/Catalog/Pages 2 0 R>>",
                                       "<</Type/Pages/Kids[9 0 R]/Count 3>>", "<</Type/Page>>"}));
    EXPECT_EQ(loose.pageTree().pages.size(), 1U);
    // One page of the three counted is found, so two are missing, from page 2 on.
    EXPECT_THAT(loose.pageTree().lost, ElementsAre(LostPages{2, 2}));
}

}  // namespace
}  // namespace VELLUM
