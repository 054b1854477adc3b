// Lets all cells that look alike share one style.
#pragma once

#include <cstring>
#include <unordered_map>

#include "sheetbridge/style_mapper.h"

namespace ILLCpp {

/// Refers to the texts of the cell records that it has seen, so they must outlive it.
class StyleCache {
public:
    explicit StyleCache(const SheetStyleMapper& mapper) : mapper_(mapper) {}

    const std::shared_ptr<Ledgerloom::Style>& styleOf(const CLLCell& cell);

private:
    /// Everything that SheetStyleMapper::ConvertCellStyle reads. Numbers are kept as bit patterns,
    /// so that even a NaN equals itself.
    struct Look {
        explicit Look(const CLLCell& cell);
        bool operator==(const Look&) const = default;

        using ColorBits = std::array<std::uint32_t, 3>;
        struct Numbers {
            std::array<ColorBits, BorderSideCount> borderColors;
            ColorBits fillColor;
            ColorBits fontColor;
            std::uint64_t fontSize;
            std::array<bool, BorderSideCount> hasBorder;
            bool hasFill, hasFont, bold, italic;
            std::array<std::uint16_t, 3> placement;

            /// Every cell is looked up, and comparing the bytes that are hashed is quickest.
            bool operator==(const Numbers& other) const {
                return std::memcmp(this, &other, sizeof other) == 0;
            }
        };

        Numbers numbers{};
        std::u16string_view fontName;
        std::u16string_view numberFormat;
    };

    struct Hash {
        std::size_t operator()(const Look& look) const;
    };

    const SheetStyleMapper& mapper_;
    std::unordered_map<Look, std::shared_ptr<Ledgerloom::Style>, Hash> styles_;
};

}  // namespace ILLCpp
