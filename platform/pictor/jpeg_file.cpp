// Reading and writing JPEG.
#include "platform/pictor/jpeg_file.h"

#include <pagewalker/filters.h>

#include <algorithm>
#include <cmath>

#include "common/byte_cursor.h"
#include "platform/pictor/raster_conversion.h"

namespace tabulon::platform {
namespace {

// JPEG pixels are decoded and encoded by the VELLUM filters, while the segments in front of the
// compressed data are read and edited here. forEachSegment walks them and hands each to a visitor,
// which gathers header facts, profile pieces or the ranges to copy. The views it hands out point
// into the caller's file, so their addresses give the offsets for cutting. A file cut short ends
// the walk with TruncatedInput, and what was found so far is kept or dropped as the caller needs.
constexpr std::uint8_t kMarkerPrefix = 0xFF;
constexpr std::uint16_t kStartOfImage = 0xFFD8;
constexpr std::uint8_t kBaselineFrame = 0xC0;
constexpr std::uint8_t kProgressiveFrame = 0xC2;
constexpr std::uint8_t kHuffmanTables = 0xC4;
constexpr std::uint8_t kArithmeticTables = 0xCC;
constexpr std::uint8_t kLastFrame = 0xCF;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kJfifSegment = 0xE0;
constexpr std::uint8_t kExifSegment = 0xE1;
constexpr std::uint8_t kAdobeSegment = 0xEE;
constexpr std::uint8_t kProfileSegment = 0xE2;
// The length is given because the mark ends in a null, at which a plain literal would stop: 11
// letters and the null make 12.
constexpr std::string_view kProfileMark{"ICC_PROFILE\0", 12};

// The two table markers lie inside the range of frame markers; without the exceptions their
// contents would be read as a picture's size.
bool isFrame(std::uint8_t marker) {
    return marker >= kBaselineFrame && marker <= kLastFrame && marker != kHuffmanTables &&
           marker != kArithmeticTables;
}

// Skips stray bytes up to a prefix and then repeated prefixes, which may pad a marker: FF FF E1
// gives E1.
std::uint8_t nextMarker(ByteCursor& in) {
    std::uint8_t byte = in.u8();
    while (byte != kMarkerPrefix) byte = in.u8();
    while (byte == kMarkerPrefix) byte = in.u8();
    return byte;
}

/// Hands each segment in front of the compressed data to `visit(marker, segment)`, until that
/// returns false. False when the file does not start like a JPEG file; a cut throws TruncatedInput.
template <class Visit>
bool forEachSegment(ByteView file, Visit visit) {
    ByteCursor in(file);
    if (in.big<std::uint16_t>() != kStartOfImage) return false;
    for (std::uint8_t marker = nextMarker(in); marker != kStartOfScan; marker = nextMarker(in))
        if (!visit(marker, in.take(in.big<std::uint16_t>() - std::size_t{2}))) break;
    // True also when the visitor stopped the walk early; it says only that the file began as a
    // JPEG.
    return true;
}

void readFrame(std::uint8_t marker, ByteCursor frame, JpegHeader& header) {
    const int precision = frame.u8();
    header.height = frame.big<std::uint16_t>();
    header.width = frame.big<std::uint16_t>();
    header.components = frame.u8();
    // Common means 8-bit samples in a baseline, extended or progressive frame, 0xC0 to 0xC2.
    header.common = precision == 8 && marker <= kProgressiveFrame;
    // Each component: its name, its sampling and its quantisation table.
    constexpr std::string_view kRgbNames = "RGB";
    constexpr std::size_t kComponentSize = 3;
    // First only whether there are three components and bytes enough to name them. The loop then
    // clears it at the first name that differs, so the index into kRgbNames stays below 3.
    header.namedRgb = header.components == 3 && frame.remaining() >= 3 * kComponentSize;
    for (int i = 0; i < header.components && header.namedRgb; ++i)
        header.namedRgb = frame.take(kComponentSize)[0] == kRgbNames[i];
}

/// Adobe's segment: its name, a version, two words of flags and the colour transform.
void readAdobeSegment(ByteCursor segment, JpegHeader& header) {
    // Five letters of name, two bytes of version and two flag words of two bytes each: 5 + 2 + 4 =
    // 11. A segment too short to hold the transform counts as not transformed.
    constexpr std::size_t kTransformOffset = 11;
    header.adobe = true;
    header.adobeTransformed =
        segment.remaining() > kTransformOffset && segment.rest()[kTransformOffset] != 0;
}

/// What readers take for gray or for luminance and chrominance once a JFIF segment is in front.
bool readsAsJfif(const JpegHeader& header) {
    if (header.components == 1) return true;
    if (header.components != 3) return false;
    // Adobe's transform outranks the component names. RGB samples must not pass, since a JFIF
    // segment would make readers convert them as luminance and chrominance.
    return header.adobe ? header.adobeTransformed : !header.namedRgb;
}

/// The segment that the encoder writes: version 1.1, square pixels, no thumbnail.
constexpr std::array<std::uint8_t, 18> kPlainJfifSegment{
    0xFF, kJfifSegment, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};

/// The encoder's files begin with a JFIF segment.
void storeResolution(Bytes& file, Resolution resolution) {
    // Start marker 2, segment marker 2, length 2, "JFIF" with its null 5 and version 2 make 13.
    // The unit and both densities are overwritten in place, so the file keeps its length.
    constexpr std::size_t kUnitOffset = 13;
    constexpr std::uint8_t kDotsPerInch = 1;
    Bytes fields{kDotsPerInch};
    // Each density is a 16-bit field that may not be zero, hence the limits: 300 is stored as 01
    // 2C, and 0.2 becomes 1.
    for (const double dpi : {resolution.x, resolution.y})
        appendBig<std::uint16_t>(fields, std::lround(std::clamp(dpi, 1.0, 65535.0)));
    std::ranges::copy(fields, file.begin() + kUnitOffset);
}

/// The turn that an Exif segment asks of its picture: the orientation entry of its first image
/// directory (TIFF 6.0, tag 274), 1 for none or one that cannot be read.
unsigned exifOrientation(ByteView segment) {
    constexpr std::string_view kMark{"Exif\0", 5};
    constexpr std::size_t kTiffStart = 6;
    constexpr std::uint16_t kTiffMagic = 42, kOrientationTag = 0x0112, kShortType = 3;
    constexpr std::size_t kEntrySize = 12;
    constexpr unsigned kUpright = 1;
    if (!asText(segment).starts_with(kMark) || segment.size() < kTiffStart) return kUpright;
    const ByteView tiff = segment.subspan(kTiffStart);
    try {
        ByteCursor in(tiff);
        const std::string_view order = asText(in.take(2));
        if (order != "II" && order != "MM") return kUpright;
        const bool little = order == "II";
        const auto u16 = [&](ByteCursor& at) {
            return little ? at.little<std::uint16_t>() : at.big<std::uint16_t>();
        };
        const auto u32 = [&](ByteCursor& at) {
            return little ? at.little<std::uint32_t>() : at.big<std::uint32_t>();
        };
        if (u16(in) != kTiffMagic) return kUpright;
        ByteCursor directory(tiff);
        // Offsets count from the start of the TIFF data, not from where `in` stands, so the
        // directory has a cursor of its own.
        directory.skip(u32(in));
        for (unsigned count = u16(directory); count > 0; --count) {
            // Taking the whole entry moves the directory on by 12 bytes, however little of the
            // entry is read.
            ByteCursor entry(directory.take(kEntrySize));
            if (u16(entry) != kOrientationTag) continue;
            const unsigned type = u16(entry);
            const std::uint32_t values = u32(entry);
            // A single short lies in the first two bytes of the four-byte value field, so it is
            // read as 16 bits in either byte order.
            return type == kShortType && values == 1 ? u16(entry) : kUpright;
        }
    } catch (const TruncatedInput&) {
        // A directory cut short turns nothing.
    }
    return kUpright;
}

}  // namespace

// Drops each Exif segment whose orientation is not 1, with all else that it holds, and copies the
// rest unchanged. Nothing comes back when there was none to drop.
std::optional<Bytes> withoutExifTurn(ByteView file) {
    Bytes result;
    std::size_t kept = 0;
    try {
        forEachSegment(file, [&](std::uint8_t marker, ByteView segment) {
            if (marker != kExifSegment || exifOrientation(segment) == 1) return true;
            // The segment from its marker on.
            const std::size_t start = segment.data() - file.data() - 4;
            append(result, file.subspan(kept, start - kept));
            // The 4 stands for the marker and the length word. With contents of 98 bytes at offset
            // 6, the segment starts at 2 and copying resumes at 104.
            kept = start + 4 + segment.size();
            return true;
        });
    } catch (const TruncatedInput&) {
        // The segments that could be read are all there were.
    }
    // A dropped segment lies behind the two-byte start marker, so `kept` is zero only if none was
    // dropped.
    if (kept == 0) return std::nullopt;
    append(result, file.subspan(kept));
    return result;
}

std::optional<JpegHeader> readJpegHeader(ByteView file) {
    try {
        JpegHeader header;
        const bool isJpeg = forEachSegment(file, [&](std::uint8_t marker, ByteView segment) {
            if (isFrame(marker)) readFrame(marker, ByteCursor(segment), header);
            if (marker == kAdobeSegment && asText(segment).starts_with("Adobe"))
                readAdobeSegment(ByteCursor(segment), header);
            // The walk goes on past the frame, because Adobe's segment may follow it.
            return true;
        });
        // No components means that no frame was met before the scan.
        return isJpeg && header.components > 0 ? std::optional(header) : std::nullopt;
    } catch (const TruncatedInput&) {
        return std::nullopt;
    }
}

bool hasJfifSegment(ByteView file) {
    bool found = false;
    try {
        forEachSegment(file, [&](std::uint8_t marker, ByteView segment) {
            // Each segment sets `found` anew, so the walk has to stop at the first match or the
            // next segment would clear it.
            found = marker == kJfifSegment && asText(segment).starts_with("JFIF");
            return !found;
        });
    } catch (const TruncatedInput&) {
        // No further segment.
    }
    return found;
}

std::optional<Bytes> withJfifSegment(ByteView file) {
    const auto header = readJpegHeader(file);
    // A header is given only if the walk reached the scan without a cut, so the same walk below
    // needs no handler for TruncatedInput.
    if (!header || !readsAsJfif(*header) || hasJfifSegment(file)) return std::nullopt;
    Bytes result(file.begin(), file.begin() + 2);
    append(result, kPlainJfifSegment);
    // Each segment with the bytes between it and the one before.
    std::size_t kept = 2;
    forEachSegment(file, [&](std::uint8_t marker, ByteView segment) {
        const std::size_t end = segment.data() + segment.size() - file.data();
        if (marker != kExifSegment || !asText(segment).starts_with("Exif"))
            append(result, file.subspan(kept, end - kept));
        // Moves on past an Exif segment too, which is how it is left out; its orientation entry
        // goes with it.
        kept = end;
        return true;
    });
    // From the scan's marker on, the compressed data is copied byte for byte.
    append(result, file.subspan(kept));
    return result;
}

Raster readJpeg(ByteView file) {
    VELLUM::Decoded decoded = VELLUM::decodeBytes(
        file, {.kind = VELLUM::FilterKind::Dct, .maxDecodedSize = kMaxRasterBytes});
    if (!decoded.ok() || !decoded.image) throw RasterError(std::string(describe(decoded.result)));
    const int components = decoded.image->components;
    Raster raster{.width = decoded.image->width,
                  .height = decoded.image->height,
                  .model = components == 1   ? ColourModel::Gray
                           : components == 3 ? ColourModel::Rgb
                                             : ColourModel::Cmyk,
                  .samples = std::move(decoded.data)};
    // Component counts other than 1 and 3 were taken for CMYK above, so a file of two components
    // is refused here. The size check lets later code index the samples by width and height.
    if (raster.components() != components || raster.pixelCount() == 0 ||
        raster.samples.size() != raster.pixelCount() * components)
        throw RasterError("this kind of JPEG file is not supported");
    // Adobe's files store CMYK inverted, so 255 means no ink; flipping the bits makes that 0.
    if (raster.model == ColourModel::Cmyk && readJpegHeader(file).value_or(JpegHeader{}).adobe)
        for (std::uint8_t& sample : raster.samples) sample = ~sample;
    return raster;
}

Bytes writeJpeg(const Raster& raster, int quality) {
    const bool gray = raster.model == ColourModel::Gray;
    // Alpha goes first, then other colour models and depths; each step calls this method again
    // with the simpler raster until it is 8-bit gray or RGB.
    if (!raster.alpha.empty()) return writeJpeg(flattened(raster), quality);
    if (raster.bitsPerComponent != 8 || (!gray && raster.model != ColourModel::Rgb))
        return writeJpeg(toRgb(raster), quality);

    VELLUM::Encoded encoded = VELLUM::encodeBytes(
        raster.samples, {.kind = VELLUM::FilterKind::Dct,
                         .columns = raster.width,
                         .rows = raster.height,
                         .quality = quality,
                         .colors = raster.components(),
                         .bitsPerComponent = raster.bitsPerComponent,
                         .dctOption = !gray,
                         .colourCode = gray ? VELLUM::ColourCode::Gray : VELLUM::ColourCode::Rgb});
    if (!encoded.ok()) throw RasterError(std::string(describe(encoded.result)));
    if (raster.resolution) storeResolution(encoded.data, *raster.resolution);
    // The data is a member of a local, which would be copied without the move.
    return std::move(encoded.data);
}

// Joins the ICC profile from its numbered pieces, which may come in any order. The result is empty
// when there is no profile, a piece is missing, the numbering conflicts or the file is cut before
// the scan.
Bytes readJpegProfile(ByteView file) {
    constexpr int kMaxPieces = 255;
    std::vector<ByteView> pieces;
    int expected = 0;
    bool fits = true;
    try {
        forEachSegment(file, [&](std::uint8_t marker, ByteView data) {
            if (marker != kProfileSegment || !asText(data).starts_with(kProfileMark)) return true;
            ByteCursor segment(data);
            segment.skip(kProfileMark.size());
            const int sequence = segment.u8();
            const int count = segment.u8();
            // Pieces count from 1 and must agree on their total; `expected` is 0 until the first
            // is met.
            fits = sequence >= 1 && sequence <= count && (expected == 0 || count == expected);
            if (!fits) return false;
            expected = count;
            // Room for the highest number that a byte can hold, so any accepted sequence fits.
            // Later calls change nothing and keep the pieces already stored.
            pieces.resize(kMaxPieces);
            pieces[sequence - 1] = segment.rest();
            return true;
        });
    } catch (const TruncatedInput&) {
        return {};
    }
    if (!fits) return {};
    Bytes profile;
    for (int i = 0; i < expected; ++i) {
        if (pieces[i].empty()) return {};
        append(profile, pieces[i]);
    }
    return profile;
}

}  // namespace tabulon::platform
