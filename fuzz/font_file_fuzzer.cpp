// Feeds arbitrary bytes to the font reader: as a face, its metrics, glyphs and subset, and as a
// Type 1 program to cut into its parts.
#include "common/temporary_file.h"
#include "platform/fontis/font_info.h"
#include "platform/fontis/type1_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    qlf::wholeType1Program(bytes);

    const tabulon::TemporaryFile file(".font", {data, size});
    const auto font = qlf::FS_FontInfo::open({file.path(), 0, {}, {}});
    if (!font) return 0;
    font->getOutlineTextMetrics();
    font->getPostScriptName();
    font->getName(qlf::FontName::Family);
    std::vector<qlf::GlyphId> glyphs;
    for (const char16_t character : {u'A', u'\u3042', u'\u65e5'}) {
        for (const bool vertical : {false, true}) {
            if (const auto glyph = font->getGlyphID(character, vertical)) {
                font->getGlyphWidth(*glyph, vertical);
                glyphs.push_back(*glyph);
            }
        }
    }
    font->getEmbedFont(glyphs);
    return 0;
}
