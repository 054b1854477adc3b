// Reads the Workbook stream.
#include "bookwright/load/workbook_stream.h"

#include "bookwright/base/checks.h"
#include "bookwright/load/sheet_reader.h"

namespace Ledgerloom {
namespace {

// Reads the globals substream into shared tables, then loads the visible worksheets it lists.
// Constructing a GlobalsReader does the whole first step: it fills the tables and collects a
// BoundSheet, the place and name of a sheet, for each one to load. loadWorkbookStream then seeks
// to these places in the order of their records and passes the tables on to loadSheet.
struct BoundSheet {
    std::size_t position;
    std::u16string name;
};

class GlobalsReader {
public:
    GlobalsReader(Workbook& book, ByteCursor& stream) : book_(book), stream_(stream) {
        readBof(stream_, Substream::Globals);
        for (RawRecord record; (record = readRecord(stream_)).id != RecordId::Eof;) read(record);
    }

    LoadedTables tables;
    std::vector<BoundSheet> visibleWorksheets;

private:
    // Two views of the same record: the body for strings and plain fields, the stream for model
    // classes that read themselves.
    void read(const RawRecord& record) {
        ContinuedBody body(record.body, stream_);
        LLInputStream in(record.body.data(), record.body.size());
        switch (record.id) {
        case RecordId::FilePass: failLoad("the workbook is encrypted");
        case RecordId::Font: tables.resource.addFont(Font::read(in)); break;
        case RecordId::Format: readFormat(body); break;
        case RecordId::Xf: readXf(in); break;
        case RecordId::Palette: readPalette(in); break;
        case RecordId::BoundSheet: readBoundSheet(body); break;
        case RecordId::Sst: readSst(body); break;
        default: break;
        }
    }

    void readFormat(ContinuedBody& body) {
        const int id = body.u16();
        tables.resource.addFormat(id, body.readUnicodeString(CountWidth::Word).text);
    }

    // The style is read against the fonts and formats gathered so far, so those records have to
    // come earlier in the stream.
    void readXf(LLInputStream& in) {
        // The style goes on to the cells, so it must not borrow its font from the tables.
        const Style& style =
            *tables.resource.styles.emplace_back(Style::read(in, tables.resource)->clone());
        tables.charge(2 * style.get_Format().size());
    }

    void readPalette(LLInputStream& in) {
        Palette palette = book_.get_Palette();
        palette.read(in);
        book_.set_Palette(palette);
    }

    void readBoundSheet(ContinuedBody& body) {
        constexpr std::uint8_t kHiddenStates = 0x0F;
        const std::size_t position = body.u32();
        // The low four bits hold the state, so 0x01 means hidden while 0x10 still counts as
        // visible.
        const bool visible = (body.u8() & kHiddenStates) == 0;
        // Read in a statement of its own, because && would skip the byte for a hidden sheet.
        const bool isWorksheet = body.u8() == Worksheet::stWorksheet;
        if (visible && isWorksheet)
            visibleWorksheets.push_back({position, body.readUnicodeString(CountWidth::Byte).text});
    }

    void readSst(ContinuedBody& body) {
        body.skip(sizeof(std::uint32_t));  // how often the strings are used
        // The count is taken as signed, so 0xFFFFFFFF becomes -1 and reads no strings.
        for (auto count = static_cast<std::int32_t>(body.u32()); count > 0; --count)
            tables.strings.push_back(body.readUnicodeString(CountWidth::Word));
    }

    Workbook& book_;
    ByteCursor& stream_;
};

}  // namespace

void loadWorkbookStream(Workbook& book, ByteView bytes) try {
    ByteCursor stream(bytes);
    GlobalsReader globals(book, stream);
    // Sheets that share their bytes could make a small file take very long.
    std::size_t unread = stream.remaining();
    for (BoundSheet& sheet : globals.visibleWorksheets) {
        // Positions count from the start of the stream, not from the end of the globals.
        stream.seek(sheet.position);
        loadSheet(*book.addWorksheet(std::move(sheet.name)), stream, globals.tables);
        const std::size_t size = stream.position() - sheet.position;
        // The sheets together may use no more bytes than follow the globals. With 1000 bytes
        // there, two sheets of 600 fail at the second, as just 400 are left.
        if (size > unread) failLoad("the sheets overlap");
        unread -= size;
    }
} catch (const tabulon::TruncatedInput& error) {
    failLoad(error.what());
}

}  // namespace Ledgerloom
