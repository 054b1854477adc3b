// Reading TIFF.
#include "platform/pictor/tiff_file.h"

#include <tiffio.h>

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

namespace tabulon::platform {
namespace {

/// The file in memory, as libtiff's client procedures see it.
struct MemoryFile {
    // The view does not own the file, so the caller's bytes must stay alive until the TIFF handle
    // is closed.
    ByteView bytes;
    toff_t position = 0;
    // The first message libtiff reported, which ends up in the text of the RasterError.
    std::string error;
};

MemoryFile& fileOf(thandle_t handle) {
    return *static_cast<MemoryFile*>(handle);
}

// Copies what is left when fewer than `count` bytes remain, and advances the position by that
// amount. A position past the end, which seekTo permits, gives 0 and so keeps the subtraction
// below from wrapping round.
tmsize_t readBytes(thandle_t handle, void* out, tmsize_t count) {
    MemoryFile& file = fileOf(handle);
    if (count < 0 || file.position > file.bytes.size()) return 0;
    const auto available =
        std::min<std::size_t>(static_cast<std::size_t>(count), file.bytes.size() - file.position);
    std::copy_n(file.bytes.begin() + static_cast<std::ptrdiff_t>(file.position), available,
                static_cast<std::uint8_t*>(out));
    file.position += available;
    return static_cast<tmsize_t>(available);
}

tmsize_t refuseWrite(thandle_t, void*, tmsize_t) {
    return 0;
}

// The result is not limited to the file's size; a read from beyond the end then returns nothing.
toff_t seekTo(thandle_t handle, toff_t offset, int whence) {
    MemoryFile& file = fileOf(handle);
    const toff_t base = whence == SEEK_CUR   ? file.position
                        : whence == SEEK_END ? file.bytes.size()
                                             : 0;
    file.position = base + offset;
    return file.position;
}

// The bytes belong to the caller, so TIFFClose has nothing to release here.
int closeNothing(thandle_t) {
    return 0;
}

toff_t sizeOf(thandle_t handle) {
    return fileOf(handle).bytes.size();
}

// Only the first message is kept, since later ones tend to follow from it; text beyond 255
// characters is cut off. Returning 1 tells libtiff that the message has been dealt with, so its
// global handler does not print it as well.
int keepError(TIFF*, void* handle, const char*, const char* format, va_list arguments) {
    std::array<char, 256> text;
    std::vsnprintf(text.data(), text.size(), format, arguments);
    MemoryFile& file = *static_cast<MemoryFile*>(handle);
    if (file.error.empty()) file.error = text.data();
    return 1;
}

int ignoreWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

struct CloseTiff {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, CloseTiff>;

/// The memory libtiff may take for one buffer.
constexpr tmsize_t kMaxSingleAllocation = static_cast<tmsize_t>(kMaxRasterBytes);

// The handle keeps a pointer to `file`, both for reading and for its error handler, so `file` must
// outlive it and must not move. Callers declare the MemoryFile before the handle, which destroys
// them in the right order, also when an exception is thrown.
TiffHandle openTiff(MemoryFile& file) {
    const std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(
        TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
    if (!options) throw std::bad_alloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), ignoreWarning, &file);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxSingleAllocation);
    // The m in the mode turns memory mapping off, which is why the two mapping procedures can be
    // null.
    TiffHandle tiff(TIFFClientOpenExt("memory", "rm", &file, readBytes, refuseWrite, seekTo,
                                      closeNothing, sizeOf, nullptr, nullptr, options.get()));
    if (!tiff) throw RasterError("the TIFF file is damaged: " + file.error);
    return tiff;
}

template <class T>
T field(TIFF* tiff, ttag_t tag, T fallback) {
    // libtiff writes through a variadic pointer, so T must be exactly the type it stores for the
    // tag, such as std::uint16_t for the compression; a wrong size would corrupt memory. The
    // fallback survives only when the tag is absent and libtiff has no default of its own.
    T value = fallback;
    TIFFGetFieldDefaulted(tiff, tag, &value);
    return value;
}

/// The layout of one directory's samples.
struct Layout {
    int width = 0;
    int height = 0;
    int bits = 0;
    int samplesPerPixel = 0;
    int photometric = 0;
    int colours = 0;      ///< Samples of colour; the rest are extra.
    int alphaIndex = -1;  ///< Among the extra samples.
    // The colours are already multiplied by the alpha. Set only together with alphaIndex, so
    // separateExtras can count on an alpha plane when this is true.
    bool associatedAlpha = false;
    bool planar = false;
    bool tiled = false;
};

Layout layoutOf(TIFF* tiff) {
    Layout layout{
        .width = static_cast<int>(field<std::uint32_t>(tiff, TIFFTAG_IMAGEWIDTH, 0)),
        .height = static_cast<int>(field<std::uint32_t>(tiff, TIFFTAG_IMAGELENGTH, 0)),
        .bits = field<std::uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE, 1),
        .samplesPerPixel = field<std::uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL, 1),
        .photometric = field<std::uint16_t>(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK),
        .planar = field<std::uint16_t>(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) ==
                  PLANARCONFIG_SEPARATE,
        .tiled = TIFFIsTiled(tiff) != 0};
    std::uint16_t extraCount = 0;
    std::uint16_t* extraKinds = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds);
    // Extra samples come after the colours in each pixel: 5 samples with 1 extra leave 4 colours,
    // as in CMYK with alpha.
    layout.colours = layout.samplesPerPixel - extraCount;
    // The first extra sample declared as alpha is used; extras of other kinds are later dropped by
    // separateExtras.
    for (int i = 0; i < extraCount; ++i) {
        if (extraKinds[i] == EXTRASAMPLE_ASSOCALPHA || extraKinds[i] == EXTRASAMPLE_UNASSALPHA) {
            layout.alphaIndex = i;
            layout.associatedAlpha = extraKinds[i] == EXTRASAMPLE_ASSOCALPHA;
            break;
        }
    }
    return layout;
}

