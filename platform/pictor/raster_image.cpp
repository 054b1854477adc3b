// Frames, header queries and sample preparation for the PDF writer.
#include "platform/pictor/raster_image.h"

#include <pagewalker/filters.h>

#include <algorithm>
#include <istream>
#include <iterator>

#include "common/byte_cursor.h"
#include "common/stream_reading.h"
#include "platform/pictor/gif_file.h"
#include "platform/pictor/jpeg_file.h"
#include "platform/pictor/png_file.h"
#include "platform/pictor/raster_conversion.h"
#include "platform/pictor/tiff_file.h"

namespace qlgs {

using namespace tabulon::platform;
using tabulon::ByteCursor;

namespace {

/// What a JP2 file's header boxes say (ITU-T T.800, I.5.3).
struct Jp2Header {
    int enumeratedColour = 0;  ///< 0 when the file gives a profile or nothing.
    // Stays empty unless a colour box of method 2 supplies it.
    Bytes profile;
};

// Packs the letters with the first one highest, as a big-endian read of a box header gives them:
// "jp2h" becomes 0x6A703268. The array size of 5 counts the closing zero.
constexpr std::uint32_t boxType(const char (&name)[5]) {
    return static_cast<std::uint32_t>(name[0]) << 24 | name[1] << 16 | name[2] << 8 | name[3];
}

/// Calls `visit` (type, content) for each box of `data`, descending into superboxes listed in
/// `containers`.
template <class Visit>
void walkBoxes(ByteView data, Visit&& visit, int depth = 0) {
    // Bounds the recursion for nested boxes; a superbox at this depth goes to `visit` like any
    // other box.
    constexpr int kMaxDepth = 4;
    ByteCursor in(data);
    while (in.remaining() >= 8) {
        const std::uint64_t declared = in.big<std::uint32_t>();
        const std::uint32_t type = in.big<std::uint32_t>();
        // A declared length of 0 means that the box runs to the end of the data. The 8 header
        // bytes already read are added back, because a length counts its header.
        std::uint64_t length = declared == 0 ? in.remaining() + 8 : declared;
        std::size_t header = 8;
        // A declared length of 1 announces a 64-bit length after the type, which makes the header
        // 16 bytes long.
        if (declared == 1) {
            length = in.big<std::uint64_t>();
            header = 16;
        }
        // The first test keeps the unsigned subtraction from wrapping: a declared length of 5 is
        // shorter than its own header. The walk ends there, since the start of the next box is
        // unknown.
        if (length < header || length - header > in.remaining()) return;
        const ByteView content = in.take(static_cast<std::size_t>(length - header));
        if (type == boxType("jp2h") && depth < kMaxDepth)
            walkBoxes(content, visit, depth + 1);
        else
            visit(type, content);
    }
}

Jp2Header readJp2Header(ByteView file) {
    Jp2Header header;
    try {
        walkBoxes(file, [&](std::uint32_t type, ByteView content) {
            // The first colour box that yields a code or a profile wins. One that yields neither
            // leaves the next its chance.
            if (type != boxType("colr") || header.enumeratedColour != 0 || !header.profile.empty())
                return;
            ByteCursor colour(content);
            const int method = colour.u8();
            colour.skip(2);  // precedence and approximation
            if (method == 1)
                header.enumeratedColour = static_cast<int>(colour.big<std::uint32_t>());
            if (method == 2) header.profile = tabulon::toBytes(colour.rest());
        });
    } catch (const tabulon::TruncatedInput&) {
        // Drops whatever was found before the data ran out, so callers see a header without colour
        // information.
        return {};
    }
    return header;
}

bool startsWith(ByteView bytes, std::string_view prefix) {
    return tabulon::asText(bytes).starts_with(prefix);
}

GraphicType typeOf(ByteView bytes) {
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n")) return kGraphicPng;
    if (startsWith(bytes, "\xFF\xD8\xFF")) return kGraphicJpeg;
    if (startsWith(bytes, "II*") || startsWith(bytes, "MM\0*") || startsWith(bytes, "II+") ||
        startsWith(bytes, "MM\0+"))
        return kGraphicTiff;
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) return kGraphicGif;
    // The length is given explicitly because the signature starts with zero bytes, where a plain
    // literal would end. The second signature is that of a bare codestream without boxes.
    if (startsWith(bytes, std::string_view("\0\0\0\x0CjP  \r\n\x87\n", 12)) ||
        startsWith(bytes, "\xFF\x4F\xFF\x51"))
        return kGraphicJpeg2000;
    return kGraphicUnsupported;
}

// False for a bare JPEG 2000 codestream, which typeOf accepts as well.
bool isJp2File(ByteView bytes) {
    return startsWith(bytes, std::string_view("\0\0\0\x0CjP  ", 8));
}

Picture decodeJpeg2000(ByteView file) {
    VELLUM::Decoded decoded = VELLUM::decodeBytes(
        file, {.kind = VELLUM::FilterKind::Jpx, .colors = 4, .maxDecodedSize = kMaxRasterBytes});
    if (!decoded.ok() || !decoded.image)
        throw RasterError("the JPEG 2000 file is damaged: " +
                          std::string(describe(decoded.result)));
    const VELLUM::ImageInfo& info = *decoded.image;
    // The component count includes alpha, which is no colour.
    const int colours = info.components - (info.hasAlpha ? 1 : 0);
    const ColourModel model = colours == 1   ? ColourModel::Gray
                              : colours == 4 ? ColourModel::Cmyk
                                             : ColourModel::Rgb;
    Picture picture{.raster = Raster::blank(info.width, info.height, model, info.bitsPerComponent),
                    .lab = info.colourCode == VELLUM::ColourCode::Lab,
                    .iccProfile = readJp2Header(file).profile};
    Raster& raster = picture.raster;
    // Two or five colours were given the RGB model above and fail here, as that model has 3
    // components. Samples below 8 bits are refused because the copying below works in whole bytes.
    if (raster.components() != colours || info.bitsPerComponent < 8)
        throw RasterError("this kind of JPEG 2000 file is not supported");
    const std::size_t sampleSize = info.bitsPerComponent / 8;
    const std::size_t pixelSize = sampleSize * info.components;
    const std::size_t colourSize = sampleSize * colours;
    // Checked once before the loop, so that no pixel is read beyond the decoded data.
    if (decoded.data.size() < raster.pixelCount() * pixelSize)
        throw RasterError("the JPEG 2000 file is damaged");
    if (info.hasAlpha) raster.alpha.resize(raster.pixelCount());
    for (std::size_t i = 0; i < raster.pixelCount(); ++i) {
        // Alpha follows the colours of its pixel. For 8-bit RGB with alpha, pixel 2 takes its
        // colours from bytes 8 to 10 and its alpha from byte 11. Of a 16-bit alpha sample the
        // first byte is kept.
        std::copy_n(&decoded.data[i * pixelSize], colourSize, &raster.samples[i * colourSize]);
        if (info.hasAlpha) raster.alpha[i] = decoded.data[i * pixelSize + colourSize];
    }
    return picture;
}

Picture decodeJpegFile(ByteView file) {
    return {.raster = readJpeg(file), .iccProfile = readJpegProfile(file)};
}

int codeOf(const Raster& raster, bool lab) {
    switch (raster.model) {
    // One-bit gray has a code of its own, which conversionOf later looks up as gray.
    case ColourModel::Gray: return raster.bitsPerComponent == 1 ? kCsBilevel : kCsGray;
    case ColourModel::Rgb: return lab ? kCsLab : kCsRgb;
    case ColourModel::Cmyk: return kCsCmyk;
    case ColourModel::Palette: return kCsPalette;
    }
    return kCsRgb;
}

constexpr unsigned kFull = 255;

std::uint8_t luminance(unsigned red, unsigned green, unsigned blue) {
    // The weights add up to 1000, so white stays 255, and the 500 rounds to the nearest level.
    // Pure red gives (76245 + 500) / 1000 = 76.
    return static_cast<std::uint8_t>((299 * red + 587 * green + 114 * blue + 500) / 1000);
}

Raster to8Bits(Raster raster) {
    if (raster.bitsPerComponent != 16) return raster;
    Raster result = Raster::blank(raster.width, raster.height, raster.model, 8);
    // Keeps the first byte of each pair as the high one: 0x12 0x34 becomes 0x12. Alpha already has
    // 8 bits and moves over unchanged.
    for (std::size_t i = 0; i < result.samples.size(); ++i)
        result.samples[i] = raster.samples[2 * i];
    result.alpha = std::move(raster.alpha);
    return result;
}

Raster toGray(Raster raster) {
    if (raster.model == ColourModel::Gray && raster.bitsPerComponent == 8) return raster;
    // Every other model goes through RGB, so palettes and inks need no case of their own.
    const Raster rgb = toRgb(to8Bits(std::move(raster)));
    Raster result = Raster::blank(rgb.width, rgb.height, ColourModel::Gray, 8);
    for (std::size_t i = 0; i < result.samples.size(); ++i)
        result.samples[i] =
            luminance(rgb.samples[3 * i], rgb.samples[3 * i + 1], rgb.samples[3 * i + 2]);
    result.alpha = rgb.alpha;
    return result;
}

Raster toCmyk(Raster raster) {
    // Inks stay as they are. A detour through RGB would lose how the picture divides its darkness
    // between black and the other inks.
    if (raster.model == ColourModel::Cmyk) return to8Bits(std::move(raster));
    const Raster rgb = toRgb(to8Bits(std::move(raster)));
    Raster result = Raster::blank(rgb.width, rgb.height, ColourModel::Cmyk, 8);
    for (std::size_t i = 0; i < rgb.pixelCount(); ++i) {
        const std::uint8_t* in = &rgb.samples[3 * i];
        // Black takes the darkness that all three lights share, so at least one of the other inks
        // becomes 0.
        const unsigned black = kFull - std::max({in[0], in[1], in[2]});
        std::uint8_t* out = &result.samples[4 * i];
        // RGB (200, 100, 50) has black 55 and a remaining range of 200, which gives cyan 0,
        // magenta 100 * 255 / 200 = 127 and yellow 191. Pure black leaves a range of 0 and is
        // handled apart, to avoid dividing by it.
        for (int c = 0; c < 3; ++c)
            out[c] =
                black == kFull
                    ? 0
                    : static_cast<std::uint8_t>((kFull - in[c] - black) * kFull / (kFull - black));
        out[3] = static_cast<std::uint8_t>(black);
    }
    result.alpha = rgb.alpha;
    return result;
}

/// One bit a pixel; dark pixels become 0.
Raster toBilevel(Raster raster) {
    if (raster.model == ColourModel::Gray && raster.bitsPerComponent == 1) return raster;
    const Raster gray = toGray(std::move(raster));
    Raster result = Raster::blank(gray.width, gray.height, ColourModel::Gray, 1);
    for (int y = 0; y < gray.height; ++y) {
        const ByteView in = gray.row(y);
        const std::span<std::uint8_t> out = result.row(y);
        // Relies on the blank picture's bits being 0, so only light pixels are written. The
        // leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < gray.width; ++x)
            if (in[x] >= 128) out[x / 8] |= 0x80 >> (x % 8);
    }
    return result;
}

Raster opacityOf(const Raster& raster) {
    Raster result = Raster::blank(raster.width, raster.height, ColourModel::Gray, 8);
    // A picture without alpha is opaque throughout. Otherwise alpha can serve as the samples
    // directly, having one byte a pixel like 8-bit gray.
    if (raster.alpha.empty())
        std::ranges::fill(result.samples, kFull);
    else
        result.samples = raster.alpha;
    return result;
}

/// Each pixel the mean of the source pixels that it covers; for samples of 8 bits.
Raster averaged(const Raster& raster, int width, int height) {
    Raster result = Raster::blank(width, height, raster.model, 8);
    const std::size_t components = raster.components();
    const bool hasAlpha = !raster.alpha.empty();
    if (hasAlpha) result.alpha.resize(result.pixelCount());
    // One sum for each component and a last one for alpha.
    std::vector<std::uint64_t> sums(components + 1);
    for (int y = 0; y < height; ++y) {
        // The bands meet without gaps when shrinking: 5 rows made into 2 give rows 0 to 1 and rows
        // 2 to 4.
        const auto top = static_cast<std::size_t>(y) * raster.height / height;
        // When enlarging, a band could be empty, so it gets at least one row. From 2 rows to 4, y
        // = 0 would run from 0 to 0 and now ends at 1. Together with the same rule for columns,
        // this keeps `count` above 0.
        const auto bottom =
            std::max(top + 1, static_cast<std::size_t>(y + 1) * raster.height / height);
        for (int x = 0; x < width; ++x) {
            const auto left = static_cast<std::size_t>(x) * raster.width / width;
            const auto right =
                std::max(left + 1, static_cast<std::size_t>(x + 1) * raster.width / width);
            std::ranges::fill(sums, 0);
            for (std::size_t sy = top; sy < bottom; ++sy)
                for (std::size_t sx = left; sx < right; ++sx) {
                    const std::size_t pixel = sy * raster.width + sx;
                    for (std::size_t c = 0; c < components; ++c)
                        sums[c] += raster.samples[pixel * components + c];
                    if (hasAlpha) sums[components] += raster.alpha[pixel];
                }
            // Half of this is added before each division, which rounds the mean to the nearest
            // level.
            const std::uint64_t count = (bottom - top) * (right - left);
            const std::size_t pixel = static_cast<std::size_t>(y) * width + x;
            for (std::size_t c = 0; c < components; ++c)
                result.samples[pixel * components + c] =
                    static_cast<std::uint8_t>((sums[c] + count / 2) / count);
            if (hasAlpha)
                result.alpha[pixel] =
                    static_cast<std::uint8_t>((sums[components] + count / 2) / count);
        }
    }
    return result;
}

Raster converted(Raster raster, int destination) {
    switch (destination) {
    case kCsGray: return toGray(std::move(raster));
    case kCsCmyk: return toCmyk(std::move(raster));
    // Any destination other than gray and CMYK ends up as RGB.
    default: return toRgb(std::move(raster));
    }
}

/// The colour table of a prepared picture. Viewers show an index beyond the file's table as black,
/// so the table gets black entries up to the largest index that the pixels use.
Bytes paletteBytes(const Raster& decoded, const Raster& prepared) {
    // With 4 colours in the file and a pixel of index 9, the table grows to 10 entries. The scan
    // reads the prepared pixels, since only those are handed out.
    std::size_t entries = decoded.palette.size();
    if (prepared.model == ColourModel::Palette)
        for (int y = 0; y < prepared.height; ++y)
            for (int x = 0; x < prepared.width; ++x)
                entries = std::max<std::size_t>(
                    entries, unpackSample(prepared.row(y), static_cast<std::size_t>(x),
                                          prepared.bitsPerComponent) +
                                 std::size_t{1});
    Bytes bytes;
    for (const RgbColour colour : decoded.palette)
        bytes.insert(bytes.end(), {colour.red, colour.green, colour.blue});
    // The added bytes are zero, which makes the extra entries black.
    bytes.resize(3 * entries);
    return bytes;
}

/// JPEG decoders read no side longer than this.
constexpr int kMaxJpegSide = 65500;

/// Whether the end-of-image marker follows the last scan. Coded data never holds it, since
/// every 0xFF byte there is followed by 0x00 or a restart marker.
bool endsItsScan(ByteView file) {
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    // Searching from the last scan skips earlier end markers, such as that of a thumbnail inside a
    // metadata segment.
    const std::size_t scan = text.rfind("\xFF\xDA");
    return scan != std::string_view::npos && text.find("\xFF\xD9", scan) != std::string_view::npos;
}

}  // namespace

