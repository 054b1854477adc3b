// What the conformance checks need to be told about the things that they judge.
#pragma once

#include <cstdint>
#include <string>

#include <inkwell/types.h>

#include "inkwell/core/precision.h"

namespace inkwell {

/// The four-letter codes of an ICC profile's header, as big-endian numbers.
enum class IccSignature : std::uint32_t {
    None = 0,
    Gray = 0x47524159,        // 'GRAY'
    Rgb = 0x52474220,         // 'RGB '
    Cmyk = 0x434D594B,        // 'CMYK'
    Lab = 0x4C616220,         // 'Lab '
    Monitor = 0x6D6E7472,     // 'mntr'
    Printer = 0x70727472,     // 'prtr'
    Scanner = 0x73636E72,     // 'scnr'
    ColorSpace = 0x73706163,  // 'spac'
};

struct ProfileFacts {
    IccSignature deviceClass = IccSignature::None;
    IccSignature colorSpace = IccSignature::None;
    int components = 0;
    std::string productName;
};

/// The transparency settings of a graphics-state dictionary; those that it lacks keep these values.
struct GStateFacts {
    float strokeAlpha = 1;
    float fillAlpha = 1;
    bool normalBlendMode = true;

    bool isOpaque(PrecisionLevel precision) const {
        return normalBlendMode && precision.equal(strokeAlpha, 1) && precision.equal(fillAlpha, 1);
    }
};

enum class ImageColorClass { Gray, CalibratedGray, Rgb, Cmyk, Lab, Palette };

/// PL_CS_NONE for a class that is no device space.
constexpr ColorSpaceKind deviceSpaceOf(ImageColorClass colorClass) {
    switch (colorClass) {
    case ImageColorClass::Gray: return PL_CS_DEVICE_GRAY;
    case ImageColorClass::Rgb: return PL_CS_DEVICE_RGB;
    case ImageColorClass::Cmyk: return PL_CS_DEVICE_CMYK;
    default: return PL_CS_NONE;
    }
}

struct ImageFacts {
    ImageColorClass colorClass = ImageColorClass::Rgb;
    int bitsPerComponent = 8;
    bool hasSoftMask = false;
    bool lzwCompressed = false;  ///< In its source file.
    std::u16string fileName;     ///< For the message; may be empty.
};

/// Whether a font's program goes into the file, or why not.
enum class FontEmbedding { Embedded, ForbiddenByLicense, Unsupported, NotRequested };

}  // namespace inkwell
