// The graphics state (ISO 32000-1, 8.4), as far as the records depend on it.
#pragma once

#include "platform/contentex/colour/shading.h"
#include "platform/contentex/fonts/font.h"
#include "platform/contentex/page/painter.h"

namespace tabulon::platform {

struct Ink {
    const ColourSpace* space = &ColourSpace::device(1);
    ContentColor colour;
    float opacity = 1;
    /// The coloured tiling pattern that `colour` stands for, if any.
    const CObj* tile = nullptr;
};

struct TextState {
    Font* font = nullptr;
    double size = 1;
    double charSpacing = 0;
    double wordSpacing = 0;
    double horizontalScale = 1;
    double leading = 0;
    double rise = 0;
    /// Rendering modes 1 and 5.
    bool strokedOnly = false;
    /// Rendering modes 3 and 7: the text is there to be found and copied, not seen.
    bool invisible = false;
};

struct GraphicsState {
    /// From user space to the page as it is shown.
    Matrix ctm;
    Clip clip;
    Ink fill;
    Ink stroke;
    LineStyle line;
    TextState text;
    /// Of the transparency groups that are being drawn.
    float groupOpacity = 1;
    bool softMasked = false;
    /// Painted with a blend mode other than Normal, which lets what lies beneath show through.
    bool blended = false;

    /// How an ink looks on white paper; nothing when it cannot be seen. Soft masks, mostly of
    /// shadows and fades, are taken to let half of it through.
    std::optional<ContentColor> seen(const Ink& ink) const {
        const float opacity = opacityOf(ink);
        return opacity > 0 ? std::optional(overWhite(ink.colour, opacity)) : std::nullopt;
    }
    float opacityOf(const Ink& ink) const {
        return ink.opacity * groupOpacity * (softMasked ? 0.5F : 1);
    }
    /// Whether an ink covers what was painted before it, so that none of that shows.
    bool covers(const Ink& ink) const {
        return !blended && !softMasked && ink.opacity * groupOpacity >= 1;
    }
};

}  // namespace tabulon::platform
