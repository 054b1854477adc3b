// Building and saving large workbooks, from the first cell to the closed file.
#include <benchmark/benchmark.h>
#include <bookwright/workbook.h>
#include <malloc.h>
#include <sheetbridge/sheet_bridge.h>

#include <fstream>

#include "common/unicode.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace Ledgerloom;
using tabulon::toUtf16;
using tabulon::test::ScratchFolder;

constexpr int kColumns = 20;
// The most rows that a sheet of an .xls file can have. With 20 columns, a full sheet has 1,310,720
// cells.
constexpr int kRowCount = 65536;

/// How far the resident memory rises above where it stood when this object was made.
class PeakMemory {
public:
    PeakMemory() {
        // Gives freed heap memory back first, so that what earlier benchmarks left behind does not
        // raise the starting point.
        malloc_trim(0);
        // The temporary stream is closed at the end of this statement, so the reset has taken
        // effect before the mark is read below.
        std::ofstream("/proc/self/clear_refs") << "5";  // resets the kernel's high-water mark
        start_ = highWaterMark();
    }

    // The mark never falls by itself, so after several passes this is the highest rise among them
    // and not their sum.
    double bytes() const { return highWaterMark() - start_; }

private:
    static double highWaterMark() {
        std::ifstream status("/proc/self/status");
        // Skips word by word to the label, which the number follows. If the label is missing, the
        // stream has failed, the next read changes nothing and the result is 0.
        for (std::string word; status >> word && word != "VmHWM:";) {
        }
        double kibibytes = 0;
        status >> kibibytes;
        return kibibytes * 1024;
    }

    double start_;
};

/// Times `build`, which makes `items` things and saves them to the path that it is given.
template <typename Build>
void measure(benchmark::State& state, std::int64_t items, Build build) {
    const ScratchFolder folder;
    // Made right before the loop, so that memory taken during setup counts towards the starting
    // point.
    const PeakMemory peak;
    for (auto _ : state) build(folder.file("book.xls"));
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["peak_bytes_per_item"] = peak.bytes() / static_cast<double>(items);
}

template <typename Fill>
void measureSheet(benchmark::State& state, std::int64_t items, Fill fill) {
    // The workbook is created and destroyed within each pass, so both are timed along with filling
    // and saving.
    measure(state, items, [&](const std::string& path) {
        Workbook book;
        fill(*book.addWorksheet(u"Data"));
        book.save(toUtf16(path));
    });
}

std::u16string distinctText(int number) {
    return toUtf16("Entry number " + std::to_string(number));
}

std::vector<std::shared_ptr<Style>> someStyles() {
    std::vector<std::shared_ptr<Style>> styles;
    for (int color = Palette::ctBlack; color <= Palette::ctGray80; ++color) {
        Style& style = *styles.emplace_back(std::make_shared<Style>());
        // release() gives up the heap copy of the font, so nothing here frees it after it is
        // passed to the style.
        style.set_Font(Font(u"Liberation Sans", 10, color % 2 == 0, false, 0, false, color, 0)
                           .clone()
                           .release(),
                       true);
        style.set_Format(u"#,##0.00");
        style.getVecBorder().fill({color, Border::Thin});
    }
    return styles;
}

void fillStyledCells(Worksheet& sheet, int count,
                     const std::vector<std::shared_ptr<Style>>& styles) {
    // Cells are filled row by row: number 45 is column 5 of row 2. The styles go round in turn,
    // and the cells share them instead of holding copies.
    for (int i = 0; i < count; ++i) {
        Cell& cell = *sheet.getCell(i / kColumns, i % kColumns);
        cell.shareStyle(styles[i % styles.size()]);
        // A third of the cells each get text, whole numbers and fractions. Every text is
        // different, so no two cells can share a string.
        if (i % 3 == 0) cell.set_StringValue(distinctText(i));
        if (i % 3 == 1) cell.set_IntValue(i);
        if (i % 3 == 2) cell.set_DoubleValue(i / 7.0);
    }
}

/// Joins pairs of neighbouring cells, spread evenly over the rows that `rows` gives.
void addMerges(Worksheet& sheet, int count, int rows) {
    constexpr int kPairsPerRow = kColumns / 2;
    // For 50,000 merges, 5,000 rows are needed and every 13th of the 65,536 is used. The inner max
    // avoids a division by zero below ten merges, and the outer one keeps the step from becoming
    // 0.
    const int rowStep = std::max(1, rows / std::max(1, count / kPairsPerRow));
    // With a step of 13, merge 25 starts at row 26, column 10 and takes in column 11.
    for (int i = 0; i < count; ++i)
        sheet.getCell(i / kPairsPerRow * rowStep % rows, i % kPairsPerRow * 2)->merge(0, 1);
}

/// Image files of 10,000 bytes each, in three kinds by turns.
class Images {
public:
    // Each file repeats a single byte, its number cut to a char, so the contents recur after 256
    // files.
    explicit Images(int count) {
        for (int i = 0; i < count; ++i)
            paths_.push_back(toUtf16(
                folder_.write(std::to_string(i), std::string(10000, static_cast<char>(i)))));
    }

