// Opening images, selecting frames, telling sources apart, and the images that the document holds.
#include "inkwell/graphics/images.h"

#include "common/md5.h"
#include "common/unicode.h"

namespace inkwell {
namespace {

using qlgs::GS_Graphic;
using qlgs::GS_RasterImage;

constexpr float kDotsPerInch = 72;

std::u16string nameOf(const std::string& name) {
    return tabulon::toUtf16(name);
}

/// Opens a graphic over the stream: PL_ERR_IMAGE_LOAD or PL_ERR_IMAGE_TYPE unless it is a raster
/// image of a supported kind.
std::unique_ptr<GS_Graphic> openGraphic(std::istream& stream, const std::string& name,
                                        bool reportErrors) {
    auto graphic = std::make_unique<GS_Graphic>(stream, kDotsPerInch);
    if (!graphic->Loaded) {
        // Without reportErrors the caller gets the bare code; otherwise the error also carries the
        // reason for the failure and the file's name.
        if (!reportErrors) throw WriteError(PL_ERR_IMAGE_LOAD);
        throw rasterImageError(PL_ERR_IMAGE_LOAD, graphic->failure(), name);
    }
    // isRaster is tested first, because the image is asked for its kind only when there is a
    // raster.
    if (!graphic->isRaster || graphic->image->Gtype() == qlgs::kGraphicUnsupported)
        throw fileError(PL_ERR_IMAGE_TYPE, nameOf(name));
    return graphic;
}

// Turns the platform's raster error into the library's own, with the name of the file, so callers
// meet one kind of exception.
void selectFrameOf(GS_RasterImage& raster, unsigned frame, const std::string& name) {
    try {
        raster.selectFrame(frame);
    } catch (const tabulon::platform::RasterError& error) {
        throw rasterImageError(PL_ERR_IMAGE_LOAD, qlgs::RasterFailure::of(error), name);
    }
}

// YCCK is grouped with CMYK, and bilevel with gray. A space that is not listed counts as RGB.
ImageColorClass colorClassOf(int pictorSpace) {
    switch (pictorSpace) {
    case qlgs::kCsBilevel:
    case qlgs::kCsGray: return ImageColorClass::Gray;
    case qlgs::kCsCalGray: return ImageColorClass::CalibratedGray;
    case qlgs::kCsCmyk:
    case qlgs::kCsYcck: return ImageColorClass::Cmyk;
    case qlgs::kCsLab: return ImageColorClass::Lab;
    case qlgs::kCsPalette: return ImageColorClass::Palette;
    default: return ImageColorClass::Rgb;
    }
}

// Gathers what the conformance checks ask about the selected frame. Transparency counts as a soft
// mask only if it is of the alpha type.
ImageFacts factsOf(const GS_RasterImage& raster, const std::string& name) {
    return {.colorClass = colorClassOf(raster.ClSpace()),
            .bitsPerComponent = raster.BitsPerComponent(),
            .hasSoftMask =
                raster.hasTransparency() && raster.getTransType() == qlgs::kTransparencyAlpha,
            .lzwCompressed = raster.Ctype() == qlgs::kSourceLzw,
            .fileName = nameOf(name)};
}

SampleClass sampleClassOf(int pictorClass) {
    return pictorClass == 0   ? SampleClass::Bilevel
           : pictorClass == 1 ? SampleClass::Gray
                              : SampleClass::Color;
}

/// 2500 bytes that stand for a long file: 50 near its start, 48 times 50 spread over it, and 50
/// near its end.
tabulon::MD5Hash sampledDigest(tabulon::ByteView source) {
    // For 4900 bytes the pieces start at 10, then at 100, 200 and so on to 4800, and last at 4840:
    // 50 pieces of 50 bytes.
    constexpr std::size_t kPiece = 50;
    constexpr std::size_t kFirst = 10;
    constexpr std::size_t kBeforeEnd = 60;
    constexpr std::size_t kSpread = 49;
    tabulon::MD5Context context;
    tabulon::MD5Init(context);
    const auto add = [&](std::size_t offset) {
        // A piece that would run past the end is cut short, and one that starts past it is left
        // out.
        if (offset < source.size())
            tabulon::MD5Update(context,
                               source.subspan(offset, std::min(kPiece, source.size() - offset)));
    };
    add(kFirst);
    // The product is taken in 64 bits, as a large size times 48 could overflow a 32-bit size.
    for (std::size_t i = 1; i < kSpread; ++i)
        add(static_cast<std::size_t>(std::uint64_t{source.size()} * i / kSpread));
    // Needs at least 60 bytes to point into the source. BuildSourceKey sends only sources of more
    // than 2500 bytes here.
    add(source.size() - kBeforeEnd);
    return tabulon::MD5Final(context);
}

}  // namespace

WriteError rasterImageError(PL_ERROR code, const qlgs::RasterFailure& failure,
                            const std::string& fileName) {
    return rasterImageError(code, failure.reason, failure.module, failure.location,
                            nameOf(fileName));
}

Images::~Images() = default;

// Adds flags and clears none. A version before 1.4 gets both flags, 1.4 itself only the one for
// JPEG 2000, and later versions get neither.
void Images::UpdateNoPassOpt() {
    // JPEG 2000 came with PDF 1.5.
    constexpr int kBeforePdf14 = 0x20;
    const int version = core_.options.version.VersionIndex;
    if (version < PL_PDF_1_4) options.noPassThrough |= kBeforePdf14;
    if (version <= PL_PDF_1_4) options.noPassThrough |= PL_NOPASS_JPEG2000;
}

void Images::SetNoPassOpt(int flags) {
    // Replaces all flags, so those that the version demands have to be put back by the next call.
    options.noPassThrough = flags;
    UpdateNoPassOpt();
}

void Images::OpenImageStream(std::istream& stream, C_Image& image) {
    // The stencilMask field decides which half of the record is filled, so it must be set before
    // the stream is opened.
    OpenRasterImage(stream, image, image.stencilMask);
}

void Images::OpenImageWithMaskStream(std::istream& imageStream, std::istream& maskStream,
                                     C_Image& image) {
    image.state = ImageState::WithMask;
    // The mask goes first because each opening overwrites the record's serial and graphicType.
    // After the second call they are those of the image, which the choice of compression relies
    // on.
    OpenRasterImage(maskStream, image, true);
    OpenRasterImage(imageStream, image, false);
}

// Fills either the image half or the mask half of the record. No frame is selected yet;
// SetImageFrameNo or buildFirstFrameKeys does that.
void Images::OpenRasterImage(std::istream& stream, C_Image& image, bool mask) {
    std::unique_ptr<GS_Graphic> graphic = openGraphic(stream, image.messageName(mask), true);
    // A fresh number for each opening, which later serves as the key of a source that is not to be
    // compared with others.
    image.serial = ++recordCount_;
    image.graphicType = graphic->image->Gtype();
    if (mask) {
        // The count is read before the move, which leaves the local pointer null.
        image.maskFrameCount = graphic->image->frameCount();
        image.maskGraphic = std::move(graphic);
    } else {
        image.imageFrameCount = graphic->image->frameCount();
        image.graphic = std::move(graphic);
    }
}

// Makes a frame current and fills in what depends on it: size, sample class, white sense, keys and
// profile. It can be called again to change frames.
void Images::SetImageFrameNo(C_Image& image, unsigned imageFrame, unsigned maskFrame) {
    // A plain image checks only its own frame, a stencil only the mask's, and an image with a mask
    // checks both.
    const bool checksMask = image.state == ImageState::StencilMask ||
                            image.state == ImageState::WithMask || image.stencilMask;
    const bool checksImage = !image.stencilMask && image.state != ImageState::StencilMask;
    const bool maskValid = !checksMask || (image.maskGraphic && maskFrame < image.maskFrameCount);
    const bool imageValid = !checksImage || (image.graphic && imageFrame < image.imageFrameCount);
    // Both frames are tested before anything is stored, so a number out of range leaves the record
    // as it was. The error names the mask's file if the image's frame was valid, and the image's
    // file otherwise.
    if (!maskValid || !imageValid)
        throw fileError(PL_ERR_IMAGE_FRAME, nameOf(image.messageName(imageValid)));

    image.imageFrame = imageFrame;
    image.maskFrame = maskFrame;
    // The raster that gives the size and colours: the image, or the mask if the record is a
    // stencil.
    qlgs::GS_Graphic& shown = checksImage ? *image.graphic : *image.maskGraphic;
    selectFrameOf(*shown.image, checksImage ? imageFrame : maskFrame,
                  image.messageName(!checksImage));
    if (checksMask && checksImage)
        selectFrameOf(*image.maskGraphic->image, maskFrame, image.maskSourceName);
    GS_RasterImage& raster = *shown.image;
    // Comes before frameSelected is set, so an image that the check refuses is not marked as ready
    // by this call.
    checkConformance(image, raster);

    image.frameSelected = true;
    image.frameWidth = image.width = raster.Columns();
    image.frameHeight = image.height = raster.Rows();
    image.sampleClass = sampleClassOf(raster.sampleClass());
    // Both start equal. WriteImageMaskXObject compares them later to learn whether preparation
    // inverted the samples.
    image.firstWhiteSense = image.whiteSense = raster.ZeroIsWhite();
    BuildSourceKeys(image);
    RegisterImageProfile(image);
}

void Images::checkConformance(const C_Image& image, const GS_RasterImage& raster) const {
    // The same choice as in SetImageFrameNo. For an image with a mask, only the image is checked
    // here.
    const bool stencil = !image.graphic || image.stencilMask;
    const ImageFacts facts = factsOf(raster, image.messageName(stencil));
    if (stencil)
        conformance_.CheckImageMask(facts);
    else
        conformance_.CheckSelectedImage(facts);
}

// Lets keep compare a new image with those already held. A frame has to be selected first, since
// the key includes its width and height.
void Images::buildFirstFrameKeys(C_Image& image) {
    // The frame stays unselected: the record answers 0 by 0 until the caller selects one.
    if (image.graphic) selectFrameOf(*image.graphic->image, 0, image.sourceName);
    if (image.maskGraphic) selectFrameOf(*image.maskGraphic->image, 0, image.maskSourceName);
    BuildSourceKeys(image);
}

// The keys are separate, so one image with two different masks counts as two sources. A stencil
// gets only the mask key.
void Images::BuildSourceKeys(C_Image& image) {
    if (image.maskGraphic)
        BuildSourceKey(image.maskKey, *image.maskGraphic, image.maskSourceName, image.maskFrame,
                       image.serial);
    if (image.graphic && !image.stencilMask)
        BuildSourceKey(image.imageKey, *image.graphic, image.sourceName, image.imageFrame,
                       image.serial);
}

void Images::BuildSourceKey(ImageSourceKey& key, const GS_Graphic& graphic, const std::string& name,
                            unsigned frame, std::uint64_t serial) const {
    const GS_RasterImage& raster = *graphic.image;
    // A key built for this frame and kind is kept, which saves hashing the source again. Copies
    // made by CopyFrom bring their keys with them: frame 0 reuses the key from loading, while
    // frame 2 builds a new one.
    if (!key.key.empty() && key.frame == frame && key.graphicType == raster.Gtype()) return;
    key = {.graphicType = raster.Gtype(),
           .sourceLength = static_cast<std::int64_t>(graphic.sourceLength()),
           .width = raster.Columns(),
           .height = raster.Rows(),
           .frame = frame};
    constexpr std::size_t kSmallSource = 2500;
    const tabulon::ByteView source = graphic.sourceBytes();
    // A name settles the matter without looking at the contents, so two streams loaded under one
    // name can count as the same source. The prefixes keep keys of different kinds apart.
    if (!name.empty()) {
        key.key = "name:" + name;
    } else if (options.comparison == PL_IMGCOMP_DIGEST ||
               (options.comparison == PL_IMGCOMP_SAMPLED && source.size() <= kSmallSource)) {
        // Hashes the whole source. In sampled mode that holds up to 2500 bytes, the amount that
        // sampledDigest would read anyway; from 2501 on only samples are read.
        const tabulon::MD5Hash digest = tabulon::MD5Digest(source);
        key.key.assign("digest:").append(digest.begin(), digest.end());
    } else if (options.comparison == PL_IMGCOMP_SAMPLED) {
        const tabulon::MD5Hash digest = sampledDigest(source);
        key.key.assign("sampled:").append(digest.begin(), digest.end());
    } else {
        // The serial is new for each opening, so separate openings never match, while copies of
        // one record still share their key.
        key.key = "record:" + std::to_string(serial);
    }
}

void Images::RegisterImageProfile(C_Image& image) {
    // Set to 0 first, so a record without a profile, or one that has changed frames, does not keep
    // an old handle. ChooseImageProfile reads 0 as none.
    image.imageProfile = 0;
    // A stencil has no colours of its own, so a profile in its file is ignored.
    if (!image.graphic || image.stencilMask) return;
    const tabulon::Bytes& profile = image.graphic->image->colorProfile();
    if (profile.empty()) return;
    image.imageProfile = profiles_.LoadColorProfileBuffer(
        {reinterpret_cast<const char*>(profile.data()), profile.size()});
}

std::pair<float, float> Images::GetImageWH(std::istream& stream, unsigned frame,
                                           const std::string& name) {
    // Opens a graphic for this call alone and measures it in pixels. The document's images are not
    // touched.
    const std::unique_ptr<GS_Graphic> graphic = openGraphic(stream, name, true);
    if (frame >= graphic->image->frameCount()) throw fileError(PL_ERR_IMAGE_FRAME, nameOf(name));
    selectFrameOf(*graphic->image, frame, name);
    return {static_cast<float>(graphic->image->Columns()),
            static_cast<float>(graphic->image->Rows())};
}

void Images::ColorizeImage(C_Image& image, int colorSpace) {
    // The image must hold gray samples and the space must be a separation, as one gray value per
    // pixel can serve as the amount of one ink. Nothing is changed if either test fails.
    if (image.colorSpaceCode != kImageGray ||
        colorSpaces_.GetColorSpace(colorSpace).kind != PL_CS_SEPARATION)
        throw WriteError(PL_ERR_COLORIZE);
    colorSpaces_.UseColorSpace(colorSpace);
    image.colorant = colorSpace;
}

void Images::placeImage(C_Image& image, float x, float y, float width, float height) {
    if (!image.graphic && !image.maskGraphic) throw WriteError(PL_ERR_IMAGE_LOAD);
    // An image whose frame the caller never chose shows its first frame, and the first frame of
    // its mask.
    if (!image.frameSelected) SetImageFrameNo(image, 0, 0);
    if (image.stencilMask)
        PutImageMask(image, width, height, x, y);
    else
        PutImage(image, x, y, width, height);
}

// Images that the document holds

unsigned Images::LoadImageStream(std::istream& stream, const char* name) {
    auto image = std::make_unique<C_Image>();
    if (name) image->sourceName = name;
    // The name has to be set before opening, since error messages and the source key use it.
    OpenImageStream(stream, *image);
    return keep(std::move(image));
}

unsigned Images::LoadImageMaskStream(std::istream& stream, const char* name) {
    auto image = std::make_unique<C_Image>();
    if (name) image->maskSourceName = name;
    // Set before the stream is opened, so that the graphic goes into the mask half of the record.
    image->stencilMask = true;
    image->state = ImageState::StencilMask;
    OpenImageStream(stream, *image);
    return keep(std::move(image));
}

unsigned Images::LoadImageWithMaskStream(std::istream& imageStream, std::istream& maskStream,
                                         const char* imageName, const char* maskName) {
    auto image = std::make_unique<C_Image>();
    if (imageName) image->sourceName = imageName;
    if (maskName) image->maskSourceName = maskName;
    OpenImageWithMaskStream(imageStream, maskStream, *image);
    return keep(std::move(image));
}

// Takes over the image and gives its handle. If the same source is already held, the new record is
// dropped and the older handle returned, so several loads can share one handle.
unsigned Images::keep(std::unique_ptr<C_Image> image) {
    buildFirstFrameKeys(*image);
    // State and colorant belong to the comparison, so one file loaded as an image and as a stencil
    // gets two handles.
    const SourceOfHandle source{image->state, image->imageKey, image->maskKey, image->colorant};
    if (options.comparison != PL_IMGCOMP_NONE)
        if (const auto found = handleOfSource_.find(source); found != handleOfSource_.end())
            return found->second;
    const unsigned handle = ++lastHandle_;
    byHandle_.emplace(handle, std::move(image));
    // An entry that is already there stays: with comparison off, a second load of one name gets
    // its own handle, but the lookup still leads to the first.
    handleOfSource_.emplace(source, handle);
    return handle;
}

C_Image& Images::ImageByHandle(unsigned handle) {
    const auto found = byHandle_.find(handle);
    if (found == byHandle_.end()) throw WriteError(PL_ERR_IMAGE_HANDLE);
    return *found->second;
}

void Images::PutImageByHandle(unsigned handle, float x, float y, float width, float height) {
    // Drawing works on a copy, so the samples and filters it produces do not build up in the
    // stored record, and the same handle can be drawn again.
    const C_Image& stored = ImageByHandle(handle);
    C_Image copy;
    copy.CopyFrom(stored);
    // The copied graphics have no frame selected, so the caller's choice is made again on them.
    // Without one, placeImage takes frame 0.
    if (stored.frameSelected) SetImageFrameNo(copy, stored.imageFrame, stored.maskFrame);
    placeImage(copy, x, y, width, height);
}

void Images::RemoveImageByHandle(unsigned handle) {
    // Called only for its exception on an unknown handle.
    ImageByHandle(handle);
    // The lookup entry must go too, or keep would hand out a handle whose image no longer exists.
    std::erase_if(handleOfSource_, [&](const auto& entry) { return entry.second == handle; });
    byHandle_.erase(handle);
}

// Checks

void Images::CheckImage(std::istream& stream, unsigned frame) const {
    // The empty name and the false leave file details out of a loading error. The graphic is
    // dropped at the end, as the check keeps nothing.
    const std::unique_ptr<GS_Graphic> graphic = openGraphic(stream, {}, false);
    GS_RasterImage& raster = *graphic->image;
    if (frame >= raster.frameCount()) throw WriteError(PL_ERR_IMAGE_FRAME);
    selectFrameOf(raster, frame, {});
    const ImageFacts facts = factsOf(raster, {});
    conformance_.CheckImage(facts);
    // PDF has soft masks from 1.4 on. An alpha channel is refused for earlier versions only if the
    // options ask for it.
    if (facts.hasSoftMask && !core_.options.atLeast(PL_PDF_1_4) &&
        options.transparentImages == PL_IMGPROC_REFUSE_ALPHA_BEFORE_1_4)
        throw WriteError(PL_ERR_IMAGE_TYPE);
}

void Images::CheckImageMask(std::istream& stream, unsigned frame) const {
    const std::unique_ptr<GS_Graphic> graphic = openGraphic(stream, {}, false);
    GS_RasterImage& raster = *graphic->image;
    if (frame >= raster.frameCount()) throw WriteError(PL_ERR_IMAGE_FRAME);
    selectFrameOf(raster, frame, {});
    conformance_.CheckImageMask(factsOf(raster, {}));
    const int space = raster.ClSpace();
    // A stencil needs one bit a pixel, in a bilevel, gray or palette space. An 8-bit gray image is
    // refused, and so is a 1-bit image in any other space.
    if (raster.BitsPerComponent() != 1 ||
        (space != qlgs::kCsBilevel && space != qlgs::kCsGray && space != qlgs::kCsPalette))
        throw WriteError(PL_ERR_IMAGE_TYPE);
}

}  // namespace inkwell

