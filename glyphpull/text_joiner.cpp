// The rules for line breaks and spaces.
#include "glyphpull/text_joiner.h"

namespace glyphpull {
namespace {

// Distances in font sizes.
constexpr float kWordGap = 0.25F;
constexpr float kMoved = 0.5F;
constexpr float kNextLine = 0.6F;
constexpr float kNextColumn = 0.8F;

}  // namespace

Separator TextJoiner::inLayout(const Place& place) const {
    if (place.vertical != previous_.vertical) return Separator::Break;
    const float across = place.vertical ? previous_.x - place.x : previous_.y - place.y;
    if (std::abs(across) > std::min(place.size, previous_.size)) return Separator::Break;
    const bool apart = !place.vertical && place.x - previous_.end > kWordGap * place.size;
    return apart ? Separator::Space : Separator::Nothing;
}

Separator TextJoiner::inContentOrder(const Place& place, bool isMultiCharacter) const {
    const float dx = std::abs(previous_.x - place.x);
    const float dy = std::abs(previous_.y - place.y);
    const float larger = std::max(place.size, previous_.size);

    // The last test compares an x with a y, which matters only on the page's diagonal.
    const bool jumped = dy > kMoved * larger && dx > kMoved * previous_.size &&
                        std::abs(previous_.x - place.y) > kMoved * previous_.size;
    // Single characters right below each other are a vertical line.
    const bool nextLine = !place.vertical && dy > kNextLine * larger &&
                          (dx > kMoved * place.size || isMultiCharacter);
    const bool nextColumn = place.vertical && dx > kNextColumn * larger;
    if (jumped || nextLine || nextColumn) return Separator::Break;
    return std::abs(place.x - previous_.end) > kWordGap * place.size ? Separator::Space
                                                                     : Separator::Nothing;
}

Separator TextJoiner::next(const tabulon::platform::TxtTD& text, bool isMultiCharacter) {
    const Place place{text.origin.x, text.origin.y, text.origin.x + text.extent, text.fontSize,
                      text.vertical};
    Separator separator = Separator::Nothing;
    if (previous_.y > 0)
        separator = byLayout_ ? inLayout(place) : inContentOrder(place, isMultiCharacter);
    if (separator == Separator::Space && noSpace_) separator = Separator::Nothing;

    previous_ = place;
    noSpace_ = text.text.ends_with(u' ') || text.language != tabulon::platform::kLanguageEnglish;
    return separator;
}

}  // namespace glyphpull
