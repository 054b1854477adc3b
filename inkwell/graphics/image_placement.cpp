// Placing images: their size on the device, downsampling, reuse of written XObjects, and the
// preparation of their samples.
#include "inkwell/graphics/images.h"

#include <cmath>

#include "common/packed_samples.h"
#include "common/unicode.h"
#include "platform/pictor/raster_conversion.h"

namespace inkwell {
namespace {

using qlgs::GS_RasterImage;

// Places a picture or stencil mask on the current page, writing its XObject the first time and
// drawing the same object again when an equal request follows. A placement works out the size on
// the device, picks a pixel size, builds a key from source, settings and size, and looks it up in
// `written_`. On a miss the raster library prepares the samples, which are moved into the C_Image
// record, adjusted to depths that PDF allows and written out. Raster options must be set before
// preparation, and colour space, transparency and samples are read after it, since preparation may
// convert them.
constexpr double kPointsPerInch = 72;
/// Images of fewer pixels are never downsampled.
constexpr std::int64_t kLeastDownsampledPixels = 256;

/// The raster library's colour-space codes as the image's.
int ImageColorSpaceCode(int pictorSpace) {
    // YCCK counts as CMYK and, through the default, YCbCr and XYZ count as RGB. A JPEG that keeps
    // its YCbCr form therefore has the same code as its RGB conversion, so PrepareImage sees no
    // change of space and leaves a colour key as it is.
    switch (pictorSpace) {
    case qlgs::kCsBilevel:
    case qlgs::kCsGray: return kImageGray;
    case qlgs::kCsCalGray: return kImageCalGray;
    case qlgs::kCsCmyk:
    case qlgs::kCsYcck: return kImageCmyk;
    case qlgs::kCsLab: return kImageLab;
    case qlgs::kCsPalette: return kImageIndexed;
    default: return kImageRgb;
    }
}

// The result is a bit that callers OR into the page's procedure sets. Lab falls under the default
// with RGB and CMYK, while a palette image has a set of its own.
unsigned procSetOf(int imageCode) {
    switch (imageCode) {
    case kImageGray:
    case kImageCalGray: return kProcSetImageB;
    case kImageIndexed: return kProcSetImageI;
    default: return kProcSetImageC;
    }
}

/// The raster library passes only JPEG and JPEG 2000 data through, which describe themselves; it
/// decodes the other codings, whose parameters (predictors, EarlyChange) we would have to copy.
std::optional<int> FilterCodeFromEncoding(int encoding) {
    switch (encoding) {
    // No filter code means raw samples. The callers then leave `filters` empty, which is the
    // condition under which storeSamples and PrepareMask may unpack and widen them.
    case qlgs::kEncodingDecoded: return std::nullopt;
    case qlgs::kEncodingJpeg: return kFilterDct;
    case qlgs::kEncodingJpeg2000: return kFilterJpx;
    default: throw WriteError(PL_ERR_IMAGE_PASS_THROUGH);
    }
}

/// A packed key of the source's colour space in the final one, which only RGB needs.
std::uint32_t ConvertColorKey(const std::string& palette, std::uint32_t key, int sourceCode,
                              int finalCode) {
    // Keys are packed with the first component in the highest byte in use, so RGB is 0xRRGGBB. A
    // gray key of 0x80 becomes 0x808080.
    if (finalCode != kImageRgb) return key;
    switch (sourceCode) {
    case kImageGray: {
        const std::uint32_t gray = key & 0xFF;
        return gray << 16 | gray << 8 | gray;
    }
    case kImageCmyk: {
        // Cyan sits in the top byte and black in the lowest, the same order in which storeKeyBytes
        // unpacks four components.
        const auto ink = [&](int shift) { return static_cast<std::uint8_t>(key >> shift & 0xFF); };
        const tabulon::platform::RgbColour rgb =
            tabulon::platform::rgbOfInks(ink(24), ink(16), ink(8), ink(0));
        return std::uint32_t{rgb.red} << 16 | std::uint32_t{rgb.green} << 8 | rgb.blue;
    }
    case kImageIndexed: {
        const std::size_t entry = 3 * (key & 0xFF);
        // An index beyond the palette's end has no colour to look up, so the key stays unconverted
        // instead of reading past the string. With a 6-byte palette, index 1 reads bytes 3 to 5
        // and index 2 returns here.
        if (entry + 3 > palette.size()) return key;
        // The cast to an unsigned byte comes before the widening: where char is signed, a value of
        // 0x80 or more would otherwise extend its sign and set the bits of the other components.
        const auto byte = [&](std::size_t i) {
            return std::uint32_t{static_cast<std::uint8_t>(palette[entry + i])};
        };
        return byte(0) << 16 | byte(1) << 8 | byte(2);
    }
    default: return key;
    }
}

/// One byte a sample: 0 and 255 for gray, 0 and 1 for palette indices.
std::string widenedOneBitSamples(const std::string& samples, int width, int height, bool indexed) {
    // Each row starts on a byte of its own, so offsets advance by the packed row size and not by
    // `width` bits. Just `width` samples are read per row, which fits images of one component.
    const std::size_t rowSize = tabulon::packedSize(width, 1);
    const char one = indexed ? 1 : static_cast<char>(255);
    const tabulon::ByteView all(reinterpret_cast<const std::uint8_t*>(samples.data()),
                                samples.size());
    std::string widened;
    widened.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const tabulon::ByteView row = all.subspan(y * rowSize, rowSize);
        for (int x = 0; x < width; ++x)
            widened.push_back(tabulon::unpackSample(row, x, 1) ? one : 0);
    }
    return widened;
}

/// PDF images have samples of 1, 2, 4, 8 or 16 bits (ISO 32000-1, 8.9.5.1).
bool isPdfSampleDepth(int bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16;
}

/// A sample of another depth, such as 3 or 5 bits, as a byte: a palette index as it is, any
/// other value scaled to the byte's range.
std::uint8_t widenedSample(unsigned value, int bits, bool indexed) {
    // Adding half of `top` before the division rounds to nearest. With 3 bits `top` is 7, so 4
    // gives (1020 + 3) / 7 = 146 and 7 gives 255. Indices must not be scaled, as they would then
    // point at other palette entries.
    const unsigned top = (1U << bits) - 1;
    return static_cast<std::uint8_t>(indexed ? value : (value * 255 + top / 2) / top);
}

/// Rows of packed samples of a depth below 8 bits, one byte a sample.
std::string widenedSamples(const std::string& samples, int width, int height, int components,
                           int bits, bool indexed) {
    const std::size_t perRow = static_cast<std::size_t>(width) * components;
    const std::size_t rowSize = tabulon::packedSize(perRow, bits);
    const tabulon::ByteView all(reinterpret_cast<const std::uint8_t*>(samples.data()),
                                samples.size());
    std::string widened;
    widened.reserve(perRow * height);
    // Stops before the first row that the data does not hold in full, so short input gives a
    // shorter result instead of a read past its end.
    for (int y = 0; y < height && (y + 1) * rowSize <= all.size(); ++y) {
        const tabulon::ByteView row = all.subspan(y * rowSize, rowSize);
        for (std::size_t i = 0; i < perRow; ++i)
            widened.push_back(static_cast<char>(
                widenedSample(tabulon::unpackSample(row, i, bits), bits, indexed)));
    }
    return widened;
}

/// Takes the prepared samples from the raster image, which keeps none.
std::string takeSamples(tabulon::Bytes& bytes) {
    std::string taken = std::string(tabulon::asText(bytes));
    // Swapping with an empty buffer gives the memory back at once, whereas clear() may keep the
    // capacity for as long as the raster image lives.
    tabulon::Bytes().swap(bytes);
    return taken;
}

}  // namespace

