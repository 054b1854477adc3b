// An image as the content gives it, not yet decoded.
#pragma once

#include "platform/contentex/pdf_values.h"
#include "platform/contentex/records.h"
#include "platform/pictor/raster_conversion.h"

namespace tabulon::platform {

/// A count of pixels across and down.
struct PixelSize {
    int width = 0;
    int height = 0;

    auto operator<=>(const PixelSize&) const = default;
};

struct ImageSource {
    /// A stream, or the dictionary of an inline image.
    CObj object;
    /// Null unless the image is inline.
    std::shared_ptr<const Bytes> inlineData;
    ResourceScope resources;
    /// What a stencil mask paints with.
    ContentColor stencilColour;
    /// The constant opacity that the image is painted with.
    float opacity = 1;
    Orientation orientation;
    /// For an image that no orientation fits: from the unit square of its box on the page to that
    /// of its pixels, both with y running down.
    std::optional<Matrix> slant;
    /// The pixels across and down of the stored picture that its placement can show at the finest
    /// resolution worth keeping; none when that is not known.
    std::optional<PixelSize> shown;

    bool isUpright() const { return orientation.isUpright() && !slant; }
    bool isTranslucent() const { return opacity < 1; }

    /// Inline images may abbreviate their keys.
    const CObj& entry(std::string_view key, std::string_view abbreviation) const {
        const CObj& abbreviated = inlineData ? object[abbreviation] : CObj::null();
        return abbreviated.isNull() ? object[key] : abbreviated;
    }

    int width() const { return entry("Width", "W").integer(); }
    int height() const { return entry("Height", "H").integer(); }
    bool isStencil() const { return entry("ImageMask", "IM").boolean(); }
    int bitsPerComponent() const {
        return isStencil() ? 1 : entry("BitsPerComponent", "BPC").integer(8);
    }

    VELLUM::Decoded decode(const VELLUM::DecodeOptions& options) const {
        return inlineData ? VELLUM::CFilter(object).decode(*inlineData, options)
                          : VELLUM::streamData(object, options);
    }
};

/// An image whose pixels are decoded only when its record is asked for.
struct PlacedImage {
    ImageSource source;
    RectTD box;
    std::vector<int> clipKeys;
    /// As for paths.
    int groupNumber = 0;
};

}  // namespace tabulon::platform