// One file's bytes and what has been read from them, shared by a graphic, its copies and their
// images. The constructor examines the file without keeping any decoded picture; picture() decodes
// a frame when first asked and keeps it. That changes the map without a lock, so calls on a shared
// source must not overlap.
class ImageSource {
public:
    explicit ImageSource(Bytes file) : bytes(std::move(file)), type(typeOf(bytes)) {
        switch (type) {
        case kGraphicJpeg:
            jpeg = readJpegHeader(bytes);
            if (!jpeg) throw RasterError("the JPEG file is damaged");
            // The file may pass through undecoded, so what no decoder reads is refused here.
            if (jpeg->width > kMaxJpegSide || jpeg->height > kMaxJpegSide)
                throw RasterError("the JPEG image is larger than JPEG decoders read");
            if (!endsItsScan(bytes)) throw RasterError("the JPEG file is truncated");
            profile = readJpegProfile(bytes);
            break;
        case kGraphicTiff: frames = static_cast<unsigned>(countTiffPictures(bytes)); break;
        case kGraphicGif:
            gif.emplace(bytes);
            frames = static_cast<unsigned>(gif->frameCount());
            break;
        case kGraphicJpeg2000: jp2 = readJp2Header(bytes); break;
        // PNG needs nothing ahead of decoding. An unsupported file is accepted here too and fails
        // only when a frame is decoded.
        default: break;
        }
    }

