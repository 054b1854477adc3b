// Raster images: PNG, JPEG, TIFF, GIF and JPEG 2000 files placed on pages, forms and patterns.
//
// An image is written into the file once for each source, frame and placed size, however often
// it is placed. A JPEG or JPEG 2000 file goes in as it is unless it has to be converted or
// downsampled. Two ways to work with images exist side by side:
//
//     C_Image* image = nullptr;                  // held by the caller
//     pl_InitImage(&image);
//     pl_OpenImage(pdf, "photo.jpg", image);
//     pl_PutImage(pdf, image, 100, 100, 200, 150);
//     pl_CloseImage(pdf, image);
//     pl_FinishImage(&image);
//
//     unsigned handle = 0;                       // held by the document until it ends
//     pl_LoadImage_Stream(pdf, stream, handle, "logo");
//     pl_PutImageByHandle(pdf, handle, 10, 10, 50, 50);
#pragma once

#include <cstdint>
#include <iosfwd>

#include <inkwell/types.h>

/// An image that the caller holds: made by pl_InitImage or pl_InitImageMask, freed by
/// pl_FinishImage.
class C_Image;

// Document options for images. Each acts on the images placed after it.

/// How an image is known again when it is loaded or placed once more.
enum PL_ImageCompModeE : int {
    PL_IMGCOMP_NONE = 0,     ///< Never: each load is an image of its own.
    PL_IMGCOMP_SAMPLED = 1,  ///< By 2500 bytes sampled from the file, or all of a small file.
    PL_IMGCOMP_DIGEST = 2,   ///< By the digest of the whole file. The default.
};
/// Files named alike count as the same image in every mode; name differing files differently.
TABULON_API void pl_SetImgCompOpt(C_Pdf* pdf, PL_ImageCompModeE mode);

enum PL_ImgProcModeE : int {
    PL_IMGPROC_REFUSE_ALPHA_BEFORE_1_4 = 0,  ///< pl_CheckImage refuses alpha before PDF 1.4.
    PL_IMGPROC_DROP_ALPHA_BEFORE_1_4 = 1,    ///< ... accepts it; the alpha is then left out.
};
TABULON_API void pl_SetTransImgProcMode(C_Pdf* pdf, PL_ImgProcModeE mode);

/// Bits: which kinds of file data never pass through. A document that is, or once was, set to a
/// version before PDF 1.5 has the JPEG 2000 bit, which pl_SetNoPassOpt can clear again; documents
/// start at PDF 1.4, so pass JPEG 2000 through by calling it after pl_SetPdfVersion.
enum PL_GSTypeE : int {
    PL_NOPASS_JPEG = 0x08,
    PL_NOPASS_JPEG2000 = 0x10,
};
TABULON_API void pl_SetNoPassOpt(C_Pdf* pdf, int flags);

/// Keeps a one-bit image with a colour key at one bit instead of widening it to 8.
TABULON_API void pl_SetNoBitConvOpt(C_Pdf* pdf, bool keepBits);

enum PL_ImgDownSampleMethodE : int {
    PL_DOWNSAMPLE_NONE = 0,
    PL_DOWNSAMPLE_SUBSAMPLE = 1,  ///< Nearest pixel.
    PL_DOWNSAMPLE_AVERAGE = 2,    ///< Mean of the pixels covered.
    PL_DOWNSAMPLE_BICUBIC = 3,    ///< As PL_DOWNSAMPLE_AVERAGE.
};

/// An image drawn at more than `threshold` pixels an inch is reduced to `resolution` pixels an
/// inch, its sides rounded up to multiples of 8. Palette, keyed and bilevel images always take the
/// nearest pixel.
struct PL_ImgDownSampleTD {
    struct Group {
        PL_ImgDownSampleMethodE method;
        int resolution;
        int threshold;
    } color, gray, mono;
};
TABULON_API void pl_PutDownSampling(C_Pdf* pdf, const PL_ImgDownSampleTD& options);