/// The colour model that the samples keep, if they can be read as they are.
std::optional<ColourModel> directModel(TIFF* tiff, const Layout& layout) {
    const bool byteSamples = layout.bits == 8 || layout.bits == 16;
    if (layout.planar && layout.samplesPerPixel > 1) return std::nullopt;
    if (layout.tiled && !byteSamples) return std::nullopt;
    if (layout.colours != layout.samplesPerPixel && !byteSamples) return std::nullopt;
    switch (layout.photometric) {
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
        // Gray of up to 8 bits or of exactly 16 passes; 12 bits, for example, goes through RGBA.
        if (layout.colours != 1 || (layout.bits > 8 && layout.bits != 16)) return std::nullopt;
        return ColourModel::Gray;
    case PHOTOMETRIC_PALETTE:
        if (layout.colours != 1 || layout.bits > 8 || layout.samplesPerPixel != 1)
            return std::nullopt;
        return ColourModel::Palette;
    case PHOTOMETRIC_RGB:
        return layout.colours == 3 && byteSamples ? std::optional(ColourModel::Rgb) : std::nullopt;
    case PHOTOMETRIC_SEPARATED:
        // Separations in other inks are not CMYK even when there are four of them.
        if (field<std::uint16_t>(tiff, TIFFTAG_INKSET, INKSET_CMYK) != INKSET_CMYK) break;
        return layout.colours == 4 && byteSamples ? std::optional(ColourModel::Cmyk) : std::nullopt;
    // Lab has three samples a pixel like RGB and borrows that model; readTiffDirectory marks the
    // picture as Lab afterwards.
    case PHOTOMETRIC_CIELAB:
        return layout.colours == 3 && byteSamples ? std::optional(ColourModel::Rgb) : std::nullopt;
    default: break;
    }
    return std::nullopt;
}