    const Picture& picture(unsigned frame) {
        // The returned reference stays valid while other frames are added, because a std::map does
        // not move its elements.
        if (const auto found = decoded_.find(frame); found != decoded_.end()) return found->second;
        // If decoding throws, nothing is stored and the next call tries again.
        return decoded_.emplace(frame, decode(frame)).first->second;
    }

    // Must stay declared before `type`, whose initialiser reads it: members are initialised in
    // order of declaration.
    const Bytes bytes;
    const GraphicType type;
    // Stays 1 except for TIFF and GIF, whose pictures the constructor counts.
    unsigned frames = 1;
    std::optional<JpegHeader> jpeg;
    Jp2Header jp2;
    Bytes profile;  ///< Of a JPEG file, found without decoding it.

private:
    Picture decode(unsigned frame) const {
        switch (type) {
        case kGraphicPng: return readPngPicture(bytes);
        case kGraphicJpeg: return decodeJpegFile(bytes);
        case kGraphicTiff: return readTiffPicture(bytes, static_cast<int>(frame));
        case kGraphicJpeg2000: return decodeJpeg2000(bytes);
        // The constructor has filled `gif` for exactly this type.
        case kGraphicGif: return gif->frame(frame);
        default: throw RasterError("unsupported picture format");
        }
    }

