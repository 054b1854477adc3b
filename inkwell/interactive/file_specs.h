// File specifications (ISO 32000-1, 7.11) of the files that links, outline items, sounds and movies
// name.
#pragma once

#include <string>
#include <string_view>

#include "inkwell/core/document_core.h"

namespace inkwell {

/// The path in the form of a file specification string: "/" between folders, and a drive "C:"
/// as the first folder "/C". Paths with "/" already stay as they are.
std::string ToFileSpecPath(std::string_view path);

/// What follows the last "/" or "\", or the whole path.
std::string_view fileNameOf(std::string_view path);

/// Writes a file specification dictionary for a file that is not embedded, as the body of the
/// current object.
void WriteFileSpecDictionary(TokenWriter& tokens, std::string_view path);

/// The file specification of a link or outline item's file, as an object of its own: the path with
/// "/" for every "\".
ObjectRef addLinkFileSpec(DocumentCore& core, std::u16string_view file);

}  // namespace inkwell