/// The rows of all samples, colour and extra, as the file has them.
Bytes readPixels(TIFF* tiff, const Layout& layout, const MemoryFile& file) {
    const std::size_t rowSize = packedSize(layout.width, layout.bits * layout.samplesPerPixel);
    Bytes pixels(rowSize * layout.height);
    const auto fail = [&] { throw RasterError("the TIFF file is damaged: " + file.error); };
    if (!layout.tiled) {
        // TIFFReadScanline writes as many bytes as libtiff thinks a row has, without knowing the
        // buffer's size. A different row size must therefore be refused before the first read, or
        // rows would run over each other and past the end.
        if (static_cast<std::size_t>(TIFFScanlineSize64(tiff)) != rowSize) fail();
        for (int y = 0; y < layout.height; ++y)
            if (TIFFReadScanline(tiff, &pixels[y * rowSize], y, 0) < 0) fail();
        return pixels;
    }
    const auto tileWidth = field<std::uint32_t>(tiff, TIFFTAG_TILEWIDTH, 0);
    const auto tileHeight = field<std::uint32_t>(tiff, TIFFTAG_TILELENGTH, 0);
    const std::size_t pixelSize = layout.bits / 8 * layout.samplesPerPixel;
    // The zero test also keeps the loops below from never advancing. The size test makes sure that
    // the offsets computed into `tile` agree with libtiff's own tile layout.
    if (tileWidth == 0 || tileHeight == 0 ||
        static_cast<std::size_t>(TIFFTileSize64(tiff)) != tileWidth * tileHeight * pixelSize)
        fail();
    Bytes tile(static_cast<std::size_t>(TIFFTileSize64(tiff)));
    for (std::uint32_t top = 0; top < static_cast<std::uint32_t>(layout.height); top += tileHeight)
        for (std::uint32_t left = 0; left < static_cast<std::uint32_t>(layout.width);
             left += tileWidth) {
            if (TIFFReadTile(tiff, tile.data(), left, top, 0, 0) < 0) fail();
            // Tiles at the right and bottom edges are stored at full size and cropped here.
            // Despite its name this counts bytes: with a width of 100, tiles of 64 and RGB of 8
            // bits, the second tile gives 36 pixels, or 108 bytes.
            const std::size_t columns =
                std::min<std::size_t>(tileWidth, layout.width - left) * pixelSize;
            for (std::uint32_t y = top;
                 y < std::min<std::uint32_t>(top + tileHeight, layout.height); ++y)
                std::copy_n(&tile[(y - top) * tileWidth * pixelSize], columns,
                            &pixels[y * rowSize + left * pixelSize]);
        }
    return pixels;
}

/// libtiff gives samples of 16 bits in the machine's order; rasters hold them big-endian.
void toBigEndian(Bytes& pixels, int bits) {
    if (bits != 16 || std::endian::native == std::endian::big) return;
    for (std::size_t i = 0; i + 1 < pixels.size(); i += 2) std::swap(pixels[i], pixels[i + 1]);
}

/// Moves the colour samples into the raster and the alpha sample, if any, into its plane.
void separateExtras(ByteView pixels, const Layout& layout, Raster& raster) {
    if (layout.colours == layout.samplesPerPixel) {
        std::ranges::copy(pixels, raster.samples.begin());
        return;
    }
    const std::size_t sampleSize = layout.bits / 8;
    const std::size_t pixelSize = sampleSize * layout.samplesPerPixel;
    const std::size_t colourSize = sampleSize * layout.colours;
    // The alpha plane has one byte a pixel whatever the depth of the colours.
    if (layout.alphaIndex >= 0) raster.alpha.resize(raster.pixelCount());
    for (std::size_t i = 0; i < raster.pixelCount(); ++i) {
        const std::uint8_t* pixel = &pixels[i * pixelSize];
        std::copy_n(pixel, colourSize, &raster.samples[i * colourSize]);
        if (layout.alphaIndex >= 0)
            raster.alpha[i] = pixel[colourSize + layout.alphaIndex * sampleSize];
    }
    if (!layout.associatedAlpha) return;
    // Premultiplied colours are divided by their opacity again.
    for (std::size_t i = 0; i < raster.pixelCount(); ++i) {
        const unsigned alpha = raster.alpha[i];
        for (std::size_t c = 0; c < static_cast<std::size_t>(layout.colours); ++c) {
            if (sampleSize == 1) {
                std::uint8_t& sample = raster.samples[i * colourSize + c];
                // A sample of 64 under an alpha of 128 becomes 64 * 255 / 128 = 127. Fully
                // transparent pixels become 0, which avoids dividing by zero, and the limit
                // catches colours larger than their alpha allows.
                sample = alpha == 0
                             ? 0
                             : static_cast<std::uint8_t>(std::min(255U, sample * 255 / alpha));
            } else {
                std::uint8_t* sample = &raster.samples[(i * layout.colours + c) * 2];
                const unsigned value = sample[0] << 8 | sample[1];
                // The colour has 16 bits but the alpha only 8, so the factor is still 255 / alpha:
                // 16384 under 128 becomes 32640. The product stays below 2^24 and cannot overflow.
                const unsigned plain = alpha == 0 ? 0 : std::min(65535U, value * 255 / alpha);
                sample[0] = static_cast<std::uint8_t>(plain >> 8);
                sample[1] = static_cast<std::uint8_t>(plain);
            }
        }
    }
}

