// The XMP metadata that PDF/A wants of the document and of its fonts.
#pragma once

#include <string>
#include <string_view>

#include "inkwell/core/document_core.h"

namespace inkwell {

struct FontRights {
    std::string fontName;  ///< With its subset tag.
    std::u16string copyright, manufacturer, license;
};

/// Says what the information dictionary says, and names the PDF/A level.
std::string BuildPdfaXmpPacket(const DocumentInfo& info, PdfAKind level, std::string_view language);

std::string BuildFontXmpPacket(const FontRights& font);

/// Writes the packet as a new object, for a /Metadata entry.
ObjectRef WriteMetadataStream(DocumentCore& core, std::string_view packet);

/// Writes the catalog's /Metadata entry, if the document is PDF/A.
void writeDocumentMetadata(DocumentCore& core, Dictionary& catalog);

}  // namespace inkwell