    std::optional<GifAnimation> gif;
    // Entries stay until the source is destroyed, so each frame visited adds to the memory held.
    std::map<unsigned, Picture> decoded_;
};

// Reports the place that the error itself carries, not the place where it was caught.
RasterFailure RasterFailure::of(const RasterError& error) {
    return {error.what(), functionName(error.where()), static_cast<int>(error.where().line())};
}

RasterFailure RasterFailure::at(std::string reason, std::source_location where) {
    return {std::move(reason), functionName(where), static_cast<int>(where.line())};
}

GS_RasterImage::GS_RasterImage(std::shared_ptr<ImageSource> source) : source_(std::move(source)) {}

unsigned GS_RasterImage::frameCount() const {
    return source_->frames;
}

const Picture& GS_RasterImage::picture() const {
    return source_->picture(frame_);
}

void GS_RasterImage::selectFrame(unsigned frame) {
    // Comes before any change, so a wrong number leaves the current selection intact.
    if (frame >= frameCount()) throw RasterError("the file has no such frame");
    frame_ = frame;
    // Results of an earlier prepare() no longer describe this frame, so queries return to the
    // frame's own values.
    prepared_ = false;
    reducedTo8_ = false;
    zeroIsWhite_ = false;
    const std::optional<JpegHeader>& jpeg = source_->jpeg;
    // The header alone describes such a JPEG, which may then pass through without ever being
    // decoded. Other component counts or an empty size take the path through the decoder.
    if (jpeg && jpeg->height > 0 && jpeg->width > 0 &&
        (jpeg->components == 1 || jpeg->components == 3 || jpeg->components == 4)) {
        width_ = jpeg->width;
        height_ = jpeg->height;
        bits_ = 8;
        colorSpace_ = jpeg->components == 1 ? kCsGray : jpeg->components == 3 ? kCsRgb : kCsCmyk;
        hasAlpha_ = false;
        key_.reset();
        return;
    }
    // Decodes the frame if needed and can throw; by then the new frame number is already set.
    const Picture& decoded = picture();
    width_ = decoded.raster.width;
    height_ = decoded.raster.height;
    bits_ = decoded.raster.bitsPerComponent;
    colorSpace_ = codeOf(decoded.raster, decoded.lab);
    hasAlpha_ = !decoded.raster.alpha.empty();
    key_ = decoded.keyColour;
}

