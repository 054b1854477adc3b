// PDF versions and the conformance flavours that a PL_Version can name with them.
#pragma once

#include <pagewalker/pdf_version.h>

namespace inkwell {

// Both are numbered as in PL_Version.
enum class PdfXKind { None, X1_2001, X1a_2001, X3_2002, X1a_2003, X2_2003, X3_2003 };
enum class PdfAKind { None, A1a, A1b };

struct VersionInfo {
    int VersionIndex = 4;  ///< The x of PDF 1.x.
    PdfXKind pdfX = PdfXKind::None;
    PdfAKind pdfA = PdfAKind::None;

    bool operator==(const VersionInfo&) const = default;
};

/// A value that names no known flavour gives PDF 1.3 or 1.4 without one; a negative value, PDF 1.0.
VersionInfo MapVersion(PL_Version version);

}  // namespace inkwell