    /// Places the pictures one below the other from the top of the sheet.
    void addTo(Worksheet& sheet) const {
        const Length side(100, Length::Point);
        for (int i = 0; const std::u16string& path : paths_) {
            // Has to come before the increment in the call below. Picture 3 starts 300 points
            // down.
            const Length top(i * side.points(), Length::Point);
            sheet.addShape(
                std::make_unique<ShapePicture>(i++ % 3, path, Length(), top, side, side).release());
        }
    }

private:
    // Held as a member so that the folder lives as long as the paths that point into it.
    ScratchFolder folder_;
    std::vector<std::u16string> paths_;
};

void styledCells(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0) * kColumns);
    measureSheet(state, count,
                 [&](Worksheet& sheet) { fillStyledCells(sheet, count, someStyles()); });
}
// Runs with 4,096, 16,384 and 65,536 rows; the last is a full sheet.
BENCHMARK(styledCells)->RangeMultiplier(4)->Range(4096, 65536)->Unit(benchmark::kMillisecond);

// The full sheet again, with merges or pictures on top; counted in cells.
void styledCellsWithMerges(benchmark::State& state) {
    measureSheet(state, kRowCount * kColumns, [&](Worksheet& sheet) {
        fillStyledCells(sheet, kRowCount * kColumns, someStyles());
        addMerges(sheet, static_cast<int>(state.range(0)), kRowCount);
    });
}
BENCHMARK(styledCellsWithMerges)->Arg(50000)->Unit(benchmark::kMillisecond);

void styledCellsWithPictures(benchmark::State& state) {
    // The image files are written here, outside the timed part.
    const Images images(static_cast<int>(state.range(0)));
    measureSheet(state, kRowCount * kColumns, [&](Worksheet& sheet) {
        fillStyledCells(sheet, kRowCount * kColumns, someStyles());
        images.addTo(sheet);
    });
}
BENCHMARK(styledCellsWithPictures)->Arg(2000)->Unit(benchmark::kMillisecond);

void merges(benchmark::State& state) {
    measureSheet(state, state.range(0), [&](Worksheet& sheet) {
        // Joins blocks of two rows by two columns, ten to a band, and the steps of 2 keep them
        // from overlapping. Merge 13 covers rows 2 and 3 of columns 6 and 7. The largest run ends
        // at row 39999, within the sheet.
        for (int i = 0; i < state.range(0); ++i) sheet.getCell(i / 10 * 2, i % 10 * 2)->merge(1, 1);
    });
}
BENCHMARK(merges)->Arg(12500)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

void pictures(benchmark::State& state) {
    const Images images(static_cast<int>(state.range(0)));
    measureSheet(state, state.range(0), [&](Worksheet& sheet) { images.addTo(sheet); });
}
BENCHMARK(pictures)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

ILLCpp::CLLSheet borderedTable(int rows) {
    using namespace ILLCpp;
    const CLLFontSpec font{u"Liberation Sans", 9};
    CLLSheet sheet{.name = u"Data", .columnWidths = CLLArray<double>(kColumns, 60)};
    for (int i = 0; i < rows * kColumns; ++i) {
        // A row has to be added at its first column, because the cell is appended to the last row
        // below.
        if (i % kColumns == 0) sheet.rows.push_back({.height = 12});
        CLLCell cell{.row = i / kColumns, .column = i % kColumns, .font = font};
        cell.valueKind = i % 2 == 0 ? CLLValueKind::String : CLLValueKind::Double;
        // Even cells hold a text of their own, and odd ones a number with its format in place of
        // the text.
        cell.runs = {{i % 2 == 0 ? distinctText(i) : u"#,##0.00", 0, i / 7.0, font}};
        for (const auto side : {LeftBorder, RightBorder, TopBorder, BottomBorder})
            cell.borders[side].present = true;
        sheet.rows.back().cells.push_back(std::move(cell));
    }
    return sheet;
}

void bridgedCells(benchmark::State& state) {
    using ILLCpp::LLErr;
    // Built once and handed to every pass, so making the table is not timed. The argument should
    // be a multiple of 20, so that it equals the number of cells: 225,000 gives 11,250 rows.
    ILLCpp::CLLSheet sheet = borderedTable(static_cast<int>(state.range(0) / kColumns));
    measure(state, state.range(0), [&](const std::string& path) {
        ILLCpp::ILLCppInterface bridge;
        bridge.init();
        // The chain stops at the first step that fails, so lastError() is read before any later
        // step runs.
        if (bridge.createNewDocument() != LLErr::Ok ||
            bridge.writeExcelSheet(&sheet) != LLErr::Ok ||
            bridge.saveDocument(path.c_str()) != LLErr::Ok)
            state.SkipWithError(bridge.lastError().c_str());
    });
}
BENCHMARK(bridgedCells)->Arg(225000)->Unit(benchmark::kMillisecond);

}  // namespace
