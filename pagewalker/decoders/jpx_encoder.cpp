// The JPX filter's encoder, over OpenJPEG.
#include <algorithm>
#include <array>
#include <bit>

#include "pagewalker/decoders/codecs.h"
#include "pagewalker/decoders/jpx_boxes.h"
#include "pagewalker/decoders/jpx_handles.h"

namespace VELLUM {
namespace {

// Turns interleaved 8-bit pixels into a JP2 file in memory. encodeJpx checks the parameters first,
// and the helpers rely on that. makeImage then spreads the pixels over one plane per component,
// encoderParameters sets the rate, the colour transform and the resolutions, and writeImage runs
// OpenJPEG, whose callbacks fill an Output. The colour number is patched into the bytes once the
// encoder has finished. Both the transform and the patch ask coloursOf, so they agree on the
// colours.
constexpr int kLosslessQuality = 100;
constexpr int kMaxComponents = 4;

struct RateStep {
    int lowestQuality;
    float rate;  // encoded size over raw size
};

// The steps must stay in falling order, since the first one reached wins: quality 80 misses 85,
// takes 75 with its rate of 0.05, and so gives a ratio of 20. The step at 0 ends the search for
// each quality that encodeJpx lets through.
constexpr std::array<RateStep, 9> kRates{{{85, 0.1F},
                                          {75, 0.05F},
                                          {65, 0.033F},
                                          {55, 0.025F},
                                          {45, 0.01F},
                                          {35, 0.005F},
                                          {25, 0.0033F},
                                          {15, 0.0025F},
                                          {0, 0.001F}}};

// 0 keeps everything.
float compressionRatio(int quality) {
    if (quality == kLosslessQuality) return 0;
    const auto reached = [&](const RateStep& step) { return quality >= step.lowestQuality; };
    return 1 / std::ranges::find_if(kRates, reached)->rate;
}

// The colour code, unless it does not suit the number of components.
ColourCode coloursOf(const FilterParams& params) {
    const ColourCode code = params.colourCode;
    if (params.colors < 3) return ColourCode::Gray;
    if (code == ColourCode::YCbCr || code == ColourCode::Lab) return code;
    const bool hasBlack = code == ColourCode::Cmyk || code == ColourCode::Ycck;
    // A code with black but only three components becomes RGB, and so do four components under a
    // gray code.
    return hasBlack && params.colors == 4 ? code : ColourCode::Rgb;
}

// A file in memory, in which OpenJPEG goes back to fill in lengths.
struct Output {
    Bytes bytes;
    std::size_t position = 0;

    static OPJ_SIZE_T write(void* data, OPJ_SIZE_T size, void* self) try {
        auto& [bytes, position] = *static_cast<Output*>(self);
        // With 12 bytes held, 4 bytes written at position 10 grow the buffer to 14, while 4
        // written at position 2 overwrite and leave its size alone. A gap left by a skip is filled
        // with zeros here.
        bytes.resize(std::max(bytes.size(), position + size));
        std::copy_n(static_cast<const std::uint8_t*>(data), size, bytes.data() + position);
        position += size;
        return size;
    } catch (const std::bad_alloc&) {
        // An exception must not unwind through OpenJPEG's C code, so a failed allocation becomes
        // the callback's error value.
        return static_cast<OPJ_SIZE_T>(-1);
    }

    static OPJ_OFF_T skip(OPJ_OFF_T count, void* self) {
        static_cast<Output*>(self)->position += static_cast<std::size_t>(count);
        return count;
    }

    static OPJ_BOOL seek(OPJ_OFF_T position, void* self) {
        static_cast<Output*>(self)->position = static_cast<std::size_t>(position);
        return OPJ_TRUE;
    }
};

jpx::Image makeImage(ByteView pixels, const FilterParams& params) {
    const auto width = static_cast<OPJ_UINT32>(params.columns);
    const auto height = static_cast<OPJ_UINT32>(params.rows);
    const auto count = static_cast<OPJ_UINT32>(params.colors);
    std::vector<opj_image_cmptparm_t> layout(
        count, {.dx = 1, .dy = 1, .w = width, .h = height, .prec = 8});
    jpx::Image image(
        opj_image_create(count, layout.data(), count < 3 ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB));
    if (!image) throw std::bad_alloc();
    // opj_image_create does not set the image area from the layout, and the encoder needs these
    // corners to know its extent.
    image->x1 = width;
    image->y1 = height;
    for (std::size_t component = 0; component < count; ++component)
        for (std::size_t i = 0; i < std::size_t{width} * height; ++i)
            image->comps[component].data[i] = pixels[i * count + component];
    return image;
}

opj_cparameters_t encoderParameters(const FilterParams& params) {
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.cp_disto_alloc = 1;
    parameters.tcp_rates[0] = compressionRatio(params.quality);
    // The transform treats the first three components as red, green and blue, so it stays off for
    // other colours.
    parameters.tcp_mct = coloursOf(params) == ColourCode::Rgb ? 1 : 0;
    // Each further resolution halves the image, which must keep a pixel.
    const auto shorterSide = static_cast<unsigned>(std::min(params.columns, params.rows));
    // A shorter side of 5 has a bit width of 3, which allows three resolutions, with sides of 5, 3
    // and 2. A side of 1 allows only the full size.
    parameters.numresolution =
        std::min(parameters.numresolution, static_cast<int>(std::bit_width(shorterSide)));
    return parameters;
}

bool writeImage(opj_image_t* image, opj_cparameters_t parameters, Output& output) {
    const jpx::Stream stream(opj_stream_create(jpx::kStreamBufferSize, OPJ_FALSE));
    const jpx::Codec codec(opj_create_compress(OPJ_CODEC_JP2));
    if (!stream || !codec) throw std::bad_alloc();
    opj_stream_set_user_data(stream.get(), &output, nullptr);
    opj_stream_set_write_function(stream.get(), Output::write);
    opj_stream_set_skip_function(stream.get(), Output::skip);
    opj_stream_set_seek_function(stream.get(), Output::seek);
    return opj_setup_encoder(codec.get(), &parameters, image) &&
           opj_start_compress(codec.get(), image, stream.get()) &&
           opj_encode(codec.get(), stream.get()) && opj_end_compress(codec.get(), stream.get());
}

}  // namespace

Encoded encodeJpx(ByteView input, const FilterParams& params) {
    const std::size_t stride = static_cast<std::size_t>(params.columns) * params.colors;
    const bool sound = params.quality >= 0 && params.quality <= kLosslessQuality &&
                       params.colors > 0 && params.colors <= kMaxComponents &&
                       holdsRows(input, params, stride);
    Output output;
    // makeImage indexes the pixels unchecked, so it must come after the test of sound. The image
    // is a temporary that lives until writeImage has returned.
    if (!sound || !writeImage(makeImage(input, params).get(), encoderParameters(params), output))
        return {.result = FilterResult::JpxFailed};
    // OpenJPEG itself can name only gray, sRGB and sYCC.
    jpx::writeColourSpace(output.bytes, coloursOf(params));
    return {std::move(output.bytes)};
}

}  // namespace VELLUM
