// Image XObjects: the choice of compression, the encoders, and the dictionaries of images, soft
// masks and stencil masks.
#include "inkwell/graphics/images.h"

#include <pagewalker/filters.h>

namespace inkwell {
namespace {

// Below 128 pixels wide or 64 high, encodeColorImage turns JPEG 2000 into JPEG: 127 by 500 counts
// as small, 128 by 64 does not.
constexpr int kLeastJpeg2000Width = 128;
constexpr int kLeastJpeg2000Height = 64;
/// The most pixels a side that a JPEG file can hold.
constexpr int kMaxJpegSide = 65500;

using VELLUM::FilterKind;

// writeColorSpace looks names up here by colour space code, so the order has to follow the kImage
// codes. The indexed code is handled before the lookup and has no entry.
constexpr std::string_view kImageColorSpaceNames[] = {"DeviceGray", "DeviceRGB", "DeviceCMYK",
                                                      "CalGray",    "CalRGB",    "Lab"};

// Only the lossy encoders use this, and only when the image's own code is not gray. Bilevel counts
// as gray, and a space with no case of its own is taken as RGB.
VELLUM::ColourCode colourCodeOf(int pictorSpace) {
    switch (pictorSpace) {
    case qlgs::kCsBilevel:
    case qlgs::kCsGray: return VELLUM::ColourCode::Gray;
    case qlgs::kCsCmyk: return VELLUM::ColourCode::Cmyk;
    default: return VELLUM::ColourCode::Rgb;
    }
}

/// Replaces `data` by its encoding, then by the ASCII85 form of that if `filters` asks for it.
void EncodeImageData(std::string& data, const VELLUM::FilterParams& params,
                     const std::vector<int>& filters) {
    if (data.empty()) return;
    // The list is what tells this function to add ASCII85, so the encoders push their codes before
    // they call it.
    data = EncodeStreamData(data, params, std::ranges::count(filters, kFilterAscii85) > 0);
}

// Both CCITT codes become one stream filter; what tells Group 3 from Group 4 in the file is the K
// that writeDecodeParameters writes. A code with no case throws, so a new filter code needs a line
// here too.
StreamFilter streamFilter(int code) {
    switch (code) {
    case kFilterLzw: return StreamFilter::LZW;
    case kFilterRunLength: return StreamFilter::RunLength;
    case kFilterCcittG3:
    case kFilterCcittG4: return StreamFilter::CCITTFax;
    case kFilterDct: return StreamFilter::DCT;
    case kFilterFlate: return StreamFilter::Flate;
    case kFilterAscii85: return StreamFilter::ASCII85;
    case kFilterJpx: return StreamFilter::JPX;
    }
    throw WriteError(PL_ERR_INVALID_PARAMETER);
}

/// The filters of an image's list as the stream writer names them.
FilterList streamFilters(const std::vector<int>& codes) {
    // The order of the codes is kept: the compression first, then ASCII85 if it was laid over it.
    FilterList filters;
    for (const int code : codes) filters.push_back(streamFilter(code));
    return filters;
}

// A profile fits only samples of its own colour space. Indexed and calibrated images fall to the
// default, so no profile is ever chosen for them.
bool ProfileMatches(IccSignature space, int imageCode) {
    switch (imageCode) {
    case kImageGray: return space == IccSignature::Gray;
    case kImageRgb: return space == IccSignature::Rgb;
    case kImageCmyk: return space == IccSignature::Cmyk;
    case kImageLab: return space == IccSignature::Lab;
    default: return false;
    }
}

/// The entries of the file's palette, which /Indexed can hold 256 of; a palette of none has one
/// black entry.
std::size_t paletteEntries(const C_Image& image) {
    // Three bytes make an entry: 48 bytes give 16 entries, 900 bytes give 300 and are held to 256,
    // and an empty palette gives 1.
    constexpr std::size_t kMostEntries = 256;
    return std::clamp<std::size_t>(image.palette.size() / 3, 1, kMostEntries);
}

}  // namespace

// Encoders

class ImageEncoders {
public:
    // The image is held by reference and must outlive the encoders. They read its size, quality
    // and colour space when called, but change only the data and list passed in, which lets
    // encodeColorImage try two codings on copies.
    ImageEncoders(C_Image& image, bool ascii) : image_(image), ascii_(ascii) {}

