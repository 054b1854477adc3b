// Fonts that a caller supplies in addition to the installed ones.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qlf {

struct FS_ExtraFonts {
    /// UTF-8 paths of TrueType, OpenType and Type 1 files. Their faces are preferred to installed
    /// faces of the same name. A file that cannot be read as a font adds no face.
    std::vector<std::string> files;

    /// The only faces that may stand in for a character that the chosen face lacks, in order of
    /// preference; they are embedded where they allow it. Without a list, none does, and such a
    /// character is missing.
    std::optional<std::vector<std::u16string>> fallbackFaces;
};

struct FS_ExtraFontManager {
    FS_ExtraFonts* fonts = nullptr;
};

}  // namespace qlf
