// A sheet's shapes: their OfficeArt records, anchored to cells, each followed by an OBJ record.
#include <cmath>
#include <functional>

#include "bookwright/biff/record_writer.h"
#include "bookwright/save/drawing.h"
#include "bookwright/save/office_art.h"

namespace Ledgerloom {
namespace {

/// The codes of a Shape::Type.
struct ShapeCodes {
    // Goes into the header of the shape record.
    int shapeType;
    // Goes into the OBJ record that follows the shape.
    int objectType;
};
constexpr ShapeCodes kLineCodes{20, 1};
constexpr ShapeCodes kPictureCodes{75, 8};
constexpr ShapeCodes kRectangleCodes{1, 2};

// The flags of a shape record.
constexpr std::uint32_t kTopmostGroup = 0x005;
constexpr std::uint32_t kFlippedHorizontally = 0x040;
constexpr std::uint32_t kFlippedVertically = 0x080;
constexpr std::uint32_t kHasAnchorAndType = 0xA00;
constexpr std::size_t kShapeRecordSize = 8;

// The two highest bits of a number are flags in OfficeArt. Without them PictureId is 0x0104 and
// PictureName 0x0105, so writeOPT still adds its properties in ascending order when FillColor,
// 0x0181, comes after them.
enum Property : std::uint16_t {
    Rotation = 0x0004,
    CropFromTop = 0x0100,
    CropFromBottom = 0x0101,
    CropFromLeft = 0x0102,
    CropFromRight = 0x0103,
    PictureId = 0x4104,
    PictureName = 0xC105,
    FillColor = 0x0181,
    LineColor = 0x01C0,
    LineWidth = art::kLineWidthProperty,
    LineStyle = 0x01CD,
    LineDashing = 0x01CE,
};
// In EMU, of which a point has 12700: 0.75 points.
constexpr int kUsualLineWidth = 9525;
/// OfficeArt's codes, by Shape's ls and ds constants.
constexpr std::array<int, Shape::lsEnd> kLineStyles{0, 1, 3, 2, 4};
// A ds constant is the index of its code, so a constant added before dsEnd needs its code at the
// same place here. An entry left out at the end would silently be 0.
constexpr std::array<int, Shape::dsEnd> kDashStyles{0, 2, 1, 6, 8, 7, 9, 10};

ShapeCodes codesOf(const Shape& shape) {
    if (shape.getType() == Shape::Picture) return kPictureCodes;
    return shape.getType() == Shape::Rectangle ? kRectangleCodes : kLineCodes;
}

/// Turns distances from the sheet's edge into a row or column and an offset within it.
class Axis {
public:
    /// Offsets count `steps` parts of a line's size.
    Axis(int lastLine, int steps, std::function<Length(int)> sizeOf)
        : lastLine_(lastLine), steps_(steps), sizeOf_(std::move(sizeOf)) {}

    /// A position outside the sheet is moved to its edge.
    void writePosition(Fields& out, double points) {
        // Written as a negation so that NaN, for which each comparison is false, becomes 0 as
        // well.
        if (!(points > 0)) points = 0;
        // Measures lines only as far as this position needs. The edges stay for later calls, so a
        // line's size is asked for once.
        while (edges_.back() <= points && lineCount() <= lastLine_)
            edges_.push_back(edges_.back() + size(lineCount()));
        const auto after = std::upper_bound(edges_.begin(), edges_.end(), points);
        const int line = std::min(static_cast<int>(after - edges_.begin()) - 1, lastLine_);
        // A position 3.75 points into a row of 15 points, with 256 steps, gives the offset 3.75 *
        // 256 / 15 = 64.
        out.u16(line).u16(truncated((points - edges_[line]) * steps_ / size(line), 0, steps_ - 1));
    }

private:
    [[nodiscard]] int lineCount() const { return static_cast<int>(edges_.size()) - 1; }
    // A negative or NaN size counts as 0. Edges must not descend, or the binary search in
    // writePosition would fail.
    [[nodiscard]] double size(int line) const { return std::fmax(sizeOf_(line).points(), 0); }