    void Flate(std::string& data, std::vector<int>& filters) const {
        filters.push_back(kFilterFlate);
        if (ascii_) filters.push_back(kFilterAscii85);
        EncodeImageData(data, {.kind = FilterKind::Flate}, filters);
    }

    void Dct(std::string& data, std::vector<int>& filters) const {
        lossy(data, filters, kFilterDct, FilterKind::Dct);
    }

    void Jpx(std::string& data, std::vector<int>& filters) const {
        lossy(data, filters, kFilterJpx, FilterKind::Jpx);
    }

    // Handles the fax codings and run length. CompressImageData sends Flate to its own encoder
    // before it gets here.
    void Mono(std::string& data, PL_MonoCompressMethodE method, std::vector<int>& filters) const {
        const bool fax = method == PL_MONO_CCITT_G4 || method == PL_MONO_CCITT_G3;
        // Any other method leaves samples and list untouched, so the stream is written as raw
        // samples.
        if (!fax && method != PL_MONO_RUN_LENGTH) return;
        filters.push_back(method == PL_MONO_CCITT_G4   ? kFilterCcittG4
                          : method == PL_MONO_CCITT_G3 ? kFilterCcittG3
                                                       : kFilterRunLength);
        if (ascii_) filters.push_back(kFilterAscii85);
        // Fax coding sees a row as single bits, so Columns is pixels times bits: 100 pixels of 4
        // bits make 400. K is 0 for Group 3 and -1 for Group 4, and writeDecodeParameters must
        // write the same two values or a reader cannot decode the rows.
        EncodeImageData(data,
                        {.kind = fax ? FilterKind::CcittFax : FilterKind::RunLength,
                         .columns = image_.width * image_.bitsPerComponent,
                         .rows = image_.height,
                         .K = method == PL_MONO_CCITT_G3 ? 0 : -1},
                        filters);
    }

    // Adds to the list without clearing it, so JPEG data taken over from a source ends with the
    // DCT code followed by the ASCII85 code.
    void Ascii85(std::string& data, std::vector<int>& filters) const {
        filters.push_back(kFilterAscii85);
        EncodeImageData(data, {.kind = FilterKind::Ascii85}, filters);
    }

private:
    // Shared by JPEG and JPEG 2000. The quality is read from the image, so the callers of
    // encodeColorImage set it first, and the depth is fixed at 8 because encodeColorImage lets no
    // other depth reach a lossy coding.
    void lossy(std::string& data, std::vector<int>& filters, int code, FilterKind kind) const {
        filters.push_back(code);
        if (ascii_) filters.push_back(kFilterAscii85);
        // The image's own code decides gray before the source's colour space is asked, so samples
        // held as gray are coded as gray whatever pictorColorSpace says.
        const bool gray = image_.colorSpaceCode == kImageGray;
        EncodeImageData(
            data,
            {.kind = kind,
             .columns = image_.width,
             .rows = image_.height,
             .quality = image_.quality,
             .colors = ImageComponents(image_.colorSpaceCode),
             .bitsPerComponent = 8,
             .dctOption = kind == FilterKind::Dct && image_.colorSpaceCode == kImageRgb,
             .colourCode = gray ? VELLUM::ColourCode::Gray : colourCodeOf(image_.pictorColorSpace)},
            filters);
    }

