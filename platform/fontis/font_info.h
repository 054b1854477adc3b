// One opened face: its names, metrics, glyphs and program.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/cmap/cmap.h"
#include "platform/fontis/font_catalog.h"
#include "platform/fontis/font_program.h"
#include "platform/fontis/type1_planes.h"

namespace qlf {

enum class FontFileType { Type1, TrueType, Cff, CidKeyedCff };

/// By the font's own licence bits. `Limited` forbids subsets or outlines.
enum class EmbedStatus { Allowed, Restricted, Limited };

/// The numbers are those of OpenType's name table.
enum class FontName { Copyright = 0, Family = 1, Manufacturer = 8, LicenseDescription = 13 };

/// Lengths are in thousandths of the em.
struct FS_NewTextMetricEx {
    float ascent = 0;
    float descent = 0;  ///< Positive below the baseline.
    float averageWidth = 0;
    float maximumWidth = 0;
    float italicAngle = 0;
    std::array<float, 4> box{};  ///< Left, bottom, right, top.
    std::array<std::uint32_t, 4> unicodeRanges{};
    std::array<std::uint32_t, 2> codePages{};

    bool hasUnicodeRange(unsigned bit) const { return unicodeRanges[bit / 32] >> bit % 32 & 1; }
    bool hasCodePage(unsigned bit) const { return codePages[bit / 32] >> bit % 32 & 1; }
};

using FS_CIDSystemInfo = tabulon::platform::CidSystemInfo;

/// In a CID-keyed face, every glyph id of this interface is a CID. Widths are in thousandths of
/// the em. An object serves one thread at a time.
class FS_FontInfo {
public:
    /// Null if the file is gone or holds no usable outline font.
    static std::unique_ptr<FS_FontInfo> open(const FaceSource& source);

    /// The usable face of that name that is nearest in style; null if there is none.
    static std::unique_ptr<FS_FontInfo> createFont(std::u16string_view name, FontStyle style,
                                                   FontCatalog& catalog);

    struct Parts;
    explicit FS_FontInfo(std::unique_ptr<Parts> parts);
    ~FS_FontInfo();

    const FaceSource& source() const;
    FontFileType getFontFileType() const;
    FontStyle getFontStyle() const { return source().style; }
    bool isFixedWidthFont() const;
    bool hasVerticalGlyph() const;
    EmbedStatus getEmbedStatus() const;
    const FS_NewTextMetricEx& getOutlineTextMetrics() const;
    std::optional<FS_CIDSystemInfo> getCIDSystemInfo() const;

    // Both are empty if the face has no such name.
    std::string getPostScriptName() const;
    std::u16string getName(FontName name) const;

    std::optional<GlyphId> getGlyphID(char32_t character, bool vertical) const;
    bool hasGlyph(GlyphId glyph) const;
    float getGlyphWidth(GlyphId glyph, bool vertical) const;
    float getDefaultCharWidth() const { return getGlyphWidth(0, false); }
    /// How far above the baseline an upright glyph hangs from its origin in vertical text; empty
    /// for a face without vertical metrics.
    std::optional<float> getVerticalOrigin(GlyphId glyph) const;

    /// Null unless the face's glyphs go by name: file types Type1 and Cff.
    const Type1Planes* planes() const;

    /// A Type 1 program whole, a TrueType subset or a bare CFF subset, with unchanged glyph ids.
    /// Empty if the file is too damaged for that.
    std::optional<FontProgram> getEmbedFont(std::span<const GlyphId> glyphs) const;

private:
    std::unique_ptr<Parts> parts_;
};

/// The usable faces that go by `name`, the most regular first.
std::vector<std::unique_ptr<FS_FontInfo>> FS_EnumFontFamilies(std::u16string_view name,
                                                              FontCatalog& catalog);

}  // namespace qlf
