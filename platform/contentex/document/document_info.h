// What a document says about itself: its information entries and its outline.
#pragma once

#include <pagewalker/source_file.h>

#include "platform/contentex/records.h"

namespace tabulon::platform {

ContentDocInfo readDocumentInfo(const VELLUM::CSourFile& file);

/// The outline's entries, depth first. Each comes once, even if the links run in a circle.
std::vector<const VELLUM::CObj*> listOutline(const VELLUM::CObj& catalog);

/// A text string, up to its first U+0000 if it has one.
std::u16string textUpToNul(const VELLUM::CObj& value);

}  // namespace tabulon::platform
