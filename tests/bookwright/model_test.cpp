// The model's checks, ownership and conversions.
#include <cmath>
#include <functional>
#include <sstream>

#include "tests/bookwright/book_fixture.h"
#include "tests/support/hex.h"

namespace Ledgerloom {
namespace {

using Model = BookTest;

// The cell sits at row 65535, column 255, the last place a sheet has, which is why asking for row
// 65536 fails with code 2 while this call succeeds. Messages are matched by their start, so
// details may follow the fixed text.
TEST_F(Model, RefusesWhatAFileCannotHold) {
    Cell& cell = *sheet.getCell(65535, 255);
    Style style;
    PageLayout layout;
    ShapeRectangle box(pt(0), pt(0), pt(1), pt(1));
    const struct {
        std::function<void()> call;
        int code;
        const char* message;
    } cases[]{
        {[&] { (void)cell.get_IntValue(); }, 1, "Illegal value typeCell.get_IntValue"},
        {[&] { cell.addMultiFont(0, Font()); }, 1, "Illegal value typeCell.addMultiFont"},
        {[&] { sheet.getCell(65536, 0); }, 2, "Arg out of range Worksheet.getCell"},
        {[&] { sheet.setColProperties(-1, {}); }, 2, "Arg out of range Worksheet.setColProperties"},
        {[&] { sheet.set_StdRowHeight(NAN); }, 2, "Arg out of range Worksheet.set_StdRowHeight"},
        {[&] { sheet.set_StdColWidth(255.1); }, 2, "Arg out of range Worksheet.set_StdColWidth"},
        {[&] { cell.merge(1, 256); }, 2, "Arg out of range Cell.merge"},
        {[&] { style.set_ForeColor(65); }, 2, "Arg out of range Style.set_ForeColor : "},
        {[&] { style.set_Orientation(91); }, 2, "Arg out of range Style.set_Orientation : "},
        {[&] { style.setBorder(6, {}); }, 2, "Arg out of range Style.setBorder : "},
        {[&] { Border().set_LineStyle(14); }, 2, "Arg out of range Border.set_LineStyle"},
        {[&] { Palette().setColor(64, 0); }, 2, "Arg out of range Palette.setColor : "},
        {[&] { layout.set_PaperSize(2); }, 2, "Arg out of range PageLayout.set_PaperSize"},
        {[&] { layout.set_BottomMargin(100.5); }, 2,
         "Arg out of range PageLayout.set_BottomMargin "},
        {[&] { box.set_Width(pt(-1)); }, 2, "Arg out of range set_Width"},
        {[&] { box.set_DashStyle(8); }, 2, "Arg out of range Shape.Shape.set_DashStyle "},
        {[&] { book.save(u""); }, 2, "Arg out of range save"},
        {[&] { cell.set_Style(nullptr, false); }, 3, "Null pointer Cell.set_Style"},
        {[&] { sheet.addShape(nullptr); }, 3, "Null pointer Worksheet.addShape"},
        {[&] { cell.set_StringValue(std::u16string(32768, u'x')); }, 5,
         "Too long length Cell.set_StringValue"},
        {[&] { cell.setHyperLink(std::u16string(256, u'x'), 0, 0); }, 5,
         "Too long length Cell.setHyperLink : xx"},
        {[&] { (void)book.getWorksheet(-1); }, 8, "Index out of range getWorksheet"},
        {[&] { (void)sheet.getBlipID(0); }, 8, "Index out of range Worksheet.getPicture"},
        {[&] { Workbook().save(u"never"); }, 9, "No Worksheet "},
    };
    for (const auto& [call, code, message] : cases)
        EXPECT_THAT(call,
                    Throws<LLException>(AllOf(Property(&LLException::code, code),
                                              Property(&LLException::what, StartsWith(message)))))
            << message;
    // A code without a message of its own gives an empty text, not a null pointer, and the detail
    // passed with it is dropped.
    EXPECT_STREQ(ErrorInfo::makeError(11, "x").what(), "");
}

TEST_F(Model, SheetNamesAreValidAndDifferInMoreThanCase) {
    const auto adding = [&](const std::u16string& name) {
        return [&, name] { book.addWorksheet(name); };
    };
    // An apostrophe is refused at either end of a name but accepted inside it, as l'été shows
    // below.
    for (const auto* name : {u"", u"a.b", u"a:b", u"[a", u"a\\b", u"'a", u"a'"})
        EXPECT_THAT(adding(name), FailsWith(InvalidValue));
    EXPECT_THAT(adding(std::u16string(32, u'x')), FailsWith(TooLong));
    book.addWorksheet(std::u16string(31, u'x'));
    book.addWorksheet(u"l'été");
    EXPECT_THAT(adding(u"L'ÉTÉ"), FailsWith(DuplicateSheetName));

    // The fixture's sheet is at 0 and the 31 x's are at 1, so l'été is at 2. Removing it frees its
    // name, and the spelling refused above is now accepted.
    EXPECT_EQ(book.removeWorksheet(2)->get_Name(), u"l'été");
    const Worksheet* added = book.addWorksheet(u"L'ÉTÉ");
    EXPECT_EQ(book.getWorksheet(2), added);
}

TEST_F(Model, CellsAreFoundAgainInAnyOrderAndTheFirstPropertiesStay) {
    // The cells are (2,5), (1,1), (0,9) and (0,3): rows arrive in falling order, and in row 0
    // column 9 comes before column 3.
    for (const int i : {5, 1, 9, 3}) sheet.getCell(i % 3, i)->set_IntValue(i);
    for (const int i : {1, 3, 5, 9}) EXPECT_EQ(sheet.getCell(i % 3, i)->get_IntValue(), i);

    RowProperties row;
    // The second pass offers row 5 a height of 30, but the properties set first win. Row 6 has
    // none and falls back to the standard height.
    for (const double height : {20, 30}) {
        row.set_Height(height);
        sheet.setRowProperties(5, row);
    }
    EXPECT_EQ(sheet.getRowHeight(5), pt(20));
    EXPECT_EQ(sheet.getRowHeight(6), pt(13.5));
    EXPECT_THAT(sheet.rowProperties(), SizeIs(1));
}

TEST_F(Model, ClearingACellKeepsItsLink) {
    styleOfRow(0);
    Cell& cell = *sheet.getCell(0, 0);
    cell.set_StringValue(u"text");
    cell.addMultiFont(1, Font());
    cell.merge(1, 1);
    cell.setHyperLink(u"#A1", 1, 1);
    // The link keeps its target, but its extent shrinks from one extra row and column to the cell
    // alone.
    cell.clear();
    EXPECT_EQ(cell.getRichStr(), nullptr);
    EXPECT_EQ(cell.get_Style(), nullptr);
    EXPECT_THAT(cell.get_MultiFonts(), IsEmpty());
    EXPECT_EQ(cell.get_Merge(), CellExtent{});
    EXPECT_THAT(cell.get_HyperLink(), Pointee(FieldsAre(u"#A1", CellExtent{})));
}

TEST_F(Model, CopiesCloneWhatIsOwnedAndEditsLeaveSharersAlone) {
    Style& owned = styleOfRow(0);
    Cell& owner = *sheet.getCell(0, 0);
    // The flag says whether the cell owns the style. An owned style is cloned with the cell, and
    // so is the link, so later changes to the owner do not reach the copy.
    owner.set_Style(&owned, true);
    owned.set_Indent(3);
    owner.setHyperLink(u"#A1", 0, 0);
    Cell copy = owner;
    owner.setHyperLink(u"#B2", 0, 0);
    EXPECT_EQ(copy.get_HyperLink()->target, u"#A1");
    EXPECT_NE(copy.get_Style(), &owned);
    EXPECT_EQ(copy.get_Style()->get_Indent(), 3);

    copy.set_Style(&owned, false);
    EXPECT_EQ(Cell(copy).get_Style(), &owned);

    Font font;
    // Fonts in styles differ from styles in cells: even a font lent with false becomes a separate,
    // equal one in the copy.
    owned.set_Font(&font, false);
    EXPECT_THAT(Style(owned).get_Font(), AllOf(Ne(&font), Pointee(font)));

    const auto shared = std::make_shared<Style>();
    owner.shareStyle(shared);
    // Asking for a shared style in order to change it detaches the cell first, so the indent of 1
    // goes to the cell's own copy.
    owner.get_Style()->set_Indent(1);
    EXPECT_EQ(shared->get_Indent(), 0);
}

TEST(Values, ConvertAndHash) {
    EXPECT_DOUBLE_EQ(Length(1, Length::Centimeter).getValue(Length::Point), 28.346456692913385);
    // Unit 7 counts as inches: 2 * 72 = 144 points.
    EXPECT_EQ(Length(2, 7), pt(144));
    EXPECT_DOUBLE_EQ(ColProperties().get_Width(), 8.38);

    const Palette palette;
    EXPECT_EQ(palette.getColorIndex(255, 0, 255), 14);
    // A colour need not match an entry, as the nearest one is taken. Components outside 0 to 255
    // are accepted too.
    EXPECT_EQ(palette.getColorIndex(250, 250, 250), 9);
    EXPECT_EQ(palette.getColorIndex(300, -5, 0), 10);

    // The line style goes into the top byte and the colour into the low bits: (1 << 24) + 12.
    EXPECT_EQ(Border(12, 1).hashCode(), 0x0100000C);
    EXPECT_EQ(Font(u"AB", 10.5, true, false, 1, false, 8, 0).hashCode(), 8 * (65 * 5 + 66) * 0xA0A);
}

TEST(PageLayouts, TakeTheirMarginsFromTheLocale) {
    // Building a workbook sets a locale shared by the whole process, from which new layouts and
    // fonts take their defaults. The second workbook therefore changes those defaults although the
    // first is still alive.
    const Workbook western(1);
    EXPECT_EQ(PageLayout().get_TopMargin2(), pt(54));
    EXPECT_EQ(Font().get_Name(), u"Arial");
    const Workbook japanese;
    EXPECT_DOUBLE_EQ(PageLayout().get_TopMargin2().getValue(Length::Millimeter), 20);

    PageLayout layout;
    layout.set_TopMargin2(pt(20));
    LLOutputStream measuring;
    EXPECT_EQ(layout.save(measuring, false), 50);
    EXPECT_EQ(layout.get_HeaderMargin2(), pt(10));
}

TEST(Streams, KeepWhatWasWrittenAndReadItOnce) {
    LLOutputStream memory(1);
    EXPECT_EQ(Style().save(memory, true), 24);
    // Both calls return 24, a 4-byte header and a 20-byte body, yet the stream holds one record:
    // with false, save measures without writing.
    EXPECT_EQ(Style().save(memory, false), 24);
    EXPECT_EQ(hexText(memory.toByteArray()),
              "e0001400"
              "00000000010020000070000040204020100040"
              "20");
    EXPECT_THAT(memory.toByteArray(), IsEmpty());

    std::stringstream target;
    LLOutputStream wrapper(target);
    // Reading moved the position to the end but discarded nothing. Going back two bytes from 24
    // gives 22, and writeTo passes on the last two, 0x40 and 0x20, which are "@ ".
    memory.seek(-2, SEEK_END);
    EXPECT_EQ(memory.tell(), 22);
    memory.writeTo(wrapper);
    wrapper.write("abc", 1, 2);
    EXPECT_EQ(target.str(), "@ bc");

    const unsigned char bytes[]{1, 2, 3};
    LLInputStream in(bytes, sizeof bytes);
    // skip returns the number of bytes it could not pass, so 0 is success and the 1 below means
    // the end was reached.
    EXPECT_EQ(in.skip(2), 0);
    EXPECT_EQ(in.size(), 3);
    EXPECT_EQ(in.read(), 3);
    EXPECT_EQ(in.skip(1), 1);
    // A file that cannot be opened reads as an empty stream; the constructor does not throw.
    EXPECT_EQ(LLInputStream(std::string("/missing")).read(), -1);
}

}  // namespace
}  // namespace Ledgerloom
