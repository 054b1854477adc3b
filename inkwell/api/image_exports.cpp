// The exports of inkwell/images.h.
#include <inkwell/images.h>

#include "inkwell/api/exported.h"
#include "inkwell/core/file_streams.h"

using namespace inkwell;

namespace {

/// Raster colour-space codes of pl_SetCSConvOpt.
int sourceCodeOf(PL_ImgCSSrcE source) {
    // PL_IMGCS_SRC_OFF has no case here, as pl_SetCSConvOpt deals with it before asking for a
    // code. It would give 0, like any unlisted value.
    switch (source) {
    case PL_IMGCS_SRC_GRAY: return qlgs::kCsGray;
    case PL_IMGCS_SRC_RGB: return qlgs::kCsRgb;
    case PL_IMGCS_SRC_CMYK: return qlgs::kCsCmyk;
    case PL_IMGCS_SRC_YCCK: return qlgs::kCsYcck;
    case PL_IMGCS_SRC_YCBCR: return qlgs::kCsYCbCr;
    case PL_IMGCS_SRC_XYZ: return qlgs::kCsXyz;
    case PL_IMGCS_SRC_ALL: return qlgs::kCsAll;
    default: return 0;
    }
}

// The destinations are fewer than the sources: there is no case for YCCK, XYZ or all spaces. An
// unlisted value gives 0.
int destinationCodeOf(PL_ImgCSDstE destination) {
    switch (destination) {
    case PL_IMGCS_DST_GRAY: return qlgs::kCsGray;
    case PL_IMGCS_DST_RGB: return qlgs::kCsRgb;
    case PL_IMGCS_DST_CMYK: return qlgs::kCsCmyk;
    case PL_IMGCS_DST_YCBCR: return qlgs::kCsYCbCr;
    default: return 0;
    }
}

/// Runs `body` on the image, which must exist.
template <class Body>
PL_ERROR withImage(C_Pdf* pdf, C_Image* image, Body&& body) {
    // The image is checked inside the body, so a missing one is recorded in the document like
    // other failures.
    return exported(pdf, [&] { body(required(image)); });
}

template <class Body>
PL_ERROR withHandle(C_Pdf* pdf, unsigned handle, Body&& body) {
    // The handle is looked up anew for each call, inside the body, so that a failed lookup is
    // recorded and the work on the image is not started.
    return exported(pdf, [&] { body(pdf->images.ImageByHandle(handle)); });
}

void writeProfile(const C_Image& image, std::ostream& stream) {
    // The profile is read from the loaded graphic, so an image that has none yet fails here,
    // before anything is written.
    if (!image.graphic) throw WriteError(PL_ERR_IMAGE_LOAD);
    const tabulon::Bytes& profile = image.graphic->image->colorProfile();
    // The cast only changes the pointer type that write expects; the bytes go out unchanged. An
    // empty profile writes nothing and still succeeds.
    stream.write(reinterpret_cast<const char*>(profile.data()),
                 static_cast<std::streamsize>(profile.size()));
    // Buffered bytes may fail to reach their target only when they are flushed, so the stream's
    // state is tested after this and not before.
    stream.flush();
    if (!stream) throw WriteError(PL_ERR_FILE_WRITE);
}

void judgeImage(C_Pdf* pdf, std::istream& stream, unsigned frame, bool mask) {
    if (mask)
        pdf->images.CheckImageMask(stream, frame);
    else
        pdf->images.CheckImage(stream, frame);
}

/// The image checks answer with their verdict alone; only a file that cannot be opened is
/// recorded.
PL_ERROR checkFile(C_Pdf* pdf, const char* path, unsigned frame, bool mask) {
    // The opened file is held by answered while the judge reads it, and is closed when the check
    // ends. A null path is refused in the opening step, so it is recorded.
    return answered(
        pdf, [&] { return OpenInputFile(&required(path)); },
        [&](const auto& file) { judgeImage(pdf, *file, frame, mask); });
}

PL_ERROR checkStream(C_Pdf* pdf, std::istream& stream, unsigned frame, bool mask) {
    // The return type must be spelled out: without it the lambda would return a stream by value,
    // and streams cannot be copied. The caller keeps ownership of the stream.
    return answered(
        pdf, [&]() -> std::istream& { return stream; },
        [&](std::istream& source) { judgeImage(pdf, source, frame, mask); });
}

}  // namespace

// Options

void pl_SetImgCompOpt(C_Pdf* pdf, PL_ImageCompModeE mode) {
    // The options of this group are set without an error code, so a null document is ignored. The
    // value is stored as given.
    if (pdf) pdf->images.options.comparison = mode;
}

