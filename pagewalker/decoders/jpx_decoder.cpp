// The JPX filter's decoder, over OpenJPEG.
#include <algorithm>
#include <optional>

#include "common/byte_cursor.h"
#include "pagewalker/decoders/codecs.h"
#include "pagewalker/decoders/jpx_boxes.h"
#include "pagewalker/decoders/jpx_handles.h"
#include "pagewalker/decoders/rgb_conversion.h"

namespace VELLUM {
namespace {

using tabulon::ByteCursor;
using Components = std::span<const opj_image_comp_t>;

constexpr unsigned kMaxComponents = 64;
constexpr unsigned kMaxPrecision = 31;
// OpenJPEG sets aside about a kilobyte for each component of each tile.
constexpr std::uint64_t kMaxTileComponents = 1 << 17;
constexpr std::string_view kCodeStreamStart = "\xFF\x4F\xFF\x51";

bool isCodeStream(ByteView data) {
    return tabulon::asText(data).starts_with(kCodeStreamStart);
}

// The samples that OpenJPEG decodes into, 32 bits each; nothing when the SIZ marker segment
// (T.800, A.5.1) is unsound. It is checked before OpenJPEG allocates by it.
std::optional<std::uint64_t> decodedSize(ByteView codeStream, const FilterParams& params) try {
    constexpr std::size_t kLengthAndCapabilities = 4;
    if (!isCodeStream(codeStream)) return std::nullopt;
    ByteCursor size(codeStream.subspan(kCodeStreamStart.size()));
    size.skip(kLengthAndCapabilities);
    const auto next = [&] { return std::uint64_t{size.big<std::uint32_t>()}; };
    const std::uint64_t right = next(), bottom = next(), left = next(), top = next();
    const std::uint64_t tileWidth = next(), tileHeight = next();
    size.skip(2 * sizeof(std::uint32_t));
    const unsigned components = size.big<std::uint16_t>();
    if (right <= left || bottom <= top || tileWidth == 0 || tileHeight == 0) return std::nullopt;
    if (components == 0 || components > kMaxComponents) return std::nullopt;

    const std::uint64_t width = right - left;
    const std::uint64_t height = bottom - top;
    requireRoom(height, width * components * sizeof(OPJ_INT32), params);
    if ((width / tileWidth + 1) * (height / tileHeight + 1) * components > kMaxTileComponents)
        return std::nullopt;
    return height * width * components * sizeof(OPJ_INT32);
} catch (const tabulon::TruncatedInput&) {
    return std::nullopt;
}

constexpr std::string_view kStartOfTile = "\xFF\x90";
// Lsot and Isot lie between the marker and the length of the tile-part (A.4.2).
constexpr std::size_t kTileLengthOffset = kStartOfTile.size() + 4;

// Whether the tile-part at `start` claims no more than the decoded image would take.
bool isBelievable(ByteView codeStream, std::size_t start, std::uint64_t decodedBytes) try {
    // Room for the headers of a tiny image.
    constexpr std::uint64_t kSlack = 1 << 16;
    ByteCursor tilePart(codeStream);
    tilePart.seek(start + kTileLengthOffset);
    return tilePart.big<std::uint32_t>() <= decodedBytes + kSlack;
} catch (const tabulon::TruncatedInput&) {
    return true;
}

// Where the chain of segments and tile-parts stops accounting for the code stream: at a
// tile-part that is not believable or runs to the end, or where a length leads to no marker.
std::size_t endOfChain(ByteView codeStream, std::uint64_t decodedBytes) {
    constexpr std::size_t kMarkerBytes = kStartOfTile.size();
    const auto isStartOfTile = [](ByteCursor& at) {
        return tabulon::asText(at.take(kMarkerBytes)) == kStartOfTile;
    };
    std::size_t reached = 0;
    try {
        ByteCursor markers(codeStream);
        markers.skip(kMarkerBytes);
        // Every segment of the main header has a length, which counts itself but not its marker.
        while (!isStartOfTile(markers)) markers.skip(markers.big<std::uint16_t>() - kMarkerBytes);
        for (reached = markers.position() - kMarkerBytes;;) {
            markers.seek(reached + kTileLengthOffset);
            const std::uint32_t length = markers.big<std::uint32_t>();
            if (length == 0 || !isBelievable(codeStream, reached, decodedBytes)) return reached;
            markers.seek(reached + length);
            if (!isStartOfTile(markers)) return reached + length;
            reached += length;
        }
    } catch (const tabulon::TruncatedInput&) {
        return reached;
    }
}

// How much of a code stream OpenJPEG may be given. It reserves memory by the length that a
// tile-part header claims before it reads the data, so the code stream ends before a tile-part
// that claims more than the decoded image would take. Where the lengths lead astray, OpenJPEG
// looks for the next marker that it knows, so each tile-part marker from there on is one to it.
std::size_t believableLength(ByteView codeStream, std::uint64_t decodedBytes) {
    const std::string_view text = tabulon::asText(codeStream);
    for (std::size_t at = text.find(kStartOfTile, endOfChain(codeStream, decodedBytes));
         at != std::string_view::npos; at = text.find(kStartOfTile, at + 1))
        if (!isBelievable(codeStream, at, decodedBytes)) return at;
    return codeStream.size();
}

ByteCursor& cursorOf(void* userData) {
    return *static_cast<ByteCursor*>(userData);
}

OPJ_SIZE_T readInput(void* buffer, OPJ_SIZE_T size, void* userData) {
    ByteCursor& cursor = cursorOf(userData);
    if (cursor.atEnd()) return static_cast<OPJ_SIZE_T>(-1);
    const ByteView piece = cursor.take(std::min(size, cursor.remaining()));
    std::ranges::copy(piece, static_cast<std::uint8_t*>(buffer));
    return piece.size();
}

OPJ_BOOL seekInput(OPJ_OFF_T position, void* userData) {
    ByteCursor& cursor = cursorOf(userData);
    if (static_cast<std::size_t>(position) > cursor.position() + cursor.remaining())
        return OPJ_FALSE;
    cursor.seek(static_cast<std::size_t>(position));
    return OPJ_TRUE;
}

OPJ_OFF_T skipInput(OPJ_OFF_T count, void* userData) {
    const auto position = static_cast<OPJ_OFF_T>(cursorOf(userData).position());
    return seekInput(position + count, userData) ? count : -1;
}

enum class Damage { Refuse, Tolerate };

jpx::Image readImage(ByteView input, OPJ_CODEC_FORMAT format, bool ignorePalette, Damage damage) {
    ByteCursor cursor(input);
    const jpx::Stream stream(opj_stream_create(jpx::kStreamBufferSize, OPJ_TRUE));
    const jpx::Codec codec(opj_create_decompress(format));
    if (!stream || !codec) throw std::bad_alloc();
    opj_stream_set_user_data(stream.get(), &cursor, nullptr);
    opj_stream_set_user_data_length(stream.get(), input.size());
    opj_stream_set_read_function(stream.get(), readInput);
    opj_stream_set_skip_function(stream.get(), skipInput);
    opj_stream_set_seek_function(stream.get(), seekInput);

    // OpenJPEG passes over some damage with no more than a warning, even when it is strict.
    bool warned = false;
    opj_set_warning_handler(
        codec.get(), [](const char*, void* flag) { *static_cast<bool*>(flag) = true; }, &warned);

    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (ignorePalette) parameters.flags |= OPJ_DPARAMETERS_IGNORE_PCLR_CMAP_CDEF_FLAG;
    opj_image_t* header = nullptr;
    const bool started = opj_setup_decoder(codec.get(), &parameters) &&
                         opj_decoder_set_strict_mode(codec.get(), damage == Damage::Refuse) &&
                         opj_read_header(stream.get(), codec.get(), &header);
    jpx::Image image(header);
    if (!started || !opj_decode(codec.get(), stream.get(), image.get())) return nullptr;
    if (warned && damage == Damage::Refuse) return nullptr;
    return image;
}

bool isUsable(const opj_image_comp_t& component) {
    return component.data != nullptr && component.w > 0 && component.h > 0 && component.dx > 0 &&
           component.dy > 0 && component.prec >= 1 && component.prec <= kMaxPrecision;
}

// Brings a component's samples to the range of the output.
class SampleScale {
public:
    SampleScale(const opj_image_comp_t& component, int outputBits, bool indexed)
        : offset_(component.sgnd ? std::int64_t{1} << (component.prec - 1) : 0),
          largest_((std::int64_t{1} << component.prec) - 1),
          dropped_(std::max(static_cast<int>(component.prec) - outputBits, 0)),
          stretched_(!indexed && static_cast<int>(component.prec) < outputBits) {}

