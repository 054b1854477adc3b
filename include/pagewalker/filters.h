// The filter layer: one stage of PDF stream data decoded or encoded.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <pagewalker/bytes.h>
#include <tabulon/export.h>

namespace tabulon {
class ByteBuffer;
}

namespace VELLUM {

enum class FilterKind {
    None = 0,  ///< Decodes and encodes to nothing.
    Flate = 1,
    Lzw = 2,  ///< Decoded only; encoding writes nothing.
    AsciiHex = 3,
    Ascii85 = 4,
    RunLength = 5,
    CcittFax = 6,
    Dct = 7,
    Jbig2 = 8,  ///< Decoded only; encoding writes nothing.
    Jpx = 9,
    Unsupported = 10,
};

enum class FilterResult {
    PredictorFailed = -1,
    Ok = 0,
    FaxEncodingFailed = 1,
    OutOfMemory = 2,
    Unsupported = 5,
    JpegEncodingFailed = 6,
    JpxFailed = 7,
    FlateFailed = 8,
    Ascii85Failed = 9,
    AsciiHexFailed = 10,
    Jbig2Failed = 11,
    LzwFailed = 12,
    FaxFailed = 13,
    JpegDecodingFailed = 14,
    TooLarge = 15,          ///< The output would pass `maxDecodedSize`.
    DecryptionFailed = 16,  ///< No password was accepted, or the ciphertext is damaged.
    NotAStream = 17,
    Cut = 18,  ///< The file ends inside the stream, so its end is missing.
};

/// A sentence for a person, without a full stop.
TABULON_API std::string_view describe(FilterResult result);

/// What the components of pixel data mean.
enum class ColourCode {
    Gray = 1,
    Rgb = 3,
    Cmyk = 5,
    YCbCr = 6,
    Lab = 7,
    Xyz = 10,
    Ycck = 11,
    None = 10000,
};

inline constexpr std::size_t kDefaultMaxDecodedSize = std::size_t{512} << 20;

struct FilterParams {
    FilterKind kind = FilterKind::None;
    /// Samples per row for predictors and fax; the width for the image encoders and GIF-style LZW.
    int columns = 0;
    /// The height. Predictors and the fax decoder take 0 as "until the data ends".
    int rows = 0;
    /// 0 to 100, for the JPEG and JPEG 2000 encoders.
    int quality = 0;
    /// Components per pixel. The JPEG 2000 decoder turns CMYK into RGB unless this is 4.
    int colors = 0;
    /// Fax coding: below 0 Group 4, 0 Group 3 in one dimension, above 0 Group 3 mixed.
    /// The encoder writes Group 4 for everything but 0.
    int K = 0;
    bool byteAlign = false;  ///< Fax rows start on byte boundaries.
    bool blackIs1 = false;   ///< The fax decoder gives 1 for black.
    bool endOfLine = false;  ///< Fax rows are preceded by end-of-line codes.
    bool endOfBlock = true;  ///< Fax data ends with its marker, which counts as consumed.
    int predictor = 0;       ///< 2 TIFF, 10 to 15 PNG, anything else none.
    int bitsPerComponent = 0;
    ByteView jbig2Globals;
    bool gifLzw = false;  ///< LZW as in GIF files: low bit first, `gifCodeSize` bits a pixel.
    int earlyChange = 0;
    int gifCodeSize = 0;
    bool dctOption = false;         ///< The JPEG encoder stores YCbCr whatever its input.
    std::uint16_t dotsPerInch = 0;  ///< The density that the JPEG encoder records, unless 0.
    /// /ColorTransform, for JPEG data that does not say itself how its colours are stored.
    std::optional<bool> colorTransform;
    /// JPEG 2000 samples are palette indices: neither scaled nor looked up in the file's palette.
    bool indexed = false;
    std::size_t maxDecodedSize = kDefaultMaxDecodedSize;
    /// The encoders' input colours. decodeFilter() stores the decoded image's here.
    ColourCode colourCode = ColourCode::None;
};

/// The layout of what an image decoder delivered: rows from the top, each padded to whole bytes,
/// with interleaved components.
struct ImageInfo {
    int width = 0;
    int height = 0;
    int bitsPerComponent = 0;  ///< 1, 8, or 16 (big-endian).
    int components = 0;
    ColourCode colourCode = ColourCode::None;
    bool hasAlpha = false;  ///< The last component is opacity (JPEG 2000).
    int quality = 0;        ///< A rough estimate from the quantisation table (JPEG).
};

/// The outcome of decoding. After a failure `data` holds what was decoded up to the damage.
struct Decoded {
    Bytes data;
    FilterResult result = FilterResult::Ok;
    /// The input bytes used, end marker included: where an inline image's data ends.
    std::size_t consumed = 0;
    /// The input ended inside Flate, LZW, RunLength or JPEG data. That is no failure, but something
    /// may be missing.
    bool truncated = false;
    /// Set by the fax, JPEG, JBIG2 and JPEG 2000 decoders.
    std::optional<ImageInfo> image;

    bool ok() const { return result == FilterResult::Ok; }
};

struct Encoded {
    Bytes data;
    FilterResult result = FilterResult::Ok;

    bool ok() const { return result == FilterResult::Ok; }
};

/// Whether the input is the end of its stream. Only ASCII85 asks, to write "~>". It keeps no state
/// between calls, so every piece before the last must be a multiple of 4 bytes.
enum class Finish { More = 0, Last = 2 };

/// Runs the decoder of `params.kind` and then the predictor. Bilevel output has 0 for black.
TABULON_API Decoded decodeBytes(ByteView input, const FilterParams& params);

/// Runs the encoder of `params.kind`. Pixel rows are padded to whole bytes only; bilevel input has
/// 0 for black.
TABULON_API Encoded encodeBytes(ByteView input, const FilterParams& params,
                                Finish finish = Finish::Last);

/// decodeBytes() between the byte buffers that the Tabulon libraries share.
/// `out` is emptied first; the colour code and quality of a decoded
/// image are stored in `params`.
TABULON_API FilterResult decodeFilter(const tabulon::ByteBuffer& in, tabulon::ByteBuffer& out,
                                      FilterParams& params);
/// decodeFilter() on a copy of `params`.
TABULON_API FilterResult decodeStream(const tabulon::ByteBuffer& in, tabulon::ByteBuffer& out,
                                      FilterParams params);

/// encodeBytes() between buffers. `out` is emptied first.
TABULON_API FilterResult encodeFilter(const tabulon::ByteBuffer& in, tabulon::ByteBuffer& out,
                                      const FilterParams& params, Finish finish);
/// encodeFilter() with the colour code that `params.colors` implies: gray, RGB or CMYK.
TABULON_API FilterResult encodeStream(const tabulon::ByteBuffer& in, tabulon::ByteBuffer& out,
                                      FilterParams params, Finish finish);

}  // namespace VELLUM
