// The faces that can be asked for: the caller's, PDF's standard 14 and the installed ones.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fontis/extra_fonts.h>

namespace qlf {

struct FontStyle {
    static constexpr int kRegularWeight = 400;
    static constexpr int kHeaviestRegularWeight = 500;

    int weight = kRegularWeight;
    bool italic = false;

    bool isBold() const { return weight > kHeaviestRegularWeight; }
    auto operator<=>(const FontStyle&) const = default;
};

/// Where a face is, and what is known of it without opening it.
struct FaceSource {
    std::string path;
    int index = 0;             ///< In a collection.
    std::string standardName;  ///< Set if the face stands in for a standard font.
    FontStyle style;

    auto operator<=>(const FaceSource&) const = default;
};

struct ListedFace;
using FaceList = std::vector<std::shared_ptr<const ListedFace>>;

/// The installed faces are listed once in a process. An object serves one thread at a time.
class FontCatalog {
public:
    /// Not owned; may be null.
    void setExtraFonts(const FS_ExtraFontManager* manager) { manager_ = manager; }

    /// The faces of that family, or else with that full or PostScript name, best match first.
    std::vector<FaceSource> find(std::u16string_view name, FontStyle style);

    /// The names of the faces that may stand in for one that lacks `character`, best first.
    std::vector<std::u16string> getEudcFontNames(char32_t character, FontStyle style);

private:
    const FS_ExtraFonts* extraFonts() const { return manager_ ? manager_->fonts : nullptr; }
    FaceList extraFaces();

    const FS_ExtraFontManager* manager_ = nullptr;
    std::map<std::string, FaceList> scannedFiles_;
};

}  // namespace qlf