// The lengths of the transformed unit vectors are used, not `a` and `d` alone, so rotation does
// not distort the size. Under a quarter turn `a` is 0 and `b` is 1, and hypot still gives a factor
// of 1.
std::pair<double, double> Images::ScaleToDevice(float width, float height) const {
    const GraphicsState* state = core_.content.graphicsState();
    const CmTD ctm = state ? state->ctm : CmTD();
    return {width * std::hypot(ctm.a, ctm.b), height * std::hypot(ctm.c, ctm.d)};
}

// Returns the frame's own size unless the picture is finer on the device than the group's
// threshold. 1200 pixels across 288 points are 1200 / (288 / 72) = 300 per inch; with a threshold
// of 225 and a target of 150, the new width is 600. It reads frame sizes, not `width` and
// `height`, because an earlier placement may have left reduced values in those.
Images::PlacedSize Images::ApplyDownsampling(const C_Image& image, double deviceWidth,
                                             double deviceHeight) const {
    const PL_ImgDownSampleTD& groups = options.downsampling;
    const PL_ImgDownSampleTD::Group& group = image.sampleClass == SampleClass::Gray ? groups.gray
                                             : image.sampleClass == SampleClass::Bilevel
                                                 ? groups.mono
                                                 : groups.color;
    PlacedSize size{image.frameWidth, image.frameHeight};
    const qlgs::GS_Graphic* graphic =
        image.stencilMask ? image.maskGraphic.get() : image.graphic.get();
    const int bits = graphic ? graphic->image->BitsPerComponent() : 0;
    if (group.method == PL_DOWNSAMPLE_NONE || bits == 1 || deviceWidth <= 0 || deviceHeight <= 0 ||
        std::int64_t{size.width} * size.height < kLeastDownsampledPixels)
        return size;
    // The finer of the two directions decides, and fractions are dropped first, so 225.9 pixels
    // per inch does not exceed a threshold of 225.
    const double resolution = std::max(std::trunc(size.width / (deviceWidth / kPointsPerInch)),
                                       std::trunc(size.height / (deviceHeight / kPointsPerInch)));
    if (resolution <= group.threshold) return size;
    const auto reduced = [&](double device) {
        // Rounds to whole pixels, then up to a multiple of 8: 200 per inch over 100 points gives
        // 278, then 280. The cap at 1e8 keeps the conversion to int and the added 7 within range
        // for huge placements.
        const double pixels = group.resolution * device / kPointsPerInch + 0.5;
        return (static_cast<int>(std::min(pixels, 1e8)) + 7) / 8 * 8;
    };
    const int width = std::max(8, reduced(deviceWidth));
    const int height = std::max(8, reduced(deviceHeight));
    // Rounding up, or a target above the actual resolution, can reach the original width, and then
    // nothing is gained. Height is not tested here but limited in the return statement, so neither
    // direction is enlarged.
    if (width >= size.width) return size;
    // By PL_ImgDownSampleMethodE.
    constexpr int kSamplingTypes[] = {0, qlgs::kSampleNearest, qlgs::kSampleAverage,
                                      qlgs::kSampleBicubic};
    // Keeps the table index within 1 to 3 even if the caller stores a value outside the
    // enumeration.
    const int method = std::clamp(static_cast<int>(group.method), 1, 3);
    // A colour key hides exact colours only, which mixing pixels would make; the raster library
    // knows the file's key but not the caller's.
    const int samplingType = image.colorKey.set ? qlgs::kSampleNearest : kSamplingTypes[method];
    return {width, std::min(height, size.height), true, samplingType};
}

