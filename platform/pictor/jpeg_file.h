// JPEG files, over the PDF reader's codec.
#pragma once

#include "platform/pictor/raster.h"

namespace tabulon::platform {

/// What the segments in front of the compressed data tell.
struct JpegHeader {
    int width = 0;
    int height = 0;  ///< 0 when it is only given after the data
    int components = 0;
    /// Huffman-coded with 8 bits, baseline or progressive: what every reader understands.
    bool common = false;
    /// It has Adobe's segment, whose writers store CMYK inverted.
    bool adobe = false;
    /// Adobe's segment says the colours are stored as luminance and chrominance.
    bool adobeTransformed = false;
    /// The frame names its three components R, G and B, which readers take for RGB.
    bool namedRgb = false;
};

/// Empty when `file` does not start like a JPEG file or has no frame.
std::optional<JpegHeader> readJpegHeader(ByteView file);
/// Whether a JFIF segment comes before the compressed data, even in a file cut short after it.
bool hasJfifSegment(ByteView file);
/// The file of a JPEG without a JFIF segment with one in front, where readers then take its
/// colours as before: gray, or luminance and chrominance. Its compressed data is kept; an Exif
/// segment, whose turns the page does not show, is left out. Empty for RGB and CMYK, and for a
/// file that is not a JPEG.
std::optional<Bytes> withJfifSegment(ByteView file);

/// The file without its Exif segments that ask for the picture to be turned or mirrored, which
/// the page does not show; empty when it has none. Every other byte is kept.
std::optional<Bytes> withoutExifTurn(ByteView file);

Raster readJpeg(ByteView file);
/// Always JFIF, gray or colour. `quality` runs from 0 to 100.
Bytes writeJpeg(const Raster& raster, int quality);

/// The ICC profile of the APP2 segments, joined in their order; empty when there is none or its
/// pieces do not fit together.
Bytes readJpegProfile(ByteView file);

}  // namespace tabulon::platform
