// The document information and the document's identifier.
#pragma once

#include <string>
#include <string_view>

#include "inkwell/core/environment.h"
#include "inkwell/core/token_writer.h"

namespace inkwell {

inline constexpr std::string_view kProducer = "Quillmark Scrivane 2.6.0 (Windows)";
inline constexpr std::string_view kTrapped = "False";

struct DocumentInfo {
    /// Takes the texts that are neither null nor empty.
    void update(const PL_InfoTD& texts);

    /// Dates the document and gives it its identifier.
    void BuildDocumentId(const Environment& environment);

    void WriteInfoDict(TokenWriter& tokens, PdfXKind pdfX) const;

    std::u16string author, creator, title, subject, keywords;

    /// When the output was opened, which also counts as the time of the last change.
    std::string pdfDate, xmpDate;

    /// 16 bytes.
    std::string DocumentId;
};

}  // namespace inkwell
