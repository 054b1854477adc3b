// The CMaps that the fonts of a document refer to, each read once.
#pragma once

#include <unordered_map>

#include "platform/cmap/cmap.h"
#include "platform/contentex/pdf_values.h"

namespace tabulon::platform {

class CMapStore {
public:
    /// A CMap given as a name or a stream; null when it is neither or unknown.
    std::shared_ptr<const CMap> find(const CObj& object) { return find(object, 0); }

    /// What a font's /ToUnicode entry says of a code.
    std::optional<std::u16string> statedText(const CObj& font, std::uint32_t code);

private:
    std::shared_ptr<const CMap> find(const CObj& object, int depth);

    std::unordered_map<const CObj*, std::shared_ptr<const CMap>> embedded_;
};

}  // namespace tabulon::platform
