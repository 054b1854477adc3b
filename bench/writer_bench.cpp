// The PDF writer's cost per page of paths, per structure element, named link, outline item and
// imported page.
#include <benchmark/benchmark.h>

#include <map>

#include <fmt/format.h>
#include <inkwell/inkwell.h>

#include "bench/document_timing.h"
#include "tests/support/command.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/scratch_folder.h"

namespace {

using tabulon::bench::timeDocuments;

constexpr int kShapesPerPage = 50;  // Of four operations each.
constexpr int kElementsPerPage = 100;
constexpr int kLinksPerPage = 100;
constexpr int kItemsPerLevel = 10;

void drawShapes(C_Pdf* pdf) {
    for (int shape = 0; shape < kShapesPerPage; ++shape) {
        const float y = 15.37F * static_cast<float>(shape);
        pl_GraphicTo(pdf, 20.5F, y);
        pl_LineTo(pdf, 300.25F, y + 3);
        pl_CurveTo(pdf, 350.1F, y, 400.2F, y + 9, 500.3F, y);
        pl_Rect(pdf, 520.75F, y, 40.5F, 10.25F);
        pl_Paint(pdf, PL_OP_S);
    }
}

void PagesOfPaths(benchmark::State& state) {
    timeDocuments(state, PL_COORD_TOP_LEFT, [](C_Pdf* pdf, std::int64_t pages) {
        for (std::int64_t page = 0; page < pages; ++page) {
            pl_CreatePage(pdf);
            drawShapes(pdf);
            pl_ClosePage(pdf, false);
        }
    });
}
BENCHMARK(PagesOfPaths)->Apply(tabulon::bench::atThreeSizes);

void StructureElements(benchmark::State& state) {
    timeDocuments(state, PL_COORD_TOP_LEFT, [](C_Pdf* pdf, std::int64_t elements) {
        pl_SetTaggedPdfMode(pdf, true);
        unsigned document = 0;
        pl_BgnMKContent(pdf, {PL_ST_DOCUMENT}, {}, document);
        for (std::int64_t page = 0; page < elements / kElementsPerPage; ++page) {
            pl_CreatePage(pdf);
            for (int element = 0; element < kElementsPerPage; ++element) {
                unsigned paragraph = 0;
                pl_BgnMKContent(pdf, {PL_ST_P, document, true}, {}, paragraph);
                pl_EndMKContent(pdf, paragraph);
            }
            pl_ClosePage(pdf, false);
        }
        pl_EndMKContent(pdf, document);
    });
}
BENCHMARK(StructureElements)->Apply(tabulon::bench::atThreeSizes<25000>);

/// Each page has the targets of the sources on the page before, which wait for them.
void NamedLinks(benchmark::State& state) {
    timeDocuments(state, PL_COORD_TOP_LEFT, [](C_Pdf* pdf, std::int64_t links) {
        const auto nameOf = [](std::int64_t link) {
            const std::string name = "link " + std::to_string(link);
            return std::u16string(name.begin(), name.end());
        };
        const PL_CommDataTD area = {.x1 = 10, .y1 = 10, .x2 = 50, .y2 = 20};
        for (std::int64_t page = 0; page <= links / kLinksPerPage; ++page) {
            pl_CreatePage(pdf);
            for (std::int64_t link = 0; link < kLinksPerPage; ++link) {
                const std::int64_t number = page * kLinksPerPage + link;
                if (page > 0) {
                    pl_Annot_Bgn(pdf, PL_ANNOT_LINK, 0, 0);
                    const std::u16string name = nameOf(number - kLinksPerPage);
                    const PL_AtLinkDestTD target = {name.c_str(), {PL_DEST_FIT}};
                    pl_Annot_SetLinkDest(pdf, &target);
                }
                if (number < links) {
                    pl_Annot_Bgn(pdf, PL_ANNOT_LINK, 0, 0);
                    pl_Annot_SetCommData(pdf, &area);
                    pl_Annot_SetLinkSrc(pdf, nameOf(number).c_str());
                }
            }
            pl_ClosePage(pdf, false);
        }
    });
}
BENCHMARK(NamedLinks)->Apply(tabulon::bench::atThreeSizes<25000>);

/// Items in levels of ten, each of which opens the next level.
void OutlineItems(benchmark::State& state) {
    timeDocuments(state, PL_COORD_TOP_LEFT, [](C_Pdf* pdf, std::int64_t items) {
        pl_CreatePage(pdf);
        const PL_DestTD top = {PL_DEST_FIT_H, 800, 0, 0, 0, 1};
        for (std::int64_t item = 0; item < items; ++item) {
            if (item % kItemsPerLevel == 0) {
                pl_AddOutlineLevel(pdf, &top, u"level", item % 2 == 0);
            } else {
                pl_AddOutline(pdf, &top, u"item", true);
            }
        }
        pl_ClosePage(pdf, false);
    });
}
BENCHMARK(OutlineItems)->Apply(tabulon::bench::atThreeSizes<25000>);

// A statement of `pages` pages, which all share a font and a logo, each with a table of its own.
const std::string& statementFile(std::int64_t pages) {
    static const tabulon::test::ScratchFolder folder;
    static std::map<std::int64_t, std::string> files;
    auto [file, added] = files.try_emplace(pages);
    if (!added) return file->second;
    tabulon::test::PdfBuilder pdf;
    const std::string logo =
        pdf.addStream("/Subtype/Image/Width 2/Height 2/BitsPerComponent 8/ColorSpace/DeviceGray",
                      "\x10\x80\x80\xf0");
    for (std::int64_t page = 0; page < pages; ++page) {
        std::string table = "q 30 0 0 30 40 780 cm /Logo Do Q 0.5 w";
        for (int row = 0; row < 60; ++row) {
            const double y = 740 - 12 * row;
            table += fmt::format(" 40 {:.1f} m 555 {:.1f} l S", y - 3, y - 3);
            table += tabulon::test::textAt(
                45, y,
                fmt::format("{:>6} {:>12.2f}", page * 60 + row, (page + 1) * (row + 3) * 1.37));
        }
        pdf.addPage(table, {.resources = "/XObject<</Logo " + logo + ">>"});
    }
    file->second = folder.write(fmt::format("statement-{}.pdf", pages), pdf.build());
    return file->second;
}

void ImportedPages(benchmark::State& state) {
    const std::string& source = statementFile(state.range(0));
    timeDocuments(state, PL_COORD_TOP_LEFT, [&](C_Pdf* pdf, std::int64_t pages) {
        pl_SetPdfVersion(pdf, PL_PDF_1_7);
        C_ImpPdf* file = nullptr;
        pl_ImpPdf_Initial(pdf, source.c_str(), &file);
        for (int page = 1; page <= pages; ++page) {
            pl_CreatePage(pdf);
            pl_ImpPdf_SetPgNo(pdf, file, page);
            pl_ImpPdf_Do(pdf, file, 0, 0, 595, 842);
            pl_ClosePage(pdf, false);
        }
        pl_ImpPdf_Finish(pdf, &file);
    });
}
BENCHMARK(ImportedPages)->Apply(tabulon::bench::atThreeSizes<250>);

/// The same pages copied by qpdf, for comparison.
void QpdfCopiedPages(benchmark::State& state) {
    const std::string& source = statementFile(state.range(0));
    const tabulon::test::ScratchFolder folder;
    for ([[maybe_unused]] const auto iteration : state) {
        const auto copy = tabulon::test::run(
            {"qpdf", "--empty", "--pages", source, "--", folder.file("copy.pdf")});
        if (copy.exitCode != 0) return state.SkipWithError("qpdf failed");
    }
}
BENCHMARK(QpdfCopiedPages)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
