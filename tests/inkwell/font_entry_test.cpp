// The encoding, CMap and character collection that a face's font dictionary is given.
#include <gtest/gtest.h>

#include "common/unicode.h"
#include "inkwell/core/error.h"
#include "inkwell/text/font_entry.h"

namespace inkwell::test {
namespace {

// Just the face and the variant are filled in here; FillFontEntry derives the encoding and the
// ordering bits from them for the given version. The entry holds a pointer to the face, so the
// face must outlive the entry that is returned. An error thrown by FillFontEntry passes straight
// through, which the test of undefined CMaps relies on.
FontEntry entryOf(const FontFace& face, FontLayout layout, bool vertical, int versionIndex) {
    FontEntry entry;
    entry.face = &face;
    entry.variant.layout = layout;
    entry.variant.vertical = vertical;
    FillFontEntry(entry, versionIndex);
    return entry;
}

TEST(FontEntries, CjkFacesTakeTheCMapAndCollectionThatTheirVersionDefines) {
    FontFaces faces;
    const FontFace& japanese = faces.GetFontInfo({u"IPAPGothic", {}});
    const FontFace& korean = faces.GetFontInfo({u"NanumGothic", {}});
    const FontFace& latin = faces.GetFontInfo({u"Liberation Sans", {}});
    // The version is the minor number of the PDF version: 4 still takes the UCS2 CMap of the
    // Japanese face, 5 takes the UTF16 one. The vertical flag picks the suffix, so Korean at 7
    // with vertical set gives UniKS-UTF16-V. The Latin row shows that a face outside these
    // collections gets a simple encoding and no ordering bits.
    const struct {
        const FontFace* face;
        FontLayout layout;
        bool vertical;
        int version;
        const char* encoding;
        std::uint32_t orderingBits;
    } cases[] = {
        {&japanese, FontLayout::Encoded, false, 2, "UniJIS-UCS2-H", kJapan1Ordering},
        {&japanese, FontLayout::Encoded, true, 4, "UniJIS-UCS2-V", kJapan1Ordering},
        {&japanese, FontLayout::Encoded, false, 5, "UniJIS-UTF16-H", kJapan1Ordering},
        {&korean, FontLayout::Encoded, true, 7, "UniKS-UTF16-V", kKorea1Ordering},
        // Embedded, or by glyph id, the CIDs are the face's glyph ids.
        {&japanese, FontLayout::Subset, false, 7, "Identity-H", 0},
        {&korean, FontLayout::GlyphIds, true, 2, "Identity-V", 0},
        {&latin, FontLayout::Encoded, false, 7, "WinAnsiEncoding", 0},
    };
    for (const auto& c : cases) {
        const FontEntry entry = entryOf(*c.face, c.layout, c.vertical, c.version);
        EXPECT_EQ(entry.encoding, c.encoding) << c.version;
        EXPECT_EQ(entry.orderingBits, c.orderingBits) << c.encoding;
    }
}

TEST(FontEntries, ACMapThatTheVersionDoesNotDefineIsAnError) {
    FontFaces faces;
    const FontFace& japanese = faces.GetFontInfo({u"IPAPGothic", {}});
    const struct {
        FontLayout layout;
        int version;
        const char* name;
    } cases[] = {// Before PDF 1.2, which brought composite fonts.
                 {FontLayout::Encoded, 1, "UniJIS-UCS2-H"},
                 {FontLayout::Subset, 0, "Identity-H"}};
    for (const auto& c : cases) {
        try {
            entryOf(japanese, c.layout, false, c.version);
            // Reached just when entryOf returns, so a version that quietly accepts the CMap fails
            // here instead of passing with no check made.
            ADD_FAILURE() << c.name;
        } catch (const WriteError& error) {
            EXPECT_EQ(error.code(), PL_ERR_CMAP);
            EXPECT_EQ(tabulon::toUtf8(error.message()),
                      std::string("FindCmap error, cmap name is : ") + c.name);
        }
    }
    // Western faces need no CMap, whatever the version.
    EXPECT_NO_THROW(
        entryOf(faces.GetFontInfo({u"Liberation Sans", {}}), FontLayout::Subset, false, 1));
}

}  // namespace
}  // namespace inkwell::test
