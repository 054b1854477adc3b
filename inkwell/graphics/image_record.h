// An image as the writer keeps it between opening and release: its source, frame, identity,
// settings and, once prepared, its samples.
#pragma once

#include <inkwell/images.h>

#include <algorithm>
#include <array>
#include <compare>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "inkwell/core/records.h"
#include "platform/pictor/raster_image.h"

namespace inkwell {

/// The filter codes of an image's filter list, in the order in which the encodings were applied.
enum StreamFilterCode : int {
    kFilterLzw = 1,
    kFilterRunLength = 2,
    kFilterCcittG3 = 3,  ///< K 0
    kFilterCcittG4 = 4,  ///< K -1
    kFilterDct = 5,
    kFilterFlate = 6,
    kFilterAscii85 = 7,
    kFilterJpx = 8,
};

enum class ImageState {
    Plain = 0,
    StencilMask = 1,
    SoftMaskOfImage = 2,
    ColorKeyed = 3,
    WithMask = 4,      ///< A second file is the /Mask.
    WithSoftMask = 5,  ///< The alpha channel is the /SMask.
};

/// The colour space of prepared samples; 0 to 5 name the families of kImageColorSpaceNames.
enum ImageColorSpace : int {
    kImageGray = 0,
    kImageRgb = 1,
    kImageCmyk = 2,
    kImageCalGray = 3,
    kImageCalRgb = 4,
    kImageLab = 5,
    kImageIndexed = 7,
};

/// Colour components of a pixel; a palette index is one.
constexpr int ImageComponents(int imageCode) {
    switch (imageCode) {
    case kImageGray:
    case kImageCalGray:
    case kImageIndexed: return 1;
    case kImageCmyk: return 4;
    default: return 3;
    }
}

/// Sample classes, which choose the compression and downsampling options.
enum class SampleClass { Color = 0, Gray = 1, Bilevel = 2 };

/// Equal keys mean the same source picture.
struct ImageSourceKey {
    int graphicType = qlgs::kGraphicUnsupported;
    std::int64_t sourceLength = 0;
    int width = 0;
    int height = 0;
    unsigned frame = 0;
    std::string key;

    auto operator<=>(const ImageSourceKey&) const = default;
};

}  // namespace inkwell

class C_Image {
public:
    using ImageSourceKey = inkwell::ImageSourceKey;

    /// A full copy that shares the files, which it does not read again.
    void CopyFrom(const C_Image& other);
    /// Frees the files and everything decoded.
    void Release();

    void SetColorKey(unsigned low, unsigned high) { colorKey = {low, high, true}; }
    void GetFrameNum(unsigned& imageFrames, unsigned& maskFrames) const {
        imageFrames = imageFrameCount;
        maskFrames = maskFrameCount;
    }

    bool HasFilter(int code) const {
        return std::find(filters.begin(), filters.end(), code) != filters.end();
    }
    const std::string& messageName(bool mask) const { return mask ? maskSourceName : sourceName; }

    // The source
    std::string sourceName;
    std::unique_ptr<std::istream> ownedImageFile;
    std::unique_ptr<qlgs::GS_Graphic> graphic;
    std::string maskSourceName;
    std::unique_ptr<std::istream> ownedMaskFile;
    std::unique_ptr<qlgs::GS_Graphic> maskGraphic;
    unsigned imageFrameCount = 0;
    unsigned maskFrameCount = 0;
    bool frameSelected = false;
    unsigned imageFrame = 0;
    unsigned maskFrame = 0;
    int graphicType = qlgs::kGraphicUnsupported;
    ImageSourceKey imageKey;
    ImageSourceKey maskKey;
    /// Tells apart the records of a document whose images are never compared.
    std::uint64_t serial = 0;

    // The caller's settings
    inkwell::ImageState state = inkwell::ImageState::Plain;
    bool stencilMask = false;
    PL_MaskValueE maskDecodeMode = PL_MASK_ZERO_PAINTS;
    struct ColorKey {
        unsigned low = 0;
        unsigned high = 0;
        bool set = false;
        auto operator<=>(const ColorKey&) const = default;
    } colorKey;
    int colorant = 0;           ///< A Separation space for gray samples.
    unsigned imageProfile = 0;  ///< Registered from the file's own profile.

    // Known after frame selection
    int frameWidth = 0;
    int frameHeight = 0;
    inkwell::SampleClass sampleClass = inkwell::SampleClass::Color;
    bool firstWhiteSense = false;

    // Known after preparation
    int width = 0;  ///< Of the samples, which downsampling may have reduced.
    int height = 0;
    int pictorColorSpace = qlgs::kCsRgb;
    int colorSpaceCode = inkwell::kImageGray;
    bool whiteSense = false;
    int bitsPerComponent = 0;
    int quality = 80;
    std::vector<int> filters;
    std::vector<float> whitePoint;
    std::vector<float> blackPoint;
    std::vector<int> range;
    std::string samples;
    std::string alphaSamples;
    std::string palette;
    std::array<std::uint8_t, 8> colorKeyBytes{};
    inkwell::ObjectRef softMaskObject;
    inkwell::ObjectRef maskObject;
};