// Turns white-is-zero gray into black-is-zero. Complementing whole bytes works at every depth, as
// each sample's maximum is all ones; the alpha plane is left alone.
void invertSamples(Raster& raster) {
    for (std::uint8_t& byte : raster.samples) byte = ~byte;
}

/// TIFF stores a* and b* as signed numbers; PDF's Lab samples are offset instead.
void offsetLab(Raster& raster) {
    const std::size_t sampleSize = raster.bitsPerComponent / 8;
    for (std::size_t i = 0; i < raster.pixelCount(); ++i)
        for (std::size_t c = 1; c < 3; ++c) raster.samples[(i * 3 + c) * sampleSize] ^= 0x80;
}

// The arrays belong to libtiff and hold one entry of 16 bits for each possible index, so 4 bits
// give 16 entries. The high byte of each is kept: 0xFFFF becomes 0xFF.
void readPalette(TIFF* tiff, Raster& raster) {
    std::uint16_t* red = nullptr;
    std::uint16_t* green = nullptr;
    std::uint16_t* blue = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) == 0)
        throw RasterError("the TIFF file has no palette");
    const std::size_t count = std::size_t{1} << raster.bitsPerComponent;
    for (std::size_t i = 0; i < count; ++i)
        raster.palette.push_back({static_cast<std::uint8_t>(red[i] >> 8),
                                  static_cast<std::uint8_t>(green[i] >> 8),
                                  static_cast<std::uint8_t>(blue[i] >> 8)});
}

// Converts the chromaticity x, y to X, Y, Z with Y = 1. For example, 0.3457 and 0.3585 give about
// 0.9643, 1, 0.8251. Without a tag, or with a y that cannot be divided by, D50 is used.
Tristimulus whitePointOf(TIFF* tiff) {
    float* chromaticity = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_WHITEPOINT, &chromaticity) == 0 || chromaticity[1] <= 0)
        return kWhiteD50;
    const float x = chromaticity[0];
    const float y = chromaticity[1];
    return {x / y, 1, (1 - x - y) / y};
}

/// Whatever else libtiff can decode, as RGB with alpha.
void readThroughRgba(TIFF* tiff, Raster& raster, const MemoryFile& file) {
    // The caller must have set the width and height; everything else in the raster is replaced.
    raster = Raster::blank(raster.width, raster.height, ColourModel::Rgb, 8);
    std::vector<std::uint32_t> pixels(raster.pixelCount());
    // Top left is asked for explicitly because libtiff's plain RGBA call puts the bottom row
    // first. The final 0 lets it carry on after a decoding error instead of stopping.
    if (TIFFReadRGBAImageOriented(tiff, raster.width, raster.height, pixels.data(),
                                  ORIENTATION_TOPLEFT, 0) == 0)
        throw RasterError("the TIFF file is damaged: " + file.error);
    raster.alpha.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        raster.samples[3 * i] = static_cast<std::uint8_t>(TIFFGetR(pixels[i]));
        raster.samples[3 * i + 1] = static_cast<std::uint8_t>(TIFFGetG(pixels[i]));
        raster.samples[3 * i + 2] = static_cast<std::uint8_t>(TIFFGetB(pixels[i]));
        raster.alpha[i] = static_cast<std::uint8_t>(TIFFGetA(pixels[i]));
    }
    // An alpha plane that is opaque throughout says nothing, so it is dropped and the picture
    // counts as having none.
    if (std::ranges::all_of(raster.alpha, [](std::uint8_t alpha) { return alpha == 255; }))
        raster.alpha.clear();
}

