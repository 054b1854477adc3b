// From the content interpreter's codes to the library's.
#include "glyphpull/extract_error.h"

#include "platform/contentex/contentex.h"

namespace glyphpull {

// Translates the interpreter's codes into the library's smaller set, and throws the translated
// code for anything but success.
int MapContentexError(int code) {
    using namespace tabulon::platform;
    switch (code) {
    case kContentOk: return EXTRACT_OK;
    case kContentNotPdf:
    case kContentDamaged: return EXTRACT_UNREADABLE;
    case kContentWrongPassword:
    case kContentUnsupportedSecurity: return EXTRACT_DENIED;
    case kContentOutOfMemory: return EXTRACT_OUT_OF_MEMORY;
    // A code without a case of its own still counts as a failure, so check throws for it.
    default: return EXTRACT_ERROR;
    }
}

void check(int code) {
    if (const int result = MapContentexError(code); result != EXTRACT_OK)
        throw ExtractError(result);
}

}  // namespace glyphpull
