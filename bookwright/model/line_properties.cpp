// The size and style of a whole row or column.
#include <bookwright/line_properties.h>

#include "bookwright/base/checks.h"

namespace Ledgerloom {

// Keeps the size and style that rows and columns have in common; a style is either set by pointer
// with an ownership flag or shared, and null is refused both ways.
void LineProperties::set_Style(Style* style, bool own) {
    style_.reset(notNull(style, "ColProperties.set_Style"), own);
}

void LineProperties::shareStyle(std::shared_ptr<Style> style) {
    style_.share(notNull(std::move(style), "ColProperties.set_Style"));
}

// Styles are compared by content if both exist; otherwise the two match only if neither line has
// one.
bool LineProperties::hasSizeAndStyleOf(const LineProperties& other) const {
    const Style* mine = get_Style();
    const Style* theirs = other.get_Style();
    return size_ == other.size_ &&
           (mine != nullptr && theirs != nullptr ? mine->equals(*theirs) : mine == theirs);
}

std::unique_ptr<RowProperties> RowProperties::clone() const {
    return std::make_unique<RowProperties>(*this);
}

std::unique_ptr<ColProperties> ColProperties::clone() const {
    return std::make_unique<ColProperties>(*this);
}

// The limits are in characters, but the width keeps its own unit. A refused width leaves the old
// size.
void ColProperties::set_Width2(const Length& width) {
    inRange(characters(width), wiMin, wiMax, "ColProperties.set_Width2");
    size_ = width;
}

}  // namespace Ledgerloom