void pl_SetTransImgProcMode(C_Pdf* pdf, PL_ImgProcModeE mode) {
    if (pdf) pdf->images.options.transparentImages = mode;
}

void pl_SetNoPassOpt(C_Pdf* pdf, int flags) {
    if (pdf) pdf->images.SetNoPassOpt(flags);
}

void pl_SetNoBitConvOpt(C_Pdf* pdf, bool keepBits) {
    if (pdf) pdf->images.options.keepOneBitKeys = keepBits;
}

void pl_PutDownSampling(C_Pdf* pdf, const PL_ImgDownSampleTD& options) {
    // The whole structure is copied, so the caller need not keep it.
    if (pdf) pdf->images.options.downsampling = options;
}

void pl_SetCSConvOpt(C_Pdf* pdf, PL_ImgCSSrcE source, PL_ImgCSDstE destination) {
    if (!pdf) return;
    ImageOptions::Conversion& conversion = pdf->images.options.conversion;
    // Off resets the conversion to its default value and ignores the destination, so no codes from
    // an earlier call remain.
    if (source == PL_IMGCS_SRC_OFF) {
        conversion = {};
        return;
    }
    // Replaces the whole conversion at once. RGB to gray, for example, stores true, kCsRgb and
    // kCsGray. A source or destination without a code is stored as 0.
    conversion = {true, sourceCodeOf(source), destinationCodeOf(destination)};
}

PL_ERROR pl_SetImageColorProfileOpt(C_Pdf* pdf, PL_CPActionE action, unsigned profile,
                                    PL_InvalidCPActionE invalid) {
    return exported(pdf, [&] {
        ImageOptions::Profile& option = pdf->images.options.profile;
        option.action = action;
        // The handle and the strictness matter only for the actions that name a profile. For other
        // actions the arguments are ignored and the values of an earlier call stay in place.
        if (action == PL_CP_GIVEN_PROFILE || action == PL_CP_GIVEN_PROFILE_ALSO) {
            option.handle = profile;
            option.strict = invalid == PL_CP_INVALID_IS_ERROR;
        }
    });
}

// Images that the caller holds

PL_ERROR pl_InitImage(C_Image** image) {
    // No document is involved, so a failure is only returned and not recorded. The caller owns the
    // image and gives it back through pl_FinishImage.
    return createdForCaller(image);
}

PL_ERROR pl_InitImageMask(C_Image** image, PL_MaskValueE value) {
    const PL_ERROR result = pl_InitImage(image);
    // Must come before the lines below: after a failure either image itself or the pointer it
    // refers to is null. The stencilMask flag set there later decides which slots pl_OpenImage
    // fills.
    if (result != PL_OK) return result;
    (*image)->stencilMask = true;
    (*image)->state = ImageState::StencilMask;
    (*image)->maskDecodeMode = value;
    return PL_OK;
}

void pl_FinishImage(C_Image** image) {
    // Both a null argument and an image that was never made are accepted and do nothing.
    if (!image || !*image) return;
    (*image)->Release();
    // Takes the pointer over only to delete the object at the end of the scope, after Release has
    // run on it.
    std::unique_ptr<C_Image> freed(*image);
}

PL_ERROR pl_OpenImage(C_Pdf* pdf, const char* path, C_Image* image) {
    return withImage(pdf, image, [&](C_Image& opened) {
        // Opening comes first, so a file that cannot be opened leaves the image's slots and names
        // unchanged.
        auto file = OpenInputFile(&required(path));
        // The reference is taken before the owning pointer is moved from. The stream object itself
        // does not move, so the reference still holds once the image owns the file.
        std::istream& stream = *file;
        (opened.stencilMask ? opened.ownedMaskFile : opened.ownedImageFile) = std::move(file);
        (opened.stencilMask ? opened.maskSourceName : opened.sourceName) = path;
        pdf->images.OpenImageStream(stream, opened);
    });
}

PL_ERROR pl_OpenImage_Stream(C_Pdf* pdf, std::istream& stream, C_Image* image, const char* name) {
    return withImage(pdf, image, [&](C_Image& opened) {
        // A null name keeps the source name the image already had. As in pl_OpenImage, a stencil
        // mask uses the mask's name instead of the image's.
        if (name) (opened.stencilMask ? opened.maskSourceName : opened.sourceName) = name;
        // The stream stays the caller's; unlike the version that takes a path, no file is stored
        // in the image.
        pdf->images.OpenImageStream(stream, opened);
    });
}

