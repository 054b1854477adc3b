// Decoding a stream through all the filters that its dictionary lists.
#include <pagewalker/filter_chain.h>

#include <algorithm>
#include <array>

namespace VELLUM {
namespace {

struct FilterName {
    std::string_view full;
    std::string_view abbreviated;
    FilterKind kind;
};

constexpr std::array kFilterNames{
    FilterName{"FlateDecode", "Fl", FilterKind::Flate},
    FilterName{"LZWDecode", "LZW", FilterKind::Lzw},
    FilterName{"ASCIIHexDecode", "AHx", FilterKind::AsciiHex},
    FilterName{"ASCII85Decode", "A85", FilterKind::Ascii85},
    FilterName{"RunLengthDecode", "RL", FilterKind::RunLength},
    FilterName{"CCITTFaxDecode", "CCF", FilterKind::CcittFax},
    FilterName{"DCTDecode", "DCT", FilterKind::Dct},
    FilterName{"JBIG2Decode", "JBIG2Decode", FilterKind::Jbig2},
    FilterName{"JPXDecode", "JPXDecode", FilterKind::Jpx},
};

const CObj& either(const CObj& dictionary, std::string_view key, std::string_view abbreviation) {
    const CObj& value = dictionary[key];
    return value.isNull() ? dictionary[abbreviation] : value;
}

// A value that is not positive counts as absent.
int positiveOr(const CObj& value, int fallback) {
    const int number = value.integer(fallback);
    return number > 0 ? number : fallback;
}

void readPredictorParams(FilterParams& params, const CObj& parms) {
    params.predictor = parms["Predictor"].integer(1);
    params.columns = parms["Columns"].integer(1);
    params.colors = positiveOr(parms["Colors"], 1);
    params.bitsPerComponent = positiveOr(parms["BitsPerComponent"], 8);
    params.earlyChange = parms["EarlyChange"].integer(1);
}

void readFaxParams(FilterParams& params, const CObj& parms, const CObj& image) {
    constexpr int kFaxLineWidth = 1728;
    params.K = parms["K"].integer();
    params.columns = parms["Columns"].integer(kFaxLineWidth);
    // An image needs all its rows, whatever /Rows says.
    params.rows = either(image, "Height", "H").integer(parms["Rows"].integer());
    params.byteAlign = parms["EncodedByteAlign"].boolean();
    params.blackIs1 = parms["BlackIs1"].boolean();
    params.endOfLine = parms["EndOfLine"].boolean();
    params.endOfBlock = parms["EndOfBlock"].boolean(true);
}

FilterParams readParams(FilterKind kind, const CObj& parms, const CObj& dictionary) {
    FilterParams params{.kind = kind};
    if (kind == FilterKind::Flate || kind == FilterKind::Lzw) {
        readPredictorParams(params, parms);
    } else if (kind == FilterKind::CcittFax) {
        readFaxParams(params, parms, dictionary);
    } else if (kind == FilterKind::Dct && parms["ColorTransform"].isNumber()) {
        params.colorTransform = parms["ColorTransform"].integer() != 0;
    } else if (kind == FilterKind::Jpx) {
        params.colors = 4;  // CMYK stays CMYK, as the image's colour space expects.
        params.indexed = dictionary["ColorSpace"][0].isName("Indexed");
    }
    return params;
}

Decoded copyOf(ByteView data, std::size_t maxSize) {
    const ByteView kept = data.first(std::min(data.size(), maxSize));
    Decoded copy;
    copy.data.assign(kept.begin(), kept.end());
    copy.consumed = kept.size();
    if (kept.size() < data.size()) copy.result = FilterResult::TooLarge;
    return copy;
}

}  // namespace

FilterKind filterKindOf(std::string_view name) {
    const auto found = std::ranges::find_if(kFilterNames, [&](const FilterName& filter) {
        return name == filter.full || name == filter.abbreviated;
    });
    return found == kFilterNames.end() ? FilterKind::Unsupported : found->kind;
}

std::string_view filterNameOf(FilterKind kind) {
    const auto found = std::ranges::find(kFilterNames, kind, &FilterName::kind);
    return found == kFilterNames.end() ? std::string_view() : found->full;
}

CFilter::CFilter(const CObj& dictionary) {
    const CObj& filters = either(dictionary, "Filter", "F");
    const CObj& parms = either(dictionary, "DecodeParms", "DP");
    const std::size_t count = filters.isName() ? 1 : filters.size();
    if (count > kMaxStages) {
        stages_.push_back({{.kind = FilterKind::Unsupported}, {}});
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const CObj& name = filters.isArray() ? filters[i] : filters;
        // Crypt filters are the security handler's business.
        if (name.isNull() || name.isName("Crypt")) continue;
        const CObj& own = parms.isArray() ? parms[i] : parms;
        stages_.push_back(
            {readParams(filterKindOf(name.name()), own, dictionary), own["JBIG2Globals"]});
    }
}

Decoded CFilter::decode(ByteView data, const DecodeOptions& options) const {
    std::optional<Decoded> decoded;
    for (const Stage& stage : stages_) {
        if (stage.params.kind == options.stopBefore) break;
        Decoded next = runStage(stage, decoded ? decoded->data : data, options.maxDecodedSize);
        if (decoded) {
            next.consumed = decoded->consumed;
            next.truncated |= decoded->truncated;
            if (!decoded->ok()) next.result = decoded->result;
        }
        decoded = std::move(next);
    }
    return decoded ? std::move(*decoded) : copyOf(data, options.maxDecodedSize);
}

Decoded CFilter::runStage(const Stage& stage, ByteView data, std::size_t maxDecodedSize) {
    FilterParams params = stage.params;
    params.maxDecodedSize = maxDecodedSize;
    Decoded globals;
    if (params.kind == FilterKind::Jbig2) {
        // Stopping there keeps globals that name themselves from recursing.
        globals = streamData(stage.jbig2Globals, {FilterKind::Jbig2, maxDecodedSize});
        params.jbig2Globals = globals.data;
    }
    return decodeBytes(data, params);
}

Decoded streamData(const CObj& stream, const DecodeOptions& options) {
    const StoredStream* stored = stream.stream();
    if (!stored) return {.result = FilterResult::NotAStream};
    Bytes buffer;
    const auto plain = stored->source->decrypt(stream, buffer);
    Decoded decoded = CFilter(stream).decode(plain.data, options);
    if (!plain.intact) decoded.result = FilterResult::DecryptionFailed;
    return decoded;
}

}  // namespace VELLUM
