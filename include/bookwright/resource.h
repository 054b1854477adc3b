// The numbered tables that the records of one workbook file refer to.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include <bookwright/font.h>
#include <bookwright/style.h>

namespace Ledgerloom {

struct FormatStruct {
    int id = 0;
    std::u16string text;
};

/// Lives for one save or one load.
class Resource {
public:
    /// The file format has no font of this index.
    static constexpr std::size_t skippedFontIndex = 4;

    std::vector<std::unique_ptr<Font>> fonts;    ///< By font index.
    std::vector<std::shared_ptr<Style>> styles;  ///< By XF index.

    /// Appends a font, leaving the skipped entry null, and returns its index.
    std::size_t addFont(std::unique_ptr<Font> font) {
        if (fonts.size() == skippedFontIndex) fonts.emplace_back();
        fonts.push_back(std::move(font));
        return fonts.size() - 1;
    }

    /// The font of an index, or null if there is none.
    [[nodiscard]] Font* findFont(std::size_t index) const {
        return index < fonts.size() ? fonts[index].get() : nullptr;
    }

    void addFormat(int id, std::u16string text) {
        formatPositions_.try_emplace(id, formats_.size());
        formats_.push_back({id, std::move(text)});
    }

    /// The first format of an id, or null if there is none.
    [[nodiscard]] const FormatStruct* findFormat(int id) const {
        const auto found = formatPositions_.find(id);
        return found == formatPositions_.end() ? nullptr : &formats_[found->second];
    }

    [[nodiscard]] const std::vector<FormatStruct>& formats() const { return formats_; }

private:
    std::vector<FormatStruct> formats_;
    std::map<int, std::size_t> formatPositions_;
};

}  // namespace Ledgerloom
