// The reader's speed: each decoder on a page of text, the tokeniser, and importing many pages.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <pagewalker/lexer.h>
#include <pagewalker/page_importer.h>

#include <bit>
#include <sstream>
#include <unordered_map>

#include "tests/pagewalker/jbig2_writer.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_judges.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace VELLUM;
using namespace tabulon::test;
using tabulon::asBytes;
using tabulon::toBytes;

std::string statementPage(int page) {
    std::string content;
    for (int line = 0; line < 64; ++line) {
        const int amount = (page * 64 + line + 1) * 7919 % 100000;
        content +=
            textAt(40, 800 - 12 * line,
                   fmt::format("{:05} Transfer to account {}, reference {:x}, carried forward "
                               "from the previous statement of {}.{:02} in total",
                               line, amount * 13, amount, amount, line));
    }
    return content;
}

// Built on the first call and then shared, so each content decoder and the tokeniser work on the
// same bytes. Its 6,400 lines carry different amounts, because 7919 has no factor in common with
// 100000.
const Bytes& contentStream() {
    static const Bytes content = [] {
        std::string pages;
        for (int page = 0; page < 100; ++page) pages += statementPage(page);
        return toBytes(pages);
    }();
    return content;
}

// A4 at 300 dpi.
const Rendering& scan() {
    // Rendering happens once, on the first call. The callers reach it before their timed loops
    // start, so it is not part of any measurement.
    static const Rendering page = [] {
        const ScratchFolder folder;
        return render(folder.write("page.pdf", onePagePdf(statementPage(0))), {.dpi = 300});
    }();
    return page;
}

// Gives one string for each row, with '#' for dark pixels and '.' for light ones. Red alone
// decides, which is enough for black text on white: 127 is dark and 128 is light.
jbig2::test::Picture bilevelScan() {
    jbig2::test::Picture picture(scan().height);
    for (int y = 0; y < scan().height; ++y)
        for (int x = 0; x < scan().width; ++x) picture[y] += scan().at(x, y).red < 128 ? '#' : '.';
    return picture;
}

// Without /EarlyChange, and starting afresh before the codes would grow past 12 bits.
Bytes encodeLzw(ByteView data) {
    // Codes below 256 stand for single bytes, so table entries start at 258. The table is dropped
    // once it holds 3,832 entries, when its highest code is 4089 and still fits 12 bits.
    constexpr unsigned kClear = 256, kEnd = 257, kFirstEntry = 258, kLastEntry = 4090;
    std::unordered_map<unsigned, unsigned> table;
    Bytes out;
    std::size_t bitCount = 0;
    const auto write = [&](unsigned code) {
        // The width is that of the highest code in the table: 9 bits up to 254 entries and 10 from
        // 255 on, when that code reaches 512. Bits go out highest first.
        for (int bit = std::bit_width(kEnd + table.size()); bit-- > 0; ++bitCount) {
            // A new zero byte starts at every eighth bit, so the unused low bits of the last byte
            // stay zero.
            if (bitCount % 8 == 0) out.push_back(0);
            out.back() |= (code >> bit & 1) << (7 - bitCount % 8);
        }
    };
    // The input must not be empty, since its first byte starts the first match.
    unsigned prefix = data[0];
    for (const unsigned byte : data.subspan(1)) {
        // A prefix is below 4090, so shifting it by 8 leaves room for the byte and each pair has a
        // key of its own.
        if (const auto known = table.find(prefix << 8 | byte); known != table.end()) {
            prefix = known->second;
            continue;
        }
        // The code goes out before the new entry is added, so its width does not yet count that
        // entry. For "ABABAB" the codes are 65, 66, 258 and 258, where 258 stands for "AB".
        write(prefix);
        table.emplace(prefix << 8 | byte, kFirstEntry + table.size());
        if (kFirstEntry + table.size() == kLastEntry) {
            // The clear code must be written before the table is emptied, as it still has the old
            // width. The codes after it are 9 bits wide again.
            write(kClear);
            table.clear();
        }
        prefix = byte;
    }
    // The match that was still growing when the data ended has not been written by the loop.
    write(prefix);
    return out;
}

// Speed is counted in decoded bytes, which makes filters comparable whatever their compression.
// The first failed decoding ends the benchmark with its description as the error.
void measureDecoding(benchmark::State& state, const Bytes& encoded, const FilterParams& params) {
    std::int64_t decodedBytes = 0;
    for (auto _ : state) {
        const Decoded decoded = decodeBytes(encoded, params);
        if (!decoded.ok()) return state.SkipWithError(describe(decoded.result).data());
        decodedBytes += std::ssize(decoded.data);
    }
    state.SetBytesProcessed(decodedBytes);
}

void decodeContent(benchmark::State& state, FilterKind kind) {
    // LZW data comes from encodeLzw above, and the data of the other filters from encodeBytes.
    const Bytes encoded = kind == FilterKind::Lzw
                              ? encodeLzw(contentStream())
                              : encodeBytes(contentStream(), {.kind = kind}).data;
    measureDecoding(state, encoded, {.kind = kind});
}

void decodePhoto(benchmark::State& state, FilterKind kind) {
    // The same parameters serve for encoding and decoding, so the size and the three colours agree
    // on both sides.
    const FilterParams params{
        .kind = kind, .columns = scan().width, .rows = scan().height, .quality = 75, .colors = 3};
    measureDecoding(state, encodeBytes(scan().samples, params).data, params);
}

