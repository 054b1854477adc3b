// What the paths of a page have become: rules, boxes and line art.
#include "gridcast/input/page_graphics.h"

namespace gridcast {

namespace {

// Shares are cut down to whole levels: red 1, green 0.5, blue 0 give 255, 127, 0. Colours that
// differ by less than a level can share a key, and so a group.
std::uint32_t GroupKey(const ContentColor& colour) {
    const auto level = [](float share) {
        // Converting a negative share to unsigned would be undefined, so it becomes 0.
        return share > 0 ? static_cast<std::uint32_t>(std::min(share, 1.0F) * 255) : 0;
    };
    return level(colour.red) << 16 | level(colour.green) << 8 | level(colour.blue);
}

}  // namespace

void PageGraphics::addLineArt(ClippedPath path, bool startsPicture) {
    if (startsPicture || pictures.empty()) pictures.emplace_back();
    pictures.back().push_back(std::move(path));
}

void PageGraphics::AddFilledShape(const FillBox& shape) {
    shapeGroups_[GroupKey(shape.colour)].MergeIntoGroup(shape);
}

void PageGraphics::FlushShapeGroups(PageSize page) {
    // Must follow the last AddFilledShape of the page, including those from
    // settleFillsOverPictures. The map's order sorts the boxes by key.
    for (const auto& [key, group] : shapeGroups_) group.appendBoxesTo(filledShapes);
    shapeGroups_.clear();

    platform::GraphicGroupTD rectangle{.paintMode = platform::PaintMode::Fill};
    GraphicShape shape;
    for (const auto& [box, colour] : filledShapes) {
        rectangle.subpaths = {
            {platform::SubpathKind::Rectangle, {{{box.left, box.top}, {box.right, box.bottom}}}}};
        rectangle.fillColour = colour;
        shape.Fill(rectangle, page, nullptr);
        shape.ExtractRules();
        shape.Handover(*this);
    }
}

void PageGraphics::Reset() {
    // The inherited clear() does not reach the members declared in this class, so a new one needs
    // its own line here.
    clear();
    pictures.clear();
    filledShapes.clear();
    diagonalStrokes.clear();
    shapeGroups_.clear();
}

}  // namespace gridcast