    int lastLine_;
    int steps_;
    std::function<Length(int)> sizeOf_;
    std::vector<double> edges_{0};  ///< where each line starts, as far as was needed
};

class AnchorGrid {
public:
    // The two functions keep a reference to the sheet, which must outlive the grid.
    explicit AnchorGrid(const Worksheet& sheet)
        : columns_(ColProperties::idxMax, kColumnSteps,
                   [&sheet](int column) { return sheet.getColWidth(column); }),
          rows_(RowProperties::idxMax, kRowSteps,
                [&sheet](int row) { return sheet.getRowHeight(row); }) {}

    void writeClientAnchor(Fields& out, const Shape::Corners& corners) {
        // The flag word and four positions of two words: 2 + 4 * 4 = 18 bytes.
        constexpr std::size_t kAnchorSize = 18;
        constexpr std::uint16_t kMovesAndSizesWithCells = 0;
        writeOfficeArtHeader(out, art::kClientAnchor, 0, kAnchorSize).u16(kMovesAndSizesWithCells);
        // The anchor runs from the smaller to the larger coordinate, whichever corner was given
        // first. The direction that is lost here is kept in the flip flags that anchoredShape
        // sets.
        columns_.writePosition(out, std::min(corners.x1.points(), corners.x2.points()));
        rows_.writePosition(out, std::min(corners.y1.points(), corners.y2.points()));
        columns_.writePosition(out, std::max(corners.x1.points(), corners.x2.points()));
        rows_.writePosition(out, std::max(corners.y1.points(), corners.y2.points()));
    }

private:
    static constexpr int kColumnSteps = 1024;
    static constexpr int kRowSteps = 256;