void decodePaethRows(benchmark::State& state) {
    constexpr std::uint8_t kPaeth = 4;
    // Three bytes a pixel and no padding, so row y starts at y * stride in the samples.
    const std::size_t stride = 3 * scan().width;
    Bytes rows;
    for (int y = 0; y < scan().height; ++y) {
        // Each row begins with the PNG filter type that the predictor is to undo. The samples
        // follow as they are, not as differences, so the result need not look like the scan;
        // measureDecoding checks only that decoding succeeds and how much comes out.
        rows.push_back(kPaeth);
        tabulon::append(rows, ByteView(scan().samples).subspan(y * stride, stride));
    }
    const FilterParams params{.kind = FilterKind::Flate,
                              .columns = scan().width,
                              .colors = 3,
                              .predictor = 15,
                              .bitsPerComponent = 8};
    measureDecoding(state, encodeBytes(rows, params).data, params);
}

// As in a PDF file, a K of 0 selects one-dimensional Group 3 coding and a negative K selects Group
// 4.
void decodeFaxPage(benchmark::State& state, int k) {
    const FilterParams params{
        .kind = FilterKind::CcittFax, .columns = scan().width, .rows = scan().height, .K = k};
    measureDecoding(state, encodeBytes(asBytes(jbig2::test::faxRows(bilevelScan())), params).data,
                    params);
}

// Adaptive pixels elsewhere than their nominal places take another way through the decoder.
void decodeJbig2Page(benchmark::State& state, const jbig2::test::AdaptivePixels& adaptive) {
    using namespace jbig2::test;
    constexpr int kImmediateGenericRegion = 38;
    // The page segment goes first and gives the size of the page that the region is drawn on.
    const Bytes stream = toBytes(
        pageSegment(scan().width, scan().height) +
        segment(1, kImmediateGenericRegion, genericRegion(bilevelScan(), 0, 0, 0, adaptive)));
    measureDecoding(state, stream, {.kind = FilterKind::Jbig2});
}

void scanTokens(benchmark::State& state) {
    for (auto _ : state) {
        // A new scanner for each pass starts again at the beginning of the stream. The inner loop
        // has no body, because next() does all the work.
        TextScanner scanner(contentStream());
        while (scanner.next().kind != TokenKind::End) {
        }
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(contentStream()));
}

// Every page has a form of its own, and all share a font.
void importAllPages(benchmark::State& state) {
    PdfBuilder pdf;
    const std::string font = pdf.addObject("<</Type/Font/Subtype/Type1/BaseFont/Symbol>>");
    for (int page = 0; page < state.range(); ++page) {
        // The form is tiny, so the time reflects the number of objects more than their size.
        const std::string form = pdf.addStream("/Subtype/Form/BBox[0 0 9 9]", "0 0 9 9 re f");
        pdf.addPage(statementPage(page),
                    {.fonts = "/F9 " + font, .resources = "/XObject<</X " + form + ">>"});
    }
    std::istringstream source(pdf.build());
    for (auto _ : state) {
        // All passes read the same stream, but each opens the file anew, so opening is part of the
        // time.
        CVellumPage importer(source, "");
        if (importer.init() != 0) return state.SkipWithError("the file does not open");
        const std::string* text = nullptr;
        for (int page = 1, next = 1; page <= importer.getPageCount(); ++page) {
            importer.setPageNo(page);
            importer.setStartObjNo(next);
            // Each page's numbers start where those of the page before end: if page 1 has a size
            // of 5, page 2 starts at 6.
            next += static_cast<int>(importer.size());
            importer.getPageRes(&text, 0);
            importer.getPageContents(&text);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}

constexpr auto kMs = benchmark::kMillisecond;
BENCHMARK_CAPTURE(decodeContent, flate, FilterKind::Flate)->Unit(kMs);
BENCHMARK_CAPTURE(decodeContent, lzw, FilterKind::Lzw)->Unit(kMs);
BENCHMARK_CAPTURE(decodeContent, asciiHex, FilterKind::AsciiHex)->Unit(kMs);
BENCHMARK_CAPTURE(decodeContent, ascii85, FilterKind::Ascii85)->Unit(kMs);
BENCHMARK_CAPTURE(decodeContent, runLength, FilterKind::RunLength)->Unit(kMs);
BENCHMARK(decodePaethRows)->Unit(kMs);
BENCHMARK_CAPTURE(decodeFaxPage, group3, 0)->Unit(kMs);
BENCHMARK_CAPTURE(decodeFaxPage, group4, -1)->Unit(kMs);
BENCHMARK_CAPTURE(decodeJbig2Page, nominal, jbig2::test::kNominalOffsets)->Unit(kMs);
// Each pixel lies one column further out than its nominal place, for example (4, -1) in place of
// (3, -1).
BENCHMARK_CAPTURE(decodeJbig2Page, adaptive,
                  jbig2::test::AdaptivePixels{{{4, -1}, {-4, -1}, {3, -2}, {-3, -2}}})
    ->Unit(kMs);
BENCHMARK_CAPTURE(decodePhoto, jpeg, FilterKind::Dct)->Unit(kMs);
BENCHMARK_CAPTURE(decodePhoto, jpeg2000, FilterKind::Jpx)->Unit(kMs);
BENCHMARK(scanTokens)->Unit(kMs);
// With ten times the pages, the pages per second show whether the cost of a page stays the same.
BENCHMARK(importAllPages)->Arg(1000)->Arg(10000)->Unit(kMs);

}  // namespace