/// Colour spaces of image samples, for pl_SetCSConvOpt.
enum PL_ImgCSSrcE : int {
    PL_IMGCS_SRC_GRAY = 1,
    PL_IMGCS_SRC_RGB = 2,
    PL_IMGCS_SRC_CMYK = 3,
    PL_IMGCS_SRC_YCCK = 4,
    PL_IMGCS_SRC_YCBCR = 5,
    PL_IMGCS_SRC_XYZ = 6,
    PL_IMGCS_SRC_OFF = 10,  ///< No conversion.
    PL_IMGCS_SRC_ALL = 11,
};
enum PL_ImgCSDstE : int {
    PL_IMGCS_DST_GRAY = 1,
    PL_IMGCS_DST_RGB = 2,
    PL_IMGCS_DST_CMYK = 3,
    PL_IMGCS_DST_YCBCR = 5,  ///< Written as RGB.
};
/// Images whose samples are in `source` get them converted to `destination`.
TABULON_API void pl_SetCSConvOpt(C_Pdf* pdf, PL_ImgCSSrcE source, PL_ImgCSDstE destination);

/// Which ICC profile describes the colours of an image.
enum PL_CPActionE : int {
    PL_CP_IMAGE_PROFILE = 0,  ///< The one that the file embeds, when it fits.
    PL_CP_GIVEN_PROFILE = 1,  ///< The given one, when it fits the image's colour space.
    PL_CP_NO_PROFILE = 2,
    PL_CP_GIVEN_PROFILE_ALSO = 3,  ///< As PL_CP_GIVEN_PROFILE.
};
enum PL_InvalidCPActionE : int {
    PL_CP_INVALID_IS_ERROR = 0,  ///< A profile that does not fit fails the placement.
    PL_CP_INVALID_IS_IGNORED = 1,
};
TABULON_API PL_ERROR pl_SetImageColorProfileOpt(C_Pdf* pdf, PL_CPActionE action, unsigned profile,
                                                PL_InvalidCPActionE invalid);

// Images that the caller holds

/// For stencil masks: which sample value paints.
enum PL_MaskValueE : int {
    PL_MASK_ZERO_PAINTS = 0,
    PL_MASK_ONE_PAINTS = 1,
    PL_MASK_ONE_PAINTS_IF_ZERO_IS_WHITE = 2,
    PL_MASK_ONE_PAINTS_UNLESS_ZERO_IS_WHITE = 3,
};

TABULON_API PL_ERROR pl_InitImage(C_Image** image);
/// A stencil mask: its dark pixels are painted in the fill colour, the rest is left as it was.
TABULON_API PL_ERROR pl_InitImageMask(C_Image** image, PL_MaskValueE value);
/// Releases what the image holds and frees it; `*image` itself is left as it was.
TABULON_API void pl_FinishImage(C_Image** image);

/// The file is read at once; the image keeps it open until pl_FinishImage. A stream is read from
/// its beginning, and `name` names it in messages; equal names mean equal images.
TABULON_API PL_ERROR pl_OpenImage(C_Pdf* pdf, const char* path, C_Image* image);
TABULON_API PL_ERROR pl_OpenImage_Stream(C_Pdf* pdf, std::istream& stream, C_Image* image,
                                         const char* name);
/// An image shown only where its mask, a second file taken as one bit of gray, is dark.
TABULON_API PL_ERROR pl_OpenImageWithMask(C_Pdf* pdf, const char* imagePath, const char* maskPath,
                                          C_Image* image);
TABULON_API PL_ERROR pl_OpenImageWithMask_Stream(C_Pdf* pdf, std::istream& imageStream,
                                                 std::istream& maskStream, C_Image* image,
                                                 const char* imageName, const char* maskName);

/// Frames of TIFF and GIF files; other files have one.
TABULON_API PL_ERROR pl_GetImageFrameNum(C_Pdf* pdf, C_Image* image, unsigned& imageFrames,
                                         unsigned& maskFrames);
/// From 0. pl_PutImage selects frames 0 and 0 when none was selected.
TABULON_API PL_ERROR pl_SetImageFrameNo(C_Pdf* pdf, C_Image* image, unsigned imageFrame,
                                        unsigned maskFrame);

/// Samples from `minimum` to `maximum` are transparent: packed as 0xRRGGBB or 0xCCMMYYKK, or a gray
/// value or palette index.
TABULON_API PL_ERROR pl_SetImageColorKey(C_Pdf* pdf, C_Image* image, unsigned minimum,
                                         unsigned maximum);
/// Paints a gray image in the tints of a Separation space.
TABULON_API PL_ERROR pl_ColorizeImage(C_Pdf* pdf, C_Image* image, int colorSpace);