// The order is fixed: size, key, lookup, and preparation only on a miss. Preparation changes the
// record's state, sample class and dimensions, so the key has to be built before it.
void Images::PutImage(C_Image& image, float x, float y, float width, float height) {
    core_.content.requireContext();
    const auto [deviceWidth, deviceHeight] = ScaleToDevice(width, height);
    const PlacedSize size = ApplyDownsampling(image, deviceWidth, deviceHeight);
    const bool withMask = image.state == ImageState::WithMask;
    // `kind` tells only WithMask apart. The other states are decided by PrepareImage, so using
    // them here would give a second placement of the same picture a different key from the first.
    // The final size is part of the key, so one source reduced to two sizes yields two objects.
    const WrittenKey key{.image = image.imageKey,
                         .mask = withMask ? image.maskKey : ImageSourceKey(),
                         .colorant = image.colorant,
                         .colorKey = image.colorKey,
                         .kind = withMask ? static_cast<int>(ImageState::WithMask) : 0,
                         .width = size.width,
                         .height = size.height};
    if (const auto found = written_.find(key); found != written_.end())
        return drawXObject(found->second, x, y, width, height);

    PrepareImage(image, size);
    const ObjectRef object = core_.objects.NewObjectNumber();
    // PrepareImage has just decided on this state. The mask's object number must be in the record
    // before WriteImageXObject runs, as that call receives nothing but the record and the image's
    // own number.
    if (image.state == ImageState::WithSoftMask) {
        image.softMaskObject = core_.objects.NewObjectNumber();
        WriteSoftMaskXObject(image, image.softMaskObject);
    }
    if (image.state == ImageState::WithMask) writeMaskFor(image);
    WriteImageXObject(image, object);
    // The samples can be large and are no longer needed once written; a placement at another size
    // prepares them anew from the graphic.
    std::string().swap(image.samples);
    // Entered only after the writing has succeeded, so an exception on the way leaves no key that
    // leads to an unwritten object.
    written_.emplace(key, object);
    drawXObject(object, x, y, width, height);
}

