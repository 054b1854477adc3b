// ICC profiles, colour spaces, transparency and overprinting.
//
// Handles count from 1 and stay valid as long as the document. Loading something equal to what is
// already loaded gives the same handle, and only what is used reaches the file.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include <inkwell/drawing.h>

// ICC profiles

/// What pl_GetColorProfileInformation is to fill; combine them with `|`.
enum PL_CPInfoTypeE : int {
    PL_CP_VERSION = 1,
    PL_CP_DEVICE_CLASS = 2,
    PL_CP_COLOR_SPACE = 4,
    PL_CP_COMPONENTS = 8,
    PL_CP_RANGE = 0x10,
};

constexpr PL_CPInfoTypeE operator|(PL_CPInfoTypeE a, PL_CPInfoTypeE b) {
    return static_cast<PL_CPInfoTypeE>(static_cast<int>(a) | static_cast<int>(b));
}

/// Members that were not asked for have the values given here.
struct PL_ColorProfileInfoTD {
    std::uint32_t version = 0;      ///< As in the header: 0x02100000 is version 2.1.
    std::int32_t deviceClass = -1;  ///< Four letters as a big-endian number, such as 'mntr'.
    std::int32_t colorSpace = -1;   ///< Likewise, such as 'RGB '.
    int components = 0;
    float range[8] = {};  ///< The least and the greatest value of each component.
};

/// These give the profile's handle, or 0 after a failure. A stream is read to its end.
TABULON_API unsigned pl_LoadColorProfile(C_Pdf* pdf, const char* path);
TABULON_API unsigned pl_LoadColorProfile_Stream(C_Pdf* pdf, std::istream& stream);
TABULON_API unsigned pl_LoadColorProfile_Buffer(C_Pdf* pdf, const std::string& bytes);

/// Whether the document can use the profile: version 2.2 needs PDF 1.4, and version 4 PDF 1.5.
/// The verdict on a profile does not count as a failure of the document and leaves no message.
TABULON_API PL_ERROR pl_CheckColorProfile(C_Pdf* pdf, const char* path);
TABULON_API PL_ERROR pl_CheckColorProfile_Stream(C_Pdf* pdf, std::istream& stream);
TABULON_API PL_ERROR pl_CheckColorProfile_Buffer(C_Pdf* pdf, const std::string& bytes);

TABULON_API PL_ERROR pl_GetColorProfileInformation(C_Pdf* pdf, unsigned profile,
                                                   PL_CPInfoTypeE wanted,
                                                   PL_ColorProfileInfoTD& info);

// Colour spaces

/// Only the member that `kind` names is read; a device space needs none. Where one space refers to
/// another, a handle above 0 names a loaded one; else the kind must be a device space.
struct PL_ColorSpaceTD {
    ColorSpaceKind kind;

    /// The space in which uncoloured patterns get their colour; PL_CS_NONE if there are none.
    struct Pattern {
        ColorSpaceKind baseKind;
        int baseHandle;
    } pattern;

    struct CalGray {
        float whitePoint[3];  ///< X and Z above 0, and Y equal to 1.
        float blackPoint[3];
        float gamma;
    } calGray;

    struct CalRGB {
        float whitePoint[3];
        float blackPoint[3];
        float gamma[3];
        float matrix[9];
    } calRGB;

    struct Lab {
        int useD50;  ///< 1: the white point D50 and the range -128 to 127; the rest is not read.
        float whitePoint[3];
        float blackPoint[3];
        float range[4];  ///< The least and the greatest a*, then b*.
    } lab;

    struct IccBased {
        unsigned profile;
    } iccBased;

    /// One colorant is one ink: loading it again with another `alternateColor` changes nothing.
    struct Separation {
        const char16_t* colorant;
        ColorSpaceKind alternateKind;
        int alternateHandle;
        float alternateColor[4];  ///< The look of the full tint, when there is no function.
        int tintFunction;         ///< From pl_CreateFunction, or 0.
    } separation;
};

enum PL_DefaultColorTypeE : int { PL_DEFAULT_GRAY = 0, PL_DEFAULT_RGB = 1, PL_DEFAULT_CMYK = 2 };

TABULON_API PL_ERROR pl_LoadColorSpace(C_Pdf* pdf, const PL_ColorSpaceTD* space, int& handle);

/// Selects the space for fills (PL_OP_cs) or strokes (PL_OP_CS). Then set a colour with PL_OP_sc or
/// PL_OP_SC, or a pattern with pl_SetPattern.
TABULON_API PL_ERROR pl_SetColorSpace(C_Pdf* pdf, int handle, PL_OperatorE op);

/// In the open page, form or pattern, the space stands in for a device space with as many
/// components. Lab and Pattern spaces cannot.
TABULON_API PL_ERROR pl_SetDefaultColorSpace(C_Pdf* pdf, PL_DefaultColorTypeE type, int handle);

// Transparency, overprinting and rendering

/// Bits of PL_GraStateTD::given.
enum PL_GraStateFlagE : int {
    PL_GS_BLEND_MODE = 0x1,
    PL_GS_STROKE_ALPHA = 0x2,
    PL_GS_FILL_ALPHA = 0x4,
    PL_GS_ALPHA_IS_SHAPE = 0x8,
    PL_GS_TEXT_KNOCKOUT = 0x10,
    PL_GS_STROKE_OVERPRINT = 0x20,
    PL_GS_FILL_OVERPRINT = 0x40,
    PL_GS_OVERPRINT_MODE = 0x80,
    PL_GS_RENDERING_INTENT = 0x100,
    PL_GS_FLATNESS = 0x200,
    PL_GS_SMOOTHNESS = 0x400,
    PL_GS_STROKE_ADJUSTMENT = 0x800,
};

enum PL_BlendModeE : int {
    PL_BLEND_NORMAL = 0,
    PL_BLEND_MULTIPLY,
    PL_BLEND_SCREEN,
    PL_BLEND_OVERLAY,
    PL_BLEND_DARKEN,
    PL_BLEND_LIGHTEN,
    PL_BLEND_COLOR_DODGE,
    PL_BLEND_COLOR_BURN,
    PL_BLEND_HARD_LIGHT,
    PL_BLEND_SOFT_LIGHT,
    PL_BLEND_DIFFERENCE,
    PL_BLEND_EXCLUSION,
    PL_BLEND_HUE,
    PL_BLEND_SATURATION,
    PL_BLEND_COLOR,
    PL_BLEND_LUMINOSITY,
};

/// The parameters of ISO 32000-1, table 58, that have no operator of their own.
struct PL_GraStateTD {
    int given;  ///< The members to set, as PL_GraStateFlagE bits; the others are not read.
    PL_BlendModeE blendMode;
    float strokeAlpha;  ///< 0 to 1.
    float fillAlpha;    ///< 0 to 1.
    bool alphaIsShape;
    bool textKnockout;
    bool strokeOverprint;
    bool fillOverprint;
    int overprintMode;
    PL_RenderingIntentE renderingIntent;
    float flatness;    ///< 0 to 100.
    float smoothness;  ///< 0 to 1.
    bool strokeAdjustment;
};

/// Acts on the open page, form or pattern. Does nothing before PDF 1.4.
TABULON_API PL_ERROR pl_SetGraphState(C_Pdf* pdf, const PL_GraStateTD& state);