PL_ERROR pl_OpenImageWithMask(C_Pdf* pdf, const char* imagePath, const char* maskPath,
                              C_Image* image) {
    return withImage(pdf, image, [&](C_Image& opened) {
        opened.ownedImageFile = OpenInputFile(&required(imagePath));
        opened.ownedMaskFile = OpenInputFile(&required(maskPath));
        // The names are set only when both files are open, so a missing mask file leaves both old
        // names.
        opened.sourceName = imagePath;
        opened.maskSourceName = maskPath;
        // The streams passed are the ones the image has just taken over, so they stay open after
        // this call returns.
        pdf->images.OpenImageWithMaskStream(*opened.ownedImageFile, *opened.ownedMaskFile, opened);
    });
}

PL_ERROR pl_OpenImageWithMask_Stream(C_Pdf* pdf, std::istream& imageStream,
                                     std::istream& maskStream, C_Image* image,
                                     const char* imageName, const char* maskName) {
    return withImage(pdf, image, [&](C_Image& opened) {
        // Each name is optional on its own: a null one leaves the old name in place.
        if (imageName) opened.sourceName = imageName;
        if (maskName) opened.maskSourceName = maskName;
        pdf->images.OpenImageWithMaskStream(imageStream, maskStream, opened);
    });
}

PL_ERROR pl_GetImageFrameNum(C_Pdf* pdf, C_Image* image, unsigned& imageFrames,
                             unsigned& maskFrames) {
    return withImage(pdf, image,
                     [&](const C_Image& opened) { opened.GetFrameNum(imageFrames, maskFrames); });
}

PL_ERROR pl_SetImageFrameNo(C_Pdf* pdf, C_Image* image, unsigned imageFrame, unsigned maskFrame) {
    // The image and its mask have separate frame numbers, and both are passed in one call.
    return withImage(pdf, image, [&](C_Image& opened) {
        pdf->images.SetImageFrameNo(opened, imageFrame, maskFrame);
    });
}

PL_ERROR pl_SetImageColorKey(C_Pdf* pdf, C_Image* image, unsigned minimum, unsigned maximum) {
    return withImage(pdf, image, [&](C_Image& opened) { opened.SetColorKey(minimum, maximum); });
}

PL_ERROR pl_ColorizeImage(C_Pdf* pdf, C_Image* image, int colorSpace) {
    return withImage(pdf, image,
                     [&](C_Image& opened) { pdf->images.ColorizeImage(opened, colorSpace); });
}

unsigned pl_GetImageColorProfile(C_Pdf*, C_Image* image) {
    // A null image gives 0. The document is not used, so nothing is recorded.
    return image ? image->imageProfile : 0;
}

PL_ERROR pl_GetImageColorProfileF(C_Pdf* pdf, C_Image* image, const char* path) {
    return withImage(pdf, image, [&](const C_Image& opened) {
        // The file is created before the image is looked at, so an image without a graphic also
        // ends in the cleanup below.
        const auto file = OpenOutputFile(&required(path));
        try {
            writeProfile(opened, *file);
        } catch (...) {
            // An output file that could not be completed is removed, so that the caller does not
            // find a partial or empty profile.
            removeOutputFile(path);
            // The error goes on to exported, which records it and returns its code.
            throw;
        }
    });
}

PL_ERROR pl_GetImageColorProfile_Stream(C_Pdf* pdf, C_Image* image, std::ostream& stream) {
    // The stream belongs to the caller, so after a failed write there is no cleanup like that of
    // the file version.
    return withImage(pdf, image, [&](const C_Image& opened) { writeProfile(opened, stream); });
}

PL_ERROR pl_PutImage(C_Pdf* pdf, C_Image* image, float x, float y, float width, float height) {
    return withImage(pdf, image, [&](C_Image& placed) {
        // The y position is converted to page coordinates; width and height go through as given.
        pdf->images.placeImage(placed, x, pdf->pages.FlipY(y), width, height);
    });
}

PL_ERROR pl_CloseImage(C_Pdf* pdf, C_Image* image) {
    return withImage(pdf, image, [](const C_Image&) {});
}

// Images that the document holds

PL_ERROR pl_LoadImage_Stream(C_Pdf* pdf, std::istream& stream, unsigned& handle, const char* name) {
    // The document keeps the image and the caller gets only its handle, which is assigned if
    // loading succeeds.
    return exported(pdf, [&] { handle = pdf->images.LoadImageStream(stream, name); });
}

PL_ERROR pl_LoadImageMask_Stream(C_Pdf* pdf, std::istream& stream, unsigned& handle,
                                 const char* name) {
    return exported(pdf, [&] { handle = pdf->images.LoadImageMaskStream(stream, name); });
}

PL_ERROR pl_LoadImageWithMask_Stream(C_Pdf* pdf, std::istream& imageStream,
                                     std::istream& maskStream, unsigned& handle,
                                     const char* imageName, const char* maskName) {
    return exported(pdf, [&] {
        // One handle stands for the image and its mask together.
        handle = pdf->images.LoadImageWithMaskStream(imageStream, maskStream, imageName, maskName);
    });
}