// Takes the size before the position, the reverse of PutImage, and all four are floats, so the
// compiler will not notice a mix-up.
void Images::PutImageMask(C_Image& image, float width, float height, float x, float y) {
    core_.content.requireContext();
    const auto [deviceWidth, deviceHeight] = ScaleToDevice(width, height);
    const PlacedSize size = ApplyDownsampling(image, deviceWidth, deviceHeight);
    // The decode mode belongs to the key because the same mask with the opposite sense needs
    // another object. The image source stays at its default, and `kind` keeps these entries apart
    // from those of pictures.
    const WrittenKey key{.mask = image.maskKey,
                         .colorant = image.colorant,
                         .kind = static_cast<int>(ImageState::StencilMask),
                         .decodeMode = image.maskDecodeMode,
                         .width = size.width,
                         .height = size.height};
    if (const auto found = written_.find(key); found != written_.end())
        return drawXObject(found->second, x, y, width, height);

    PrepareMask(image, *image.maskGraphic, false, size);
    const ObjectRef object = core_.objects.NewObjectNumber();
    WriteImageMaskXObject(image, object);
    std::string().swap(image.samples);
    written_.emplace(key, object);
    drawXObject(object, x, y, width, height);
}

void Images::drawXObject(ObjectRef object, float x, float y, float width, float height) {
    ContentContext& context = core_.content.requireContext();
    const std::string name = context.resources.addImage(object);
    // An image XObject fills the unit square, so this matrix scales it to `width` by `height` and
    // moves its corner to (x, y).
    core_.content.placeXObject(name, object, {width, 0, 0, height, x, y});
}

/// The mask of an image with mask, at its own size: the same XObject as the stencil mask of that
/// source, so each is written once.
void Images::writeMaskFor(C_Image& image) {
    const WrittenKey key{.mask = image.maskKey,
                         .colorant = image.colorant,
                         .kind = static_cast<int>(ImageState::StencilMask),
                         .width = image.maskKey.width,
                         .height = image.maskKey.height};
    if (const auto found = written_.find(key); found != written_.end()) {
        image.maskObject = found->second;
        return;
    }
    // A record of its own is needed because PrepareMask overwrites samples, filters, size and
    // colour space, and in `image` those already hold the prepared picture that PutImage is about
    // to write.
    C_Image mask;
    mask.maskSourceName = image.maskSourceName;
    mask.maskGraphic = std::make_unique<qlgs::GS_Graphic>(*image.maskGraphic);
    mask.state = ImageState::StencilMask;
    // Must precede PrepareMask: it selects the frame and sets the width and height that are passed
    // on as the mask's size.
    selectMaskFrame(mask, image.maskFrame);
    PrepareMask(mask, *mask.maskGraphic, false, {mask.width, mask.height});
    image.maskObject = core_.objects.NewObjectNumber();
    WriteImageMaskXObject(mask, image.maskObject);
    written_.emplace(key, image.maskObject);
}

// Frames of one file can differ in size and sense, so these values are read after the selection. A
// failure is reported under the mask's file name, not the picture's.
void Images::selectMaskFrame(C_Image& mask, unsigned frame) {
    GS_RasterImage& raster = *mask.maskGraphic->image;
    try {
        raster.selectFrame(frame);
    } catch (const tabulon::platform::RasterError& error) {
        throw rasterImageError(PL_ERR_IMAGE_LOAD, qlgs::RasterFailure::of(error),
                               mask.maskSourceName);
    }
    mask.frameWidth = mask.width = raster.Columns();
    mask.frameHeight = mask.height = raster.Rows();
    mask.firstWhiteSense = raster.ZeroIsWhite();
}

