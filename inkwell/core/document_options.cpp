// The rules that tie options to the PDF version.
#include "inkwell/core/document_options.h"

#include "inkwell/core/error.h"

namespace inkwell {
namespace {

constexpr int kBestQuality = 100;

PL_CompressMethodE allowedMethod(PL_CompressMethodE method, bool hasJpeg2000) {
    if (method < PL_COMPRESS_NONE || method > PL_COMPRESS_JPEG2000) return PL_COMPRESS_AUTO;
    if (method == PL_COMPRESS_JPEG2000 && !hasJpeg2000) return PL_COMPRESS_JPEG;
    if (method == PL_COMPRESS_AUTO_JPEG2000 && !hasJpeg2000) return PL_COMPRESS_AUTO;
    return method;
}

void choose(ImageCompression& compression, PL_CompressMethodE method, int quality) {
    compression.method = method;
    if (method != PL_COMPRESS_FLATE && method != PL_COMPRESS_NONE)
        compression.quality = std::clamp(quality, 0, kBestQuality);
}

}  // namespace

void DocumentOptions::setVersion(PL_Version requested) {
    const VersionInfo mapped = MapVersion(requested);
    if (mapped.VersionIndex < PL_PDF_1_3) throw WriteError(PL_ERR_PDF_VERSION);
    version = mapped;
    setObjectStreams(ObjectStreamOption);
}

void DocumentOptions::setObjectStreams(bool wanted) {
    ObjectStreamOption = wanted && atLeast(PL_PDF_1_5);
}

void DocumentOptions::setCompression(const PL_CompressOption2TD& requested) {
    const bool hasJpeg2000 = atLeast(PL_PDF_1_5);
    choose(imageCompression.color, allowedMethod(requested.colorMethod, hasJpeg2000),
           requested.colorQuality);
    choose(imageCompression.gray, allowedMethod(requested.grayMethod, hasJpeg2000),
           requested.grayQuality);
    const bool knownMono =
        requested.monoMethod >= PL_MONO_CCITT_G4 && requested.monoMethod <= PL_MONO_NONE;
    imageCompression.mono = knownMono ? requested.monoMethod : PL_MONO_CCITT_G4;
    StreamCompressionOption = requested.compressStreams != 0;
}

}  // namespace inkwell
