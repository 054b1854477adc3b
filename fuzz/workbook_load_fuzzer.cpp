// Loads arbitrary bytes as an .xls file, and as the bare stream of records inside one.
#include <bookwright/workbook.h>

#include "bookwright/load/workbook_stream.h"
#include "common/temporary_file.h"
#include "common/unicode.h"

using namespace Ledgerloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint8_t kFirstByteOfBof = 0x09;
    const ByteView input(data, size);
    try {
        Workbook book;
        if (size > 0 && input.front() == kFirstByteOfBof)
            loadWorkbookStream(book, input);
        else
            book.load(tabulon::toUtf16(tabulon::TemporaryFile(".xls", input).path()));
    } catch (const LLException&) {
        // Refusing the input is the right answer to most of it.
    }
    return 0;
}
