// Image files for tests, made by the format libraries.
#include "tests/inkwell/image_files.h"

#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <pagewalker/filters.h>

#include "platform/pictor/jpeg_file.h"
#include "platform/pictor/png_file.h"
#include "tests/support/scratch_folder.h"

namespace inkwell::test {
namespace {

using tabulon::asText;
using tabulon::platform::ColourModel;

/// Runs `write` on a file of the scratch folder and gives its bytes.
template <class Write>
std::string writtenFile(Write&& write) {
    // The folder lives until this function returns, after `contentsOf` has built the result.
    // `write` has to have closed the file by the time it returns, because the bytes are read back
    // straight away and data still buffered in a writer would be missing.
    const tabulon::test::ScratchFolder folder;
    const std::string path = folder.file("image");
    write(path);
    return tabulon::test::contentsOf(path);
}

// Goes through an info struct filled by `png_set_*` calls, which `png_write_info` then puts out
// ahead of the rows. A negative `key` means no key colour; otherwise it is a palette index, a gray
// level or a packed 0xRRGGBB value, depending on the model. An empty `profile` writes no iCCP
// chunk. A key belongs with a raster without opacity, as PNG allows no tRNS chunk beside an alpha
// channel.
void writePng(const Raster& raster, const std::string& path, int key, const std::string& profile) {
    FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Indices beyond the palette are written as given, as damaged files hold them.
    png_set_benign_errors(png, 1);
    png_init_io(png, file);
    const int type = raster.model == ColourModel::Palette ? PNG_COLOR_TYPE_PALETTE
                     : raster.model == ColourModel::Rgb   ? PNG_COLOR_TYPE_RGB
                                                          : PNG_COLOR_TYPE_GRAY;
    // A palette picture's opacity goes into the palette.
    const bool paletteAlpha = !raster.alpha.empty() && raster.model == ColourModel::Palette;
    const bool alpha = !raster.alpha.empty() && !paletteAlpha;
    // The header is set before the palette because libpng checks the palette's length against the
    // colour type and bit depth given here.
    png_set_IHDR(png, info, raster.width, raster.height, raster.bitsPerComponent,
                 type | (alpha ? PNG_COLOR_MASK_ALPHA : 0), PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    for (const auto& colour : raster.palette)
        colours.push_back({colour.red, colour.green, colour.blue});
    if (!colours.empty()) png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    std::vector<png_byte> opacity;
    png_color_16 keyColour{};
    if (paletteAlpha) {
        opacity.assign(colours.size(), 255);
        // PNG keeps one opacity per palette entry, so pixels that share an index share the result
        // and the last one in row order wins: index 2 seen with 0 and later with 128 ends as 128.
        // Entries no pixel uses stay at 255. Each index is read as a whole byte, so this path
        // needs 8 bits per component, and `at` throws for an index beyond the palette.
        for (int y = 0; y < raster.height; ++y)
            for (int x = 0; x < raster.width; ++x)
                opacity.at(raster.row(y)[x]) = raster.alpha[y * raster.width + x];
        png_set_tRNS(png, info, opacity.data(), static_cast<int>(opacity.size()), nullptr);
    } else if (key >= 0 && raster.model == ColourModel::Palette) {
        // Entries are opaque except the key's own, which becomes fully transparent. A key outside
        // the palette throws.
        opacity.assign(colours.size(), 255);
        opacity.at(key) = 0;
        png_set_tRNS(png, info, opacity.data(), static_cast<int>(opacity.size()), nullptr);
    } else if (key >= 0) {
        // All the fields are filled without looking at the model, since libpng writes `gray` for
        // gray images and the other three for RGB. An RGB key of 0x0A141E gives red 10, green 20
        // and blue 30, while a gray key of 200 is used whole.
        keyColour.gray = static_cast<png_uint_16>(key);
        keyColour.red = static_cast<png_uint_16>(key >> 16 & 0xFF);
        keyColour.green = static_cast<png_uint_16>(key >> 8 & 0xFF);
        keyColour.blue = static_cast<png_uint_16>(key & 0xFF);
        png_set_tRNS(png, info, nullptr, 0, &keyColour);
    }
    if (!profile.empty())
        png_set_iCCP(png, info, "test", 0, reinterpret_cast<png_const_bytep>(profile.data()),
                     static_cast<png_uint_32>(profile.size()));
    png_write_info(png, info);
    const std::size_t components = raster.components();
    std::vector<png_byte> row;
    for (int y = 0; y < raster.height; ++y) {
        const auto samples = raster.row(y);
        row.assign(samples.begin(), samples.end());
        // PNG wants the alpha sample right after the colours of its pixel, but the raster holds
        // opacity in a separate array, so the row is rebuilt as R G B A R G B A. One byte is taken
        // per sample, so this holds for 8-bit rasters. Without alpha, the row goes out just as the
        // raster packs it.
        if (alpha) {
            row.clear();
            for (int x = 0; x < raster.width; ++x) {
                for (std::size_t c = 0; c < components; ++c)
                    row.push_back(samples[x * components + c]);
                row.push_back(raster.alpha[y * raster.width + x]);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

}  // namespace

// Four vertical bands: red, green, blue and white. `x * 4 / width` stays within 0 to 3 because x
// is below width. At width 8 each band has 2 columns; at width 10 the bands take 3, 2, 3 and 2
// columns.
Raster stripes(int width, int height) {
    Raster raster = Raster::blank(width, height, ColourModel::Rgb, 8);
    const std::uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) raster.row(y)[3 * x + c] = colours[x * 4 / width][c];
    return raster;
}

std::string pngFile(const Raster& raster) {
    return writtenFile([&](const std::string& path) { writePng(raster, path, -1, {}); });
}

// The key passes through an int in which negative values mean no key, so it has to fit in a
// non-negative int.
std::string pngFileWithKey(const Raster& raster, unsigned key) {
    return writtenFile(
        [&](const std::string& path) { writePng(raster, path, static_cast<int>(key), {}); });
}

std::string pngFileWithProfile(const Raster& raster, const std::string& profile) {
    return writtenFile([&](const std::string& path) { writePng(raster, path, -1, profile); });
}

std::string jpegFile(const Raster& raster, int quality) {
    return std::string(asText(tabulon::platform::writeJpeg(raster, quality)));
}

namespace {

// Only the samples are handed to the encoder, so a raster's palette and opacity do not reach the
// file. The samples are declared as 8-bit whatever the raster says. Throws when encoding fails, so
// callers never get a partial file.
std::string encodedImage(const Raster& raster, VELLUM::FilterKind kind, int quality,
                         VELLUM::ColourCode colours) {
    const VELLUM::Encoded encoded =
        VELLUM::encodeBytes(raster.samples, {.kind = kind,
                                             .columns = raster.width,
                                             .rows = raster.height,
                                             .quality = quality,
                                             .colors = raster.components(),
                                             .bitsPerComponent = 8,
                                             .colourCode = colours});
    if (!encoded.ok()) throw std::runtime_error("cannot encode");
    return std::string(asText(encoded.data));
}

}  // namespace

// Every model other than gray is labelled RGB, so the raster should be one of those two.
std::string jp2File(const Raster& raster, int quality) {
    return encodedImage(
        raster, VELLUM::FilterKind::Jpx, quality,
        raster.model == ColourModel::Gray ? VELLUM::ColourCode::Gray : VELLUM::ColourCode::Rgb);
}

// Takes the raster by value because the samples are inverted in place. Adobe's CMYK JPEGs store
// ink reversed, so full ink, 255, is stored as 0, and the marker segment tells readers that this
// convention applies.
std::string cmykJpegFile(Raster raster) {
    // Version 100, no flags, no colour transform.
    const std::string adobeSegment(
        "\xFF\xEE\x00\x0E"
        "Adobe\x00\x64\x00\x00\x00\x00\x00",
        16);
    for (std::uint8_t& sample : raster.samples) sample = ~sample;
    std::string file = encodedImage(raster, VELLUM::FilterKind::Dct, 95, VELLUM::ColourCode::Cmyk);
    // A JPEG has to open with its two-byte start-of-image marker, so the segment goes directly
    // behind it.
    constexpr std::size_t kAfterStartOfImage = 2;
    return file.insert(kAfterStartOfImage, adobeSegment);
}

// Writes each page as its own TIFF directory: first the tags, then rows prepared in the file's
// sample layout, then those rows as strips or tiles. Throws if the file cannot be opened.
std::string tiffFile(const std::vector<TiffPage>& pages) {
    return writtenFile([&](const std::string& path) {
        TIFF* tiff = TIFFOpen(path.c_str(), "w");
        if (!tiff) throw std::runtime_error("cannot write TIFF");
        for (const TiffPage& page : pages) {
            const Raster& raster = page.raster;
            const bool alpha = !raster.alpha.empty();
            const int samples = raster.components() + (alpha ? 1 : 0);
            TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, raster.width);
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, raster.height);
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, raster.bitsPerComponent);
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
            TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
            // Set before the JPEG colour mode below, because libtiff knows that tag only once the
            // JPEG codec has been chosen.
            TIFFSetField(tiff, TIFFTAG_COMPRESSION, page.compression);
            // TIFF requires tile sides to be multiples of 16.
            constexpr int kTileSide = 16;
            if (page.tiled) {
                TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTileSide);
                TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTileSide);
            } else {
                // JPEG with libtiff's default 2x2 chroma subsampling works in blocks 16 rows high,
                // so strips of such pages need a multiple of that. Other pages get 4 rows, so a
                // 10-row picture spans three strips of 4, 4 and 2.
                TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, page.ycbcr ? kTileSide : 4);
            }
            // The first match wins: `lab` overrides the raster's model, and `minIsWhite` changes
            // the tag only when no earlier case applies.
            const int photometric = page.lab                               ? PHOTOMETRIC_CIELAB
                                    : raster.model == ColourModel::Rgb     ? PHOTOMETRIC_RGB
                                    : raster.model == ColourModel::Cmyk    ? PHOTOMETRIC_SEPARATED
                                    : raster.model == ColourModel::Palette ? PHOTOMETRIC_PALETTE
                                    : page.minIsWhite                      ? PHOTOMETRIC_MINISWHITE
                                                                           : PHOTOMETRIC_MINISBLACK;
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, page.ycbcr ? PHOTOMETRIC_YCBCR : photometric);
            // Lets the rows be handed over as RGB, with libtiff converting them to YCbCr while it
            // compresses.
            if (page.ycbcr) TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
            if (alpha) {
                const std::uint16_t kind =
                    page.associatedAlpha ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
                TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &kind);
            }
            std::vector<std::uint16_t> red, green, blue;
            if (raster.model == ColourModel::Palette) {
                // A TIFF colour map must have exactly 2 to the power of the bit depth entries, 16
                // at 4 bits, so a shorter palette is padded with default colours. Its values are
                // 16-bit: multiplying by 257 repeats the byte, taking 255 to 65535 and 128 to
                // 32896.
                for (std::size_t i = 0; i < (std::size_t{1} << raster.bitsPerComponent); ++i) {
                    const auto colour = i < raster.palette.size() ? raster.palette[i]
                                                                  : tabulon::platform::RgbColour{};
                    red.push_back(colour.red * 257);
                    green.push_back(colour.green * 257);
                    blue.push_back(colour.blue * 257);
                }
                TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
            }
            const std::size_t colourSize = raster.bitsPerPixel() / 8;
            const std::size_t sampleSize = raster.bitsPerComponent / 8;
            std::vector<std::vector<std::uint8_t>> rows;
            for (int y = 0; y < raster.height; ++y) {
                const auto row = raster.row(y);
                std::vector<std::uint8_t> out(row.begin(), row.end());
                // Inverting byte by byte also inverts 16-bit samples correctly, as no carry passes
                // between bytes.
                if (page.minIsWhite)
                    for (std::uint8_t& byte : out) byte = ~byte;
                if (raster.bitsPerComponent == 16)  // libtiff takes them in the machine's order
                    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
                        // The raster keeps the high byte first: 0x12 0x34 is read as 0x1234, then
                        // stored back as 0x34 0x12 on a little-endian machine.
                        const std::uint16_t value =
                            static_cast<std::uint16_t>(out[i] << 8 | out[i + 1]);
                        std::memcpy(&out[i], &value, 2);
                    }
                if (alpha) {
                    out.clear();
                    for (int x = 0; x < raster.width; ++x) {
                        const std::uint8_t opacity = raster.alpha[y * raster.width + x];
                        for (std::size_t i = 0; i < colourSize; ++i) {
                            const unsigned value = row[x * colourSize + i];
                            // Associated alpha means colours already multiplied by opacity: a
                            // value of 200 at opacity 128 is stored as 200 * 128 / 255 = 100.
                            out.push_back(static_cast<std::uint8_t>(
                                page.associatedAlpha ? value * opacity / 255 : value));
                        }
                        // Opacity has 8 bits, so for 16-bit samples the byte is written twice:
                        // 0x80 becomes 0x8080, the same fraction of full scale in either byte
                        // order.
                        for (std::size_t i = 0; i < sampleSize; ++i) out.push_back(opacity);
                    }
                }
                rows.push_back(std::move(out));
            }
            if (!page.tiled) {
                for (int y = 0; y < raster.height; ++y)
                    TIFFWriteScanline(tiff, rows[y].data(), y, 0);
            } else {
                // Measured from a prepared row, so it includes the alpha sample: an RGB row 40
                // pixels wide with alpha has 160 bytes, giving 4. Tiled pages need pixels of whole
                // bytes and at least one row.
                const std::size_t pixelSize = rows[0].size() / raster.width;
                std::vector<std::uint8_t> tile(kTileSide * kTileSide * pixelSize);
                for (int top = 0; top < raster.height; top += kTileSide)
                    for (int left = 0; left < raster.width; left += kTileSide) {
                        // Tiles are always written full size, so those over the right or bottom
                        // edge need padding. For a 20x20 page the second tile across gets only 4
                        // columns, and without clearing, the rest would hold pixels of the tile
                        // before.
                        std::ranges::fill(tile, 0);
                        for (int y = top; y < std::min(top + kTileSide, raster.height); ++y)
                            for (int x = left; x < std::min(left + kTileSide, raster.width); ++x)
                                std::copy_n(&rows[y][x * pixelSize], pixelSize,
                                            &tile[((y - top) * kTileSide + x - left) * pixelSize]);
                        TIFFWriteTile(tiff, tile.data(), left, top, 0, 0);
                    }
            }
            // Ends this page and starts an empty directory, which is why all tags are set again
            // for each page.
            TIFFWriteDirectory(tiff);
        }
        TIFFClose(tiff);
    });
}

