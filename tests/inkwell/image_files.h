// Image files for tests, made by the format libraries from a picture given pixel by pixel.
#pragma once

#include <string>
#include <vector>

#include "platform/pictor/raster.h"

namespace inkwell::test {

using tabulon::platform::Raster;

/// Columns of red, green, blue and white, `width` a multiple of 4, `height` rows.
Raster stripes(int width, int height);

/// Alpha of a palette picture of 8 bits goes into the palette, one opacity for each index.
std::string pngFile(const Raster& raster);
/// Sets a single transparent colour or palette index.
std::string pngFileWithKey(const Raster& raster, unsigned key);
std::string pngFileWithProfile(const Raster& raster, const std::string& profile);
std::string jpegFile(const Raster& raster, int quality = 95);

/// JPEG 2000 in a JP2 file, by the PDF reader's encoder.
std::string jp2File(const Raster& raster, int quality = 100);
/// CMYK JPEG with Adobe's segment and its inks inverted, as Adobe's programs write them.
std::string cmykJpegFile(Raster raster);

struct TiffPage {
    Raster raster;
    bool minIsWhite = false;  ///< The file stores the samples inverted.
    bool associatedAlpha = false;
    int compression = 1;  ///< COMPRESSION_NONE
    bool lab = false;     ///< An Rgb raster holds L*, and a* and b* as signed numbers.
    bool tiled = false;   ///< In tiles of 16 by 16 pixels; samples of 8 bits or more.
    bool ycbcr = false;   ///< JPEG-coded as YCbCr; `compression` must be COMPRESSION_JPEG.
};
std::string tiffFile(const std::vector<TiffPage>& pages);

/// Palette rasters of 8 bits, each a frame.
std::string gifFile(const std::vector<Raster>& frames, int transparentIndex = -1,
                    bool interlaced = false);

/// A frame of an animation, which may cover part of the screen.
struct GifFrame {
    Raster raster;  ///< Palette indices of 8 bits.
    int left = 0;
    int top = 0;
    int disposal = 0;  ///< As in a graphics control block; 0 unspecified.
    int transparentIndex = -1;
    bool ownPalette = false;  ///< A table of its own in place of the first frame's.
};
/// The screen takes its colour table from the first frame.
std::string gifAnimation(int width, int height, const std::vector<GifFrame>& frames,
                         bool interlaced = false);

}  // namespace inkwell::test