// The profile is copied because libtiff's buffer goes away with the handle. An absent profile
// gives empty bytes.
Bytes profileOf(TIFF* tiff) {
    std::uint32_t length = 0;
    std::uint8_t* profile = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &length, &profile) == 0) return {};
    return {profile, profile + length};
}

}  // namespace

int countTiffPictures(ByteView file) {
    MemoryFile memory{.bytes = file};
    const TiffHandle tiff = openTiff(memory);
    return TIFFNumberOfDirectories(tiff.get());
}

namespace {

// Reads the directory currently selected in `tiff`. Limits are checked before any pixel buffer is
// allocated.
Picture readTiffDirectory(TIFF* tiff, const MemoryFile& memory) {
    const Layout layout = layoutOf(tiff);
    constexpr int kMostBits = 16;
    constexpr int kMostSamples = 16;
    if (layout.bits < 1 || layout.bits > kMostBits || layout.samplesPerPixel < 1 ||
        layout.samplesPerPixel > kMostSamples)
        throw RasterError("this kind of TIFF file is not supported");
    checkRasterSize(layout.width, layout.height, layout.bits * layout.samplesPerPixel);
    // The count of extras comes from the file and can use up all the samples.
    if (layout.colours < 1) throw RasterError("the TIFF file has no colour samples");

    if (layout.photometric == PHOTOMETRIC_YCBCR &&
        field<std::uint16_t>(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE) == COMPRESSION_JPEG) {
        // Asks libtiff's JPEG codec to convert YCbCr to RGB while decoding. This changes the
        // scanline size it reports, so it has to come before the comparison below. Pictures that
        // fail that test go on to readThroughRgba, since directModel has no case for YCbCr.
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        Layout rgb = layout;
        rgb.photometric = PHOTOMETRIC_RGB;
        if (static_cast<std::size_t>(TIFFScanlineSize64(tiff)) ==
                packedSize(layout.width, 8 * layout.samplesPerPixel) &&
            layout.bits == 8 && !layout.tiled && !layout.planar) {
            Picture picture{
                .raster = Raster::blank(layout.width, layout.height, ColourModel::Rgb, 8),
                .iccProfile = profileOf(tiff)};
            separateExtras(readPixels(tiff, rgb, memory), rgb, picture.raster);  // 8 bits
            return picture;
        }
    }

    Picture picture{.iccProfile = profileOf(tiff)};
    const std::optional<ColourModel> model = directModel(tiff, layout);
    if (!model) {
        picture.raster.width = layout.width;
        picture.raster.height = layout.height;
        readThroughRgba(tiff, picture.raster, memory);
        return picture;
    }
    picture.raster = Raster::blank(layout.width, layout.height, *model, layout.bits);
    Bytes pixels = readPixels(tiff, layout, memory);
    // Must precede separateExtras and offsetLab, which both take the first byte of a 16-bit sample
    // as the high one.
    toBigEndian(pixels, layout.bits);
    separateExtras(pixels, layout, picture.raster);
    // Inverting after the extras are split off keeps the alpha from being inverted too.
    if (layout.photometric == PHOTOMETRIC_MINISWHITE) invertSamples(picture.raster);
    if (layout.photometric == PHOTOMETRIC_PALETTE) readPalette(tiff, picture.raster);
    if (layout.photometric == PHOTOMETRIC_CIELAB) {
        picture.lab = true;
        picture.whitePoint = whitePointOf(tiff);
        offsetLab(picture.raster);
    }
    return picture;
}

}  // namespace

Picture readTiffPicture(ByteView file, int index) {
    MemoryFile memory{.bytes = file};
    const TiffHandle tiff = openTiff(memory);
    // A negative index is refused before the cast, which would turn it into a large directory
    // number.
    if (index < 0 || TIFFSetDirectory(tiff.get(), static_cast<tdir_t>(index)) == 0)
        throw RasterError("the TIFF file has no such picture");
    Picture picture = readTiffDirectory(tiff.get(), memory);
    // Read while the directory is still selected, and set here so that it holds for every path
    // through readTiffDirectory.
    picture.lzwCoded =
        field<std::uint16_t>(tiff.get(), TIFFTAG_COMPRESSION, COMPRESSION_NONE) == COMPRESSION_LZW;
    return picture;
}

}  // namespace tabulon::platform
