// Saving a workbook: number what the sheets share, render the streams, put them in a file.
#include <bookwright/workbook.h>

#include <system_error>

#include "bookwright/base/checks.h"
#include "bookwright/compound/compound_file.h"
#include "bookwright/save/globals_writer.h"
#include "bookwright/save/sheet_writer.h"
#include "common/unicode.h"

namespace Ledgerloom {
namespace {

template <typename Write>
Bytes rendered(Write write) {
    constexpr int kExpectedSize = 4096;
    LLOutputStream out(kExpectedSize);
    write(out);
    return out.toByteArray();
}

void writeWorkbookStream(LLOutputStream& out, Workbook& book) {
    ResMap tables;
    std::vector<SheetPlan> plans;
    plans.reserve(book.get_WorksheetCount());
    for (int i = 0; i < book.get_WorksheetCount(); ++i)
        plans.push_back(collectResources(*book.getWorksheet(i), tables));
    if (Style* style = book.get_Style()) tables.replaceDefaultStyle(*style);
    const Drawings drawings = numberDrawings(book);

    const std::vector<std::size_t> positionFields = writeGlobalRecord(out, book, tables, drawings);
    for (int i = 0; i < book.get_WorksheetCount(); ++i) {
        Bytes position;
        Fields(position).u32(out.size());
        out.overwrite(positionFields[i], position);
        writeSheet(out, plans[i], drawings.contains(i) ? &drawings.at(i) : nullptr, i == 0);
    }
}

}  // namespace

void Workbook::save(const std::u16string& path) {
    if (path.empty()) fail(ArgOutOfRange, "save");
    if (worksheets_.empty()) fail(NoWorksheet, "");

    const Bytes workbook = rendered([&](LLOutputStream& out) { writeWorkbookStream(out, *this); });
    std::vector<NamedStream> streams{{kWorkbookStream, workbook}};
    Bytes summary;
    Bytes documentSummary;
    if (const BookProperties* properties = properties_.get()) {
        std::vector<std::u16string> names;
        for (const auto& sheet : worksheets_) names.push_back(sheet->get_Name());
        summary =
            rendered([&](LLOutputStream& out) { properties->saveSummaryInformation(out, false); });
        documentSummary = rendered([&](LLOutputStream& out) {
            properties->saveDocumentSummaryInformation(out, names, false);
        });
        streams.push_back({kSummaryStream, summary});
        streams.push_back({kDocumentSummaryStream, documentSummary});
    }

    try {
        saveCompoundFile(tabulon::toUtf8(path), streams);
    } catch (const std::system_error& error) {
        failSave(tabulon::toUtf8(path) + ": " + error.code().message());
    }
}

}  // namespace Ledgerloom
