// Loading a workbook: take the streams out of the file and read each.
#include <bookwright/workbook.h>

#include <system_error>

#include "bookwright/base/checks.h"
#include "bookwright/compound/compound_file.h"
#include "bookwright/load/workbook_stream.h"
#include "common/file.h"
#include "common/unicode.h"

namespace Ledgerloom {
namespace {

struct Streams {
    std::optional<Bytes> workbook;
    std::optional<Bytes> summary;
    std::optional<Bytes> documentSummary;
};

/// A summary whose sectors are lost is passed over, as one whose contents are damaged is: the cells
/// do not depend on it.
std::optional<Bytes> readSummary(const CompoundReader& reader, std::u16string_view name) try {
    return reader.read(name);
} catch (const LLException& error) {
    if (error.code() != LoadFailed) throw;
    return std::nullopt;
} catch (const tabulon::TruncatedInput&) {
    return std::nullopt;
}

Streams loadCompoundFile(const std::string& path) try {
    const tabulon::MappedFile file(path);
    const CompoundReader reader(file.bytes());
    std::optional<Bytes> workbook = reader.read(kWorkbookStream);
    return {std::move(workbook), readSummary(reader, kSummaryStream),
            readSummary(reader, kDocumentSummaryStream)};
} catch (const std::system_error& error) {
    failLoad(error.what());
} catch (const tabulon::TruncatedInput& error) {
    failLoad(error.what());
}

}  // namespace

void Workbook::load(const std::u16string& path) {
    initialize();
    const Streams streams = loadCompoundFile(tabulon::toUtf8(path));
    if (!streams.workbook) failLoad("the file holds no BIFF8 workbook");

    if (streams.summary) {
        LLInputStream in(streams.summary->data(), streams.summary->size());
        get_Properties()->loadSummaryInformation(in);
    }
    if (streams.documentSummary) {
        LLInputStream in(streams.documentSummary->data(), streams.documentSummary->size());
        get_Properties()->loadDocumentSummaryInformation(in);
    }
    loadWorkbookStream(*this, *streams.workbook);
}

}  // namespace Ledgerloom
