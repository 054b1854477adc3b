// Shapes and pictures in saved workbooks.
#include <cmath>
#include <sstream>

#include "common/md5.h"
#include "tests/bookwright/book_fixture.h"
#include "tests/support/hex.h"

namespace Ledgerloom {
namespace {

std::string md5Of(const std::string& bytes) {
    return hexText(tabulon::MD5Digest(tabulon::asBytes(bytes)));
}

/// Pictures are stored without being decoded, so any bytes will do for an image.
std::string imageOfSize(std::size_t size) {
    std::string bytes(size, 0);
    // The size goes into every byte, so images of different sizes differ from their first bytes on
    // and not just in length, unless the sizes are 256 apart.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * i / 7 + size);
    return bytes;
}

class Drawing : public BookTest {
protected:
    template <typename Kind, typename... Arguments>
    static Kind& add(Worksheet& target, Arguments&&... arguments) {
        auto shape = std::make_unique<Kind>(std::forward<Arguments>(arguments)...);
        // The reference is taken before release() and stays usable while the sheet keeps the
        // shape, so tests can go on changing a shape after adding it.
        Kind& added = *shape;
        target.addShape(shape.release());
        return added;
    }

    void addPicture(Worksheet& target, int type, const std::string& image) {
        // The file is named after its content, so different images never overwrite each other in
        // the folder.
        add<ShapePicture>(target, type, tabulon::toUtf16(folder.write(md5Of(image), image)), pt(0),
                          pt(0), pt(9), pt(9));
    }
};

TEST_F(Drawing, PicturesOfEverySizeKeepTheirBytesOnEverySheet) {
    const std::array kinds{"emf", "png", "jpeg"};
    // A sheet without shapes between two that have some shows that pictures are not credited to
    // the wrong sheet.
    book.addWorksheet(u"Bare");
    Worksheet& last = *book.addWorksheet(u"Last");
    // More than one cluster of shape ids, and record ends in every part of a picture's entry.
    for (int i = 0; i < 1100; ++i) addPicture(sheet, i % 3, imageOfSize(30 + i));
    addPicture(last, ShapePicture::itPng, imageOfSize(20000));

    const XlsWorkbook result = saved();
    ASSERT_THAT(result.sheets[0].shapes, SizeIs(1100));
    for (int i = 0; i < 1100; ++i) {
        EXPECT_EQ(result.sheets[0].shapes[i].kind, kinds[i % 3]);
        EXPECT_EQ(result.sheets[0].shapes[i].imageMd5, md5Of(imageOfSize(30 + i)));
    }
    EXPECT_THAT(result.sheets[1].shapes, IsEmpty());
    EXPECT_THAT(result.sheets[2].shapes,
                ElementsAre(Field(&XlsShape::imageMd5, md5Of(imageOfSize(20000)))));
    // Images are numbered from 1 through the whole workbook, so the one after the first sheet's
    // 1100 is 1101.
    EXPECT_EQ(last.getBlipID(0), 1101);
    EXPECT_EQ(hexText({last.getUID(0), 16}),
              md5Of(imageOfSize(20000) + "0" + std::string(15, '\0')));
    // Ids are handed out in clusters of 1024. The first sheet's 1100 shapes need the clusters from
    // 1024 and 2048, the bare sheet takes none, and so the last sheet starts at 3 * 1024.
    EXPECT_EQ(last.get_MaxShapeID(), 3 * 1024 + 3);
}

TEST_F(Drawing, PicturesFromStreamsServeEverySave) {
    std::istringstream first("first image");
    std::istringstream second("second image");
    for (std::istream* image : {&first, &second})
        add<ShapePicture>(sheet, ShapePicture::itPng, *image, pt(0), pt(0), pt(9), pt(9));
    // The first save uses up the streams, so the second, in saved(), succeeds only if the shapes
    // have kept the bytes.
    save();
    EXPECT_THAT(saved().sheets[0].shapes,
                ElementsAre(Field(&XlsShape::imageMd5, md5Of("first image")),
                            Field(&XlsShape::imageMd5, md5Of("second image"))));
}

TEST_F(Drawing, APictureThatCannotBeStoredFailsTheSave) {
    for (const auto& [type, image] :
         {std::pair{ShapePicture::itPng, ""}, {ShapePicture::itEmf, "short"}, {3, "image"}}) {
        addPicture(*book.addWorksheet(u"Faulty"), type, image);
        EXPECT_THAT([&] { save(); }, FailsWith(SaveFailed));
        // Takes the faulty sheet away again, so that each case fails through its own picture and
        // not through the one before.
        book.removeWorksheet(1);
    }
    // A save that fails must not leave a partial file behind.
    EXPECT_THAT(folder.list(), Not(Contains("book.xls")));
}

TEST_F(Drawing, AnchorsFollowRowAndColumnSizesAndStayOnTheSheet) {
    sheet.set_StdColWidth2(pt(60));
    sheet.set_StdRowHeight(10);
    RowProperties hidden;
    hidden.set_Height(0);
    sheet.setRowProperties(1, hidden);
    // Columns are 60 points wide, rows 10 high, and row 1 is hidden. Left 15 is a quarter of
    // column 0, or 256 of 1024. The right edge, 15 + 105 = 120, is where column 2 starts. Top 10
    // falls to row 2, past the hidden one, and bottom 25 is half of row 3, or 128 of 256.
    add<ShapeRectangle>(sheet, pt(15), pt(10), pt(105), pt(15));
    // Ends outside the sheet are pulled to its first cell and to the far corner of its last,
    // column 255 and row 65535.
    add<ShapeLine>(sheet, pt(-5), pt(-INFINITY), pt(1e30), pt(INFINITY));
    Worksheet& flat = *book.addWorksheet(u"Flat");
    // Rows without height never add up to the line's end at 1 point, so the search has to stop at
    // the last row by itself.
    flat.set_StdRowHeight(0);
    add<ShapeLine>(flat, pt(NAN), pt(0), pt(0), pt(1));

    const XlsWorkbook result = saved();
    const auto anchor = [](XlsRange cells, std::array<int, 4> offsets) {
        return AllOf(Field(&XlsShape::cells, cells), Field(&XlsShape::offsets, offsets));
    };
    EXPECT_THAT(result.sheets[0].shapes,
                ElementsAre(anchor({2, 3, 0, 2}, {256, 0, 0, 128}),
                            anchor({0, 65535, 0, 255}, {0, 0, 1023, 255})));
    EXPECT_EQ(result.sheets[1].shapes.at(0).cells.lastRow, 65535);
}

TEST_F(Drawing, LooksAreWrittenInOfficeArtCodes) {
    Shape& line = add<ShapeLine>(sheet, pt(9), pt(0), pt(0), pt(9));
    line.set_DashStyle(Shape::dsDash);
    line.set_LineStyle(Shape::lsThinThick);
    line.set_LineColor(Palette::ctBlue);
    line.set_FillColor(Palette::ctRed);
    line.set_Weight(pt(2));
    // A full turn is dropped, which leaves 30 degrees, stored as 16.16 fixed point: 30 << 16. The
    // weight of 2 points is stored as 2 * 12700 = 25400.
    line.set_Rotation({390, Length::Pica});
    // 0.75 points, or 9525 units, is the format's default line width, so no property is expected
    // for this line.
    add<ShapeLine>(sheet, pt(0), pt(9), pt(9), pt(0)).set_Weight(pt(0.75));

    EXPECT_THAT(saved().sheets[0].shapes,
                ElementsAre(FieldsAre("line", _, _, _, true, false,
                                      ElementsAre(Pair(0x004, 30 << 16), Pair(0x181, 0x0800000A),
                                                  Pair(0x1C0, 0x0800000C), Pair(0x1CB, 25400),
                                                  Pair(0x1CD, 3), Pair(0x1CE, 6))),
                            FieldsAre("line", _, _, _, false, true, IsEmpty())));
}

TEST_F(Drawing, APictureShowsWhatItsCropLeaves) {
    const std::string image = imageOfSize(40);
    auto& picture = add<ShapePicture>(sheet, ShapePicture::itJpeg,
                                      tabulon::toUtf16(folder.write("cut.jpeg", image)), pt(0),
                                      pt(0), pt(9), pt(9));
    // Crops are stored as 16.16 fractions: 0.25 is 1 << 14 and 0.5 is 1 << 15. The top crop is
    // zero and is left out.
    picture.set_Crop({.left = 0.25, .bottom = 0.5});
    // One crop is negative, and the other would cut away 1.2 times the height. Both are refused,
    // and the saved file must still show the crop set before them.
    for (const ShapePicture::Crop wrong :
         {ShapePicture::Crop{.left = -0.1}, ShapePicture::Crop{.top = 0.6, .bottom = 0.6}})
        EXPECT_THAT([&] { picture.set_Crop(wrong); }, FailsWith(ArgOutOfRange));

    const std::vector<XlsShape> shapes = saved().sheets[0].shapes;
    ASSERT_THAT(shapes, SizeIs(1));
    EXPECT_EQ(shapes[0].imageMd5, md5Of(image)) << "the bytes are kept";
    EXPECT_THAT(shapes[0].properties,
                AllOf(Contains(Pair(0x101, 1 << 15)), Contains(Pair(0x102, 1 << 14)),
                      Not(Contains(Pair(0x100, _)))));
}

}  // namespace
}  // namespace Ledgerloom