/// The profile that the image file embeds, loaded into the document; 0 when it has none.
TABULON_API unsigned pl_GetImageColorProfile(C_Pdf* pdf, C_Image* image);
/// Writes the embedded profile's bytes, nothing when there is none.
TABULON_API PL_ERROR pl_GetImageColorProfileF(C_Pdf* pdf, C_Image* image, const char* path);
TABULON_API PL_ERROR pl_GetImageColorProfile_Stream(C_Pdf* pdf, C_Image* image,
                                                    std::ostream& stream);

/// Draws the image into the rectangle that extends up and right from (x, y), in the current
/// coordinates.
TABULON_API PL_ERROR pl_PutImage(C_Pdf* pdf, C_Image* image, float x, float y, float width,
                                 float height);
/// Ends the use of the image; any mask has been written already.
TABULON_API PL_ERROR pl_CloseImage(C_Pdf* pdf, C_Image* image);

// Images that the document holds

/// Loading a file equal to one already loaded by the same call gives its handle again (see
/// pl_SetImgCompOpt).
TABULON_API PL_ERROR pl_LoadImage_Stream(C_Pdf* pdf, std::istream& stream, unsigned& handle,
                                         const char* name);
TABULON_API PL_ERROR pl_LoadImageMask_Stream(C_Pdf* pdf, std::istream& stream, unsigned& handle,
                                             const char* name);
TABULON_API PL_ERROR pl_LoadImageWithMask_Stream(C_Pdf* pdf, std::istream& imageStream,
                                                 std::istream& maskStream, unsigned& handle,
                                                 const char* imageName, const char* maskName);

TABULON_API PL_ERROR pl_GetImageFrameNumByHandle(C_Pdf* pdf, unsigned handle, unsigned& imageFrames,
                                                 unsigned& maskFrames);
TABULON_API PL_ERROR pl_SetImageFrameNoByHandle(C_Pdf* pdf, unsigned handle, unsigned imageFrame,
                                                unsigned maskFrame);
TABULON_API PL_ERROR pl_SetImageColorKeyByHandle(C_Pdf* pdf, unsigned handle, unsigned minimum,
                                                 unsigned maximum);
TABULON_API PL_ERROR pl_ColorizeImageByHandle(C_Pdf* pdf, unsigned handle, int colorSpace);
/// 0 by 0 until a frame has been selected.
TABULON_API PL_ERROR pl_GetImageWHByHandle(C_Pdf* pdf, unsigned handle, float& width,
                                           float& height);
TABULON_API PL_ERROR pl_GetImageColorProfileByHandle(C_Pdf* pdf, unsigned handle,
                                                     unsigned& profile);
TABULON_API PL_ERROR pl_GetImageColorProfileFByHandle_Stream(C_Pdf* pdf, unsigned handle,
                                                             std::ostream& stream);
/// As pl_PutImage, but y is always counted up from the bottom.
TABULON_API PL_ERROR pl_PutImageByHandle(C_Pdf* pdf, unsigned handle, float x, float y, float width,
                                         float height);
TABULON_API PL_ERROR pl_RemoveImageByHandle(C_Pdf* pdf, unsigned handle);

// Questions about files, which keep nothing

/// PL_OK when the frame can be placed in this document. A refusal is only answered: it is not
/// the document's last error, and the document still closes and finishes well. A file that cannot
/// be opened is.
TABULON_API PL_ERROR pl_CheckImage(C_Pdf* pdf, const char* path, unsigned frame);
TABULON_API PL_ERROR pl_CheckImage_Stream(C_Pdf* pdf, std::istream& stream, unsigned frame);
/// The same for a stencil mask, which must have one bit of gray or a palette.
TABULON_API PL_ERROR pl_CheckImageMask(C_Pdf* pdf, const char* path, unsigned frame);
TABULON_API PL_ERROR pl_CheckImageMask_Stream(C_Pdf* pdf, std::istream& stream, unsigned frame);

/// The frame's size in pixels, which are points at 72 dpi.
TABULON_API PL_ERROR pl_GetImageWH(C_Pdf* pdf, const char* path, float& width, float& height,
                                   unsigned frame);
TABULON_API PL_ERROR pl_GetImageWH_Stream(C_Pdf* pdf, std::istream& stream, float& width,
                                          float& height, unsigned frame, const char* name);
