// Reading and writing BMP.
#include "platform/pictor/bmp_file.h"

#include <algorithm>
#include <limits>

#include "common/byte_cursor.h"
#include "platform/pictor/raster_conversion.h"

namespace tabulon::platform {
namespace {

// Converts between rasters and uncompressed BMP data, as a file or as a bare header with its bits.
// Reading parses the header, checks that the rows are present, and only then allocates and copies
// them. Writing goes through `toDib`, which first reduces a raster to a form that BMP can hold;
// `writeBmp` puts the file header in front. Rows are stored bottom-up with blue first, so both
// directions flip rows and swap components.
constexpr std::string_view kSignature = "BM";
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// Counted from the start of the file: the 14-byte file header and 24 bytes of the info header come
// before the two resolution fields.
constexpr std::size_t kResolutionOffset = 38;
constexpr std::uint32_t kUncompressed = 0;
constexpr int kTrueColourBits = 24;
constexpr int kAlphaBits = 32;

// BMP rows end on a 4-byte boundary: 9 bytes take 12, and 8 stay 8.
std::size_t paddedRowSize(std::size_t rowSize) {
    return (rowSize + 3) / 4 * 4;
}

// Swapping is its own inverse, so reading and writing share it.
void swapRedAndBlue(std::span<std::uint8_t> row) {
    for (std::size_t i = 0; i + 2 < row.size(); i += 3) std::swap(row[i], row[i + 2]);
}

// Writes pixels per metre, cut to whole numbers: 96 dpi gives 3779. Clamping comes first, since
// converting a negative or too large double to an integer is undefined.
void appendResolution(Bytes& out, Resolution resolution) {
    constexpr double kMost = std::numeric_limits<std::int32_t>::max();
    for (const double dpi : {resolution.x, resolution.y})
        appendLittle<std::uint32_t>(
            out, static_cast<std::uint32_t>(std::clamp(dpi * 100 / 2.54, 0.0, kMost)));
}

// Builds the info header with the colour table right behind it, so the size of the result also
// tells where the bits begin in a file. The positive height marks the rows as bottom-up.
Bytes infoHeader(const Raster& raster, int bitsPerPixel, std::span<const RgbColour> table) {
    Bytes info;
    appendLittle<std::uint32_t>(info, kInfoHeaderSize);
    appendLittle<std::uint32_t>(info, raster.width);
    appendLittle<std::uint32_t>(info, raster.height);
    appendLittle<std::uint16_t>(info, 1);  // planes
    appendLittle<std::uint16_t>(info, bitsPerPixel);
    appendLittle<std::uint32_t>(info, kUncompressed);
    appendLittle<std::uint32_t>(
        info, paddedRowSize(packedSize(raster.width, bitsPerPixel)) * raster.height);
    appendResolution(info, raster.resolution.value_or(Resolution{}));
    appendLittle<std::uint32_t>(info, table.size());
    appendLittle<std::uint32_t>(info, 0);  // all colours are important
    // Table entries take four bytes: blue, green, red and a zero.
    for (const RgbColour colour : table)
        info.insert(info.end(), {colour.blue, colour.green, colour.red, 0});
    return info;
}

// One component fits at 1, 4 or 8 bits, and RGB at 8 bits per component; `toDib` converts the
// rest.
bool fitsBmp(const Raster& raster) {
    const int bits = raster.bitsPerPixel();
    if (raster.components() == 1) return bits == 1 || bits == 4 || bits == 8;
    return raster.model == ColourModel::Rgb && bits == kTrueColourBits;
}

struct BmpHeader {
    std::uint32_t bitsOffset = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  ///< negative when the top row comes first
    int bitsPerPixel = 0;
    Resolution resolution;
    std::uint32_t colourCount = 0;
};

/// Leaves the cursor at the colour table.
BmpHeader readHeader(ByteCursor& in) {
    // The fields are read strictly in file order, so each skip must match the width of what it
    // passes over.
    if (asText(in.take(kSignature.size())) != kSignature) throw RasterError("not a BMP file");
    BmpHeader header;
    in.skip(8);  // file size and reserved words
    header.bitsOffset = in.little<std::uint32_t>();
    const auto infoSize = in.little<std::uint32_t>();
    header.width = in.little<std::int32_t>();
    header.height = in.little<std::int32_t>();
    in.skip(2);  // planes
    header.bitsPerPixel = in.little<std::uint16_t>();
    const auto compression = in.little<std::uint32_t>();
    in.skip(4);  // size of the bits
    header.resolution.x = in.little<std::int32_t>() / kInchesPerMetre;
    header.resolution.y = in.little<std::int32_t>() / kInchesPerMetre;
    header.colourCount = in.little<std::uint32_t>();
    const int bits = header.bitsPerPixel;
    // Shorter headers have another layout and are refused. Longer ones begin with the same 40
    // bytes, and the seek below passes over their extra fields.
    if (infoSize < kInfoHeaderSize || compression != kUncompressed ||
        (bits != 1 && bits != 4 && bits != 8 && bits != kTrueColourBits))
        throw RasterError("this kind of BMP file is not supported");
    // Widened to size_t first, as a huge `infoSize` would wrap around in 32 bits.
    in.seek(std::size_t{kFileHeaderSize} + infoSize);
    return header;
}

void readColourTable(ByteCursor& in, std::uint32_t count, Raster& raster) {
    const std::uint32_t most = 1U << raster.bitsPerComponent;
    // A count of 0 means a full table, and larger counts are capped: at 4 bits, 0 and 20 both give
    // 16 entries, while 5 gives 5.
    raster.palette.resize(count == 0 ? most : std::min(count, most));
    for (RgbColour& colour : raster.palette) {
        const ByteView entry = in.take(4);
        colour = {entry[2], entry[1], entry[0]};
    }
    const Raster gray{.bitsPerComponent = raster.bitsPerComponent};
    // A palette that equals the plain gray table adds nothing, so the raster becomes gray and
    // drops it. The sample values stay valid as they are.
    if (raster.palette == gray.colourTable()) {
        raster.model = ColourModel::Gray;
        raster.palette.clear();
    }
}

/// The rows of an uncompressed file are all in it, so a header that claims more is refused before
/// its picture is allocated.
void checkRowsArePresent(const ByteCursor& in, const BmpHeader& header) {
    // The height is held in 64 bits, so even the lowest 32-bit value has an absolute value.
    const std::int64_t height = std::abs(header.height);
    checkRasterSize(header.width, height, header.bitsPerPixel);
    const std::size_t rowBytes = paddedRowSize(packedSize(header.width, header.bitsPerPixel));
    const std::size_t fileSize = in.position() + in.remaining();
    // The offset is tested first, as the subtraction would wrap around otherwise. Dividing avoids
    // an overflow in rows times height. For 100 by 50 pixels at 24 bits, rows take 300 bytes, so
    // offset 54 needs a file of 15054 bytes.
    if (header.bitsOffset > fileSize ||
        (fileSize - header.bitsOffset) / rowBytes < static_cast<std::size_t>(height))
        throw TruncatedInput();
}

Raster readPixels(ByteCursor& in, const BmpHeader& header) {
    checkRowsArePresent(in, header);
    const bool trueColour = header.bitsPerPixel == kTrueColourBits;
    Raster raster = Raster::blank(header.width, std::abs(header.height),
                                  trueColour ? ColourModel::Rgb : ColourModel::Palette,
                                  trueColour ? 8 : header.bitsPerPixel);
    // Must come before the seek to the bits, while the cursor still stands at the table.
    if (!trueColour) readColourTable(in, header.colourCount, raster);
    if (header.resolution.x > 0 && header.resolution.y > 0) raster.resolution = header.resolution;
    in.seek(header.bitsOffset);
    for (int i = 0; i < raster.height; ++i) {
        // In a bottom-up file, the first stored row is the raster's last.
        const auto row = raster.row(header.height < 0 ? i : raster.height - 1 - i);
        // Takes the padded row, so the cursor reaches the next one, but copies just the pixel
        // bytes.
        std::ranges::copy(in.take(paddedRowSize(row.size())).first(row.size()), row.begin());
        if (trueColour) swapRedAndBlue(row);
    }
    return raster;
}

}  // namespace

// Calls itself with a converted raster until no conversion is needed. Alpha goes first; each
// conversion must return a raster that passes its test, or the recursion would not end.
Dib toDib(const Raster& raster) {
    if (!raster.alpha.empty()) return toDib(flattened(raster));
    if (!fitsBmp(raster)) return toDib(toRgb(raster));

    const bool trueColour = raster.model == ColourModel::Rgb;
    const std::size_t stride = paddedRowSize(raster.rowSize());
    Dib dib{infoHeader(raster, raster.bitsPerPixel(),
                       trueColour ? std::vector<RgbColour>() : raster.colourTable()),
            Bytes(stride * raster.height)};
    for (int y = 0; y < raster.height; ++y) {
        const auto row =
            std::span(dib.bits).subspan((raster.height - 1 - y) * stride, raster.rowSize());
        std::ranges::copy(raster.row(y), row.begin());
        if (trueColour) swapRedAndBlue(row);
    }
    return dib;
}

// Writes 32-bit pixels as blue, green, red and alpha, with the colours multiplied by alpha. Four
// bytes per pixel need no row padding.
Dib toPremultipliedDib(const Raster& raster) {
    checkRasterSize(raster.width, raster.height, kAlphaBits);
    const Raster rgb = toRgb(raster);
    Dib dib{infoHeader(rgb, kAlphaBits, {}), Bytes(rgb.pixelCount() * 4)};
    auto out = dib.bits.begin();
    // Testing before the decrement lets the unsigned counter run down to row 0, which gives
    // bottom-up order.
    for (std::size_t y = rgb.height; y-- > 0;) {
        for (std::size_t pixel = y * rgb.width; pixel < (y + 1) * rgb.width; ++pixel) {
            const std::uint8_t alpha = rgb.alpha.empty() ? 255 : rgb.alpha[pixel];
            for (const std::size_t component : {2U, 1U, 0U})
                *out++ =
                    static_cast<std::uint8_t>(rgb.samples[3 * pixel + component] * alpha / 255);
            *out++ = alpha;
        }
    }
    return dib;
}

Raster readBmp(ByteView file) {
    try {
        ByteCursor in(file);
        return readPixels(in, readHeader(in));
    } catch (const TruncatedInput&) {
        throw RasterError("the BMP file ends too early");
    }
}

Bytes writeBmp(const Raster& raster) {
    const Dib dib = toDib(raster);
    // `dib.info` includes the colour table: 54 for true colour, or 14 + 40 + 1024 = 1078 with 256
    // entries.
    const std::size_t bitsOffset = kFileHeaderSize + dib.info.size();
    Bytes file = toBytes(kSignature);
    file.reserve(bitsOffset + dib.bits.size());
    appendLittle<std::uint32_t>(file, bitsOffset + dib.bits.size());
    appendLittle<std::uint32_t>(file, 0);  // reserved
    appendLittle<std::uint32_t>(file, bitsOffset);
    append(file, dib.info);
    append(file, dib.bits);
    return file;
}

// Overwrites the two resolution fields, bytes 38 to 45, in place; the file keeps its size. The
// length check makes sure that they exist.
void setBmpResolution(Bytes& file, Resolution resolution) {
    if (file.size() < kFileHeaderSize + kInfoHeaderSize) throw RasterError("not a BMP file");
    Bytes fields;
    appendResolution(fields, resolution);
    std::ranges::copy(fields, file.begin() + kResolutionOffset);
}

}  // namespace tabulon::platform
