// Sheet records through the bridge, as xlrd reads them.
#include <gmock/gmock.h>
#include <sheetbridge/sheet_bridge.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "common/md5.h"
#include "common/unicode.h"
#include "tests/support/hex.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/workbook_judge.h"

namespace ILLCpp {
namespace {

using namespace tabulon::test;
using namespace testing;

// Each test fills sheet records, passes them to an ILLCppInterface, saves the workbook and checks
// what readWorkbook finds in the saved file. The Bridge fixture opens a new document before each
// test and supplies the path to save to. Its written() covers the common case of one sheet in and
// the last sheet out, while saved() can be called again as a document grows. The final test does
// without the fixture, because it needs a bridge that has not been initialised.
constexpr CLLColor kRed{1, 0, 0};
constexpr CLLColor kBlue{0, 0, 1};

// The single run matters: tests change the font through runs[0], which must exist.
CLLCell textCell(std::u16string text) {
    return {.runs = {{.text = std::move(text), .font = {u"Arial", 10}}},
            .valueKind = CLLValueKind::String};
}

/// A sheet with the cells one below the other.
CLLSheet columnOf(const std::vector<CLLCell>& cells) {
    // A cell's row is the number of rows so far, so the first gets 0 and the second 1. The loop
    // variable is a copy, which leaves the caller's cells unchanged.
    CLLSheet sheet{.name = u"Sheet"};
    for (CLLCell cell : cells) {
        cell.row = static_cast<int>(sheet.rows.size());
        sheet.rows.push_back({12, {cell}});
    }
    return sheet;
}

// Holds one bridge with an open document for each test. Sheets written during a test gather in
// that document, so a second save holds the earlier ones too.
class Bridge : public Test {
protected:
    void SetUp() override {
        // init() has to come before createNewDocument(), which otherwise answers CreateFailed. A
        // failed ASSERT here keeps the test body from running.
        bridge.init();
        ASSERT_EQ(bridge.createNewDocument(), LLErr::Ok);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // save the read is still attempted.
    XlsWorkbook saved() {
        EXPECT_EQ(bridge.saveDocument(path.c_str()), LLErr::Ok) << bridge.lastError();
        return readWorkbook(path);
    }

    // Takes the sheet by value because writeExcelSheet wants a mutable record and may change it,
    // as it does with a column width that is too large.
    XlsSheet written(CLLSheet sheet) {
        EXPECT_EQ(bridge.writeExcelSheet(&sheet), LLErr::Ok);
        return saved().sheets.back();
    }

    // Must stay ahead of `path`, whose initialiser asks this folder for a file name. The accents
    // in that name also put non-ASCII paths to the test.
    ScratchFolder folder;
    std::string path = folder.file("résumé.xls");
    ILLCppInterface bridge;
};

// For a number, the run's text is the number format, and the value kind picks which of the run's
// two numbers is written: 2000000000 rather than 0.5 in the first cell, 0.125 rather than 7 in the
// second.
TEST_F(Bridge, NumbersKeepTheirValueFormatAndFont) {
    const XlsSheet sheet = written(columnOf({
        {.runs = {{u"#,##0", 2000000000, 0.5}},
         .valueKind = CLLValueKind::Integer,
         .font = {u"Courier", 9.5, kRed, true}},
        {.runs = {{u"0.00%", 7, 0.125}}, .valueKind = CLLValueKind::Double},
        {.valueKind = CLLValueKind::Double},
        {.runs = {{u"ignored"}}},
    }));
    // Four cells go in but two values come out: a Double without a run and a cell without a value
    // kind leave no value behind.
    EXPECT_THAT(sheet.values(), ElementsAre(ElementsAre("2000000000"), ElementsAre("0.125")));
    EXPECT_EQ(sheet.at(0, 0).style.format, "#,##0");
    EXPECT_THAT(sheet.at(0, 0).style.font,
                FieldsAre("Courier", 9.5, true, false, 0, false, 0, "ff0000"));
    EXPECT_EQ(sheet.at(1, 0).style.format, "0.00%");
    // No font was given for this cell, so the name is the default one.
    EXPECT_EQ(sheet.at(1, 0).style.font.name, "ＭＳ Ｐゴシック");
    // Without a value kind the run's text is not taken as a format either.
    EXPECT_EQ(sheet.at(3, 0).style.format, "General");
}

// The first run that has text gives the cell its font, and each later one is recorded with the
// position where it starts. The cell's own font, size 20 here, gives way to that of the runs.
TEST_F(Bridge, RunsAreJoinedAndEachKeepsItsFont) {
    const auto run = [](const char16_t* text, double size) {
        return CLLRun{.text = text, .font = {u"Arial", size}};
    };
    const XlsSheet sheet = written(columnOf({
        {.runs = {run(u"ab", 8), run(u"表cd", 9), run(u"é", 10)},
         .valueKind = CLLValueKind::String,
         .font = {u"Other", 20}},
        {.runs = {run(u"", 8), run(u"a", 9), run(u"", 10), run(u"b", 12), run(u"", 14)},
         .valueKind = CLLValueKind::String},
    }));
    // Matches one entry of `runs`: the start position paired with a font of that size.
    const auto from = [](int position, double size) {
        return Pair(position, Field(&XlsFont::size, size));
    };
    EXPECT_EQ(sheet.at(0, 0).text, "ab表cdé");
    EXPECT_EQ(sheet.at(0, 0).style.font.size, 8);
    // Positions count characters, not UTF-8 bytes: "ab" fills 0 and 1, "表cd" fills 2 to 4, so "é"
    // starts at 5.
    EXPECT_THAT(sheet.at(0, 0).runs, ElementsAre(from(2, 9), from(5, 10)));
    EXPECT_EQ(sheet.at(1, 0).style.font.size, 9);
    // Empty runs vanish wherever they stand: "a" starts the text with size 9, "b" follows at 1,
    // and the closing size 14 leaves no entry.
    EXPECT_THAT(sheet.at(1, 0).runs, ElementsAre(from(1, 12)));
}

// Row 0 holds a plain cell and each further row a cell with one change. If two styles were merged
// by mistake, a change would be lost or would show up in the plain cell.
TEST_F(Bridge, CellsThatDifferInOneTraitDoNotShareAStyle) {
    // `set` makes one change to a text cell and `shows` tells whether a style read back has it.
    // `shows` must be false for the plain cell.
    struct Trait {
        std::function<void(CLLCell&)> set;
        std::function<bool(const XlsStyle&)> shows;
    };
    // A default CLLColor is black and still counts as a fill, unlike no fill at all.
    std::vector<Trait> traits{
        {[](auto& c) { c.fill = CLLColor{}; }, [](auto& s) { return s.fill == "000000"; }},
        {[](auto& c) {
             // Components run from 0 to 1 and are rounded: 0.5 * 255 = 127.5 becomes 128, which is
             // 80 in hexadecimal.
             c.fill = {0.5, 0.5, 0.5};
         },
         [](auto& s) { return s.fill == "808080"; }},
        {[](auto& c) {
             // Components outside the range are clamped, so 1e30 gives ff and -1 gives 00. NaN
             // gives 00 as well.
             c.fill = {1e30F, NAN, -1};
         },
         [](auto& s) { return s.fill == "ff0000"; }},
        {[](auto& c) { c.horzAlignment = CLLHorzAlignment::Right; },
         [](auto& s) { return s.horizontal == 3; }},
        {[](auto& c) { c.horzAlignment = CLLHorzAlignment::Distributed; },
         [](auto& s) { return s.horizontal == 7; }},
        {[](auto& c) { c.vertAlignment = CLLVertAlignment::Center; },
         [](auto& s) { return s.vertical == 1; }},
        {[](auto& c) { c.textControl = CLLTextControl::Wrap; }, [](auto& s) { return s.wrap; }},
        {[](auto& c) { c.textControl = CLLTextControl::ShrinkToFit; },
         [](auto& s) { return s.shrink; }},
        {[](auto& c) { c.runs[0].font.name = u"Times"; },
         [](auto& s) { return s.font.name == "Times"; }},
        {[](auto& c) { c.runs[0].font.size = 7; }, [](auto& s) { return s.font.size == 7; }},
        {[](auto& c) { c.runs[0].font.color = kBlue; },
         [](auto& s) { return s.font.colour == "0000ff"; }},
        {[](auto& c) { c.runs[0].font.bold = true; }, [](auto& s) { return s.font.bold; }},
        {[](auto& c) { c.runs[0].font.italic = true; }, [](auto& s) { return s.font.italic; }},
    };
    for (int side = 0; side < BorderSideCount; ++side) {
        // Each side is tried in black and in red, so that neither the line nor its colour can be
        // dropped unnoticed.
        for (const auto& [color, name] : {std::pair{CLLColor{}, "000000"}, {kRed, "ff0000"}}) {
            // The functions outlive this pass of the loop, so they capture the side, colour and
            // name by value.
            traits.push_back({[=, color = color](CLLCell& c) {
                                  c.borders[side] = {color, true};
                              },
                              [=, name = name](const XlsStyle& s) {
                                  // The side's index picks its letter, 0 for L up to 5 for /, so
                                  // the order of the letters has to follow that of the sides.
                                  // Comparing the whole string also proves that no other edge was
                                  // drawn.
                                  return s.edges() == std::string(1, "LRTB\\/"[side]) &&
                                         s.borders[side].colour == name;
                              }});
        }
    }

    std::vector<CLLCell> cells{textCell(u"plain")};
    // The reference from emplace_back is used at once, before the next cell can make the vector
    // move its elements.
    for (const Trait& trait : traits) trait.set(cells.emplace_back(textCell(u"x")));
    const XlsSheet sheet = written(columnOf(cells));
    for (int row = 0; const Trait& trait : traits) {
        // The increment comes first, so the first trait is looked up in row 1, below the plain
        // cell. The next line uses the row already advanced, for its message alone.
        EXPECT_TRUE(trait.shows(sheet.at(++row, 0).style)) << row;
        EXPECT_FALSE(trait.shows(sheet.at(0, 0).style)) << row;
    }
}

TEST_F(Bridge, LaysOutRowsColumnsMergesAndThePage) {
    CLLCell merged = textCell(u"merged");
    // Spans count the additional rows and columns: 1 and 1 from row 0, column 1 cover rows 0 to 1
    // and columns 1 to 2.
    merged.rowSpan = 1;
    merged.column = merged.columnSpan = 1;
    CLLCell skipped = textCell(u"skipped");
    // A negative row span leaves the cell out without an error, whereas a negative column span
    // makes the write throw.
    skipped.rowSpan = -1;
    // Mixes values within the limits with some beyond them: heights of -5 and 500 become 0 and
    // 409, and a width of 600 becomes 500.
    CLLSheet record{
        .name = u"Layout",
        .rows = {{20, {merged, skipped}}, {-5}, {500}, {30.5}},
        .columnWidths = {600, 3.75, 60},
        .pageSetup = {CLLPaper::B4, CLLOrientation::Landscape, 9, 18, 36, 720},
        .pageHeader = u"Head",
        .pageFooter = u"Foot",
        .pageBreaks = {2, 3},
    };
    ASSERT_EQ(bridge.writeExcelSheet(&record), LLErr::Ok);
    // The limit is written back into the caller's record, not just into the file.
    EXPECT_EQ(record.columnWidths[0], 500);

    const XlsSheet sheet = saved().sheets.at(0);
    // Ignores the line's index and allows a small difference, because the file format stores sizes
    // in whole steps.
    const auto sized = [](double size) {
        return Pair(_, Field(&XlsLine::size, DoubleNear(size, 0.03)));
    };
    EXPECT_THAT(sheet.values(), ElementsAre(ElementsAre("merged")));
    EXPECT_THAT(sheet.merges, ElementsAre(XlsRange{0, 1, 1, 2}));
    EXPECT_THAT(sheet.rows, ElementsAre(sized(20), sized(0), sized(409), sized(30.5)));
    EXPECT_THAT(sheet.columns, ElementsAre(sized(500), sized(3.75), sized(60)));
    EXPECT_THAT(sheet.page, FieldsAre("Head", "Foot", 12, 100, true, ElementsAre(9, 18, 36, 720)));
    EXPECT_THAT(sheet.pageBreaks, ElementsAre(2, 3));
}

// The first corner fixes the position and the distance between the corners the size, even when the
// second lies up and to the left. With cells of 10 by 10, (20, 10) is column 2, row 1, and a size
// of 10 by 10 ends at (30, 20), column 3, row 2.
TEST_F(Bridge, PlacesPicturesAtTheirFirstCorner) {
    const std::u16string image = tabulon::toUtf16(folder.write("image", std::string(40, 'x')));
    const XlsSheet sheet = written({
        .name = u"Pictures",
        .rows = {{10}, {10}, {10}},
        .columnWidths = {10, 10, 10, 10},
        .pictures = {{20, 10, 10, 0, image, CLLImageType::Png},
                     {0, 0, 5, 5, image, CLLImageType::Jpeg},
                     {0, 0, 5, 5, image}},
    });
    const auto kind = [](const char* name) { return Field(&XlsShape::kind, name); };
    // Shapes come back in the order given, and a picture without an image type is read as "emf".
    ASSERT_THAT(sheet.shapes, ElementsAre(kind("png"), kind("jpeg"), kind("emf")));
    EXPECT_EQ(sheet.shapes[0].cells, (XlsRange{1, 2, 2, 3}));
}

TEST_F(Bridge, WritesPropertiesOnlyWhenGiven) {
    CLLSheet sheet{.name = u"Sheet"};
    ASSERT_EQ(bridge.writeExcelSheet(&sheet), LLErr::Ok);
    EXPECT_THAT(saved().properties, IsEmpty());

    // Properties can be set after a sheet was written and the document saved. The next save
    // replaces the file and includes them, with an empty keywords entry that the record does not
    // supply.
    const CLLDocProperty properties{u"Résumé", u"Subject", u"著者", u"会社"};
    ASSERT_EQ(bridge.setDocumentProperty(&properties), LLErr::Ok);
    EXPECT_THAT(saved().properties,
                ElementsAre(Pair("author", "著者"), Pair("company", "会社"), Pair("keywords", ""),
                            Pair("subject", "Subject"), Pair("title", "Résumé")));
}

TEST_F(Bridge, ASheetThatNoWorkbookCanHoldThrowsTheReason) {
    // The order counts, since all cases share one document. "A" throws for its width but stays in
    // the workbook, so "a" then fails as a duplicate, which also shows that names are compared
    // without regard to case. Width 3.7 is refused here while 3.75 passes in the layout test, and
    // column 256 is one past the last.
    std::pair<CLLSheet, const char*> cases[]{
        {{.name = u"a/b"}, "Invalid Value Worksheet.SheetName : a/b"},
        {{.name = u"A", .columnWidths = {3.7}}, "Arg out of range ColProperties.set_Width2"},
        {{.name = u"a"}, "Duple sheet nameaddWorksheet"},
        {{.name = u"B", .rows = {{10, {{.column = 256}}}}}, "Arg out of range Worksheet.getCell"},
        {{.name = u"C", .rows = {{10, {{.columnSpan = -1}}}}}, "Arg out of range Cell.merge"},
    };
    for (auto& fault : cases)
        EXPECT_THAT([&] { (void)bridge.writeExcelSheet(&fault.first); },
                    ThrowsMessage<Ledgerloom::LLException>(StrEq(fault.second)));
}

// Unlike a bad sheet, a failed save does not throw: it returns SaveFailed and leaves the reason in
// lastError().
TEST_F(Bridge, AFailedSaveSaysWhyAndLeavesNothing) {
    const auto expectFailure = [&](const std::string& target, const char* reason) {
        EXPECT_EQ(bridge.saveDocument(target.c_str()), LLErr::SaveFailed);
        EXPECT_THAT(bridge.lastError(), HasSubstr(reason));
    };
    expectFailure(path, "No Worksheet");
    CLLSheet sheet{.name = u"Sheet"};
    ASSERT_EQ(bridge.writeExcelSheet(&sheet), LLErr::Ok);
    expectFailure(folder.file("missing/book.xls"), "No such file");
    // The byte E9 opens a longer UTF-8 sequence, which the full stop after it cannot continue.
    expectFailure(folder.file("\xE9.xls"), "UTF-8");
    // Checked after all the failures, so any partial or temporary file left in the folder would
    // show.
    EXPECT_THAT(folder.list(), IsEmpty());
}

// A sheet reads its pictures' files, which may go as soon as it is written.
TEST_F(Bridge, ASheetReadsItsPicturesAtOnce) {
    // Pictures are stored without being decoded, so any bytes will do for an image.
    const std::string image = "not decoded";
    const std::string file = folder.write("image.png", image);
    CLLSheet sheet{
        .name = u"First",
        .pictures = {
            {.x2 = 9, .y2 = 9, .path = tabulon::toUtf16(file), .imageType = CLLImageType::Png}}};
    ASSERT_EQ(bridge.writeExcelSheet(&sheet), LLErr::Ok);
    // With the file gone, the second sheet can only show the picture if the bridge kept the
    // contents it read for the first.
    std::filesystem::remove(file);
    sheet.name = u"Again";
    ASSERT_EQ(bridge.writeExcelSheet(&sheet), LLErr::Ok);
    const auto sheets = saved().sheets;
    ASSERT_EQ(sheets.size(), 2);
    for (const auto& saved : sheets)
        EXPECT_THAT(
            saved.shapes,
            ElementsAre(Field(&XlsShape::imageMd5,
                              tabulon::hexText(tabulon::MD5Digest(tabulon::asBytes(image))))));

    // No earlier sheet has used this path, so there is nothing to fall back on, and the write
    // throws with the path in its reason.
    sheet = {.name = u"Missing", .pictures = {{.path = u"/missing.png"}}};
    EXPECT_THAT([&] { (void)bridge.writeExcelSheet(&sheet); },
                Throws<Ledgerloom::LLException>(
                    Property(&Ledgerloom::LLException::reason, HasSubstr("/missing.png"))));
}

// Contents kept from an earlier sheet must not be used once the file under the same path has
// changed.
TEST_F(Bridge, ASheetShowsWhatItsPictureFileHoldsWhenItIsWritten) {
    // A caller that writes each sheet's picture under one name; the third sheet shows it twice.
    const std::vector<std::string> images{"first picture", "second, a longer one", "third"};
    const std::string file = folder.file("image.png");
    const CLLPicture picture{
        .x2 = 9, .y2 = 9, .path = tabulon::toUtf16(file), .imageType = CLLImageType::Png};
    for (std::size_t i = 0; i < images.size(); ++i) {
        folder.write("image.png", images[i]);
        CLLSheet sheet{.name = tabulon::toUtf16("Sheet" + std::to_string(i)),
                       .pictures = {picture, picture}};
        // Both pictures are listed first and then cut to one, except for the third sheet.
        sheet.pictures.resize(i == 2 ? 2 : 1);
        ASSERT_EQ(bridge.writeExcelSheet(&sheet), LLErr::Ok);
    }
    // The save comes after all the rewrites, when the file holds just the last image, so the
    // earlier ones must have been read as their sheets were written.
    const auto sheets = saved().sheets;
    ASSERT_EQ(sheets.size(), images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::string digest =
            tabulon::hexText(tabulon::MD5Digest(tabulon::asBytes(images[i])));
        EXPECT_THAT(sheets[i].shapes, Each(Field(&XlsShape::imageMd5, digest))) << i;
        // Each() also accepts an empty list, so the count has to be checked separately.
        EXPECT_EQ(sheets[i].shapes.size(), i == 2 ? 2 : 1);
    }
}

// Before init() no document can be created. After it, but with no document, properties and sheets
// are refused through the return code rather than by an exception.
TEST(BridgeOrder, CallsOutOfOrderFail) {
    ILLCppInterface bridge;
    CLLSheet sheet{.name = u"Sheet"};
    const CLLDocProperty properties;
    EXPECT_EQ(bridge.createNewDocument(), LLErr::CreateFailed);
    bridge.init();
    EXPECT_EQ(bridge.setDocumentProperty(&properties), LLErr::PropertyFailed);
    EXPECT_EQ(bridge.writeExcelSheet(&sheet), LLErr::SheetFailed);
}

}  // namespace
}  // namespace ILLCpp
