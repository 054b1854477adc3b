// Loading our own files, records that only other programs write, and damaged files.
#include <fmt/core.h>

#include "bookwright/biff/record_writer.h"
#include "bookwright/compound/property_set.h"
#include "bookwright/load/workbook_stream.h"
#include "tests/bookwright/book_fixture.h"
#include "tests/support/hex.h"

namespace Ledgerloom {
namespace {

using Load = BookTest;

// A record given as hex digits in file order, so numbers are little-endian: "2c01" is 0x012c, or
// 300. Spaces only separate the fields and are removed before decoding.
struct HexRecord {
    RecordId id;
    std::string_view body;
};
using Records = std::vector<HexRecord>;

void writeRecords(Bytes& out, const Records& records) {
    for (const auto& [id, body] : records) {
        std::string digits(body);
        std::erase(digits, ' ');
        Record(out, id).bytes(fromHex(digits));
    }
}

/// Loads a stream with one font, one XF and a sheet. A hidden sheet and a chart sheet are listed
/// before it, and stray bytes lie where they would be.
Workbook bookOf(const Records& globals, const Records& sheet,
                int locale = Workbook::japaneseLocale) {
    // A test's own global records follow the ones written here. Its first XF therefore has index
    // 1, while index 0 is the XF below, with font 0 and number format 14, which several tests look
    // for.
    Bytes stream;
    writeBof(stream, Substream::Globals);
    writeRecords(stream, {
                             {RecordId::Font, "c800 0000 0800 9001 0000 00 000000 0100 41"},
                             {RecordId::Xf, "0000 0e00 0100 2000 0000 0000 0000 00000000 0000"},
                             {RecordId::BoundSheet, "00030000 0100 0100 48"},
                             {RecordId::BoundSheet, "00030000 0002 0100 43"},
                             {RecordId::BoundSheet, "00040000 0000 0100 e9"},
                         });
    writeRecords(stream, globals);
    writeEof(stream);
    // The last BoundSheet above gives 0x400 as its sheet's position, so the sheet has to start
    // exactly there. The other two point to 0x300, into the filler, where a loader that followed
    // them would find no sheet. The globals must stay short enough to end before these positions,
    // since resize would cut off longer ones.
    stream.resize(0x400, 0xFF);
    writeBof(stream, Substream::Worksheet);
    writeRecords(stream, sheet);
    writeEof(stream);

    Workbook book(locale);
    loadWorkbookStream(book, stream);
    return book;
}

TEST_F(Load, ASavedWorkbookSavesAgainToTheSameBytes) {
    // 9.95 points are 199 twips, the twentieths of a point in which the file keeps sizes. The
    // row's 20.35 points are 407, so neither loses anything when written.
    Font font(u"Times", 9.95, true, true, Font::SingleUnderline, true, Palette::ctBlue,
              Font::Superscript);
    Style style(Style::computedArt, Palette::ctRed, Palette::ctTan, Palette::ctWhite, &font, u"0.0",
                Style::Center, Style::Top, Style::stackedText, Style::Solid, Style::ShrinkToFit, 2,
                false, true, false);
    // Each edge gets a line style of its own, so edges that are swapped on the way change the
    // bytes.
    for (int edge = 0; edge < Style::RisingDiagonal; ++edge)
        style.getBorder(edge).set_LineStyle(edge + 1);
    // The style lives on the stack, so false is passed and the cells do not become its owner. The
    // last two columns get no value, which brings blank cells into the file.
    for (int column = 0; column < 6; ++column) sheet.getCell(0, column)->set_Style(&style, false);
    sheet.getCell(0, 0)->set_StringValue(u"Résumé");
    sheet.getCell(0, 0)->addMultiFont(2, font);
    sheet.getCell(0, 1)->set_IntValue(-3);
    sheet.getCell(0, 2)->set_IntValue(4);
    sheet.getCell(0, 3)->set_DoubleValue(0.1);
    sheet.getCell(0, 4)->merge(0, 1);
    RowProperties row;
    row.set_Height(20.35);
    row.set_Style(&style, false);
    sheet.setRowProperties(7, row);
    ColProperties column;
    column.set_Width(12.5);
    column.set_Style(&style, false);
    sheet.setColProperties(3, column);
    Worksheet& second = *book.addWorksheet(u"表");
    second.set_StdColWidth(10);
    second.set_StdRowHeight(15);
    PageLayout layout;
    layout.set_PaperSize(PageLayout::psLegal);
    layout.set_Orientation(PageLayout::otLandscape);
    layout.set_PaperOrder(PageLayout::poOverThenDown);
    layout.set_Scaling(80);
    layout.set_LeftMargin2(pt(18));
    layout.set_HeaderMargin2(pt(9));
    layout.set_FooterMargin2(pt(36));
    second.set_PageLayout(layout);
    Palette palette;
    palette.setColor(9, 0x123456);
    book.set_Palette(palette);
    book.get_Properties()->set_Title(u"Title");
    book.get_Properties()->set_Subject(u"Subject");
    book.get_Properties()->set_Author(u"Author");
    save();

    // Anything that loading drops or alters, and that saving writes, shows up as a difference
    // between the two files, without a check for each property.
    loaded().save(tabulon::toUtf16(folder.file("again.xls")));
    EXPECT_TRUE(contentsOf(folder.file("again.xls")) == contentsOf(path));
}

// LibreOffice Calc saved this file from written_elsewhere.fods beside it. The first sheet holds a
// chart, the second is hidden, and two long strings continue the shared strings over a record.
// The values expected are those that xlrd reads.
TEST(LoadOtherFiles, ReadsWhatAnotherProgramWrote) {
    const std::string fixture = TABULON_SOURCE_DIR "/tests/bookwright/written_elsewhere.xls";
    Workbook book;
    book.load(tabulon::toUtf16(fixture));
    ASSERT_EQ(book.get_WorksheetCount(), 2);
    Worksheet& report = *book.getWorksheet(0);
    EXPECT_EQ(report.get_Name(), u"Report");
    // The hidden sheet is left out of the workbook and does not count, so index 1 is a sheet that
    // comes after it in the file.
    EXPECT_EQ(book.getWorksheet(1)->get_Name(), u"Last");
    EXPECT_EQ(book.getWorksheet(1)->getCell(0, 0)->get_IntValue(), 99);

    const Cell& merged = *report.getCell(0, 0);
    EXPECT_EQ(merged.get_StringValue(), u"Merged Résumé 日本");
    // The extent counts the cells beyond the first, so {0, 1} is one row and two columns.
    EXPECT_EQ(merged.get_Merge(), (CellExtent{0, 1}));
    const Style& filled = *report.getCell(0, 0)->get_Style();
    EXPECT_EQ(filled.get_Pattern(), Style::Solid);
    EXPECT_EQ(filled.get_ForeColor(), Palette::ctYellow);
    EXPECT_TRUE(filled.get_Font()->get_Bold());
    EXPECT_EQ(filled.get_Font()->get_Color(), Palette::ctBlue);

    const Cell& rich = *report.getCell(0, 2);
    EXPECT_EQ(rich.get_StringValue(), u"plain red italic tail");
    ASSERT_THAT(rich.get_MultiFonts(), SizeIs(3));
    // "plain " takes positions 0 to 5, so the red italic run starts at 6. Its ten characters end
    // at 15, and the tail's font starts at 16.
    EXPECT_EQ(rich.get_MultiFonts()[1].position, 6);
    EXPECT_TRUE(rich.get_MultiFonts()[1].font.get_Italic());
    EXPECT_EQ(rich.get_MultiFonts()[1].font.get_Color(), Palette::ctRed);
    EXPECT_EQ(rich.get_MultiFonts()[2].position, 16);

    EXPECT_THAT(report.getCell(1, 0)->get_HyperLink(),
                Pointee(Field(&HyperLink::target, u"https://example.org/r?q=1")));
    // A date is stored as a plain number of days, and only the cell's format makes it look like a
    // date.
    EXPECT_EQ(report.getCell(1, 1)->get_IntValue(), 45351);
    EXPECT_EQ(report.getCell(1, 1)->get_Style()->get_Format(), u"yyyy\\-mm\\-dd");
    EXPECT_EQ(report.getCell(1, 2)->get_DoubleValue(), 0.125);
    EXPECT_EQ(report.getCell(1, 2)->get_Style()->get_Format(), u"0.0%");
    EXPECT_EQ(report.getCell(2, 0)->get_IntValue(), 42);
    EXPECT_EQ(report.getCell(2, 1)->get_DoubleValue(), 1.25);
    EXPECT_EQ(report.getCell(3, 0)->get_DoubleValue(), 1234567890123.0);
    EXPECT_EQ(report.getCell(3, 1)->get_IntValue(), -7);
    EXPECT_EQ(report.getCell(4, 0)->get_DoubleValue(), -0.001);
    EXPECT_EQ(report.getCell(4, 1)->get_DoubleValue(), 0.1);
    EXPECT_EQ(report.getCell(5, 0)->get_StringValue(), std::u16string(3000, u'é') + u"end");
    EXPECT_EQ(report.getCell(5, 1)->get_StringValue(), std::u16string(3000, u'表') + u"終");

    EXPECT_EQ(report.getRowHeight(0).points(), 36);
    // The file keeps column widths in 1/256 of a character, so the exact value is a fraction and
    // not a rounded width.
    EXPECT_EQ(report.getColWidth(0).getValue(Length::ColumnUnit), 4982 / 256.0);

    // Every shorter copy is damaged.
    const ScratchFolder folder;
    const std::string whole = contentsOf(fixture);
    // The odd step lets the cuts fall at changing places within sectors and records. Size 0 covers
    // the empty file.
    for (std::size_t size = 0; size < whole.size(); size += 61) {
        folder.write("copy.xls", whole.substr(0, size));
        EXPECT_THAT([&] { Workbook().load(tabulon::toUtf16(folder.file("copy.xls"))); },
                    FailsWith(LoadFailed))
            << size;
    }
}

TEST(LoadRecords, ReadsEveryFormOfNumberAndSkipsEmbeddedCharts) {
    // The records between Bof and Eof belong to a chart inside the sheet. The Rk there would put 0
    // into the first cell, so the 5 expected below also shows that the chart was skipped. The Rk
    // after Eof shows that reading the sheet goes on.
    const Workbook book =
        bookOf({}, {
                       {RecordId::MulRk,
                        "0000 0000 0000 16000000 0000 8f000000 0000 0000f03f 0000 0100f03f 0300"},
                       {RecordId::Bof, "0006 2000"},
                       {RecordId::Rk, "0000 0000 0000 02000000"},
                       {RecordId::Eof, ""},
                       {RecordId::Rk, "0100 0000 0000 feffffff"},
                   });
    ASSERT_EQ(book.get_WorksheetCount(), 1);
    Worksheet& sheet = *book.getWorksheet(0);
    EXPECT_EQ(sheet.get_Name(), u"é");
    // The two lowest bits of an RK number tell its form: 2 marks an integer in the upper 30 bits
    // and 1 a value to be divided by 100. 0x16 is 22, with bit 2 set, so it gives 22 >> 2 = 5.
    // 0x8f has both bits set and gives 35 / 100.
    EXPECT_EQ(sheet.getCell(0, 0)->get_IntValue(), 5);
    EXPECT_EQ(sheet.getCell(0, 1)->get_DoubleValue(), 0.35);
    // Without the integer bit, the upper 30 bits are the top of a double: 0x3ff00000 is 1.0, and
    // 0x3ff00001 is the same divided by 100.
    EXPECT_EQ(sheet.getCell(0, 2)->get_DoubleValue(), 1.0);
    EXPECT_EQ(sheet.getCell(0, 3)->get_DoubleValue(), 0.01);
    // 0xfffffffe is an integer whose upper bits are all set, so the shift has to keep the sign to
    // give -1.
    EXPECT_EQ(sheet.getCell(1, 0)->get_IntValue(), -1);
    EXPECT_EQ(sheet.getCell(1, 0)->get_Style()->get_FormatIndex(), 14);
}

TEST(LoadRecords, FollowsStringsOverAnySplit) {
    // The first string is empty. The second has three characters and two extra bytes, and is split
    // after its header, inside its text and inside the extra bytes. Text that goes on in a new
    // record starts with a new flag byte, 01 for two bytes a character and 00 for one, but extra
    // bytes go on without one. The first ff is the last byte of its record, and the second opens
    // the next, right before the string "z".
    const Workbook book = bookOf(
        {
            {RecordId::Sst, "03000000 03000000 0000 00"},
            {RecordId::Continue, "0300 04 02000000"},
            {RecordId::Continue, "01 6888"},
            {RecordId::Continue, "00 e9 62 ff"},
            {RecordId::Continue, "ff 0100 00 7a"},
        },
        {
            {RecordId::LabelSst, "0000 0000 0000 01000000"},
            {RecordId::LabelSst, "0000 0100 0000 02000000"},
        });
    EXPECT_EQ(book.getWorksheet(0)->getCell(0, 0)->get_StringValue(), u"表éb");
    EXPECT_EQ(book.getWorksheet(0)->getCell(0, 1)->get_StringValue(), u"z");
}

TEST(LoadRecords, ToleratesWhatOtherProgramsWrite) {
    const Workbook book = bookOf({{RecordId::Palette, "0100 12345600"}},
                                 {
                                     {RecordId::ColInfo, "0200 0001 a000 0000 0100 0000"},
                                     {RecordId::ColInfo, "0500 0400 0000 0500 0000 0000"},
                                     {RecordId::Row, "0300 0000 0000 2c01 00000000 8001 0020"},
                                 });
    Worksheet& sheet = *book.getWorksheet(0);
    // The first ColInfo runs to column 256, one past the last, and is marked hidden, so column 255
    // has width 0. The second runs from 5 to 4 and names an XF that does not exist, which does no
    // harm as it covers no column.
    EXPECT_EQ(sheet.getColProperties(255).get_Width(), 0);
    EXPECT_EQ(sheet.getRowProperties(3).get_Height(), 15);
    // Only the low 12 bits of the row's last field are the XF index. 0x2000 has just a flag above
    // them, so the row uses XF 0 and is not refused for an index out of range.
    EXPECT_NE(sheet.getRowProperties(3).get_Style(), nullptr);
    // The record holds a single colour, which goes to index 8, the first that a file can change.
    // The rest keep their defaults, as index 63 shows.
    EXPECT_EQ(book.get_Palette().getColor(8), 0x123456);
    EXPECT_EQ(book.get_Palette().getColor(63), 0x333333);
}

TEST(LoadRecords, KeepsTheTextsThatTheFileGivesBuiltInFormats) {
    // A file keeps its cells' look: the built-in formats of another locale, such as its currency,
    // and the custom ones that other programs number from 164.
    const Workbook book = bookOf(
        {
            {RecordId::Format, "0500 0800 00 a3232c2323303b2d"},
            {RecordId::Format, "a400 0a00 00 64642f6d6d2f79797979"},
            {RecordId::Xf, "0000 0500 0100 2000 0000 0000 0000 00000000 0000"},
            {RecordId::Xf, "0000 a400 0100 2000 0000 0000 0000 00000000 0000"},
        },
        {{RecordId::Blank, "0000 0000 0100"}, {RecordId::Blank, "0000 0100 0200"}});
    Worksheet& sheet = *book.getWorksheet(0);
    EXPECT_EQ(sheet.getCell(0, 0)->get_Style()->get_Format(), u"£#,##0;-");
    EXPECT_EQ(sheet.getCell(0, 1)->get_Style()->get_Format(), u"dd/mm/yyyy");
}

TEST(LoadRecords, ReadsAFilePathWithoutItsUnicodeFormInTheLocalesCodePage) {
    // The same kind of path in two code pages, with its closing zero. In the Japanese one, 表 is
    // the bytes 95 5c, and 5c alone would be a backslash, so the path must be decoded as a whole
    // and not split byte by byte.
    const std::tuple<int, std::string, std::u16string> cases[] = {
        {1, "433a5ce92e786c7300", u"C:\\é.xls"},
        {Workbook::japaneseLocale, "433a5c955c2e786c7300", u"C:\\表.xls"},
    };
    for (const auto& [locale, path, target] : cases) {
        // The length counts bytes, two digits each, and fits the one byte printed here because the
        // paths are short. The zero at the end is the size of the Unicode form, which is thus
        // absent, so the loader has only the code page text to go by.
        const std::string link =
            "0000 0000 0000 0000 d0c9ea79f9bace118c8200aa004ba90b 02000000 "
            "03000000 0303000000000000c000000000000046 0000 " +
            fmt::format("{:02x}000000 ", path.size() / 2) + path + " ffffadde" +
            std::string(40, '0') + " 00000000";
        Workbook book = bookOf({}, {{RecordId::HLink, link}}, locale);
        EXPECT_THAT(book.getWorksheet(0)->getCell(0, 0)->get_HyperLink(),
                    Pointee(Field(&HyperLink::target, target)))
            << locale;
    }
    // setLocale is static, so its effect outlasts this test. This puts back the locale that bookOf
    // uses by default, whichever case ran last.
    Workbook::setLocale(Workbook::japaneseLocale);
}

TEST(LoadRecords, KeepsRowsOtherThanPlainOnes) {
    // A plain row is 270 twips high and has no style, whatever the sheet's standard height.
    const Workbook book = bookOf({}, {
                                         {RecordId::DefaultRowHeight, "0000 2c01"},
                                         {RecordId::Row, "0100 0000 0000 0e01 00000000 0001 0f00"},
                                         {RecordId::Row, "0200 0000 0000 2c01 00000000 0001 0f00"},
                                         {RecordId::Row, "0300 0000 0000 0e01 00000000 8001 0000"},
                                     });
    Worksheet& sheet = *book.getWorksheet(0);
    EXPECT_EQ(sheet.get_StdRowHeight(), 15);
    std::vector<int> rows;
    for (const auto& [row, properties] : sheet.rowProperties()) rows.push_back(row);
    // Row 1 is 0x10e = 270 twips high, and its XF number 15 does not count because the flag for a
    // style is not set, so it is plain and dropped. Row 2 is kept for its 300 twips, though that
    // is also the sheet's standard, and row 3 for its style.
    EXPECT_THAT(rows, ElementsAre(2, 3));
    // The dropped row now follows the sheet's standard of 15 points instead of the 13.5 in its
    // record.
    EXPECT_EQ(sheet.getRowHeight(1).points(), 15);
    EXPECT_EQ(sheet.getRowProperties(2).get_Height(), 15);
    EXPECT_EQ(sheet.getRowProperties(3).get_Height(), 13.5);
    EXPECT_EQ(sheet.getRowProperties(3).get_Style()->get_FormatIndex(), 14);
}

TEST(LoadRecords, RefusesWhatPointsNowhere) {
    // Each case gives global records, sheet records and the expected code. In the case with a lone
    // Bof, the Eof that bookOf adds closes the inner part and leaves the sheet itself without an
    // end. In the case with two BoundSheets, the second points to position 0, where the globals
    // start and not a sheet.
    const std::tuple<Records, Records, int> cases[]{
        {{{RecordId::Xf, "0400 0000 0100 2000 0000 0000 0000 00000000 0000"}}, {}, LoadFailed},
        {{{RecordId::Sst, "ffffff7f ffffff7f 0200 00 61"}}, {}, LoadFailed},
        {{{RecordId::Font, "c800"}}, {}, LoadFailed},
        {{{RecordId::FilePass, "0000"}}, {}, LoadFailed},
        {{{RecordId::BoundSheet, "00040000 0000 0100 62"},
          {RecordId::BoundSheet, "00000000 0000 0100 63"}},
         {},
         LoadFailed},
        {{}, {{RecordId::LabelSst, "0000 0000 0000 00000000"}}, LoadFailed},
        {{}, {{RecordId::Bof, "0006 2000"}}, LoadFailed},
        // Cell formats and run entries that the file does not hold.
        {{}, {{RecordId::Blank, "0000 0000 0100"}}, IndexOutOfRange},
        {{}, {{RecordId::ColInfo, "0000 0000 0009 0100 0000 0000"}}, IndexOutOfRange},
        {{}, {{RecordId::Row, "0000 0000 0000 2c01 00000000 8001 0100"}}, IndexOutOfRange},
        {{}, {{RecordId::MulBlank, "0000 0000 0000 0500"}}, IndexOutOfRange},
        {{}, {{RecordId::MulRk, "0000 0000 0000 16000000 0100"}}, IndexOutOfRange},
        // Values that the model's own setters refuse.
        {{}, {{RecordId::Blank, "0000 0001 0000"}}, ArgOutOfRange},
        {{{RecordId::Xf, "0000 0000 0100 2000 0000 0e000000 00000000 0000"}}, {}, ArgOutOfRange},
        {{}, {{RecordId::MergedCells, "0100 0000 0000 0000 0001"}}, ArgOutOfRange},
        {{}, {{RecordId::MergedCells, "0100 0000 0000 f000 0001"}}, ArgOutOfRange},
        {{}, {{RecordId::MergedCells, "0100 0500 0400 0000 0000"}}, ArgOutOfRange},
        {{}, {{RecordId::ColInfo, "0000 0000 9f00 0000 0000 0000"}}, ArgOutOfRange},
        {{}, {{RecordId::ColInfo, "0000 0000 a1ff 0000 0000 0000"}}, ArgOutOfRange},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& [globals, sheet, code] = cases[i];
        // The cases have no names, so a failure reports the index in the table.
        EXPECT_THAT([&] { bookOf(globals, sheet); }, FailsWith(code)) << i;
    }
}

TEST(LoadProperties, FindsItsSectionAmongOthers) {
    const FormatId wanted{1};
    Bytes stream;
    Fields out(stream);
    // The header takes 24 + 4 bytes and the two section entries 20 each, so the wanted section
    // starts at 68. The other entry comes first and points to 0, so taking the first section
    // instead of the matching one would fail.
    out.fill(24).u32(2).bytes(FormatId{2}).u32(0).bytes(wanted).u32(68);
    // The section states a size of 0 and is read all the same. Its one property has the id 15 and
    // lies 16 bytes from the section's start, right after this table. Type 0x1f is UTF-16 text,
    // here of two characters with the closing zero.
    out.bytes(
        fromHex("00000000"
                "01000000"
                "0f000000"
                "10000000"
                "1f000000"
                "02000000"
                "68880000"));
    EXPECT_THAT(readTextProperties(stream, wanted, {15}), ElementsAre(Pair(15, u"表")));
    EXPECT_THAT(readTextProperties(stream, FormatId{3}, {15}), IsEmpty());
}

TEST(LoadProperties, PassesOverWhatLiesPastTheEnd) {
    const FormatId wanted{1};
    const auto read = [&](std::uint32_t sectionAt, std::string_view section) {
        Bytes stream;
        Fields(stream).fill(24).u32(1).bytes(wanted).u32(sectionAt).bytes(fromHex(section));
        return readTextProperties(stream, wanted, {15, 16});
    };
    // Property 15 is "A"; property 16 claims more characters than the stream holds.
    const std::string_view twoTexts =
        "00000000"
        "02000000"
        "0f000000"
        "18000000"
        "10000000"
        "24000000"
        "1f000000"
        "02000000"
        "41000000"
        "1f000000"
        "ffff0000"
        "4200";
    // One section entry puts the section at 24 + 4 + 20 = 48. Property 15 lies 24 bytes into it
    // and is whole. Property 16, at 36, claims 0xffff characters and is passed over without losing
    // the first.
    EXPECT_THAT(read(48, twoTexts), ElementsAre(Pair(15, u"A")));
    EXPECT_THAT(read(4096, twoTexts), IsEmpty());
    // 32 digits are 16 bytes, which end after the first property's entry, before the second entry
    // and both values. The 12 digits below end inside the count of properties.
    EXPECT_THAT(read(48, twoTexts.substr(0, 32)), IsEmpty());
    EXPECT_THAT(read(48, twoTexts.substr(0, 12)), IsEmpty());
}

TEST_F(Load, ADamagedSummaryKeepsTheCellsAndTheOtherProperties) {
    sheet.getCell(0, 0)->set_IntValue(7);
    book.get_Properties()->set_Title(u"Title");
    book.get_Properties()->set_Company(u"Firm");
    save();
    std::string file = contentsOf(path);
    // The summary's one section is moved past the end of its stream.
    const std::string summaryFormat =
        std::string(tabulon::asText(fromHex("e0859ff2f94f6810ab9108002b27b3d9")));
    const std::size_t sectionAt = file.find(summaryFormat) + summaryFormat.size();
    // Makes sure that the section's position, 48, is where the test expects it, before 0x2000 is
    // written over it. Otherwise some other bytes would be damaged and the checks below would
    // prove nothing.
    ASSERT_EQ(file.substr(sectionAt, 4), std::string("\x30\0\0\0", 4));
    file.replace(sectionAt, 4, std::string("\0\x20\0\0", 4));
    folder.write("book.xls", file);

    Workbook copy = loaded();
    EXPECT_EQ(copy.getWorksheet(0)->getCell(0, 0)->get_IntValue(), 7);
    EXPECT_EQ(copy.get_Properties()->get_Title(), u"");
    // The company is kept in another stream than the title, so it survives the damage to the
    // first.
    EXPECT_EQ(copy.get_Properties()->get_Company(), u"Firm");
}

TEST_F(Load, ASummaryWhoseSectorsAreLostKeepsTheCells) {
    sheet.getCell(0, 0)->set_IntValue(7);
    book.get_Properties()->set_Title(u"Title");
    book.get_Properties()->set_Company(u"Firm");
    save();
    const std::string whole = contentsOf(path);
    // The size in a stream's directory entry, which follows its name of 64 bytes and 52 more.
    const auto sizeOf = [&](std::u16string_view name) {
        const std::string spelled(reinterpret_cast<const char*>(name.data()), name.size() * 2);
        const std::size_t entry = whole.find(spelled);
        EXPECT_NE(entry, std::string::npos);
        return entry + 120;
    };
    // The leading \x05 is part of the stream's name, and keeps this search from stopping inside
    // DocumentSummaryInformation.
    const std::size_t summary = sizeOf(u"\x05SummaryInformation");
    // The literal is in two pieces because D is a hex digit, and \x05D would be read as one
    // character.
    const std::size_t documentSummary = sizeOf(
        u"\x05"
        u"DocumentSummaryInformation");
    // Sizes that the chains of the streams' sectors cannot hold.
    for (const std::string_view size :
         {std::string_view("\0\x20\0\0", 4), std::string_view("\xFF\xFF\xFF\xFF")}) {
        // Each size starts from the whole file. The first is 0x2000 = 8192, with its length given
        // because a zero byte would end the text at once. It also lifts the small stream over the
        // 4096 bytes up to which streams live in the mini stream.
        std::string file = whole;
        file.replace(summary, 4, size);
        folder.write("book.xls", file);
        Workbook copy = loaded();
        EXPECT_EQ(copy.getWorksheet(0)->getCell(0, 0)->get_IntValue(), 7);
        EXPECT_EQ(copy.get_Properties()->get_Title(), u"");
        EXPECT_EQ(copy.get_Properties()->get_Company(), u"Firm");

        // The first damage is still in the file, so now both property streams are broken, and only
        // the cells can be expected.
        file.replace(documentSummary, 4, size);
        folder.write("book.xls", file);
        EXPECT_EQ(loaded().getWorksheet(0)->getCell(0, 0)->get_IntValue(), 7);
    }
}

TEST_F(Load, MissingTruncatedAndCorruptFilesFailCleanly) {
    // Nothing has been saved yet, so this is the case of the missing file.
    EXPECT_THAT([&] { loaded(); }, FailsWith(LoadFailed));
    sheet.getCell(0, 0)->set_StringValue(u"text");
    book.get_Properties();
    save();
    const std::string whole = contentsOf(path);

    for (std::size_t size = 0; size < whole.size(); size += 97) {
        folder.write("book.xls", whole.substr(0, size));
        EXPECT_THAT([&] { loaded(); }, FailsWith(LoadFailed)) << size;
    }
    // A changed byte may do no harm, but anything else than the library's own error is a fault.
    for (std::size_t position = 0; position < whole.size(); position += 7) {
        std::string damaged = whole;
        // Inverts all eight bits, so the byte is sure to change whatever it was.
        damaged[position] ^= '\xFF';
        folder.write("book.xls", damaged);
        EXPECT_THAT(
            [&] {
                // The library's own exception is caught here, so the matcher outside sees only
                // others, such as std::bad_alloc from a damaged size or std::out_of_range, and
                // fails on them.
                try {
                    loaded();
                } catch (const LLException&) {
                }
            },
            Not(Throws<std::exception>()))
            << position;
    }
}

}  // namespace
}  // namespace Ledgerloom