// Preparation

bool Images::MayPassThrough(const GS_RasterImage& raster, bool downsampled) const {
    // True means that the samples may stay in a JPEG colour form. That holds for an untouched JPEG
    // or JPEG 2000 source unless the flags forbid it, and also, even after downsampling, where the
    // colour compression is set to one of these codings. The automatic methods qualify only if the
    // source was such a file.
    const int type = raster.Gtype();
    if (!downsampled &&
        ((type == qlgs::kGraphicJpeg && (NoPassThroughFlags() & PL_NOPASS_JPEG) == 0) ||
         (type == qlgs::kGraphicJpeg2000 && raster.mayPassJpx() &&
          (NoPassThroughFlags() & PL_NOPASS_JPEG2000) == 0)))
        return true;
    switch (core_.options.imageCompression.color.method) {
    case PL_COMPRESS_JPEG:
    case PL_COMPRESS_JPEG2000: return true;
    case PL_COMPRESS_AUTO:
    case PL_COMPRESS_AUTO_JPEG2000:
        return type == qlgs::kGraphicJpeg || type == qlgs::kGraphicJpeg2000;
    default: return false;
    }
}

void Images::setPreparationOptions(GS_RasterImage& raster, bool downsampled) const {
    const bool keepsJpegForm = MayPassThrough(raster, downsampled);
    const ImageOptions::Conversion& conversion = options.conversion;
    const auto converts = [&](int source) {
        return conversion.on && (conversion.source == source || conversion.source == qlgs::kCsAll);
    };
    if (conversion.on) {
        int destination = conversion.destination;
        // YCbCr and YCCK make sense only inside JPEG data, so a requested conversion to them is
        // redirected to RGB or CMYK when the samples will not stay in that form.
        if (!keepsJpegForm && destination == qlgs::kCsYCbCr) destination = qlgs::kCsRgb;
        if (!keepsJpegForm && destination == qlgs::kCsYcck) destination = qlgs::kCsCmyk;
        raster.setCSConvOpt(conversion.source, destination);
    }
    // These defaults apply only where the caller's conversion does not cover the space already;
    // otherwise they would replace the caller's choice for that source.
    if (!keepsJpegForm && !converts(qlgs::kCsYCbCr))
        raster.setCSConvOpt(qlgs::kCsYCbCr, qlgs::kCsRgb);
    if (!keepsJpegForm && !converts(qlgs::kCsYcck))
        raster.setCSConvOpt(qlgs::kCsYcck, qlgs::kCsCmyk);
    if (!converts(qlgs::kCsXyz)) raster.setCSConvOpt(qlgs::kCsXyz, qlgs::kCsRgb);
    // Samples of 16 bits came with PDF 1.5, so the option depends on the document's version.
    raster.setBPC16Opt(core_.options.atLeast(PL_PDF_1_5));
    raster.setNoPassThroughOpt(NoPassThroughFlags() & 0x3F);
}

void Images::runPreparation(GS_RasterImage& raster, const std::string& name) const {
    if (raster.prepare() != 0)
        throw rasterImageError(PL_ERR_IMAGE_PASS_THROUGH, raster.failure(), name);
}

