// A failure on its way out of the library.
#pragma once

#include <glyphpull/glyphpull.h>

#include <exception>

namespace glyphpull {

struct ExtractError : std::exception {
    explicit ExtractError(int result) : code(result) {}

    /// An ExtractResult.
    int code;
};

/// The library's result for one of the content interpreter's.
int MapContentexError(int code);

/// Throws unless the interpreter's `code` means success.
void check(int code);

}  // namespace glyphpull
