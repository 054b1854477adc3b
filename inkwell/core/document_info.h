// The document information and the document's identifier.
#pragma once

#include <string>
#include <string_view>

#include "inkwell/core/environment.h"
#include "inkwell/core/token_writer.h"
#include "inkwell/core/version.h"

namespace inkwell {

inline constexpr std::string_view kProducer = "Quillmark Scrivane 2.6.0 (Windows)";
inline constexpr std::string_view kTrapped = "False";

/// The text without what XML 1.0 cannot hold (control characters but tab, line feed and carriage
/// return; lone surrogates; U+FFFE and U+FFFF), which XMP metadata therefore leaves out.
std::u16string XmlCharacters(std::u16string_view text);

struct DocumentInfo {
    /// Takes the texts that are neither null nor empty.
    void update(const PL_InfoTD& texts);

    /// Dates the document and gives it its identifier.
    void BuildDocumentId(const Environment& environment);

    /// In a PDF/A document the texts are those that its metadata can repeat.
    void WriteInfoDict(TokenWriter& tokens, const VersionInfo& version) const;

    std::u16string author, creator, title, subject, keywords;

    /// When the output was opened, which also counts as the time of the last change.
    std::string pdfDate, xmpDate;

    /// 16 bytes.
    std::string DocumentId;
};

}  // namespace inkwell
