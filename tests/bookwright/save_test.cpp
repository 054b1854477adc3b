// Saved workbooks, as xlrd and olefile read them.
#include <sys/resource.h>

#include <climits>
#include <csignal>

#include "bookwright/biff/record_writer.h"
#include "tests/bookwright/book_fixture.h"
#include "tests/support/command.h"
#include "tests/support/hex.h"

namespace Ledgerloom {
namespace {

using Save = BookTest;
using tabulon::toUtf8;

TEST_F(Save, NumbersAreExact) {
    // The compact number form of the format holds 30-bit signed integers, from -2^29 to 2^29 - 1.
    // The values on both sides of each limit check that larger ones switch to a full double and
    // that no bit is lost.
    constexpr int kLimit = 1 << 29;
    const std::array integers{5, -1, kLimit - 1, kLimit, -kLimit, -kLimit - 1, INT_MAX, INT_MIN, 0};
    const std::array doubles{0.1, -1e-300, 12345678901234.56};
    for (int column = 0; const int value : integers)
        sheet.getCell(0, column++)->set_IntValue(value);
    for (int column = 0; const double value : doubles)
        sheet.getCell(1, column++)->set_DoubleValue(value);
    // The integers above fill columns 0 to 8, so this cell leaves a gap up to the last column a
    // sheet has.
    sheet.getCell(0, 255)->set_IntValue(7);

    const XlsSheet result = saved().sheets[0];
    for (int column = 0; const int value : integers)
        EXPECT_EQ(result.at(0, column++).number, value);
    for (int column = 0; const double value : doubles)
        EXPECT_EQ(result.at(1, column++).number, value);
    EXPECT_EQ(result.at(0, 255).number, 7);
}

TEST_F(Save, TextIsKeptAndHalfSurrogatePairsAreReplaced) {
    // This character needs two bytes, so the longest text runs over several records. The last two
    // texts each hold one half of a surrogate pair, which UTF-8 cannot express; the complete pair
    // in the third must come through unchanged.
    const std::u16string longest(Cell::maxTextLength, u'表');
    for (int row = 0; const std::u16string& text :
                      {longest, {u"Résumé"}, {u"a\n😀"}, {u'a', 0xD83D}, {0xDE00, u'b'}})
        sheet.getCell(row++, 0)->set_StringValue(text);
    EXPECT_EQ(saved().sheets[0].values(),
              (std::vector<std::vector<std::string>>{
                  {toUtf8(longest)}, {"Résumé"}, {"a\n😀"}, {"a\uFFFD"}, {"\uFFFDb"}}));
}

// So many strings of varying length put the end of a record into every part of one: its header, its
// characters, a surrogate pair and its run.
TEST_F(Save, StringsSurviveEveryRecordBoundary) {
    const Font bold(u"Arial", 9, true, false, 0, false, 8, 0);
    std::vector<std::u16string> texts;
    // The three probes cover text that fits one byte per character, text that needs two, and
    // surrogate pairs. The number adds one to five digits, so lengths drift and record ends fall
    // at ever different offsets.
    for (const std::u16string probe : {u"café", u"表形式", u"😀😀😀"}) {
        for (int i = 0; i < 8000; ++i)
            texts.push_back(probe + tabulon::toUtf16(std::to_string(i * i % 99991)) + u"é");
    }
    for (int row = 0; const std::u16string& text : texts) {
        Cell& cell = *sheet.getCell(row++, 0);
        cell.set_StringValue(text);
        // The run starts at UTF-16 unit 2, which for the third probe is the start of the second
        // emoji, so it does not split a pair.
        cell.addMultiFont(2, bold);
    }

    const XlsSheet result = saved().sheets[0];
    const Workbook copy = loaded();
    for (int row = 0; row < std::ssize(texts); ++row) {
        // ASSERT stops at the first wrong row; a slip at one boundary could otherwise be reported
        // for thousands of the 24000 rows.
        ASSERT_EQ(result.at(row, 0).text, toUtf8(texts[row]));
        ASSERT_THAT(result.at(row, 0).runs, ElementsAre(Pair(2, Field(&XlsFont::bold, true))));
        ASSERT_EQ(*copy.getWorksheet(0)->getCell(row, 0)->getRichStr(),
                  (RichStrStruct{{{2, bold}}, texts[row]}));
    }
}

TEST(Strings, StartInTheRecordThatHoldsTheirFirstCharacter) {
    // Fills a record until the given number of bytes is left, writes the string, and returns what
    // follows the filling as hex.
    const auto endingWithRoomFor = [](std::size_t room) {
        LLOutputStream out(0);
        ContinuedRecord record(out, RecordId::Sst);
        record.fields().fill(kMaxRecordBody - room);
        writeUnicodeString(record, u"表ab", {});
        record.endRecord();
        return hexText(
            ByteView(out.toByteArray()).subspan(kRecordHeaderSize + kMaxRecordBody - room));
    };
    // Three bytes would hold the string's count and flags but no character, so the whole string
    // moves to a Continue record (3c) of 3 + 3 * 2 = 9 bytes.
    EXPECT_EQ(endingWithRoomFor(3), "3c000900030001688861006200");
    // Eight bytes hold the 3-byte start and two characters. The byte left over cannot take half a
    // character, so it stays unused, and the Continue record repeats the flags byte 01 before the
    // last character.
    EXPECT_EQ(endingWithRoomFor(8), "030001688861003c000300016200");
}

TEST_F(Save, StylesShowEveryAttribute) {
    Palette palette;
    palette.setColor(20, 0x123456);
    book.set_Palette(palette);
    Font font(u"Times", 10.5, true, true, Font::DoubleUnderline, true, Palette::ctBlue,
              Font::Subscript);
    Style style(Style::computedArt, Palette::ctRed, 20, Palette::ctWhite, &font, u"0.0 \"€\"",
                Style::Right, Style::Middle, -45, 4, Style::Wrap, 99, false, true, false);
    // Setting the line style alone leaves the colour given to the constructor, so all four edges
    // read back red with styles 10 to 13.
    for (int edge = 0; edge < 4; ++edge) style.getBorder(edge).set_LineStyle(edge + 10);
    style.setBorder(Style::RisingDiagonal, {Palette::ctGreen, Border::Dotted});
    // With false the cell merely borrows the style, so the style and its font must live until the
    // workbook has been saved.
    sheet.getCell(0, 0)->set_Style(&style, false);
    styleOfRow(1).set_FormatIndex(10);

    const XlsSheet result = saved().sheets[0];
    const auto line = [](int lineStyle, const char* colour) {
        return FieldsAre(lineStyle, colour);
    };
    // Some values change on the way: an orientation of -45 is stored as 90 + 45 = 135, and an
    // indent of 99 is cut to 15. The fifth border was not set, so its colour is left open.
    EXPECT_THAT(result.at(0, 0).style,
                FieldsAre("0.0 \"€\"", FieldsAre("Times", 10.5, true, true, 2, true, 2, "0000ff"),
                          ElementsAre(line(10, "ff0000"), line(11, "ff0000"), line(12, "ff0000"),
                                      line(13, "ff0000"), FieldsAre(0, _), line(4, "00ff00")),
                          4, "123456", 3, 1, true, false, 135, 15, false, true));
    EXPECT_EQ(result.at(1, 0).style.format, "0.00%");
    EXPECT_EQ(style.get_FormatIndex(), 176);
}

TEST_F(Save, FontsAreBroughtWithinLimitsAndSharedWhenWrittenAlike) {
    std::array<Font, 4> fonts;
    // The name is 32 units long, and cutting it at 31 would leave half of the emoji. The whole
    // pair is dropped instead, which leaves 30 letters.
    fonts[0].set_Name(std::u16string(30, u'n') + u"😀");
    fonts[0].set_Size(0);
    fonts[1].set_Name(u"");
    fonts[1].set_Size(1e9);
    // Sizes are stored in twentieths of a point. 10.2F is slightly below 10.2 and must round to
    // 204, not truncate to 203; 10.21 gives 204.2 and also becomes 204, so these two fonts are
    // written alike.
    fonts[2].set_Size(10.2F);
    fonts[3].set_Size(10.21);
    for (int row = 0; Font & font : fonts) styleOfRow(row++).set_Font(&font, false);

    const XlsWorkbook result = saved();
    const auto font = [&](int row) {
        const XlsFont& found = result.sheets[0].at(row, 0).style.font;
        return std::pair(found.name, found.size);
    };
    EXPECT_THAT(font(0), Pair(std::string(30, 'n'), 1));
    EXPECT_THAT(font(1), Pair("ＭＳ Ｐゴシック", 409));
    EXPECT_THAT(font(2), Pair(_, 10.2));
    // A workbook starts with 21 formats of its own. The four styles add three, because the last
    // two share one.
    EXPECT_THAT(result.styles, SizeIs(21 + 3));
}

TEST_F(Save, CellsRowsAndColumnsWithoutAStyleTakeTheDefault) {
    Font font(u"Courier", 8, false, false, 0, false, 8, 0);
    Style base;
    base.set_Font(&font, false);
    base.set_Format(u"0.000");
    book.set_Style(&base, false);
    sheet.getCell(0, 0)->set_IntValue(1);
    Style own;
    own.set_Pattern(Style::Solid);
    RowProperties row;
    row.set_Style(&own, false);
    sheet.setRowProperties(1, row);
    ColProperties column;
    sheet.setColProperties(0, column);
    // Properties are copied when set, so column 0 keeps its missing style although the same object
    // is changed here and used again for column 1.
    column.set_Style(&own, false);
    sheet.setColProperties(1, column);

    const XlsSheet result = saved().sheets[0];
    EXPECT_EQ(result.at(0, 0).style.font.name, "Courier");
    EXPECT_EQ(result.at(0, 0).style.format, "0.000");
    EXPECT_EQ(result.rows.at(1).style.pattern, 1);
    EXPECT_EQ(result.columns.at(0).style.pattern, 0);
    EXPECT_EQ(result.columns.at(1).style.pattern, 1);
}

TEST_F(Save, RowsKeepTheirHeightsWithOrWithoutCells) {
    sheet.set_StdRowHeight(18);
    RowProperties properties;
    for (int row = 0; row < 140; row += 2) {
        properties.set_Height(row + 1);
        sheet.setRowProperties(row, properties);
        // The cell goes into the following odd row, which has no properties: row 6 gets height 7
        // and its cell lands in row 7. This leaves rows with a height alone, rows with a cell
        // alone and rows with neither.
        if (row % 3 == 0) sheet.getCell(row + 1, row)->set_IntValue(row);
    }
    properties.set_Height(1e9);
    sheet.setRowProperties(65535, properties);

    const XlsSheet result = saved().sheets[0];
    for (int row = 0; row < 140; row += 2) EXPECT_EQ(result.rows.at(row).size, row + 1);
    EXPECT_EQ(result.rows.at(1).size, 18);
    // The height is cut to 8192 twentieths of a point, which is 409.6.
    EXPECT_EQ(result.rows.at(65535).size, 409.6);
    EXPECT_EQ(result.standardRowHeight, 18);
}

TEST_F(Save, MergesSpreadTheirStyleAndOverlapsAreDropped) {
    Style framed;
    framed.getBorder(Style::BottomEdge).set_LineStyle(Border::Thin);
    sheet.getCell(0, 2)->set_Style(&framed, false);
    // Extents count the cells beyond the first, so this covers rows 0 to 2 and columns 2 to 4.
    sheet.getCell(0, 2)->merge(2, 2);
    sheet.getCell(1, 3)->set_IntValue(7);
    // This range covers rows 2 to 7 and columns 0 to 2. It meets the first one at (2,2) and is
    // dropped, and it must not block the merges below, which use column 2 of rows 3 to 7.
    sheet.getCell(2, 0)->merge(5, 2);
    for (int row = 3; row < 1030; ++row) sheet.getCell(row, 2)->merge(0, 1);

    const XlsSheet result = saved().sheets[0];
    // One large merge and 1027 small ones remain. At 8 bytes each they are more than a single
    // record can hold, so the list has to be split.
    ASSERT_THAT(result.merges, SizeIs(1028));
    EXPECT_EQ(result.merges[0], (XlsRange{0, 2, 2, 4}));
    EXPECT_EQ(result.merges.back(), (XlsRange{1029, 1029, 2, 3}));
    // The style of the top left cell reaches all nine cells, while the value hidden under the
    // merge at (1,3) is kept.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(result.at(i / 3, 2 + i % 3).style.edges(), "B");
    EXPECT_EQ(result.at(1, 3).number, 7);
    EXPECT_EQ(result.at(3, 3).style.edges(), "");
    EXPECT_FALSE(result.cells.contains({3, 4}));

    // merge accepts this extent because it does not look at the cell's position; the range would
    // end in column 256, and that is found on saving.
    sheet.getCell(2000, 255)->merge(0, 1);
    EXPECT_THAT([&] { save(); }, FailsWith(ArgOutOfRange));
}

TEST_F(Save, LinksOfEveryKindReadBack) {
    // A drive's root and the bare start of a network path are written as "file:" URLs.
    const std::array<std::pair<std::u16string, std::u16string>, 5> targets{{
        {u"https://example.org/é", u"https://example.org/é"},
        {u"#Sheet!B2", u"#Sheet!B2"},
        {u"C:\\報告\\é.xls", u"C:\\報告\\é.xls"},
        {u"d:\\", u"file:///d:/"},
        {u"\\\\", u"file://"},
    }};
    for (int row = 0; const auto& [target, written] : targets)
        sheet.getCell(row++, 1)->setHyperLink(target, 0, 999);
    // The text is set after the link and still becomes its description, so the description is
    // taken on saving. It is shortened to 4061 characters; the other cells have no text and give
    // 0.
    sheet.getCell(0, 1)->set_StringValue(std::u16string(5000, u'x'));

    const std::vector<XlsLink> links = saved().sheets[0].links;
    const Workbook copy = loaded();
    ASSERT_THAT(links, SizeIs(targets.size()));
    for (int row = 0; row < std::ssize(targets); ++row) {
        const std::u16string& written = targets[row].second;
        EXPECT_THAT(links[row], FieldsAre(XlsRange{row, row, 1, 255}, toUtf8(written),
                                          SizeIs(row == 0 ? 4061 : 0)));
        EXPECT_THAT(copy.getWorksheet(0)->getCell(row, 1)->get_HyperLink(),
                    Pointee(FieldsAre(written, CellExtent{0, 254})));
    }
}

// The records of a substream, by number, with a count after those that repeat.
constexpr const char* kListRecords = R"(
import itertools, olefile, struct, sys
stream = olefile.OleFileIO(sys.argv[1]).openstream("Workbook").read()
ids, position, substreams = [], 0, int(sys.argv[2]) + 1
while substreams:
    id, length = struct.unpack_from("<HH", stream, position)
    ids.append(id)
    position += 4 + length
    if id == 0x000A:
        substreams -= 1
        ids = ids if not substreams else []
print(" ".join(f"{id:x}" + (f"*{n}" if n > 1 else "") for id, group in itertools.groupby(ids)
               for n in [len(list(group))]))
)";

TEST_F(Save, RecordsComeInTheirOrder) {
    // Each call saves again, so the list shows the workbook as it is then. Substream 0 holds the
    // workbook's globals and 1 the first sheet.
    const auto savedRecords = [&](int substream) {
        save();
        return outputOf({kPython, "-c", kListRecords, path, std::to_string(substream)});
    };
    const std::string settings =
        "809 e1 c1 e2 5c 42 161 13d 9c 19 12 13 1af 1bc 3d 40 8d 22 e 1b7 da 31*5 ";
    const std::string sheets = " e0*21 293*6 160 85 8c 1c1 fc ff a\n";
    EXPECT_EQ(savedRecords(0), settings + "41e*12" + sheets);
    // The locale changes the number formats written (41e): 12 in Japanese and 8 here. It is shared
    // by the whole process, so it has to be put back afterwards.
    Workbook::setLocale(1);
    EXPECT_EQ(savedRecords(0), settings + "41e*8" + sheets);
    Workbook::setLocale(Workbook::japaneseLocale);

    sheet.getCell(0, 0)->set_StringValue(u"text");
    styleOfRow(1).set_Pattern(Style::Solid);
    // The merge spreads the style over two empty cells, which share one record (be). The cell
    // below has a link but no content and is written as a single blank (201).
    sheet.getCell(1, 0)->merge(0, 1);
    sheet.getCell(2, 0)->setHyperLink(u"#A1", 0, 0);
    sheet.setColProperties(0, {});
    sheet.set_StdColWidth(10);
    sheet.set_PageBreaks({3});
    PageLayout layout;
    layout.set_TopMargin(30);
    sheet.set_PageLayout(layout);
    sheet.addShape(new ShapeLine(pt(0), pt(0), pt(9), pt(9)));
    EXPECT_EQ(savedRecords(1),
              "809 20b d c f 11 10 5f 2a 2b 82 80 225 81 14 15 1b 83 84 28 a1 55 7d 200 208*3 fd "
              "be 201 d7 ec 5d 23e 1d 99 e5 ef 1b8 a\n");
}

TEST_F(Save, LongListsStayWithinOneRecord) {
    sheet.set_PageHeader(std::u16string(9000, u'h'));
    sheet.set_PageBreaks(std::vector<int>(2000, 3));
    // With the fixture's sheet this makes 4113. At two bytes each, a list of sheet numbers would
    // take 8226 bytes, just over the 8224 a record may hold.
    for (int i = 0; i < 4112; ++i) book.addWorksheet(tabulon::toUtf16(std::to_string(i)));

    const XlsWorkbook result = saved();
    EXPECT_THAT(result.sheets, SizeIs(4113));
    EXPECT_THAT(result.sheets[0].page.header, SizeIs(255));
    EXPECT_THAT(result.sheets[0].pageBreaks, SizeIs(1026));
}

TEST_F(Save, PropertiesSurviveInAnyLocaleAndScript) {
    for (const int locale : {1, Workbook::japaneseLocale}) {
        // Locale 1 has no code page for Japanese or Cyrillic text, so the properties must not
        // depend on the locale's encoding. One text goes into each of the two property streams.
        for (const std::u16string text : {u"Résumé", u"報告書", u"Отчёт 😀"}) {
            Workbook::setLocale(locale);
            book.get_Properties()->set_Keyword(text);
            book.get_Properties()->set_Company(text);
            EXPECT_THAT(saved().properties, IsSupersetOf({Pair("keywords", toUtf8(text)),
                                                          Pair("company", toUtf8(text))}));
            Workbook copy = loaded();
            EXPECT_EQ(copy.get_Properties()->get_Keyword(), text);
            EXPECT_EQ(copy.get_Properties()->get_Company(), text);
        }
    }
}

// Spreadsheet programs find some properties by their place, so the layout is fixed: here for empty
// texts and one sheet of a five-letter name.
TEST_F(Save, PropertySetsKeepTheirLayout) {
    // The section's offset stands at byte 44, after a 28-byte header and a 16-byte identifier.
    // Offsets in the pairs count from the start of the section, so property 12 is found by adding
    // its offset to that.
    constexpr const char* kListProperties = R"(
import olefile, struct, sys
container = olefile.OleFileIO(sys.argv[1])
for name in ("\x05SummaryInformation", "\x05DocumentSummaryInformation"):
    stream = container.openstream(name).read()
    section = struct.unpack_from("<I", stream, 44)[0]
    size, count = struct.unpack_from("<II", stream, section)
    pairs = struct.unpack_from(f"<{2 * count}I", stream, section + 8)
    print(len(stream), size, *pairs)
headings = section + dict(zip(pairs[::2], pairs[1::2]))[12]
print(*struct.unpack_from("<IIII11sII", stream, headings))
)";
    book.get_Properties();
    save();
    // Both streams are 4096 bytes long although their sections are far shorter. In the second,
    // property 13 starts at 140 and takes 12 bytes plus "Sheet" and its null, 18 in all, so
    // property 12 starts at 158. A longer sheet name would move it.
    EXPECT_EQ(outputOf({kPython, "-c", kListProperties, path}),
              "4096 232 1 88 2 96 3 108 4 120 5 132 8 144 18 176 12 200 13 212 19 224\n"
              "4096 195 1 80 15 88 23 100 11 108 16 116 19 124 22 132 13 140 12 158\n"
              "4108 2 30 11 b'Worksheets\\x00' 3 1\n");
}