void Images::PrepareImage(C_Image& image, const PlacedSize& size) {
    GS_RasterImage& raster = *image.graphic->image;
    setPreparationOptions(raster, size.downsampled);
    raster.setAlphaOpt(false);
    raster.setMaskOpt(false);
    raster.gl_setDownsample(size.width, size.height, size.downsampled ? size.samplingType : 0);
    // Read before preparation, which may convert the samples. A colour key is given in this
    // original space and is compared with the final one below.
    const int sourceCode = ImageColorSpaceCode(raster.ClSpace());
    runPreparation(raster, image.sourceName);
    image.whiteSense = raster.ZeroIsWhite();
    storeColorSpace(image, raster);
    // A second file as mask takes precedence, so neither the file's transparency nor a colour key
    // is applied. Otherwise the state is reset first, because an earlier placement of the same
    // record may have left ColorKeyed or WithSoftMask in it.
    if (image.state != ImageState::WithMask) {
        image.state = ImageState::Plain;
        storeTransparency(image, raster);
    }
    if (image.state == ImageState::ColorKeyed) {
        const qlgs::GS_TransColor inFile = raster.getTransColor();
        // The caller's key replaces the file's own as a whole; the two ranges are not merged.
        std::uint32_t low = image.colorKey.set ? image.colorKey.low : inFile.low;
        std::uint32_t high = image.colorKey.set ? image.colorKey.high : inFile.high;
        if (sourceCode != image.colorSpaceCode) {
            const std::string palette = std::string(tabulon::asText(raster.palette));
            low = ConvertColorKey(palette, low, sourceCode, image.colorSpaceCode);
            high = ConvertColorKey(palette, high, sourceCode, image.colorSpaceCode);
        }
        // Has to come before storeSamples, which rescales these bytes when it widens the samples.
        storeKeyBytes(image, low, high);
    }
    storeSamples(image, raster);
}

void Images::storeColorSpace(C_Image& image, const GS_RasterImage& raster) {
    image.width = raster.Columns();
    image.height = raster.Rows();
    image.pictorColorSpace = raster.colorSpace;
    image.colorSpaceCode = ImageColorSpaceCode(raster.colorSpace);
    if (ContentContext* context = core_.content.CurrentContext())
        context->resources.procSets |= procSetOf(image.colorSpaceCode);
    image.whitePoint.clear();
    image.blackPoint.clear();
    image.range.clear();
    // Only the CIE-based codes, 3 to 5, go on to need a white point; gray, RGB, CMYK and palette
    // images return here with the three lists empty. A missing white point is an error, while
    // black point and range may be absent.
    if (image.colorSpaceCode < kImageCalGray || image.colorSpaceCode > kImageLab) return;
    const tabulon::platform::Tristimulus* white = raster.getWhitePoint();
    if (!white)
        throw WriteError(PL_ERR_IMAGE_WHITE_POINT,
                         image.sourceName.empty()
                             ? u""
                             : u",File name is : " + tabulon::toUtf16(image.sourceName));
    image.whitePoint.assign(white->begin(), white->end());
    if (const auto* black = raster.getBlackPoint())
        image.blackPoint.assign(black->begin(), black->end());
    if (const auto* range = raster.getRangeValue(); range && image.colorSpaceCode == kImageLab)
        image.range.assign(range->begin(), range->end());
}

void Images::storeTransparency(C_Image& image, const GS_RasterImage& raster) {
    if (!raster.hasTransparency() && !image.colorKey.set) return;
    // A key wins over an alpha channel, and the caller's key counts even if the file has no
    // transparency at all.
    if (image.colorKey.set || raster.getTransType() == qlgs::kTransparencyKey) {
        image.state = ImageState::ColorKeyed;
        return;
    }
    // Soft masks exist from PDF 1.4 on. For an earlier version the state stays Plain, and
    // storeSamples then leaves the alpha samples behind.
    if (core_.options.atLeast(PL_PDF_1_4)) image.state = ImageState::WithSoftMask;
}

void Images::storeKeyBytes(C_Image& image, std::uint32_t low, std::uint32_t high) {
    const auto bytesOf = [](std::uint32_t value, int shift) {
        return static_cast<std::uint8_t>(value >> shift);
    };
    image.colorKeyBytes = {};
    const int components = ImageComponents(image.colorSpaceCode);
    for (int c = 0; c < components; ++c) {
        // Writes a low and high pair per component, first component first. For RGB, low 0x102030
        // and high 0x112131 give 10 11 20 21 30 31 in hexadecimal; four components fill all 8
        // bytes.
        const int shift = 8 * (components - 1 - c);
        image.colorKeyBytes[2 * c] = bytesOf(low, shift);
        image.colorKeyBytes[2 * c + 1] = bytesOf(high, shift);
    }
}