    Axis columns_;
    Axis rows_;
};

/// The properties that differ from OfficeArt's defaults, by ascending number.
void writeOPT(Fields& out, const Shape& shape) {
    constexpr int kFullTurn = 360;
    constexpr int kFixedPointOne = 0x10000;
    Bytes table;
    std::size_t count = 0;
    // Adds six bytes to the table. The count is kept beside it because the header of the property
    // record needs it.
    const auto add = [&](Property id, std::uint32_t value) {
        Fields(table).u16(id).u32(value);
        ++count;
    };

    // The remainder keeps the sign and bounds the product below: 450 degrees become 90, and -90
    // stays -90. Without it, a large angle times 0x10000 could overflow an int.
    const int degrees =
        truncated(shape.get_Rotation().getValue(Length::Pica), INT_MIN, INT_MAX) % kFullTurn;
    if (degrees != 0) add(Rotation, degrees * kFixedPointOne);
    if (const auto* picture = dynamic_cast<const ShapePicture*>(&shape)) {
        // A crop is a share of the picture, stored in 16.16 fixed point: 0.25 becomes 16384.
        // Shares of 0 or less are left out.
        const ShapePicture::Crop& crop = picture->get_Crop();
        for (const auto& [id, share] : {std::pair{CropFromTop, crop.top},
                                        {CropFromBottom, crop.bottom},
                                        {CropFromLeft, crop.left},
                                        {CropFromRight, crop.right}})
            if (share > 0) add(id, static_cast<std::uint32_t>(std::lround(share * kFixedPointOne)));
        add(PictureId, picture->get_BlipID());
        // The value of this property is the length of the data behind the table, and 0 says that
        // there is none.
        add(PictureName, 0);
    }
    if (shape.get_FillColor() != Palette::ctWhite)
        add(FillColor, art::kFromPalette + shape.get_FillColor());
    if (shape.get_LineColor() != Palette::ctBlack)
        add(LineColor, art::kFromPalette + shape.get_LineColor());
    // Compared after the conversion to EMU, so a weight that comes out at the usual width needs no
    // property. A negative width is written as 0.
    if (const int width = toEmu(shape.get_Weight()); width != kUsualLineWidth)
        add(LineWidth, std::max(width, 0));
    if (shape.get_LineStyle() != Shape::lsSingle)
        add(LineStyle, kLineStyles[shape.get_LineStyle()]);
    if (shape.get_DashStyle() != Shape::dsSolid)
        add(LineDashing, kDashStyles[shape.get_DashStyle()]);

    // A shape with nothing but defaults gets no property record at all.
    if (count > 0) writeOfficeArtHeader(out, art::kProperties, count, table.size()).bytes(table);
}

// The header states the length of the contents, so they are built in a buffer of their own first.
Bytes inShapeContainer(ByteView contents) {
    Bytes container;
    writeOfficeArtHeader(Fields(container), art::kShapeContainer, 0, contents.size())
        .bytes(contents);
    return container;
}

// The group that holds the sheet's shapes. It takes the drawing's first id, and writeMsoDrawing
// numbers the shapes from the next one.
Bytes groupShape(int id) {
    constexpr std::size_t kBoundsSize = 16;
    Bytes contents;
    Fields out(contents);
    writeOfficeArtHeader(out, art::kGroup, 0, kBoundsSize).fill(kBoundsSize);
    writeOfficeArtHeader(out, art::kShape, 0, kShapeRecordSize).u32(id).u32(kTopmostGroup);
    return inShapeContainer(contents);
}

Bytes anchoredShape(const Shape& shape, int id, AnchorGrid& grid) {
    const Shape::Corners& corners = shape.corners();
    std::uint32_t flags = kHasAnchorAndType;
    // A line from (100, 10) to (40, 50) is anchored from 40 to 100 and flipped horizontally, with
    // the flags 0xA00 | 0x040 = 0xA40.
    if (corners.x2.points() < corners.x1.points()) flags |= kFlippedHorizontally;
    if (corners.y2.points() < corners.y1.points()) flags |= kFlippedVertically;

    Bytes contents;
    Fields out(contents);
    writeOfficeArtHeader(out, art::kShape, codesOf(shape).shapeType, kShapeRecordSize)
        .u32(id)
        .u32(flags);
    writeOPT(out, shape);
    grid.writeClientAnchor(out, corners);
    // Empty, and last in the container: the OBJ record that comes next holds the data.
    writeOfficeArtHeader(out, art::kClientData, 0, 0);
    return inShapeContainer(contents);
}

/// What comes before the first shape. The containers' lengths reach over all shapes.
Bytes drawingHead(const Drawing& drawing, std::size_t shapesSize) {
    constexpr std::size_t kDrawingRecordSize = 8;
    const Bytes group = groupShape(drawing.firstShapeId);
    Bytes contents;
    Fields out(contents);
    writeOfficeArtHeader(out, art::kDrawing, drawing.number, kDrawingRecordSize)
        .u32(drawing.shapeCount)
        .u32(drawing.lastShapeId());
    // With 8 bytes for a header, the group takes 48 bytes. For 200 bytes of shapes this
    // container's length is 48 + 200 = 248, and that of the drawing container 16 + 8 + 48 + 200 =
    // 272, though the shapes themselves are written later.
    writeOfficeArtHeader(out, art::kGroupContainer, 0, group.size() + shapesSize).bytes(group);

    Bytes head;
    writeOfficeArtHeader(Fields(head), art::kDrawingContainer, 0, contents.size() + shapesSize)
        .bytes(contents);
    return head;
}

void writeOBJ(Bytes& out, const Shape& shape, std::size_t objectId) {
    // The 18 bytes are the object type, the object id, the flags and the 12 unused bytes.
    constexpr std::uint16_t kCommonData = 0x0015, kCommonDataSize = 18;
    constexpr std::uint16_t kLockedPrintedAutomatic = 0x6011;
    constexpr std::size_t kUnusedSize = 12;
    constexpr std::uint32_t kEndMark = 0;
    Record record(out, RecordId::Obj);
    record.u16(kCommonData).u16(kCommonDataSize).u16(codesOf(shape).objectType).u16(objectId);
    record.u16(kLockedPrintedAutomatic).fill(kUnusedSize).u32(kEndMark);
}

}  // namespace

void writeMsoDrawing(Bytes& out, const Worksheet& sheet, const Drawing& drawing) {
    AnchorGrid grid(sheet);
    std::vector<Bytes> containers;
    // The first record states the size of all shapes together, so the containers are built before
    // one is written. Without shapes nothing is written.
    std::size_t shapesSize = 0;
    int id = drawing.firstShapeId;
    for (const auto& shape : sheet.shapes())
        shapesSize += containers.emplace_back(anchoredShape(*shape, ++id, grid)).size();

    for (std::size_t i = 0; i < containers.size(); ++i) {
        // Just the first record opens the outer containers; the later ones go on inside them.
        const Bytes head = i == 0 ? drawingHead(drawing, shapesSize) : Bytes();
        Record(out, RecordId::MsoDrawing).bytes(head).bytes(containers[i]);
        writeOBJ(out, *sheet.shapes()[i], i + 1);
    }
}

}  // namespace Ledgerloom
