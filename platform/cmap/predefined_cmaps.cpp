// Finding and keeping the predefined CMaps.
#include "platform/cmap/predefined_cmaps.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>

#include "common/ascii.h"
#include "common/file.h"

namespace tabulon::platform {
namespace {

constexpr std::array kCollections{"Adobe-Japan1", "Adobe-GB1", "Adobe-CNS1",
                                  "Adobe-Korea1", "Adobe-KR",  "Adobe-Japan2"};

/// A name comes from a document and becomes part of a path.
bool isPlainName(std::string_view name) {
    return std::ranges::all_of(
        name, [](char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '-'; });
}

std::shared_ptr<const CMap> load(std::string_view name) {
    if (name == "Identity-H" || name == "Identity-V")
        return std::make_shared<CMap>(CMap::identity(name.ends_with('V')));
    if (!isPlainName(name)) return nullptr;
    for (const char* collection : kCollections) {
        const auto path = std::filesystem::path(TABULON_CMAP_FOLDER) / collection / name;
        if (std::error_code error; std::filesystem::is_regular_file(path, error))
            return std::make_shared<CMap>(CMap::parse(MappedFile(path).bytes()));
    }
    return nullptr;
}

/// Bit 1 << x for each PDF 1.x that defines the CMap (ISO 32000-1, 9.7.5.2): composite fonts came
/// with PDF 1.2, the HKSCS and GBK2K CMaps with 1.4 and the UTF-16 ones with 1.5.
std::uint32_t definingVersions(std::string_view name) {
    constexpr int kLatestVersion = 7;
    const auto fromVersion = [](int first) {
        return ((1U << (kLatestVersion + 1)) - 1) & ~((1U << first) - 1);
    };
    if (name.find("-UTF16-") != std::string_view::npos) return fromVersion(5);
    if (name.starts_with("HKscs-") || name.starts_with("GBK2K-")) return fromVersion(4);
    return fromVersion(2);
}

}  // namespace

std::shared_ptr<const CMap> FindCmap(std::string_view name, std::uint32_t versionMask) {
    if ((definingVersions(name) & versionMask) == 0) return nullptr;
    return predefinedCMap(name);
}

std::shared_ptr<const CMap> predefinedCMap(std::string_view name) {
    // Recursive, because loading one CMap may ask for the one it builds on.
    static std::recursive_mutex mutex;
    static std::map<std::string, std::shared_ptr<const CMap>, std::less<>> loaded;

    const std::scoped_lock lock(mutex);
    if (const auto known = loaded.find(name); known != loaded.end()) return known->second;
    auto map = load(name);
    if (map) loaded.emplace(name, map);
    return map;
}

std::shared_ptr<const CMap> collectionToUnicode(const CidSystemInfo& collection) {
    return predefinedCMap(collection.registry + "-" + collection.ordering + "-UCS2");
}

}  // namespace tabulon::platform
