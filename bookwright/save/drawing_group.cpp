// The workbook's drawing group: which shape ids are in use, the pictures, and drawing defaults.
#include "bookwright/base/checks.h"
#include "bookwright/save/drawing.h"
#include "bookwright/save/office_art.h"
#include "bookwright/save/picture_store.h"
#include "bookwright/save/sheet_internals.h"

namespace Ledgerloom {
namespace {

/// Shape ids are handed out in clusters, each of which belongs to one drawing. Cluster 0 is unused.
constexpr int kIdsPerCluster = 1024;

// Lists each cluster with the drawing that owns it and the offset of the last id used in it. Ids
// 1025 to 2100 touch clusters 1 and 2, whose entries hold 1023 (1076 cut to the cluster's end) and
// 2100 - 2048 = 52.
Bytes shapeIdsInUse(const Drawings& drawings) {
    Bytes clusters;
    int shapeCount = 0;
    for (const auto& [sheet, drawing] : drawings) {
        shapeCount += drawing.shapeCount;
        const int last = drawing.lastShapeId();
        for (int cluster = drawing.firstShapeId / kIdsPerCluster; cluster <= last / kIdsPerCluster;
             ++cluster)
            Fields(clusters)
                .u32(drawing.number)
                .u32(std::min(last - cluster * kIdsPerCluster, kIdsPerCluster - 1));
    }

    // numberDrawings hands out ids in sheet order, which is also the map's order, so the last
    // drawing has the highest. The map must not be empty; writeMsoDrawingGroup returns early in
    // that case.
    const int highestId = drawings.rbegin()->second.lastShapeId();
    Bytes body;
    // The cluster count includes the unused cluster 0: a highest id of 2100 gives 2100 / 1024 + 1
    // = 3.
    Fields(body)
        .u32(highestId)
        .u32(highestId / kIdsPerCluster + 1)
        .u32(shapeCount)
        .u32(drawings.size())
        .bytes(clusters);
    Bytes record;
    writeOfficeArtHeader(Fields(record), art::kDrawingGroup, 0, body.size()).bytes(body);
    return record;
}

Bytes defaultProperties() {
    constexpr std::size_t kOnePropertySize = 6;
    Bytes record;
    writeOfficeArtHeader(Fields(record), art::kProperties, 1, kOnePropertySize)
        .u16(art::kLineWidthProperty)
        .u32(0);
    return record;
}

/// The colours that the fill, line, shadow and 3-D menus start with.
Bytes splitMenuColors() {
    constexpr std::uint32_t kSystemColor = 0x100000F7;
    constexpr std::array kColors{art::kFromPalette + Palette::ctYellow,
                                 art::kFromPalette + Palette::ctBlue,
                                 art::kFromPalette + Palette::ctGray50, kSystemColor};
    Bytes record;
    // The instance field holds the number of colours, and the length is four times four bytes.
    Fields out =
        writeOfficeArtHeader(Fields(record), art::kSplitMenuColors, kColors.size(), sizeof kColors);
    for (const std::uint32_t color : kColors) out.u32(color);
    return record;
}

}  // namespace

Drawings numberDrawings(Workbook& book) {
    Drawings drawings;
    int firstShapeId = Shape::spidStart;
    for (int i = 0; i < book.get_WorksheetCount(); ++i) {
        Worksheet& sheet = *book.getWorksheet(i);
        if (sheet.hasShape() == 0) continue;
        if (sheet.hasShape() > kMaxUInt16) failSave("a sheet has too many shapes");
        // Tested before the drawing is added, so numbers up to 4095 pass, the highest that an
        // instance field of 12 bits can hold.
        if (drawings.size() == art::kMaxInstance) failSave("too many sheets have shapes");

        const Drawing drawing{static_cast<int>(drawings.size()) + 1, firstShapeId,
                              sheet.hasShape() + 1};
        drawings.emplace(i, drawing);
        SheetInternals::setShapeIds(sheet, drawing.firstShapeId, drawing.shapeCount);
        // Rounds the last id down to the start of its cluster, then adds spidStart. As spidStart
        // lies beyond the unused cluster 0, the next drawing begins in a fresh cluster and no two
        // share one.
        firstShapeId = drawing.lastShapeId() / kIdsPerCluster * kIdsPerCluster + Shape::spidStart;
    }
    return drawings;
}

void writeMsoDrawingGroup(LLOutputStream& out, Workbook& book, const Drawings& drawings) {
    if (drawings.empty()) return;
    const PictureStore pictures(book);
    const Bytes ids = shapeIdsInUse(drawings);
    const std::array defaults{defaultProperties(), splitMenuColors()};

    ContinuedRecord group(out, RecordId::MsoDrawingGroup);
    // The container's length goes out before its contents, so it must count everything written
    // below. A record added to the group has to be added to this sum as well.
    writeOfficeArtHeader(group.fields(), art::kDrawingGroupContainer, 0,
                         ids.size() + pictures.size() + defaults[0].size() + defaults[1].size());
    group.spread(ids);
    pictures.write(group);
    for (const Bytes& record : defaults) {
        // Each of these small records is kept from being split between two BIFF8 records; the ids
        // and the image data may be spread.
        group.keepTogether(record.size());
        group.fields().bytes(record);
    }

    // The size of the last record with its header. It has to be worked out while that record is
    // still open, as room() refers to the current one.
    book.set_recSize(static_cast<int>(kRecordHeaderSize + kMaxRecordBody - group.room()));
    group.endRecord();
    book.set_recNum(group.recordCount());
    // The bytes taken by record headers alone: three records give 3 * 4 = 12.
    book.set_bifSize(group.recordCount() * static_cast<int>(kRecordHeaderSize));
}

}  // namespace Ledgerloom
