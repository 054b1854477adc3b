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

// Saving builds each stream in memory and writes to the path only at the end. The workbook stream
// takes two passes over the sheets: the first collects what they share into one set of tables and
// keeps a plan per sheet, the second writes each sheet from its plan. The global record goes
// between them, because it needs the finished tables yet precedes the sheets. The two summary
// streams join only when the book has properties.
constexpr int kExpectedSize = 4096;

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
        // The size before the sheet is written is the offset of its first byte: with 5000 bytes in
        // the stream, this sheet's field gets 5000. Taken after writeSheet, it would point past
        // the sheet.
        Fields(position).u32(out.size());
        out.overwrite(positionFields[i], position);
        writeSheet(out, plans[i], drawings.contains(i) ? &drawings.at(i) : nullptr, i == 0);
    }
}

}  // namespace

void Workbook::save(const std::u16string& path) {
    if (path.empty()) fail(ArgOutOfRange, "save");
    if (worksheets_.empty()) fail(NoWorksheet, "");

    LLOutputStream workbook(kExpectedSize);
    LLOutputStream summary(kExpectedSize);
    LLOutputStream documentSummary(kExpectedSize);
    writeWorkbookStream(workbook, *this);
    std::vector<NamedStream> streams{{kWorkbookStream, workbook}};
    if (const BookProperties* properties = properties_.get()) {
        std::vector<std::u16string> names;
        names.reserve(worksheets_.size());
        for (const auto& sheet : worksheets_) names.push_back(sheet->get_Name());
        properties->saveSummaryInformation(summary, false);
        properties->saveDocumentSummaryInformation(documentSummary, names, false);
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
