// Reading embedded CMaps on first use.
#include "platform/contentex/fonts/cmap_store.h"

#include "platform/cmap/predefined_cmaps.h"

namespace tabulon::platform {

std::shared_ptr<const CMap> CMapStore::find(const CObj& object, int depth) {
    constexpr int kMaxChain = 4;
    if (object.isName()) return predefinedCMap(object.name());
    if (!object.isStream() || depth >= kMaxChain) return nullptr;
    if (const auto known = embedded_.find(&object); known != embedded_.end()) return known->second;
    auto map = std::make_shared<CMap>(
        CMap::parse(resourceData(object), find(object["UseCMap"], depth + 1)));
    return embedded_[&object] = std::move(map);
}

std::optional<std::u16string> CMapStore::statedText(const CObj& font, std::uint32_t code) {
    const CObj& entry = font["ToUnicode"];
    if (entry.name().starts_with("Identity")) return std::u16string(1, code);
    return entry.isStream() ? find(entry)->unicode(code) : std::nullopt;
}

}  // namespace tabulon::platform