int GS_RasterImage::Gtype() const {
    return source_->type;
}

int GS_RasterImage::Ctype() const {
    switch (source_->type) {
    case kGraphicPng: return kSourceFlate;
    case kGraphicGif: return kSourceLzw;
    // Depends on the selected frame, and asking may decode it.
    case kGraphicTiff: return picture().lzwCoded ? kSourceLzw : kSourceUncompressed;
    case kGraphicJpeg: return kSourceJpeg;
    case kGraphicJpeg2000: return kSourceJpeg2000;
    default: break;
    }
    return kSourceUncompressed;
}

GS_TransColor GS_RasterImage::getTransColor() const {
    if (!key_) return {};
    std::array<unsigned, 4> key = *key_;
    // The key has the depth of the decoded picture. When prepareSamples cuts samples to their high
    // byte, the key must follow to match them: 0xABCD becomes 0xAB. Pictures with a key are cut
    // even if 16 bits are to be kept, so the key should be read after prepare().
    if (reducedTo8_)
        for (unsigned& value : key) value >>= 8;
    // Gray and palette pictures use the first value alone. The others put the first component
    // highest: RGB (255, 128, 0) becomes 0xFF8000.
    std::uint32_t packed = key[0];
    if (colorSpace_ == kCsRgb) packed = key[0] << 16 | key[1] << 8 | key[2];
    if (colorSpace_ == kCsCmyk) packed = key[0] << 24 | key[1] << 16 | key[2] << 8 | key[3];
    return {packed, packed};
}