    C_Image& image_;
    bool ascii_;
};

// Meant to run once for an image: it leaves its codes in image.filters, and a second call would
// take the samples for data that came encoded and could lay another ASCII85 over them.
void Images::CompressImageData(C_Image& image) {
    const ImageEncoders encoders(image, core_.options.AsciiFilterOption);
    // A list that is already filled means the samples are encoded data, such as a source's own
    // JPEG. Compressing them again would gain little and need a second filter, so at most ASCII85
    // is added.
    if (!image.filters.empty()) {
        if (core_.options.AsciiFilterOption) encoders.Ascii85(image.samples, image.filters);
        return;
    }
    if (image.sampleClass == SampleClass::Bilevel) {
        const PL_MonoCompressMethodE method = core_.options.imageCompression.mono;
        if (method == PL_MONO_FLATE)
            encoders.Flate(image.samples, image.filters);
        else
            encoders.Mono(image.samples, method, image.filters);
        return;
    }
    // Gray and colour images have separate settings; bilevel ones have left by now.
    const ImageCompression& group = image.sampleClass == SampleClass::Gray
                                        ? core_.options.imageCompression.gray
                                        : core_.options.imageCompression.color;
    // The lossy encoders take the quality from the image and not from the options, so it has to be
    // stored before encodeColorImage runs.
    image.quality = group.quality;
    encodeColorImage(image, group.method);
}

// The method asked for is first narrowed to one that the image can take, then carried out. The
// order matters: later rules, such as those for colour keys and size, overrule what the earlier
// ones chose.
void Images::encodeColorImage(C_Image& image, int method) {
    const ImageEncoders encoders(image, core_.options.AsciiFilterOption);
    // A source that was lossy already gains little from a trial against Flate, so the automatic
    // methods go straight to a lossy coding for it.
    const bool jpegType =
        image.graphicType == qlgs::kGraphicJpeg || image.graphicType == qlgs::kGraphicJpeg2000;
    const bool smallForJpeg2000 =
        image.width < kLeastJpeg2000Width || image.height < kLeastJpeg2000Height;
    const int code = image.colorSpaceCode;
    // Only 8-bit gray, RGB, CMYK and Lab samples may be coded with loss.
    if (image.bitsPerComponent == 8 &&
        (code == kImageGray || code == kImageRgb || code == kImageCmyk || code == kImageLab)) {
        // CMYK and small images asked for as JPEG 2000 are coded as JPEG instead.
        if (method == PL_COMPRESS_JPEG2000 && (code == kImageCmyk || smallForJpeg2000))
            method = PL_COMPRESS_JPEG;
        if (method == PL_COMPRESS_AUTO && jpegType) method = PL_COMPRESS_JPEG;
        if (method == PL_COMPRESS_AUTO_JPEG2000 && jpegType) method = PL_COMPRESS_JPEG2000;
    } else {
        // Palettes, calibrated gray and other depths have no lossy coding, and are always worth
        // Flate.
        method = PL_COMPRESS_FLATE;
    }
    // A lossy coding would move the colours off the key.
    if (image.state == ImageState::ColorKeyed && method != PL_COMPRESS_NONE)
        method = PL_COMPRESS_FLATE;
    // Flate replaces each method that would end in the JPEG encoder. An image of 70000 by 50 under
    // PL_COMPRESS_AUTO_JPEG2000 is small, so its trial would be JPEG and it gets Flate; one of
    // 70000 by 100 would be tried as JPEG 2000 and keeps its method.
    const bool tooLargeForJpeg = image.width > kMaxJpegSide || image.height > kMaxJpegSide;
    if (tooLargeForJpeg && (method == PL_COMPRESS_JPEG || method == PL_COMPRESS_AUTO ||
                            (method == PL_COMPRESS_AUTO_JPEG2000 && smallForJpeg2000)))
        method = PL_COMPRESS_FLATE;

    switch (method) {
    case PL_COMPRESS_JPEG: return encoders.Dct(image.samples, image.filters);
    case PL_COMPRESS_FLATE: return encoders.Flate(image.samples, image.filters);
    case PL_COMPRESS_JPEG2000: return encoders.Jpx(image.samples, image.filters);
    // The automatic methods that are still undecided go on to the trial below the switch.
    case PL_COMPRESS_AUTO:
    case PL_COMPRESS_AUTO_JPEG2000: break;
    // PL_COMPRESS_NONE ends here: the samples stay uncompressed, with ASCII85 over them if it is
    // asked for.
    default:
        if (core_.options.AsciiFilterOption) encoders.Ascii85(image.samples, image.filters);
        return;
    }
    // The smaller of Flate and the lossy coding, unless both are larger than the samples.
    std::string flate = image.samples;
    // Each trial gets its own copy of the samples and its own list, so the loser leaves no codes
    // in image.filters.
    std::vector<int> flateFilters;
    encoders.Flate(flate, flateFilters);
    std::string other = image.samples;
    std::vector<int> otherFilters;
    if (method == PL_COMPRESS_AUTO_JPEG2000 && !smallForJpeg2000)
        encoders.Jpx(other, otherFilters);
    else
        encoders.Dct(other, otherFilters);
    // If ASCII85 is on, the trials include it, so the sizes compared are those that would be
    // written.
    const std::size_t raw = image.samples.size();
    if (flate.size() > raw && other.size() > raw) return;
    // With 1000 bytes of samples, Flate at 300 beats a lossy 400, and a lossy 300 beats Flate at
    // 400. On equal sizes the lossy coding is kept.
    const bool flateWins = flate.size() < other.size() && flate.size() < raw;
    image.samples = std::move(flateWins ? flate : other);
    image.filters = flateWins ? flateFilters : otherFilters;
}

// Dictionaries

void Images::writeDecodeParameters(Dictionary& dictionary, const C_Image& image) {
    // Reads the filter list, so it has to run after compression. Only fax data needs parameters
    // here, since its row length and K cannot be learned from the defaults.
    const bool fax = image.HasFilter(kFilterCcittG3) || image.HasFilter(kFilterCcittG4);
    if (!fax) return;
    TokenWriter& tokens = dictionary.key("DecodeParms");
    const auto writeParameters = [&] {
        auto parameters = tokens.dictionary();
        parameters.integer("K", image.HasFilter(kFilterCcittG3) ? 0 : -1);
        parameters.integer("Columns", std::int64_t{image.width} * image.bitsPerComponent);
    };
    // With one filter the dictionary stands alone, without an array around it.
    if (image.filters.size() == 1) return writeParameters();
    const auto array = tokens.array();
    // PDF wants one item for each filter, in decoding order. For Group 4 under ASCII85 the array
    // is null for ASCII85, which is undone first, then the fax dictionary.
    for (std::size_t i = 1; i < image.filters.size(); ++i) tokens.WriteToken("null");
    writeParameters();
}

// Gives the handle of the profile to use, or nothing if the image is to keep its plain colour
// space. In strict mode several of the failures throw instead.
std::optional<unsigned> Images::ChooseImageProfile(const C_Image& image) const {
    const ImageOptions::Profile& option = options.profile;
    const auto usable = [&](unsigned handle) -> bool {
        // A fault of the profile itself is thrown in strict mode. A sound profile of another
        // colour space only answers false, and each caller decides what that means.
        if (const PL_ERROR fault = profiles_.CheckColorProfileUsable(handle)) {
            if (option.strict) throw WriteError(fault);
            return false;
        }
        return ProfileMatches(profiles_.GetColorProfile(handle).facts.colorSpace,
                              image.colorSpaceCode);
    };
    switch (option.action) {
    case PL_CP_IMAGE_PROFILE:
        // A handle of 0 means that the source brought no profile. One that does not fit the
        // samples is passed over, even in strict mode.
        if (image.imageProfile != 0 && usable(image.imageProfile)) return image.imageProfile;
        return std::nullopt;
    case PL_CP_GIVEN_PROFILE:
    case PL_CP_GIVEN_PROFILE_ALSO:
        if (option.handle == 0) {
            if (option.strict) throw WriteError(PL_ERR_EMPTY_PROFILE);
            return std::nullopt;
        }
        if (usable(option.handle)) return option.handle;
        // Only a mismatch of colour spaces gets here in strict mode, as a faulty profile has
        // thrown inside usable.
        if (option.strict) throw WriteError(PL_ERR_PROFILE_INVALID);
        return std::nullopt;
    default: return std::nullopt;
    }
}

ObjectRef Images::WriteImagePalette(const C_Image& image) {
    // Cuts the palette to whole entries, 256 at most: 900 bytes become 768 and 50 become 48. The
    // resize after it adds bytes only when there are fewer than three, which makes the single
    // black entry.
    std::string palette = image.palette.substr(0, 3 * paletteEntries(image));
    palette.resize(3 * paletteEntries(image), '\0');
    return core_.objects.add(ObjectKind::Direct, [&] {
        auto dictionary = core_.tokens.dictionary();
        core_.streams.writeFlateStream(dictionary, palette);
    });
}

void Images::writeColorSpace(Dictionary& dictionary, C_Image& image) {
    // Chosen before any space is written, so in strict mode a bad profile throws even for an image
    // whose colorant then takes precedence.
    const std::optional<unsigned> profile = ChooseImageProfile(image);
    const int code = image.colorSpaceCode;
    // A gray image that ColorizeImage tied to a separation uses that space in place of gray, ahead
    // of any profile.
    if (code == kImageGray && image.colorant != 0)
        return WriteColorSpaceRef(dictionary.key("ColorSpace"),
                                  colorSpaces_.UseColorSpace(image.colorant));
    // Gray, RGB and CMYK are the codes up to kImageCmyk. They alone can take an ICC space here;
    // without a profile they use the device name.
    if (profile && code <= kImageCmyk) {
        ColorSpaceRecord record{.kind = PL_CS_ICC_BASED, .profile = *profile};
        return WriteColorSpaceRef(dictionary.key("ColorSpace"),
                                  colorSpaces_.LoadAndUseColorSpace(std::move(record)));
    }
    if (code <= kImageCmyk) return dictionary.name("ColorSpace", kImageColorSpaceNames[code]);
    TokenWriter& tokens = dictionary.key("ColorSpace");
    const auto array = tokens.array();
    if (code == kImageIndexed) {
        const ObjectRef palette = WriteImagePalette(image);
        tokens.WriteName("Indexed");
        tokens.WriteName("DeviceRGB");
        // Indexed wants the highest index, not the count: 16 entries give 15, and the one black
        // entry of an empty palette gives 0.
        tokens.WriteInteger(static_cast<int>(paletteEntries(image)) - 1);
        tokens.WriteReference(palette);
        return;
    }
    tokens.WriteName(kImageColorSpaceNames[code]);
    auto parameters = tokens.dictionary();
    // PDF requires the white point of calibrated and Lab spaces. The black point and range have
    // defaults, so they are written only if the image has them.
    parameters.reals("WhitePoint", image.whitePoint);
    if (!image.blackPoint.empty()) parameters.reals("BlackPoint", image.blackPoint);
    if (!image.range.empty()) {
        TokenWriter& range = parameters.key("Range");
        const auto numbers = range.array();
        for (const int value : image.range) range.WriteInteger(value);
    }
}

// Writes the entries common to images, soft masks and stencils. The callback runs while the
// dictionary is still open; each caller adds its own entries there and writes the stream last.
template <class AddEntries>
void Images::writeImageObject(ObjectRef object, int width, int height, AddEntries&& addEntries) {
    core_.objects.write(ObjectKind::Direct, object, [&] {
        auto dictionary = core_.tokens.dictionary();
        dictionary.name("Type", "XObject");
        dictionary.name("Subtype", "Image");
        dictionary.integer("Width", width);
        dictionary.integer("Height", height);
        addEntries(dictionary);
    });
}

void Images::WriteImageXObject(C_Image& image, ObjectRef object) {
    writeImageObject(object, image.width, image.height, [&](Dictionary& dictionary) {
        // Samples in which zero is white are turned round by a Decode of 1 0 for each component,
        // four pairs for CMYK. The samples themselves stay as they are.
        if (image.whiteSense && image.colorSpaceCode <= kImageCmyk) {
            TokenWriter& decode = dictionary.key("Decode");
            const auto values = decode.array();
            for (int i = 0; i < ImageComponents(image.colorSpaceCode); ++i) {
                decode.WriteInteger(1);
                decode.WriteInteger(0);
            }
        }
        // JPEG 2000 data of its own file names its colours itself.
        const bool passedJpx =
            !image.filters.empty() && image.filters.front() == kFilterJpx && image.colorant == 0;
        // Has to follow passedJpx, because it may add the JPEG 2000 code for samples coded here,
        // which still need a ColorSpace. It has to precede the parameters and the stream, which
        // read the list it leaves.
        CompressImageData(image);
        writeDecodeParameters(dictionary, image);
        dictionary.integer("BitsPerComponent", image.bitsPerComponent);
        if (!passedJpx) writeColorSpace(dictionary, image);
        // An image has one state, so at most one of SMask, a Mask reference and a colour key is
        // written.
        if (image.state == ImageState::WithSoftMask)
            dictionary.reference("SMask", image.softMaskObject);
        if (image.state == ImageState::WithMask) dictionary.reference("Mask", image.maskObject);
        if (image.state == ImageState::ColorKeyed) {
            const int components = ImageComponents(image.colorSpaceCode);
            TokenWriter& mask = dictionary.key("Mask");
            const auto values = mask.array();
            // A colour key is a lowest and a highest value for each component, so three components
            // take six numbers.
            for (int i = 0; i < 2 * components; ++i) mask.WriteInteger(image.colorKeyBytes[i]);
        }
        core_.streams.writeEncodedStream(dictionary, image.samples, streamFilters(image.filters));
    });
}

// Builds a gray image of its own from the alpha samples and codes it by the gray settings.
void Images::WriteSoftMaskXObject(C_Image& image, ObjectRef object) {
    C_Image mask;
    mask.width = image.width;
    mask.height = image.height;
    // The alpha samples are moved out, so the image no longer holds them and this can be called
    // once for each preparation.
    mask.samples = std::move(image.alphaSamples);
    mask.bitsPerComponent = 8;
    mask.colorSpaceCode = kImageGray;
    mask.pictorColorSpace = qlgs::kCsGray;
    mask.sampleClass = SampleClass::Gray;
    mask.state = ImageState::SoftMaskOfImage;
    // Taken over so that the automatic methods treat the mask of a JPEG source as they treat the
    // image.
    mask.graphicType = image.graphicType;
    writeImageObject(object, mask.width, mask.height, [&](Dictionary& dictionary) {
        mask.quality = core_.options.imageCompression.gray.quality;
        encodeColorImage(mask, core_.options.imageCompression.gray.method);
        writeDecodeParameters(dictionary, mask);
        // PDF allows a soft mask no other colour space, so neither profile nor colorant is asked
        // for.
        dictionary.name("ColorSpace", "DeviceGray");
        dictionary.integer("BitsPerComponent", mask.bitsPerComponent);
        core_.streams.writeEncodedStream(dictionary, mask.samples, streamFilters(mask.filters));
    });
}

void Images::WriteImageMaskXObject(C_Image& image, ObjectRef object) {
    // Samples that preparation inverted invert the caller's mode too. The record keeps the
    // caller's, by which its XObjects are found again.
    PL_MaskValueE mode = image.maskDecodeMode;
    // Only the two plain modes are swapped; the others test whiteSense below and follow the
    // inversion by themselves. If preparation turned whiteSense from false to true,
    // PL_MASK_ZERO_PAINTS becomes PL_MASK_ONE_PAINTS, and Decode is written.
    if (image.firstWhiteSense != image.whiteSense && mode <= PL_MASK_ONE_PAINTS)
        mode = mode == PL_MASK_ZERO_PAINTS ? PL_MASK_ONE_PAINTS : PL_MASK_ZERO_PAINTS;
    const bool inverted = mode == PL_MASK_ONE_PAINTS ||
                          (mode == PL_MASK_ONE_PAINTS_IF_ZERO_IS_WHITE && image.whiteSense) ||
                          (mode == PL_MASK_ONE_PAINTS_UNLESS_ZERO_IS_WHITE && !image.whiteSense);
    writeImageObject(object, image.width, image.height, [&](Dictionary& dictionary) {
        // A stencil has no ColorSpace: PDF paints through it in the current colour.
        dictionary.boolean("ImageMask", true);
        dictionary.integer("BitsPerComponent", 1);
        // By default a 0 sample of a stencil paints. Decode of 1 0 makes the 1 samples paint.
        if (inverted) {
            TokenWriter& decode = dictionary.key("Decode");
            const auto values = decode.array();
            decode.WriteInteger(1);
            decode.WriteInteger(0);
        }
        CompressImageData(image);
        writeDecodeParameters(dictionary, image);
        core_.streams.writeEncodedStream(dictionary, image.samples, streamFilters(image.filters));
    });
}

}  // namespace inkwell
