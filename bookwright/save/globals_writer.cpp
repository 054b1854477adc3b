// Writes the globals substream.
#include "bookwright/save/globals_writer.h"

#include "bookwright/base/checks.h"
#include "bookwright/save/built_in_styles.h"

namespace Ledgerloom {
namespace {

// Writes the workbook-wide records that come before the sheets, in the fixed order BIFF8 expects:
// settings, fonts and formats, the sheet list, drawings and shared strings. Most parts gather
// small records in a byte buffer and write it to the stream in one go, while fonts, styles and the
// palette save themselves straight to the stream. Buffers must therefore be written out before
// such a save, or the records change places. The sheet positions are not known yet, so
// writeGlobalRecord returns where they belong.
constexpr std::uint16_t kUtf16CodePage = 1200;

void writeAccess(Bytes& out) {
    constexpr std::size_t kPaddingSize = 109;
    Record record(out, RecordId::WriteAccess);
    writeUnicodeString(record, u"", CountWidth::Word);
    // BIFF8 gives this record a fixed length, so a longer string would need as much less padding.
    record.fill(kPaddingSize, ' ');
}

/// The record is optional, and cannot be continued.
void writeTabId(Bytes& out, std::size_t sheetCount) {
    // Each id takes two bytes, so this is the number that fits in one record; beyond it the record
    // is left out whole.
    if (sheetCount > kMaxRecordBody / 2) return;
    Record record(out, RecordId::TabId);
    for (std::size_t id = 1; id <= sheetCount; ++id) record.u16(id);
}

void writeWindow1(Bytes& out) {
    constexpr std::size_t kPlacementSize = 8;
    constexpr std::uint16_t kScrollBarsAndTabs = 0x0038;
    constexpr int kActiveSheet = 0, kFirstVisibleTab = 0, kSelectedTabs = 1, kTabBarPerMille = 600;
    Record record(out, RecordId::Window1);
    record.fill(kPlacementSize).u16(kScrollBarsAndTabs);
    record.u16(kActiveSheet).u16(kFirstVisibleTab).u16(kSelectedTabs).u16(kTabBarPerMille);
}

void writeBookSettings(LLOutputStream& out, const Workbook& book) {
    constexpr std::uint16_t kFunctionCategories = 14;
    Bytes bytes;
    writeBof(bytes, Substream::Globals);
    writeSettings(bytes, {{RecordId::InterfaceHdr, kUtf16CodePage}, {RecordId::Mms, 0}});
    writeEmptyRecord(bytes, RecordId::InterfaceEnd);
    writeAccess(bytes);
    writeSettings(bytes, {{RecordId::CodePage, kUtf16CodePage}, {RecordId::Dsf, 0}});
    writeTabId(bytes, book.get_WorksheetCount());
    writeSettings(bytes, {
                             {RecordId::FnGroupCount, kFunctionCategories},
                             {RecordId::WindowProtect, false},
                             {RecordId::Protect, false},
                             {RecordId::Password, 0},
                             {RecordId::Prot4Rev, false},
                             {RecordId::Prot4RevPass, 0},
                         });
    writeWindow1(bytes);
    writeSettings(bytes, {
                             {RecordId::Backup, false},
                             {RecordId::HideObj, false},
                             {RecordId::Date1904, false},
                             {RecordId::Precision, true},
                             {RecordId::RefreshAll, false},
                             {RecordId::BookBool, 0},
                         });
    out.write(bytes);
}

void writeFormatting(LLOutputStream& out, const Resource& resource, const Palette& palette) {
    // An empty slot writes nothing but still takes up an index, in keeping with BIFF8, whose font
    // numbering leaves out 4.
    for (const auto& font : resource.fonts)
        if (font) font->save(out, false);

    Bytes bytes;
    for (const FormatStruct& format : resource.formats()) {
        Record record(bytes, RecordId::Format);
        writeUnicodeString(record.u16(format.id), format.text, CountWidth::Word);
    }
    // The formats must reach the stream before the styles save themselves to it. The exchange also
    // empties the buffer, so that the write after writeDefaultStyleList does not repeat them.
    out.write(std::exchange(bytes, {}));

    for (const auto& style : resource.styles) {
        if (resource.findFont(style->get_fontIndex()) == nullptr)
            failSave("a style's font index names no font");
        style->save(out, false);
    }
    writeDefaultStyleList(bytes);
    out.write(bytes);
    palette.save(out, false);
}

/// Returns where each BOUNDSHEET record's position field lies.
std::vector<std::size_t> writeSheetList(LLOutputStream& out, const Workbook& book) {
    constexpr std::uint16_t kJapan = 81, kUnitedStates = 1;
    constexpr std::uint32_t kCalculationEngine = 101716;
    std::vector<std::size_t> positionFields;
    Bytes bytes;
    Record(bytes, RecordId::UseSelfs).u16(false);
    for (int i = 0; i < book.get_WorksheetCount(); ++i) {
        Record record(bytes, RecordId::BoundSheet);
        // The place of the field in the finished stream: what `out` holds already plus what waits
        // in the buffer. It is right only if read between the record's header and the field, and
        // if nothing else goes to `out` before the buffer does.
        positionFields.push_back(out.size() + bytes.size());
        // The zero holds the place of the sheet's position, to be filled in through the returned
        // list.
        record.u32(0).u16(Worksheet::stWorksheet);
        writeUnicodeString(record, book.getWorksheet(i)->get_Name(), CountWidth::Byte);
    }
    const std::uint16_t country = Workbook::isJapanese() ? kJapan : kUnitedStates;
    Record(bytes, RecordId::Country).u16(country).u16(country);
    // The body of this record repeats the record's own id in front of the engine number.
    Record(bytes, RecordId::RecalcId)
        .u32(static_cast<std::uint16_t>(RecordId::RecalcId))
        .u32(kCalculationEngine);
    out.write(bytes);
    return positionFields;
}

}  // namespace

std::vector<std::size_t> writeGlobalRecord(LLOutputStream& out, Workbook& book,
                                           const ResMap& tables, const Drawings& drawings) {
    constexpr std::uint16_t kStringsPerBucket = 8;
    writeBookSettings(out, book);
    writeFormatting(out, tables.resource(), book.get_Palette());
    std::vector<std::size_t> positionFields = writeSheetList(out, book);
    // Building the drawing group also gives the pictures their blip ids, which the sheets'
    // drawings need later.
    writeMsoDrawingGroup(out, book, drawings);
    tables.strings().writeSst(out);

    Bytes bytes;
    // Gives only the bucket size, with no bucket positions after it.
    Record(bytes, RecordId::ExtSst).u16(kStringsPerBucket);
    writeEof(bytes);
    out.write(bytes);
    return positionFields;
}

}  // namespace Ledgerloom