const Tristimulus* GS_RasterImage::getWhitePoint() const {
    if (colorSpace_ != kCsLab) return nullptr;
    return &picture().whitePoint;
}

const std::array<int, 4>* GS_RasterImage::getRangeValue() const {
    // Static, so that the returned pointer outlives the call.
    static constexpr std::array<int, 4> kLabRange{-128, 127, -128, 127};
    return colorSpace_ == kCsLab ? &kLabRange : nullptr;
}

const Bytes& GS_RasterImage::colorProfile() const {
    switch (source_->type) {
    case kGraphicJpeg: return source_->profile;
    case kGraphicJpeg2000: return source_->jp2.profile;
    // May decode the selected frame, unlike the two cases above.
    default: return picture().iccProfile;
    }
}

int GS_RasterImage::sampleClass() const {
    if (maskOnly_) return 0;
    if (alphaOnly_) return 1;
    // After prepare() the delivered samples count, which conversion may have changed; before it,
    // the frame's own values do.
    const int space = prepared_ ? colorSpace : colorSpace_;
    const int bits = prepared_ ? bitsPerComponent : bits_;
    // The answers are 0 for one-bit samples, 1 for gray and 2 for everything else.
    if (space == kCsBilevel || (space == kCsGray && bits == 1)) return 0;
    return space == kCsGray ? 1 : 2;
}