// `frames` must not be empty, since the first one supplies the global palette. Frames without
// `ownPalette` are shown in those colours, whatever their own raster's palette says.
std::string gifAnimation(int width, int height, const std::vector<GifFrame>& frames,
                         bool interlaced) {
    return writtenFile([&](const std::string& path) {
        int error = 0;
        GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
        if (!gif) throw std::runtime_error("cannot write GIF");
        // Graphics control extensions belong to GIF89a, and the version is written with the screen
        // descriptor, so it has to be chosen first.
        EGifSetGifVersion(gif, true);
        const auto mapOf = [](const Raster& raster) {
            // Always 256 entries, the unused ones black, which satisfies giflib's demand for a
            // power of two. A palette may therefore hold at most 256 colours. The caller frees the
            // returned map.
            std::vector<GifColorType> colours(256);
            for (std::size_t i = 0; i < raster.palette.size(); ++i)
                colours[i] = {raster.palette[i].red, raster.palette[i].green,
                              raster.palette[i].blue};
            return GifMakeMapObject(256, colours.data());
        };
        ColorMapObject* map = mapOf(frames.front().raster);
        EGifPutScreenDesc(gif, width, height, 8, 0, map);
        for (const GifFrame& frame : frames) {
            // A graphics control block applies to the image that follows it, so it goes out before
            // the image descriptor. Frames with neither transparency nor a disposal mode get none.
            if (frame.transparentIndex >= 0 || frame.disposal != DISPOSAL_UNSPECIFIED) {
                GraphicsControlBlock control{};
                control.DisposalMode = frame.disposal;
                control.TransparentColor =
                    frame.transparentIndex >= 0 ? frame.transparentIndex : NO_TRANSPARENT_COLOR;
                GifByteType extension[4];
                const std::size_t length = EGifGCBToExtension(&control, extension);
                EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
            }
            const Raster& raster = frame.raster;
            ColorMapObject* local = frame.ownPalette ? mapOf(raster) : nullptr;
            EGifPutImageDesc(gif, frame.left, frame.top, raster.width, raster.height, interlaced,
                             local);
            // giflib keeps its own copy of the map, so this one can go before the rows are
            // written.
            if (local) GifFreeMapObject(local);
            const auto putRow = [&](int y) {
                // Copied because `EGifPutLine` takes a writable buffer and masks the pixels in
                // place.
                std::vector<GifPixelType> row(raster.row(y).begin(), raster.row(y).end());
                EGifPutLine(gif, row.data(), raster.width);
            };
            if (!interlaced) {
                for (int y = 0; y < raster.height; ++y) putRow(y);
            } else {
                // giflib does not reorder lines, so they are supplied in the four interlace
                // passes. For 10 rows that is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
                for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                    for (int y = start; y < raster.height; y += step) putRow(y);
            }
        }
        GifFreeMapObject(map);
        EGifCloseFile(gif, &error);
    });
}

// The first raster sets the canvas size, so `frames` must not be empty. All frames share one
// transparent index, negative for none, and keep the defaults of `GifFrame` for everything else.
std::string gifFile(const std::vector<Raster>& frames, int transparentIndex, bool interlaced) {
    std::vector<GifFrame> whole;
    for (const Raster& raster : frames)
        whole.push_back({.raster = raster, .transparentIndex = transparentIndex});
    return gifAnimation(frames.front().width, frames.front().height, whole, interlaced);
}

}  // namespace inkwell::test
