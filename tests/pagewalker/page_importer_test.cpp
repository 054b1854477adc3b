// The page importer.
#include <pagewalker/page_importer.h>

#include <sstream>

#include "tests/pagewalker/encrypted_file.h"

namespace VELLUM {
namespace {

template <class Base = CVellumPage>
class Importer : private std::istringstream, public Base {
public:
    explicit Importer(const std::string& file, const std::string& password = {})
        : std::istringstream(file), Base(*this, password), result(Base::init()) {}

    // Selects and renumbers a page, and returns its resources.
    std::string import(int page, int first, int resourcesObject = 0) {
        EXPECT_EQ(this->setPageNo(page), 0);
        EXPECT_EQ(this->setStartObjNo(first), 0);
        const std::string* text = nullptr;
        EXPECT_EQ(this->getPageRes(&text, resourcesObject), 0);
        return text != nullptr ? *text : "";
    }

    // The content, or the result of a failure.
    std::string contents() {
        const std::string* text = nullptr;
        const int failure = this->getPageContents(&text);
        return failure == 0 ? *text : std::to_string(failure);
    }

    const ObjectTextMap& entries() const { return *this; }

    const int result;
};

std::string pageWith(const std::string& entries) {
    return onePagePdf("", {.width = 612, .height = 792, .entries = entries});
}

std::string withCatalogAndInfo(const std::string& catalog, const std::string& info) {
    PdfBuilder pdf;
    pdf.addStream("/Filter/ASCIIHexDecode", "494343>");
    pdf.addObject("<</S/GTS_PDFA1/DestOutputProfile 3 0 R/RegistryName(registry)>>");
    pdf.addPage("");
    pdf.addCatalogEntries(catalog);
    if (!info.empty()) pdf.addTrailerEntries("/Info " + pdf.addObject("<<" + info + ">>"));
    return pdf.build();
}

// A page whose look depends on strings in a resource, in an object and in a stream's dictionary,
// on stream data under a predictor, and on a form that shares the page's resources.
std::string pageOfManyParts() {
    const std::string rows =
        textOf(encodeBytes(asBytes("\1\0\1"s), {.kind = FilterKind::Flate}).data);
    const auto palette = [](const char* colours) {
        return fmt::format("[/Indexed/DeviceRGB 1 {}]", colours);
    };
    PdfBuilder pdf;
    pdf.addObject("<</XObject<</Image 5 0 R/Form 6 0 R>>/ColorSpace<</Far 4 0 R/Near" +
                  palette("(\\(\\)\\\\abc)") + ">>>>");
    pdf.addObject(palette("<00ff00 0000ff>"));
    pdf.addStream(
        "/Subtype/Image/Width 2/Height 1/BitsPerComponent 8/Filter/FlateDecode"
        "/DecodeParms<</Predictor 11/Columns 2>>/ColorSpace" +
            palette("<ff0000 ffff00>"),
        rows);
    pdf.addStream("/Subtype/Form/BBox[0 0 40 40]/Resources 3 0 R", "/Far cs 1 sc 0 20 10 10 re f");
    pdf.addPage("/Form Do /Near cs 0 sc 20 20 10 10 re f 40 0 0 10.5 0 0 cm /Image Do",
                {.width = 40, .height = 40});
    std::string file = pdf.build();
    const std::size_t resources = file.rfind("/Resources");
    const std::size_t length = file.find(">>\nendobj", resources) - resources;
    return file.replace(resources, length, fmt::format("{:{}}", "/Resources 3 0 R", length));
}

// Draws the first page as a form in a new file, as a writer would.
template <class Base>
std::string placed(Importer<Base>& source, const std::optional<TestEncryption>& encryption) {
    constexpr int kForm = 3;
    const auto stored = [&](int number, const std::string& data) {
        return encryption ? encryption->encrypted(number, data) : data;
    };
    PdfBuilder pdf;
    if (encryption) {
        const ByteView key = asBytes(encryption->cipher.fileKey);
        source.setEncryptKey(key.data(), static_cast<int>(key.size()), encryption->version());
        pdf.addTrailerEntries(encryption->trailerEntries());
    }
    const std::string resources = source.import(1, kForm + 1, kForm);
    pdf.addStream("/Subtype/Form/BBox[0 0 40 40]/Resources " + resources,
                  stored(kForm, source.contents()));
    for (const auto& [key, text] : source.entries()) pdf.addObject(text);
    pdf.addPage(stored(kForm + 1 + static_cast<int>(source.size()), "/P Do"),
                {.width = 40, .height = 40, .resources = "/XObject<</P 3 0 R>>"});
    return pdf.build();
}

TEST(PageImporter, APlacedPageLooksLikeItsSource) {
    const ScratchFolder folder;
    const std::string plain = pageOfManyParts();
    const Rendering expected = render(folder.write("source.pdf", plain));
    ASSERT_EQ(expected.at(5, 15), (Rgb{0, 0, 255}));

    const auto expectSame = [&](const std::string& file) {
        const std::string path = folder.write("placed.pdf", file);
        EXPECT_EQ(qpdfComplaints(path, "user"), "");
        EXPECT_TRUE(render(path, {.password = "user"}).samples == expected.samples);
    };
    const std::string locked =
        rewritten(plain, {"--object-streams=generate", "--encrypt", "u", "o", "256", "--"});
    for (const std::string& source : {plain, locked}) {
        for (const auto& encryption :
             {std::optional<TestEncryption>(), {{2, 5}}, {{3, 16}}, {{4, 16}}}) {
            Importer<> importer(source, "u");
            expectSame(placed(importer, encryption));
            Importer<CVellumPage_Encode> encoder(source, "u");
            const std::string ascii = placed(encoder, encryption);
            EXPECT_THAT(ascii, HasSubstr("[/ASCII85Decode /FlateDecode]"));
            expectSame(ascii);
        }
    }
}

// Page 1 needs objects 3, 4 and 5; page 2 needs 4 and 6.
std::string pagesThatShare() {
    PdfBuilder pdf;
    pdf.addObject("[5 0 R 4 0 R 99 0 R]");
    pdf.addObject("<</Parent 2 0 R/Annots 6 0 R/A#20B -0.125>>");
    pdf.addObject("(five)");
    pdf.addObject("(six)");
    pdf.addPage("", {.resources = "/Properties<</P 3 0 R>>"});
    pdf.addPage("", {.resources = "/Properties<</P 4 0 R/Q 6 0 R>>"});
    return pdf.build();
}

TEST(PageImporter, NumbersObjectsInOrderAndHandsEachOutOnce) {
    Importer importer(pagesThatShare());
    EXPECT_THAT(importer.import(1, 100), HasSubstr("/P 100 0 R"));
    EXPECT_EQ(importer.entries(), (ObjectTextMap{{{100, 0}, "[102 0 R 101 0 R 103 0 R]\n"},
                                                 {{101, 0}, "<</A#20B -0.125>>\n"},
                                                 {{102, 0}, "(five)\n"},
                                                 {{103, 0}, ""}}));
    EXPECT_EQ(importer.setPageNo(1), 0);
    EXPECT_EQ(importer.size(), 4U);

    Importer another(pagesThatShare());
    another.setOld2NewObjectVector(importer.getOld2NewObjectVector());
    for (auto* second : {&importer, &another}) {
        EXPECT_THAT(second->import(2, 200), HasSubstr("/P 101 0 R\n/Q 200 0 R"));
        EXPECT_EQ(second->entries(), (ObjectTextMap{{{200, 0}, "(six)\n"}}));
        EXPECT_EQ(second->getAddedOld2NewObjects(), (Old2NewObjectVector{{{6, 0}, {200, 0}}}));
        EXPECT_EQ(second->getOld2NewObjectVector().size(), 5U);
        second->import(2, 300);
        EXPECT_TRUE(second->empty());
    }
}

TEST(PageImporter, KeepsStreamsAndTheirLengthsOutOfObjectStreams) {
    PdfBuilder pdf;
    pdf.addObject("<</Nested<</A(text)>>/Length 4 0 R>>stream\ndata\nendstream");
    pdf.addObject("4");
    pdf.addObject("<</Text(text)>>");
    pdf.addPage("");
    pdf.addPage("", {.resources = "/XObject<</A 3 0 R>>/Properties<</B 5 0 R>>"});

    Importer importer(pdf.build());
    EXPECT_EQ(importer.setEncryptKey(asBytes("1234").data(), 4, 1), PageImportError::BadKeyLength);
    EXPECT_EQ(importer.setEncryptKey(asBytes("12345").data(), 5, 1), 0);
    importer.setObjStreamFlag(true);
    importer.import(1, 10);
    importer.lengthObjectFilt();
    importer.import(2, 10);
    std::vector<bool> allowed;
    for (auto entry = importer.begin(); entry != importer.entries().end(); importer.next(entry))
        allowed.push_back(importer.check(entry));
    EXPECT_THAT(allowed, ElementsAre(false, false, true));
    EXPECT_THAT(importer.at({10, 0}), Not(testing::ContainsRegex("text|data")));
    EXPECT_THAT(importer.at({12, 0}), HasSubstr("(text)"));
}

TEST(PageImporter, JoinsContentStreamsOrSaysWhyNot) {
    const auto contentsOf = [](const std::string& list) {
        PdfBuilder pdf;
        pdf.addStream("/Note(stream)/DecodeParms<</Predictor 2/Columns 2>>/Filter 5 0 R",
                      textOf(encodeBytes(asBytes("a\1"), {.kind = FilterKind::Flate}).data));
        pdf.addStream("", "\nplain\n");
        pdf.addObject("/FlateDecode");
        pdf.addStream("/Filter/ASCIIHexDecode", "no");
        pdf.addPage("", {.entries = "/Contents " + list});
        Importer importer(pdf.build());
        importer.setPageNo(1);
        return importer.contents();
    };
    // The data of a plain stream keeps the line ends that frame it, the decoded data none.
    EXPECT_EQ(contentsOf("[3 0 R 4 0 R]"), "ab\r\n\nplain\n\n\r");
    EXPECT_EQ(contentsOf("[4 0 R 3 0 R 4 0 R]"), "\n\nplain\n\n\rab\r\n\nplain\n\n\r");
    EXPECT_EQ(contentsOf("null"), "");
    EXPECT_EQ(contentsOf("[4 0 R 6 0 R]"), "10");
    EXPECT_EQ(contentsOf("99 0 R"), "8001");
    EXPECT_EQ(Importer(pageWith("/Resources null")).import(1, 1), "<< >>");
}

TEST(PageImporter, GivesInheritedResourcesOnlyToAnObject) {
    const std::string own = pageWith("");
    const std::string inherited =
        replaced(replaced(own, "/Resources", "/Unrelated"), "/Type /Pages",
                 "/Type /Pages /Resources << /ProcSet [/PDF] >>");
    EXPECT_THAT(Importer(inherited).import(1, 10, 20), HasSubstr("/ProcSet"));
    EXPECT_EQ(Importer(inherited).import(1, 10, 0), "<< >>");
    EXPECT_THAT(Importer(own).import(1, 10, 0), HasSubstr("/Font"));
}

TEST(PageImporter, RefusesWhatItCannotImport) {
    const std::string file = onePagePdf("");
    // Its pages can still be found, but no catalog.
    const std::string uncatalogued = replaced(file, "/Catalog", "/Other");
    const std::pair<std::string, int> cases[] = {
        {std::string(11, '\n') + file, 0},
        {std::string(12, '\n') + file, PageImportError::NotPdf},
        {replaced(file, "1.7", "2.0"), PageImportError::NotPdf},
        {replaced(file, "/Type /Page ", "/Type /Font "), PageImportError::NotPdf},
        {replaced(file, "[4 0 R]", "[2 0 R]"), PageImportError::NotPdf},
        {"%PDF-1.4\nnothing", PageImportError::Damaged},
        {replaced(uncatalogued, "/Root 1 0 R", "/Root 1"), PageImportError::Unreadable},
        {replaced(uncatalogued, "/Root 1 0 R", "/Root 99 0 R"), PageImportError::Unreadable},
        {replaced(file, "/Root", "/Encrypt<</Filter/Other/R 3>>/Root"),
         PageImportError::UnsupportedSecurity},
    };
    for (const auto& [bytes, result] : cases) EXPECT_EQ(Importer(bytes).result, result) << bytes;

    const ScratchFolder folder;
    CVellumPage named(folder.write("a.pdf", file).c_str(), "");
    EXPECT_EQ(named.getSourceFile(), nullptr);
    EXPECT_EQ(named.init(), 0);
    ASSERT_NE(named.getSourceFile(), nullptr);
    EXPECT_EQ(named.getSourceFile()->pageTree().pages.size(), 1U);
    CVellumPage absent(folder.file("absent.pdf").c_str(), "");
    EXPECT_EQ(absent.init(), PageImportError::NotPdf);
    EXPECT_EQ(absent.setPageNo(1), PageImportError::BadPage);
}

TEST(PageImporter, AFailedSelectionLeavesNoPage) {
    Importer importer(pagesThatShare());
    importer.import(1, 10);
    EXPECT_EQ(importer.setPageNo(3), PageImportError::BadPage);
    EXPECT_EQ(importer.setPageNo(3), PageImportError::BadPage);
    EXPECT_TRUE(importer.empty());
    EXPECT_EQ(importer.contents(), "8000");
}

TEST(PageImporter, ReportsBoxesSizeAndRotation) {
    const std::tuple<const char*, EBox, PageBox> boxes[] = {
        {"/CropBox[0 0 0 0]", EBox::Crop, {0, 0, 0, 0}},
        {"/CropBox[0 0 0 0]", EBox::Effective, {0, 0, 612, 792}},
        {"/CropBox[700 500 -10 20]", EBox::Crop, {-10, 20, 700, 500}},
        {"/CropBox[700 500 -10 20]", EBox::Effective, {0, 20, 612, 500}},
        {"/CropBox[1 1 2 2]", EBox::Trim, {0, 0, 612, 792}},
        {"/ArtBox[1 2 3 4]/BleedBox[5 6 7 8]", EBox::Art, {1, 2, 3, 4}},
    };
    PageBox box;
    for (const auto& [entries, kind, expected] : boxes) {
        Importer importer(pageWith(entries));
        importer.setPageNo(1);
        EXPECT_EQ(importer.getPageBox(kind, box.llx, box.lly, box.urx, box.ury), 0);
        EXPECT_EQ(box, expected) << entries;
    }

    Importer turned(pageWith("/Rotate -450/CropBox[10 20 700 120]"));
    turned.setPageNo(1);
    float x = 0, y = 0, width = 0, height = 0;
    int rotation = 0;
    turned.getPageRotate(rotation);
    turned.getPageSize(width, height);
    EXPECT_EQ(std::tuple(rotation, width, height), std::tuple(-450, 100, 602));
    turned.setBoxOption(EBox::Media);
    turned.getPageSizeEx(x, y, width, height);
    EXPECT_EQ(std::tuple(x, y, width, height), std::tuple(10, 20, 690, 100));
    EXPECT_EQ(turned.getPageBox(1, EBox::Effective, x, y, width, height),
              PageImportError::BadBoxKind);
    EXPECT_EQ(turned.getPageRotate(2, rotation), PageImportError::BadPage);
    EXPECT_EQ(Importer(pageWith("/MediaBox[0 0 0 0]")).getPageSize(1, width, height, EBox::Crop),
              PageImportError::BadPage);
}

TEST(PageImporter, ReportsSecurityAndReadsOnlyWithAKey) {
    const auto securityOf = [](const CVellumPage& importer) {
        PASSWORD_TYPE type{};
        int permissions = 0;
        importer.getSecurity(type, permissions);
        return std::pair(type, permissions);
    };
    const std::string plain = onePagePdf("1 w");
    EXPECT_EQ(securityOf(Importer(plain, "any")), std::pair(PASSWORD_TYPE::Unrestricted, -4));

    const std::string locked = rewritten(plain, {"--object-streams=generate", "--encrypt", "user",
                                                 "owner", "128", "--extract=n", "--"});
    Importer importer(locked, "wrong");
    EXPECT_EQ(importer.result, 0);
    EXPECT_EQ(securityOf(importer), std::pair(PASSWORD_TYPE::Refused, -20));
    EXPECT_EQ(importer.SetSourcePassword(std::string(33, 'x')), PassWordTypeOU::NotChecked);
    EXPECT_EQ(importer.SetSourcePassword("user"), PassWordTypeOU::User);
    EXPECT_EQ(securityOf(importer).first, PASSWORD_TYPE::Accepted);
    SFileInfo info;
    importer.GetSourceFileInfo(info);
    EXPECT_TRUE(info.pageCount == 1 && info.restricted && info.passwordRequired);
    importer.setPageNo(1);
    EXPECT_EQ(importer.contents(), "1 w\r");

    EXPECT_EQ(importer.SetSourcePassword("wrong"), PassWordTypeOU::Wrong);
    const std::string* text = nullptr;
    EXPECT_EQ(importer.getPageRes(&text, 0), PageImportError::Unreadable);
    EXPECT_EQ(importer.contents(), "8001");
}

TEST(PageImporter, DerivesTheVersionFlavour) {
    const std::string intentX = "/OutputIntents[<</S/GTS_PDFX>>]";
    const std::tuple<std::string, std::string, int> cases[] = {
        {"", "/Title(t)", 7},
        {"", "/GTS_PDFXVersion(PDF/X-1:2001)", 0x103},
        {"", "/GTS_PDFXVersion(PDF/X-1:2001)/GTS_PDFXConformance(PDF/X-1a:2001)", 0x203},
        {"", "/GTS_PDFXVersion(PDF/X-3:2003)/GTS_PDFAVersion(PDF/A-1b)", 0x2604},
        {"", "/GTS_PDFXVersion(PDF/X-3:2002)/GTS_PDFAVersion(PDF/A-1b)", 0x303},
        {"", "/GTS_PDFXVersion(PDF/X-4)", 0xF00},
        {"", "/GTS_PDFAVersion(PDF/A-2b)", 0xF000},
        {intentX, "", 7},
        {intentX, "/Title(t)", 0x203},
        {"/OutputIntents[4 0 R]", "/Title(t)", 0x1004},
    };
    for (const auto& [catalog, info, version] : cases)
        EXPECT_EQ(Importer(withCatalogAndInfo(catalog, info)).getVersion(), version) << info;
    EXPECT_EQ(Importer(replaced(onePagePdf(""), "1.7", "1.4 %PDF-1.0")).getVersion(), 0);
}

TEST(PageImporter, ReadsEveryOutputIntent) {
    const Importer importer(
        withCatalogAndInfo("/MarkInfo<</Marked true>>/OutputIntents[<</S/GTS_PDFX/Info(\\240)"
                           "/OutputCondition<FEFF00410042>/OutputConditionIdentifier(id)>> 4 0 R]",
                           ""));
    EXPECT_TRUE(importer.isMarked());
    EXPECT_EQ(importer.getOutputIntentsCount(), 2);
    EXPECT_EQ(importer.getOPIS(0) + importer.getOPIS(1) + importer.getOPIS(2),
              "/GTS_PDFX/GTS_PDFA1");
    EXPECT_EQ(importer.getOPIOutputConditionIdentifier(0), "id");
    EXPECT_EQ(importer.getOPIRegistryName(1), "registry");
    EXPECT_EQ(importer.getOPIDestOutputProfile(1), "ICC");
    std::u16string text;
    importer.getOPIInfo(0, text);
    EXPECT_EQ(text, u"€");
    importer.getOPIOutputCondition(0, text);
    EXPECT_EQ(text, u"AB");
    importer.getOPIOutputCondition(1, text);
    EXPECT_EQ(text, u"");
}

TEST(PageImporter, TheFileKeyTellsLookalikesApart) {
    const std::string file = replaced(withCatalogAndInfo("", "/Author(\\377)/Title(a)"), "/Root",
                                      "/ID[<0aff00ee><01>]/Root");
    const CFileKey key = Importer(file).getFileKey();
    EXPECT_EQ(key.text, "0aff01");
    EXPECT_EQ(key.size, std::ssize(file));
    EXPECT_EQ(key.hash, 'a' * 16 - 1);
    EXPECT_EQ(key, Importer(file).getFileKey());
    EXPECT_NE(Importer(onePagePdf("1 w")).getFileKey(), Importer(onePagePdf("2 w")).getFileKey());
}

}  // namespace
}  // namespace VELLUM