// Takes over the source and the caller's choices, but not the samples, filters, palette or size,
// which are made anew once a frame is selected. A graphic missing in the other record does not
// clear one held here, so the target should be a fresh record.
void C_Image::CopyFrom(const C_Image& other) {
    sourceName = other.sourceName;
    maskSourceName = other.maskSourceName;
    // The copy gets its own graphic, so selecting a frame on it does not replace the one held by
    // the stored record.
    if (other.graphic) graphic = std::make_unique<qlgs::GS_Graphic>(*other.graphic);
    if (other.maskGraphic) maskGraphic = std::make_unique<qlgs::GS_Graphic>(*other.maskGraphic);
    imageFrameCount = other.imageFrameCount;
    maskFrameCount = other.maskFrameCount;
    frameSelected = false;  // The fresh graphics have no frame selected yet.
    imageFrame = other.imageFrame;
    maskFrame = other.maskFrame;
    graphicType = other.graphicType;
    imageKey = other.imageKey;
    maskKey = other.maskKey;
    serial = other.serial;
    state = other.state;
    stencilMask = other.stencilMask;
    maskDecodeMode = other.maskDecodeMode;
    colorKey = other.colorKey;
    colorant = other.colorant;
    imageProfile = other.imageProfile;
}

// Gives back the sources and the pixel data, while names, state and frame numbers stay. Without a
// graphic, placeImage then refuses the record with PL_ERR_IMAGE_LOAD.
void C_Image::Release() {
    graphic.reset();
    maskGraphic.reset();
    ownedImageFile.reset();
    ownedMaskFile.reset();
    imageKey = {};
    maskKey = {};
    samples.clear();
    // Clearing alone would keep the capacity, and sample buffers can be large, so the memory is
    // asked back.
    samples.shrink_to_fit();
    alphaSamples.clear();
    alphaSamples.shrink_to_fit();
    palette.clear();
    filters.clear();
}