void Images::storeSamples(C_Image& image, GS_RasterImage& raster) {
    image.filters.clear();
    if (const std::optional<int> filter = FilterCodeFromEncoding(raster.encoding))
        image.filters.push_back(*filter);
    image.bitsPerComponent = raster.bitsPerComponent;
    image.sampleClass = raster.sampleClass() == 0   ? SampleClass::Bilevel
                        : raster.sampleClass() == 1 ? SampleClass::Gray
                                                    : SampleClass::Color;
    // This empties the raster's buffer, so it can be done once per preparation.
    image.samples = takeSamples(raster.samples);
    image.alphaSamples =
        image.state == ImageState::WithSoftMask ? takeSamples(raster.alphaSamples) : std::string();
    image.palette = std::string(tabulon::asText(raster.palette));
    if (image.filters.empty() && !isPdfSampleDepth(image.bitsPerComponent)) {
        widenToBytes(image, ImageComponents(image.colorSpaceCode));
        return;
    }
    // Filtered data is excluded, since its bytes are still encoded and cannot be unpacked as
    // samples. Depths that PDF lacks have already returned above.
    const bool widens = !options.keepOneBitKeys && image.bitsPerComponent == 1 &&
                        image.state == ImageState::ColorKeyed && image.filters.empty();
    if (!widens) return;
    const bool indexed = image.colorSpaceCode == kImageIndexed;
    image.samples = widenedOneBitSamples(image.samples, image.width, image.height, indexed);
    image.bitsPerComponent = 8;
    // Palette samples widen to 0 and 1, so their key bytes remain right as they are.
    if (indexed) return;
    // A key of one bit covers 0 or 1; widened, those are 0 and 255.
    for (std::size_t i = 0; i < 2; ++i)
        if (image.colorKeyBytes[i] != 0) image.colorKeyBytes[i] = 255;
    // With 8 bits the samples are no longer bilevel, and the class has to follow because it
    // selects the compression options.
    image.sampleClass = SampleClass::Gray;
}

void Images::PrepareMask(C_Image& image, qlgs::GS_Graphic& graphic, bool alpha,
                         const PlacedSize& size) {
    GS_RasterImage& raster = *graphic.image;
    // Passing true whatever the size keeps MayPassThrough from accepting the mask because of its
    // source format; only the colour compression setting can still make it do so.
    setPreparationOptions(raster, true);
    // Exactly one of the two options is on: `alpha` asks for the alpha channel of a picture,
    // otherwise the file itself serves as the mask. The samples are later taken from the matching
    // buffer.
    raster.setAlphaOpt(alpha);
    raster.setMaskOpt(!alpha);
    raster.gl_setDownsample(size.width, size.height, size.downsampled ? size.samplingType : 0);
    runPreparation(raster, image.maskSourceName);
    image.filters.clear();
    if (const std::optional<int> filter = FilterCodeFromEncoding(raster.encoding))
        image.filters.push_back(*filter);
    image.samples = takeSamples(alpha ? raster.alphaSamples : raster.samples);
    image.pictorColorSpace = qlgs::kCsGray;
    image.colorSpaceCode = kImageGray;
    if (ContentContext* context = core_.content.CurrentContext())
        context->resources.procSets |= kProcSetImageB;
    image.width = raster.Columns();
    image.height = raster.Rows();
    image.bitsPerComponent = raster.bitsPerComponent;
    image.whiteSense = raster.ZeroIsWhite();
    image.sampleClass = raster.sampleClass() == 0 ? SampleClass::Bilevel : SampleClass::Gray;
    if (image.filters.empty() && !isPdfSampleDepth(image.bitsPerComponent)) widenToBytes(image, 1);
}

void Images::widenToBytes(C_Image& image, int components) {
    // The old depth is saved first, because both samples and key bytes are scaled by it after the
    // record has changed to 8 bits. At 5 bits a key of 16 becomes 132, the same as a sample of 16,
    // so the two still match; unused key bytes stay 0.
    const int bits = image.bitsPerComponent;
    const bool indexed = image.colorSpaceCode == kImageIndexed;
    image.samples =
        widenedSamples(image.samples, image.width, image.height, components, bits, indexed);
    image.bitsPerComponent = 8;
    // A colour key is a range of sample values, which widen as the samples do.
    for (std::uint8_t& key : image.colorKeyBytes) key = widenedSample(key, bits, indexed);
}

}  // namespace inkwell
