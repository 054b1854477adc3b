// The data of an inline image (ISO 32000-1, 8.9.7), whose length is not written anywhere.
#pragma once

#include <pagewalker/lexer.h>

#include "platform/contentex/images/image_source.h"

namespace tabulon::platform {

/// `scanner` stands just after "ID" and is moved past "EI".
ImageSource readInlineImage(CObj dictionary, VELLUM::TextScanner& scanner);

}  // namespace tabulon::platform
