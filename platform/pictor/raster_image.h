// Image files as the PDF writer takes them: frames, what their headers say, conversion options,
// and samples ready for an image XObject, or the file's own JPEG or JPEG 2000 data.
#pragma once

#include <array>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "platform/pictor/picture.h"

namespace qlgs {

using tabulon::Bytes;
using tabulon::ByteView;

/// The kind of file.
enum GraphicType : int {
    kGraphicJpeg = 1,
    kGraphicPng = 2,
    kGraphicTiff = 4,
    kGraphicJpeg2000 = 5,
    kGraphicGif = 6,
    kGraphicUnsupported = 10000,
};

/// Colour spaces of samples.
enum ColorSpaceCode : int {
    kCsBilevel = 0,
    kCsGray = 1,
    kCsCalGray = 2,
    kCsRgb = 3,
    kCsCmyk = 5,
    kCsYCbCr = 6,
    kCsLab = 7,
    kCsPalette = 8,
    kCsXyz = 9,
    kCsYcck = 11,
    kCsAll = 111,  ///< In a conversion request: every source space.
};

/// How the samples handed out are encoded.
enum SampleEncoding : int {
    kEncodingDecoded = 0,
    kEncodingJpeg = 7,
    kEncodingJpeg2000 = 8,
};

/// How the source file compresses its samples, for conformance checks.
enum SourceCompression : int {
    kSourceUncompressed = 0,
    kSourceFlate = 1,
    kSourceLzw = 2,
    kSourceJpeg = 7,
    kSourceJpeg2000 = 8,
};

enum TransparencyType : int { kTransparencyKey = 2, kTransparencyAlpha = 3 };

/// Packed as 0xRRGGBB, 0xCCMMYYKK, or a gray value or palette index.
struct GS_TransColor {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
};

/// Why the last operation of an image failed, and where in this library.
struct RasterFailure {
    std::string reason;
    std::string module;  ///< The function that found the fault.
    int location = 0;    ///< Its line in the source.

    static RasterFailure of(const tabulon::platform::RasterError& error);
    static RasterFailure at(std::string reason,
                            std::source_location where = std::source_location::current());
};

/// Bits of setNoPassThroughOpt.
enum NoPassThrough : int { kNoJpegPassThrough = 0x08, kNoJpeg2000PassThrough = 0x10 };

/// Downsampling by nearest neighbour, or by the average of the covered pixels, which also serves
/// where bicubic sampling is asked for.
enum SamplingType : int { kSampleNearest = 1, kSampleBicubic = 2, kSampleAverage = 3 };

/// The whole file, read once and shared by every image made from it. Decoded frames are kept.
class ImageSource;

/// One frame of a file at a time, with its options and, once prepared, its samples.
class GS_RasterImage {
public:
    explicit GS_RasterImage(std::shared_ptr<ImageSource> source);

    unsigned frameCount() const;
    /// Throws tabulon::platform::RasterError for a frame that the file lacks or cannot give.
    void selectFrame(unsigned frame);

    // About the selected frame, as the file has it.

    int Columns() const { return width_; }
    int Rows() const { return height_; }
    int BitsPerComponent() const { return bits_; }
    int ClSpace() const { return colorSpace_; }
    int Gtype() const;
    int Ctype() const;
    /// Whether the samples handed out need an inverting /Decode.
    bool ZeroIsWhite() const { return zeroIsWhite_; }
    bool hasTransparency() const { return key_.has_value() || hasAlpha_; }
    int getTransType() const { return key_ ? kTransparencyKey : kTransparencyAlpha; }
    /// At the depth of the samples handed out.
    GS_TransColor getTransColor() const;
    const tabulon::platform::Tristimulus* getWhitePoint() const;
    const tabulon::platform::Tristimulus* getBlackPoint() const { return nullptr; }
    const std::array<int, 4>* getRangeValue() const;
    /// Empty when the file embeds none.
    const Bytes& colorProfile() const;
    /// 0 for samples of one bit of gray, 1 for other gray, 2 for colour.
    int sampleClass() const;
    /// Whether the file's JPEG 2000 data can serve as it is.
    bool mayPassJpx() const;

    // Options for prepare().

    /// Samples of `source` (or any, for kCsAll) become `destination`.
    void setCSConvOpt(int source, int destination) { conversions_[source] = destination; }
    void setBPC16Opt(bool keep) { keep16Bits_ = keep; }
    /// The samples handed out are the opacity.
    void setAlphaOpt(bool alpha) { alphaOnly_ = alpha; }
    /// The samples handed out are one bit of gray, for a stencil mask.
    void setMaskOpt(bool mask) { maskOnly_ = mask; }
    void setNoPassThroughOpt(int flags) { noPassThrough_ = flags; }
    /// A sampling type of 0 keeps the frame's size.
    void gl_setDownsample(int width, int height, int samplingType);

    /// Decodes and converts as the options say. 0 on success; otherwise failure() says why.
    int prepare();

    const RasterFailure& failure() const { return error_; }
    const std::string& errModule() const { return error_.module; }
    int errLocation() const { return error_.location; }

    // After prepare(): rows from the top, each whole bytes; 16 bits are big-endian.

    Bytes samples;
    Bytes palette;  ///< Three bytes an entry.
    Bytes alphaSamples;
    int bitsPerComponent = 0;
    int colorSpace = kCsRgb;
    int encoding = kEncodingDecoded;

private:
    const tabulon::platform::Picture& picture() const;
    std::optional<int> conversionOf(int source) const;
    bool mayPassThrough() const;
    void prepareSamples();

    std::shared_ptr<ImageSource> source_;
    unsigned frame_ = 0;
    int width_ = 0;
    int height_ = 0;
    int bits_ = 8;
    int colorSpace_ = kCsRgb;
    bool zeroIsWhite_ = false;
    bool hasAlpha_ = false;
    std::optional<std::array<unsigned, 4>> key_;  ///< As the file has it, per component.
    bool reducedTo8_ = false;
    bool prepared_ = false;

    std::map<int, int> conversions_;
    bool keep16Bits_ = false;
    bool alphaOnly_ = false;
    bool maskOnly_ = false;
    int noPassThrough_ = 0;
    std::optional<std::array<int, 3>> downsample_;
    RasterFailure error_;
};

/// An image file read from a stream.
class GS_Graphic {
public:
    /// Reads `stream` from its beginning to its end; `dotsPerInch` is kept for the caller.
    GS_Graphic(std::istream& stream, float dotsPerInch);
    /// Another image over the file of `other`, which is not read again.
    explicit GS_Graphic(const GS_Graphic& other);
    GS_Graphic& operator=(const GS_Graphic&) = delete;

    std::unique_ptr<GS_RasterImage> image;
    bool Loaded = false;
    bool isRaster = false;
    const std::string& errCode() const { return error_.reason; }
    const RasterFailure& failure() const { return error_; }
    /// The number of bytes of the file.
    std::size_t sourceLength() const { return sourceBytes().size(); }
    /// The file; empty when it could not be read.
    ByteView sourceBytes() const;

private:
    std::shared_ptr<ImageSource> source_;
    RasterFailure error_;
};

}  // namespace qlgs
