// The images of a document as numbered files.
#pragma once

#include "glyphpull/source_document.h"

namespace glyphpull {

/// Throws ExtractError when a file cannot be written; those before it stay.
void writeImageFiles(const SourceDocument& document, PageRange range, const std::string& baseName,
                     int dotsPerInch);

int countExistingImageFiles(const SourceDocument& document, PageRange range,
                            const std::string& baseName);

}  // namespace glyphpull