bool GS_RasterImage::mayPassJpx() const {
    // Enumerated sRGB, gray and sYCC, which every reader knows without a /ColorSpace.
    constexpr std::array kPlainSpaces{16, 17, 18};
    // A bare codestream has no boxes to state its colour space, so only the boxed form qualifies.
    return source_->type == kGraphicJpeg2000 && isJp2File(source_->bytes) &&
           std::ranges::find(kPlainSpaces, source_->jp2.enumeratedColour) != kPlainSpaces.end() &&
           !hasAlpha_ && !picture().lab;
}

void GS_RasterImage::gl_setDownsample(int width, int height, int samplingType) {
    if (samplingType == 0)
        downsample_.reset();
    else
        downsample_ = std::array<int, 3>{width, height, samplingType};
}

std::optional<int> GS_RasterImage::conversionOf(int source) const {
    const int lookedUp = source == kCsBilevel ? kCsGray : source;
    // An entry for the exact space is tried before the one for all spaces.
    for (const int key : {lookedUp, static_cast<int>(kCsAll)}) {
        const auto found = conversions_.find(key);
        if (found == conversions_.end()) continue;
        // YCbCr counts as RGB, the form in which its samples are delivered.
        const int destination = found->second == kCsYCbCr ? kCsRgb : found->second;
        // An entry that changes nothing does not end the search. For an RGB source, an entry to
        // YCbCr becomes RGB, equals the source, and leaves the decision to the entry for all
        // spaces.
        if (destination != lookedUp && destination != 0) return destination;
    }
    return std::nullopt;
}

bool GS_RasterImage::mayPassThrough() const {
    // Each of these needs decoded pixels or describes something that the undecoded file would not
    // deliver.
    if (alphaOnly_ || maskOnly_ || downsample_ || key_ || hasAlpha_ || conversionOf(colorSpace_))
        return false;
    if (source_->type == kGraphicJpeg)
        return source_->jpeg->common && (noPassThrough_ & kNoJpegPassThrough) == 0 && height_ > 0;
    if (source_->type == kGraphicJpeg2000)
        return mayPassJpx() && (noPassThrough_ & kNoJpeg2000PassThrough) == 0;
    return false;
}

// Returns 0 on success and 1 on failure, with the reason in `error_`. The old results are cleared
// first, so a failed call leaves no samples of an earlier one behind.
int GS_RasterImage::prepare() {
    error_ = {};
    samples.clear();
    alphaSamples.clear();
    palette.clear();
    try {
        prepared_ = true;
        if (!mayPassThrough()) {
            prepareSamples();
            return 0;
        }
        // A copy of the whole file, because the source is shared and must keep its bytes.
        samples = source_->bytes;
        encoding = source_->type == kGraphicJpeg ? kEncodingJpeg : kEncodingJpeg2000;
        bitsPerComponent = source_->type == kGraphicJpeg ? 8 : bits_;
        colorSpace = colorSpace_;
        // Adobe's writers store CMYK inverted.
        zeroIsWhite_ = encoding == kEncodingJpeg && colorSpace == kCsCmyk && source_->jpeg->adobe;
        return 0;
    } catch (const RasterError& error) {
        error_ = RasterFailure::of(error);
    } catch (const std::bad_alloc&) {
        error_ = RasterFailure::at("out of memory");
    }
    // Set back on failure, so that sampleClass answers from the frame's own values again.
    prepared_ = false;
    return 1;
}

