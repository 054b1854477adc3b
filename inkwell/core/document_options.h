// The settings that hold for a whole document.
#pragma once

#include <inkwell/document.h>

#include "inkwell/core/precision.h"
#include "inkwell/core/version.h"

namespace inkwell {

/// The compression of colour or of gray images. The method is one that the document's version
/// allows.
struct ImageCompression {
    PL_CompressMethodE method = PL_COMPRESS_AUTO;
    int quality = 80;
};

struct ImageCompressionOptions {
    ImageCompression color;
    ImageCompression gray;
    PL_MonoCompressMethodE mono = PL_MONO_CCITT_G4;
};

struct DocumentOptions {
    explicit DocumentOptions(int precisionLevel) : precision(precisionLevel) {}

    /// `plainVersion` is one of PL_PDF_1_0 to PL_PDF_1_7.
    bool atLeast(PL_Version plainVersion) const { return version.VersionIndex >= plainVersion; }
    bool isPdfX() const { return version.pdfX != PdfXKind::None; }
    bool isPdfA() const { return version.pdfA != PdfAKind::None; }

    void setVersion(PL_Version requested);
    void setObjectStreams(bool wanted);
    void setCompression(const PL_CompressOption2TD& requested);

    const PrecisionLevel precision;
    VersionInfo version;
    bool topLeftOrigin = false;
    bool TaggedPdfMode = false;
    bool ObjectStreamOption = false;
    bool StreamCompressionOption = false;
    bool AsciiFilterOption = false;
    ImageCompressionOptions imageCompression;
};

}  // namespace inkwell
