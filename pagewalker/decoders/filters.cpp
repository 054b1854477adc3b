// The filter layer: dispatch to the codecs, and the entry points over byte buffers.
#include <new>

#include "common/byte_buffer.h"
#include "pagewalker/decoders/codecs.h"

namespace VELLUM {
namespace {

using tabulon::ByteBuffer;

// Picks the codec for a filter kind and wraps it for callers that hold byte views or buffers.
// Decoding runs the codec, then undoes the predictor, and turns exceptions about size and memory
// into results, so that data decoded before a failure is still handed back. The buffer functions
// build on the byte functions, and differ in whether the caller's parameters are updated or only a
// copy. FilterKind::None decodes to nothing and does not copy its input.
void runDecoder(ByteView input, const FilterParams& params, Decoded& out) {
    switch (params.kind) {
    case FilterKind::Flate: return decodeFlate(input, params, out);
    case FilterKind::Lzw: return decodeLzw(input, params, out);
    case FilterKind::AsciiHex: return decodeAsciiHex(input, params, out);
    case FilterKind::Ascii85: return decodeAscii85(input, params, out);
    case FilterKind::RunLength: return decodeRunLength(input, params, out);
    case FilterKind::CcittFax: return decodeFax(input, params, out);
    case FilterKind::Dct: return decodeJpeg(input, params, out);
    case FilterKind::Jbig2: return decodeJbig2(input, params, out);
    case FilterKind::Jpx: return decodeJpx(input, params, out);
    case FilterKind::Unsupported: out.result = FilterResult::Unsupported; return;
    case FilterKind::None: return;
    }
}

// Only the ASCII85 encoder receives `finish`, which decides whether its end mark is written. The
// other encoders produce the same output for either value.
Encoded runEncoder(ByteView input, const FilterParams& params, Finish finish) {
    switch (params.kind) {
    case FilterKind::Flate: return encodeFlate(input);
    case FilterKind::AsciiHex: return {encodeAsciiHex(input)};
    case FilterKind::Ascii85: return {encodeAscii85(input, finish)};
    case FilterKind::RunLength: return {encodeRunLength(input)};
    case FilterKind::CcittFax: return encodeFax(input, params);
    case FilterKind::Dct: return encodeJpeg(input, params);
    case FilterKind::Jpx: return encodeJpx(input, params);
    case FilterKind::Unsupported: return {.result = FilterResult::Unsupported};
    default: return {};
    }
}

// Counts other than 1 and 4 are taken as RGB, including 0 and 2.
ColourCode colourOfComponents(int count) {
    if (count == 1) return ColourCode::Gray;
    return count == 4 ? ColourCode::Cmyk : ColourCode::Rgb;
}

}  // namespace

// The phrases have no capital and no full stop, so they can follow other words in a message.
std::string_view describe(FilterResult result) {
    switch (result) {
    case FilterResult::Ok: return "the data is sound";
    case FilterResult::PredictorFailed: return "the data does not fit its predictor";
    case FilterResult::FaxEncodingFailed: return "the image cannot be encoded as a fax";
    case FilterResult::OutOfMemory: return "there is not enough memory";
    case FilterResult::Unsupported: return "the filter is not supported";
    case FilterResult::JpegEncodingFailed: return "the image cannot be encoded as JPEG";
    case FilterResult::JpxFailed: return "JPEG 2000 coding failed";
    case FilterResult::FlateFailed: return "the Flate data is damaged";
    case FilterResult::Ascii85Failed: return "the ASCII85 data is damaged";
    case FilterResult::AsciiHexFailed: return "the hexadecimal data is damaged";
    case FilterResult::Jbig2Failed: return "the JBIG2 data is damaged";
    case FilterResult::LzwFailed: return "the LZW data is damaged";
    case FilterResult::FaxFailed: return "the fax data is damaged";
    case FilterResult::JpegDecodingFailed: return "the JPEG data is damaged";
    case FilterResult::TooLarge: return "the decoded data is too large";
    case FilterResult::DecryptionFailed: return "the data cannot be decrypted";
    case FilterResult::NotAStream: return "the object is not a stream";
    case FilterResult::Cut: return "the file ends inside the stream";
    }
    // Reached only by a value outside the cases above. The switch has no default, which lets a
    // compiler warn when a new result lacks its phrase.
    return "the failure is unknown";
}

Decoded decodeBytes(ByteView input, const FilterParams& params) {
    // Declared outside the try block, so that the bytes decoded before an exception survive it.
    Decoded out;
    try {
        runDecoder(input, params, out);
        // Runs even when the decoder reported a failure, so that the rows it did recover become
        // samples too.
        const FilterResult predicted = undoPredictor(out.data, params);
        // The decoder's own failure takes precedence over one from the predictor, which may just
        // follow from the cut data.
        if (out.ok()) out.result = predicted;
    } catch (const OutputTooLarge&) {
        out.result = FilterResult::TooLarge;
    } catch (const std::bad_alloc&) {
        out.result = FilterResult::OutOfMemory;
    }
    return out;
}

Encoded encodeBytes(ByteView input, const FilterParams& params, Finish finish) {
    try {
        return runEncoder(input, params, finish);
    } catch (const std::bad_alloc&) {
        return {.result = FilterResult::OutOfMemory};
    }
}

// Also reports through `params` what the image data says about itself: its colour code and, for
// JPEG, its quality. Without an image `params` is left alone.
FilterResult decodeFilter(const ByteBuffer& in, ByteBuffer& out, FilterParams& params) {
    Decoded decoded = decodeBytes(in.bytes(), params);
    if (decoded.image) {
        params.colourCode = decoded.image->colourCode;
        if (params.kind == FilterKind::Dct) params.quality = decoded.image->quality;
    }
    // Assigned whatever the result, so a caller gets the partial data along with the failure. The
    // input has been read completely by this point.
    out = ByteBuffer(std::move(decoded.data));
    return decoded.result;
}

// Takes the parameters by value, so the colour code and quality found while decoding do not reach
// the caller. Use decodeFilter() when they are needed.
FilterResult decodeStream(const ByteBuffer& in, ByteBuffer& out, FilterParams params) {
    return decodeFilter(in, out, params);
}

FilterResult encodeFilter(const ByteBuffer& in, ByteBuffer& out, const FilterParams& params,
                          Finish finish) {
    Encoded encoded = encodeBytes(in.bytes(), params, finish);
    // Replaces the earlier contents of `out` even when encoding fails.
    out = ByteBuffer(std::move(encoded.data));
    return encoded.result;
}

FilterResult encodeStream(const ByteBuffer& in, ByteBuffer& out, FilterParams params,
                          Finish finish) {
    // Overrides any colour code the caller has set, in the local copy only. Call encodeFilter()
    // directly to keep a chosen one.
    params.colourCode = colourOfComponents(params.colors);
    return encodeFilter(in, out, params, finish);
}

}  // namespace VELLUM
