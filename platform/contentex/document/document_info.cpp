// Reading the information dictionary and the outline tree.
#include "platform/contentex/document/document_info.h"

#include <fmt/format.h>

#include <unordered_set>

#include "common/unicode.h"
#include "platform/contentex/page/page_frame.h"

namespace tabulon::platform {

std::u16string textUpToNul(const CObj& value) {
    const std::u16string text = value.text();
    return text.substr(0, text.find(u'\0'));
}

ContentDocInfo readDocumentInfo(const VELLUM::CSourFile& file) {
    constexpr std::size_t kMaxUnits = 255;
    const auto entry = [&](std::string_view key) {
        return std::u16string(cutToUnits(textUpToNul(file.trailer()["Info"][key]), kMaxUnits));
    };
    ContentDocInfo info{.title = entry("Title"),
                        .subject = entry("Subject"),
                        .author = entry("Author"),
                        .keywords = entry("Keywords"),
                        .company = entry("Company"),
                        .creator = entry("Creator"),
                        .producer = entry("Producer"),
                        .created = entry("CreationDate"),
                        .modified = entry("ModDate")};
    // An update may raise the version in the catalog.
    info.version = std::max(file.headerVersion(), file.catalog()["Version"].name().substr(0, 3));
    if (!file.pageTree().pages.empty()) {
        const RectTD box = PageFrame::of(file.pageTree().pages.front()).box;
        info.paperSize = fmt::format("{:.0f} x {:.0f} pt", box.width(), box.height());
    }
    return info;
}

std::vector<const CObj*> listOutline(const CObj& catalog) {
    std::vector<const CObj*> entries;
    std::unordered_set<const CObj*> visited{&catalog["Outlines"]};
    for (std::vector pending{&catalog["Outlines"]["First"]}; !pending.empty();) {
        const CObj& entry = *pending.back();
        pending.pop_back();
        if (!entry.isDictionary() || !visited.insert(&entry).second) continue;
        entries.push_back(&entry);
        pending.push_back(&entry["Next"]);
        pending.push_back(&entry["First"]);
    }
    return entries;
}

}  // namespace tabulon::platform
