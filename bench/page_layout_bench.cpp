// The cost of reading, composing and laying out one page, by the number of its runs, rules and
// shapes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "gridcast/input/page_reader.h"
#include "gridcast/layout/table_composer.h"
#include "gridcast/output/sheet_model.h"

namespace {

using namespace gridcast;
using platform::ContentRecord;
using platform::SubpathKind;
using Kind = platform::ContentKind;

constexpr float kCellWidth = 40;
constexpr float kCellHeight = 14;
// The table is about square up to 40,000 cells and grows only downwards after that: 100,000 cells
// make 200 columns and 500 rows.
constexpr int kMaxColumns = 200;

/// A page that is a table of so many cells, each drawn by `draw`.
template <class Draw>
std::vector<ContentRecord> tableOf(std::int64_t cells, Draw draw) {
    // At least one cell is needed, or the division by the number of columns would be by zero.
    const int columns = std::min(kMaxColumns, static_cast<int>(std::sqrt(cells)));
    const auto boxOf = [&](std::int64_t cell) {
        const auto [row, column] = std::div(static_cast<int>(cell), columns);
        const FloatPoint corner{kCellWidth * static_cast<float>(column),
                                kCellHeight * static_cast<float>(row)};
        return RectTD{corner.x, corner.y, corner.x + kCellWidth, corner.y + kCellHeight};
    };
    // The page reaches down to the box of the cell after the last one, which covers a partly
    // filled last row. When the last row is full, one blank row is left below: 100,000 cells end
    // at 7000 and the page at 7014.
    std::vector<ContentRecord> records(
        1, {.kind = Kind::PageHead,
            .head = {{0, 0, kCellWidth * static_cast<float>(columns), boxOf(cells).bottom}}});
    for (std::int64_t cell = 0; cell < cells; ++cell) records.push_back(draw(boxOf(cell)));
    // The order of drawing must not matter. Paths are numbered as they are painted.
    std::shuffle(records.begin() + 1, records.end(), std::mt19937(1));
    // Numbering follows the shuffle, so that the numbers rise in drawing order. The page head was
    // left out of the shuffle and gets 0.
    for (int number = 0; ContentRecord & record : records) record.path.groupNumber = number++;
    // Added after the shuffle, because the end of the page has to stay the last record.
    records.push_back({.kind = Kind::PageEnd});
    return records;
}

// The text has four characters and four advances, which must stay equal in number. The origin lies
// 2 in from the left side and 3 above the bottom, as y grows downwards.
ContentRecord amountIn(const RectTD& cell) {
    return {.kind = Kind::Text,
            .text = {.text = u"12.5",
                     .advances = {4, 8, 10, 14},
                     .origin = {cell.left + 2, cell.bottom - 3},
                     .fontIndex = 1,
                     .fontSize = 8}};
}

/// Two segments: the top and the left side.
ContentRecord strokesOf(const RectTD& cell) {
    // The right and bottom sides come from the strokes of the neighbouring cells, so the table's
    // outer right and bottom edges stay undrawn.
    return {.kind = Kind::Path,
            .path = {.subpaths = {{SubpathKind::Move, {{{cell.right, cell.top}}}},
                                  {SubpathKind::Line, {{{cell.left, cell.top}}}},
                                  {SubpathKind::Line, {{{cell.left, cell.bottom}}}}}}};
}

/// One stroke across the cell, as the line of a chart is drawn.
ContentRecord diagonalOf(const RectTD& cell) {
    return {.kind = Kind::Path,
            .path = {.subpaths = {{SubpathKind::Move, {{{cell.left, cell.top}}}},
                                  {SubpathKind::Line, {{{cell.right, cell.bottom}}}}}}};
}

/// Clear of its neighbours, so that none merges away.
ContentRecord shadingOf(const RectTD& cell) {
    // The shape stops 4 short on the right and at the bottom, leaving 36 by 10 of a cell of 40 by
    // 14.
    return {.kind = Kind::Path,
            .path = {.subpaths = {{SubpathKind::Rectangle,
                                   {{{cell.left, cell.top}, {cell.right - 4, cell.bottom - 4}}}}},
                     .paintMode = platform::PaintMode::Fill}};
}

/// Each lies over hundreds of others, and continues none.
ContentRecord overlappingShadingOf(const RectTD& cell) {
    // One column moves the shape 2 to the right and one row moves it 1.4 down, while it measures
    // 96 by 96 once shadingOf has trimmed it. The terms divided by 500 shift it slightly further,
    // so that edges do not line up: column 10 of row 10 starts at (20.28, 14.8).
    const FloatPoint corner{cell.left / 20 + cell.top / 500, cell.top / 10 + cell.left / 500};
    return shadingOf({corner.x, corner.y, corner.x + 100, corner.y + 100});
}

void composePage(benchmark::State& state, ContentRecord (*draw)(const RectTD&)) {
    std::vector<ContentRecord> records = tableOf(state.range(), draw);
    // Declared before the reader and the composer that are made with it, so it is destroyed after
    // them.
    TempFileList files;
    PageReader reader(files);
    TableComposer composer(files, {.reconcileBorders = true});
    const FontTable fonts;
    for ([[maybe_unused]] auto pass : state) {
        // The reader is shared by all passes, so the records of the last pass must be cleared
        // before the same ones are added again.
        reader.ResetPage();
        reader.LoadPageRegions(1);
        for (ContentRecord& record : records) reader.AddRecord(record);
        // A copy, so the size used at the end does not depend on what the composer does with the
        // page.
        const PageSize page = reader.page().size;
        composer.SetPageInput(reader.page());
        SheetModel model;
        composer.Compose(model);
        benchmark::DoNotOptimize(model.FillSheetRecord(page, fonts));
    }
    // Counts cells; the page head and page end records are left out.
    state.SetItemsProcessed(state.iterations() * state.range());
    state.SetComplexityN(state.range());
}

// The sizes are a hundredth, a tenth and all of the largest, for instance 200, 2,000 and 20,000.
// Complexity() fits a growth curve to them from the N that composePage sets.
void growTo(benchmark::internal::Benchmark* benchmark, std::int64_t largest) {
    benchmark->Arg(largest / 100)
        ->Arg(largest / 10)
        ->Arg(largest)
        ->Unit(benchmark::kMillisecond)
        ->Complexity();
}

BENCHMARK_CAPTURE(composePage, runs, amountIn)->Apply([](auto* each) { growTo(each, 20'000); });
BENCHMARK_CAPTURE(composePage, segmentPairs, strokesOf)->Apply([](auto* each) {
    growTo(each, 50'000);
});
BENCHMARK_CAPTURE(composePage, diagonals, diagonalOf)->Apply([](auto* each) {
    growTo(each, 100'000);
});
BENCHMARK_CAPTURE(composePage, shapes, shadingOf)->Apply([](auto* each) { growTo(each, 25'000); });
// Uses the same sizes as the shapes above, so that the difference in time shows the cost of the
// overlaps.
BENCHMARK_CAPTURE(composePage, overlappingShapes, overlappingShadingOf)->Apply([](auto* each) {
    growTo(each, 25'000);
});

}  // namespace
