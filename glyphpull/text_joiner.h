// Decides from their places what goes between two texts of a page.
#pragma once

#include "platform/contentex/records.h"

namespace glyphpull {

enum class Separator { Nothing, Space, Break };

/// One for each page.
class TextJoiner {
public:
    /// `byLayout`: the texts come sorted by their places.
    explicit TextJoiner(bool byLayout) : byLayout_(byLayout) {}

    /// What goes before `text`, which then becomes the previous one.
    Separator next(const tabulon::platform::TxtTD& text, bool isMultiCharacter);

private:
    struct Place {
        float x = 0;
        float y = 0;
        float end = 0;
        float size = 0;
        bool vertical = false;
    };

    Separator inLayout(const Place& place) const;
    Separator inContentOrder(const Place& place, bool isMultiCharacter) const;

    bool byLayout_;
    Place previous_;
    /// The previous text ends with a space, or its script has none between words.
    bool noSpace_ = false;
};

}  // namespace glyphpull