PL_ERROR pl_GetImageFrameNumByHandle(C_Pdf* pdf, unsigned handle, unsigned& imageFrames,
                                     unsigned& maskFrames) {
    return withHandle(pdf, handle,
                      [&](const C_Image& image) { image.GetFrameNum(imageFrames, maskFrames); });
}

PL_ERROR pl_SetImageFrameNoByHandle(C_Pdf* pdf, unsigned handle, unsigned imageFrame,
                                    unsigned maskFrame) {
    return withHandle(pdf, handle, [&](C_Image& image) {
        pdf->images.SetImageFrameNo(image, imageFrame, maskFrame);
    });
}

PL_ERROR pl_SetImageColorKeyByHandle(C_Pdf* pdf, unsigned handle, unsigned minimum,
                                     unsigned maximum) {
    return withHandle(pdf, handle, [&](C_Image& image) { image.SetColorKey(minimum, maximum); });
}

PL_ERROR pl_ColorizeImageByHandle(C_Pdf* pdf, unsigned handle, int colorSpace) {
    return withHandle(pdf, handle,
                      [&](C_Image& image) { pdf->images.ColorizeImage(image, colorSpace); });
}

PL_ERROR pl_GetImageWHByHandle(C_Pdf* pdf, unsigned handle, float& width, float& height) {
    return withHandle(pdf, handle, [&](const C_Image& image) {
        // Until a frame is selected the size is reported as 0 by 0 with PL_OK, not as an error. A
        // selected frame of 640 by 480 gives 640 and 480.
        width = static_cast<float>(image.frameSelected ? image.frameWidth : 0);
        height = static_cast<float>(image.frameSelected ? image.frameHeight : 0);
    });
}

PL_ERROR pl_GetImageColorProfileByHandle(C_Pdf* pdf, unsigned handle, unsigned& profile) {
    // Gives the same number as pl_GetImageColorProfile, but an unknown handle is left to the
    // lookup instead of being answered with 0 here.
    return withHandle(pdf, handle, [&](const C_Image& image) { profile = image.imageProfile; });
}

PL_ERROR pl_GetImageColorProfileFByHandle_Stream(C_Pdf* pdf, unsigned handle,
                                                 std::ostream& stream) {
    return withHandle(pdf, handle, [&](const C_Image& image) { writeProfile(image, stream); });
}

PL_ERROR pl_PutImageByHandle(C_Pdf* pdf, unsigned handle, float x, float y, float width,
                             float height) {
    return exported(pdf, [&] { pdf->images.PutImageByHandle(handle, x, y, width, height); });
}

PL_ERROR pl_RemoveImageByHandle(C_Pdf* pdf, unsigned handle) {
    return exported(pdf, [&] { pdf->images.RemoveImageByHandle(handle); });
}

// Questions about files

PL_ERROR pl_CheckImage(C_Pdf* pdf, const char* path, unsigned frame) {
    // A refusal of the image is returned but not recorded, so asking does not put the document in
    // error.
    return checkFile(pdf, path, frame, false);
}

PL_ERROR pl_CheckImage_Stream(C_Pdf* pdf, std::istream& stream, unsigned frame) {
    return checkStream(pdf, stream, frame, false);
}

PL_ERROR pl_CheckImageMask(C_Pdf* pdf, const char* path, unsigned frame) {
    return checkFile(pdf, path, frame, true);
}

PL_ERROR pl_CheckImageMask_Stream(C_Pdf* pdf, std::istream& stream, unsigned frame) {
    return checkStream(pdf, stream, frame, true);
}

PL_ERROR pl_GetImageWH(C_Pdf* pdf, const char* path, float& width, float& height, unsigned frame) {
    // Cleared before anything can fail, so the caller reads 0 by 0 after an error, even when the
    // document is null.
    width = height = 0;
    return exported(pdf, [&] {
        const auto file = OpenInputFile(&required(path));
        // Both values are assigned together after GetImageWH has returned, so a failure cannot
        // leave one of them set.
        std::tie(width, height) = pdf->images.GetImageWH(*file, frame, path);
    });
}

PL_ERROR pl_GetImageWH_Stream(C_Pdf* pdf, std::istream& stream, float& width, float& height,
                              unsigned frame, const char* name) {
    width = height = 0;
    return exported(pdf, [&] {
        // The name is optional here, whereas the path above is required. A null name becomes an
        // empty one before it is passed on.
        std::tie(width, height) = pdf->images.GetImageWH(stream, frame, name ? name : "");
    });
}