void GS_RasterImage::prepareSamples() {
    const Picture& decoded = picture();
    encoding = kEncodingDecoded;
    zeroIsWhite_ = false;
    Raster raster;
    // Averaging needs samples whose mean has a meaning. Between palette indices 2 and 8 it would
    // be 5, an unrelated colour, and next to a key colour it would blend the key into its
    // neighbours so that they no longer match.
    const bool nearest = !downsample_ || (*downsample_)[2] == kSampleNearest ||
                         decoded.raster.model == ColourModel::Palette || key_ ||
                         decoded.raster.bitsPerComponent < 8 || maskOnly_;
    // A mask takes precedence over opacity, and both over colour conversion. Each branch works on
    // a copy, so the cached picture stays as decoded.
    if (maskOnly_)
        raster = toBilevel(decoded.raster);
    else if (alphaOnly_)
        raster = opacityOf(decoded.raster);
    else if (const std::optional<int> destination =
                 decoded.lab ? std::nullopt : conversionOf(codeOf(decoded.raster, false)))
        raster = converted(decoded.raster, *destination);
    else
        raster = decoded.raster;
    // Two bytes a sample survive only on request and without a key. The flag tells getTransColor
    // to shorten the key likewise.
    if (raster.bitsPerComponent == 16 && (!keep16Bits_ || key_)) {
        raster = to8Bits(std::move(raster));
        reducedTo8_ = true;
    }
    if (downsample_ && ((*downsample_)[0] != raster.width || (*downsample_)[1] != raster.height)) {
        const int width = std::max(1, (*downsample_)[0]);
        const int height = std::max(1, (*downsample_)[1]);
        // Samples that are still 16 bits wide also go by nearest neighbour, since `averaged` adds
        // up single bytes.
        raster = nearest || raster.bitsPerComponent != 8 ? resized(std::move(raster), width, height)
                                                         : averaged(raster, width, height);
    }
    // Must come before the samples are moved out, because it reads the pixels of `raster`.
    palette = paletteBytes(decoded.raster, raster);
    samples = std::move(raster.samples);
    alphaSamples = std::move(raster.alpha);
    bitsPerComponent = raster.bitsPerComponent;
    // The Lab code is kept only while the samples still have three components; a mask or an
    // opacity picture has its own space.
    colorSpace = maskOnly_    ? kCsBilevel
                 : alphaOnly_ ? kCsGray
                              : codeOf(raster, decoded.lab && raster.model == ColourModel::Rgb);
    // From here on the size is that of the prepared samples, which downsampling may have changed.
    width_ = raster.width;
    height_ = raster.height;
}

GS_Graphic::GS_Graphic(std::istream& stream, float) {
    try {
        // Clearing comes first, because seekg does nothing on a stream whose fail bit is set.
        // Reading then starts at the beginning, wherever the caller left the stream.
        stream.clear();
        stream.seekg(0);
        std::optional<Bytes> bytes = tabulon::readStreamAtMost<Bytes>(stream, kMaxRasterBytes);
        if (!bytes) {
            error_ = RasterFailure::at("the file is too large");
            return;
        }
        if (bytes->empty()) {
            error_ = RasterFailure::at("the file is empty");
            return;
        }
        source_ = std::make_shared<ImageSource>(std::move(*bytes));
        // Reached only when the source could be built, so a damaged JPEG leaves the graphic
        // without an image. A file of unknown type does count as loaded, but not as a raster.
        Loaded = true;
        isRaster = source_->type != kGraphicUnsupported;
        image = std::make_unique<GS_RasterImage>(source_);
    } catch (const RasterError& error) {
        // These failures are recorded instead of thrown, so the caller must look at the error
        // after construction.
        error_ = RasterFailure::of(error);
    } catch (const std::ios_base::failure&) {
        error_ = RasterFailure::at("the file cannot be read");
    } catch (const std::bad_alloc&) {
        error_ = RasterFailure::at("out of memory");
    }
}

GS_Graphic::GS_Graphic(const GS_Graphic& other)
    : Loaded(other.Loaded), isRaster(other.isRaster), source_(other.source_), error_(other.error_) {
    // The copy shares the file and its decoded frames but gets a fresh image, so the frame
    // selection and settings of the other one do not carry over.
    if (source_) image = std::make_unique<GS_RasterImage>(source_);
}

ByteView GS_Graphic::sourceBytes() const {
    // The view points into the shared source and is valid only as long as something holds that
    // source.
    return source_ ? ByteView(source_->bytes) : ByteView();
}

}  // namespace qlgs