    unsigned operator()(OPJ_INT32 sample) const {
        const std::int64_t value = std::clamp<std::int64_t>(sample + offset_, 0, largest_);
        return static_cast<unsigned>(stretched_ ? value * 255 / largest_ : value >> dropped_);
    }

private:
    std::int64_t offset_;
    std::int64_t largest_;
    int dropped_;
    bool stretched_;
};

// Writes one component of every pixel, repeating samples where it has fewer than the image.
void interleave(const opj_image_comp_t& component, const SampleScale& scale, const ImageInfo& image,
                std::span<std::uint8_t> firstSample) {
    const std::size_t sampleBytes = packedSize(1, image.bitsPerComponent);
    const std::size_t pixelBytes = image.components * sampleBytes;
    const auto repeats = [](std::size_t wanted, std::size_t held) {
        return (wanted + held - 1) / held;
    };
    const std::size_t across = repeats(image.width, component.w);
    const std::size_t down = repeats(image.height, component.h);
    std::size_t at = 0;
    for (int y = 0; y < image.height; ++y) {
        const OPJ_INT32* row = component.data + y / down * component.w;
        for (int x = 0; x < image.width; ++x, at += pixelBytes) {
            const unsigned value = scale(row[across == 1 ? x : x / across]);
            if (sampleBytes == 2) firstSample[at] = static_cast<std::uint8_t>(value >> 8);
            firstSample[at + sampleBytes - 1] = static_cast<std::uint8_t>(value);
        }
    }
}

ColourCode guessColours(std::size_t components, bool hasAlpha) {
    if (components <= 2) return ColourCode::Gray;
    return components - (hasAlpha ? 1 : 0) == 4 ? ColourCode::Cmyk : ColourCode::Rgb;
}

ImageInfo describeImage(Components components, std::optional<ColourCode> declared) {
    const bool markedAlpha = components.size() > 1 && components.back().alpha != 0;
    const ColourCode colours = declared.value_or(guessColours(components.size(), markedAlpha));
    const auto has16Bits = [](const opj_image_comp_t& component) { return component.prec == 16; };
    const bool staysDeep = components.size() == 3 && std::ranges::all_of(components, has16Bits) &&
                           colours != ColourCode::YCbCr;
    return {.width = static_cast<int>(std::ranges::max(components, {}, &opj_image_comp_t::w).w),
            .height = static_cast<int>(std::ranges::max(components, {}, &opj_image_comp_t::h).h),
            .bitsPerComponent = staysDeep ? 16 : 8,
            .components = static_cast<int>(components.size()),
            .colourCode = colours,
            .hasAlpha = markedAlpha || components.size() == 2 ||
                        (components.size() == 4 && colours == ColourCode::Rgb)};
}

bool decodeImage(ByteView input, const FilterParams& params, Damage damage, Decoded& out) {
    const bool isFile = jpx::isJp2File(input);
    const ByteView codeStream = isFile ? jpx::codeStreamOf(input) : input;
    const auto decodedBytes = decodedSize(codeStream, params);
    if (!decodedBytes) return false;
    // OpenJPEG reads on past the end of the box that holds the code stream.
    const auto start = static_cast<std::size_t>(codeStream.data() - input.data());
    const std::size_t believable = believableLength(input.subspan(start), *decodedBytes);
    if (believable < input.size() - start) {
        if (damage == Damage::Refuse) return false;
        input = input.first(start + believable);
    }
    const jpx::Image decoded =
        readImage(input, isFile ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K, params.indexed, damage);
    if (!decoded || decoded->numcomps == 0 || decoded->numcomps > kMaxComponents) return false;
    const Components components(decoded->comps, decoded->numcomps);
    if (!std::ranges::all_of(components, isUsable)) return false;

    const bool declares = isFile && !params.indexed;
    ImageInfo image =
        describeImage(components, declares ? jpx::readColourSpace(input) : std::nullopt);
    const std::size_t sampleBytes = packedSize(1, image.bitsPerComponent);
    const std::size_t stride = components.size() * sampleBytes * image.width;
    const auto pixels = extend(out.data, stride * image.height, params);
    for (std::size_t i = 0; i < components.size(); ++i) {
        const SampleScale scale(components[i], image.bitsPerComponent, params.indexed);
        interleave(components[i], scale, image, pixels.subspan(i * sampleBytes));
    }
    if (image.colourCode != ColourCode::Cmyk || params.colors != 4) convertToRgb(out.data, image);
    out.image = image;
    return true;
}

}  // namespace

void decodeJpx(ByteView input, const FilterParams& params, Decoded& out) {
    out.consumed = input.size();
    if (decodeImage(input, params, Damage::Refuse, out)) return;
    out.result = FilterResult::JpxFailed;
    // A file that was cut short still holds a coarser picture.
    decodeImage(input, params, Damage::Tolerate, out);
}

}  // namespace VELLUM