TEST_F(Save, FailsWhenAnIndexCannotBeHeld) {
    // The styles count as different even though indents above 15 are written as 15. Together with
    // the workbook's own formats they exceed what a 16-bit index can number.
    for (int row = 0; row < 65536; ++row) styleOfRow(row).set_Indent(row);
    EXPECT_THAT([&] { save(); }, FailsWith(SaveFailed));
}

TEST_F(Save, AFailedWriteLeavesTheEarlierFile) {
    folder.write("book.xls", "earlier");
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Lowering the soft limit alone lets the process raise it again. The write must fail with an
    // error, so SIGXFSZ is ignored; by default that signal would end the process.
    const rlimit tight{1024, usual.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    const auto saveOnFullDisk = [&] {
        setrlimit(RLIMIT_FSIZE, &tight);
        // A shared_ptr runs its deleter even for a null pointer, so the limit is restored while
        // the exception leaves the lambda, before the test framework writes anything.
        const std::shared_ptr<void> restore(nullptr,
                                            [&](void*) { setrlimit(RLIMIT_FSIZE, &usual); });
        save();
    };
    EXPECT_THAT(saveOnFullDisk, FailsWith(SaveFailed));
    std::signal(SIGXFSZ, handler);
    // The failed save must leave neither a partial file nor a temporary one beside the earlier
    // workbook.
    EXPECT_THAT(folder.list(), ElementsAre("book.xls"));
    EXPECT_EQ(contentsOf(path), "earlier");
}

}  // namespace
}  // namespace Ledgerloom
