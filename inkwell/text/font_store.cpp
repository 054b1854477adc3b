// Font selection: from a request to the entries that show each character.
#include "inkwell/text/font_store.h"

#include <fmt/format.h>

#include <array>

#include "common/unicode.h"
#include "inkwell/core/error.h"

namespace inkwell {
void FontStore::PutEmbOpt(const PL_EmbedOptionTD& requested) {
    ++choiceGeneration_;
    EmbeddingOptions& embedding = options.embedding;
    embedding.mode = requested.mode;
    embedding.failOnRestriction = requested.failOnRestriction;
    embedding.embedUnencodedGlyphs = requested.embedUnencodedGlyphs;
    embedding.embedSymbolFonts = requested.embedSymbolFonts;
    // WriteFonts() reads this setting when the objects are written, so the last value set governs
    // every standard font of the document, including those selected earlier.
    embedding.embedStandardFonts = requested.embedStandardFonts;
    // Only the listing mode has a list; in any other, the pointer need not point at one.
    if (requested.mode != PL_EMBED_LISTED) return;
    for (int i = 0; i < requested.count && requested.faceNames; ++i)
        embedding.presetFaces.push_back(faceNameIn(requested.faceNames[i]));
}

// The layout becomes part of the entry's key, so one face embedded and not embedded gives two
// entries. A Type 1 face without a program stays on Encoded even where glyph ids were asked for.
FontLayout FontStore::layoutFor(const FontFace& face, EmbeddingKind kind, TextKind) const {
    if (hasProgram(kind)) return FontLayout::Subset;
    if (kind == EmbeddingKind::GlyphIds && !face.isType1()) return FontLayout::GlyphIds;
    return FontLayout::Encoded;
}

// Returns the one entry for a face source and variant, creating it on first demand. The index and
// the records keep pointers to entries, so entries_ must never move its elements.
FontEntry& FontStore::RegisterFont(const FontFace* face, FontVariant variant) {
    const auto key = std::pair(face ? face->info->source() : qlf::FaceSource(), variant);
    if (const auto found = entryIndex_.find(key); found != entryIndex_.end()) return *found->second;

    FontEntry& entry = entries_.emplace_back();
    entry.face = face;
    entry.variant = variant;
    // The entry is indexed only after it has been filled. If filling throws, removing it here
    // leaves no half-made font for WriteFonts() to find, and its number goes to the next entry.
    try {
        FillFontEntry(entry, core_.options.version.VersionIndex);
    } catch (...) {
        entries_.pop_back();
        throw;
    }
    // The size already includes the new entry, so the first font is number 1, named F1.
    entry.number = static_cast<int>(entries_.size());
    entry.resourceName = "F" + std::to_string(entry.number);
    if (variant.use == FontUse::NamedResource) {
        // Readers that edit a field find the font by this name.
        const std::string name = face ? face->baseFont : std::string(kBase14FontName);
        // The first entry to claim a base-font name keeps it. A later one, such as another variant
        // of the same face, stays with its F name, so two fonts never share a resource name.
        if (namedResources_.try_emplace(name, &entry).second) entry.resourceName = name;
    }
    entryIndex_.emplace(key, &entry);
    return entry;
}

// Records are keyed by request, horizontal entry and direction. The entry is therefore registered
// before the lookup, and a change of layout leads to a new record, not to a stale one.
FontNameRecord& FontStore::recordFor(const FaceRequest& request, const FontFace* face,
                                     FontVariant variant, bool downward) {
    FontEntry& horizontal = RegisterFont(face, variant);
    auto [found, isNew] = records_.try_emplace({request, &horizontal, downward});
    FontNameRecord& record = found->second;
    if (!isNew) return record;
    record.request = request;
    record.face = face;
    record.downward = downward;
    record.horizontal = &horizontal;
    // Upright glyphs need an entry of their own, as vertical writing is a property of the whole
    // font. Without two-byte codes or vertical glyphs, record.vertical stays null and text is
    // shown through the horizontal entry alone.
    if (downward && face && horizontal.hasTwoByteCodes() && face->info->hasVerticalGlyph()) {
        variant.vertical = true;
        record.vertical = &RegisterFont(face, variant);
    }
    return record;
}

// Selecting a font only registers it. It gets an object number, and so reaches the file, once
// use() or one of the handle lookups asks for it.
FontNameRecord& FontStore::ApplyFont(const PF_FontTD& font, TextKind kind, FontUse use,
                                     bool downward) {
    if (finished_) throw WriteError(PL_ERR_CALL_ORDER);
    const FaceRequest request = FaceRequest::of(font);
    const FontFace& face = faces_.GetFontInfo(request);
    const EmbeddingKind embedding = embedding_.CheckFontForSelection(face, kind, use);
    return recordFor(request, &face, {layoutFor(face, embedding, kind), kind, use, false, 0},
                     downward);
}

// The null face marks this font throughout: choose() takes its widths from base14Width(), and the
// object writer gives it a bare Type 1 dictionary.
FontNameRecord& FontStore::applyBase14Font() {
    if (finished_) throw WriteError(PL_ERR_CALL_ORDER);
    const FaceRequest request{std::u16string(kBase14FontName.begin(), kBase14FontName.end()), {}};
    return recordFor(request, nullptr,
                     {FontLayout::Encoded, TextKind::Unicode, FontUse::NamedResource, false, 0},
                     false);
}

// Finds a sibling entry of the same face that can show the unit. A Type 1 font moves to the plane
// that holds the glyph; others change to a layout by glyph, embedded or not. Use and direction are
// copied, so an upright entry leads to an upright one.
FontEntry& FontStore::uncoveredVariant(const FontEntry& entry, char32_t unit) {
    FontVariant variant = entry.variant;
    if (entry.subtype == FontSubtype::Type1) {
        variant.plane = entry.face->GetGlyphIndex(unit, variant.codeMode, false).type1.plane;
    } else {
        const EmbeddingKind kind = embedding_.GetEmbeddingClass(*entry.face);
        variant.layout =
            kind == EmbeddingKind::UncoveredEmbedded ? FontLayout::Subset : FontLayout::GlyphIds;
    }
    return RegisterFont(entry.face, variant);
}

// Null means that the face cannot have such an entry. Otherwise the result shares the face and
// differs in layout only; it is written with an embedded program and a CIDToGIDMap of zeros.
FontEntry* FontStore::missingGlyphsOf(const FontEntry& entry) {
    // A map from CIDs to glyph ids sends all its codes to the missing glyph: TrueType outlines.
    if (!entry.face || entry.subtype != FontSubtype::Type0 || !entry.cmap ||
        entry.face->info->getFontFileType() == qlf::FontFileType::CidKeyedCff ||
        !embedding_.mayEmbedUnencodedGlyphs(*entry.face))
        return nullptr;
    FontVariant variant = entry.variant;
    variant.layout = FontLayout::MissingGlyphs;
    return &RegisterFont(entry.face, variant);
}

bool FontStore::wantsOwnGlyph(const FontNameRecord& font, char32_t unit) const {
    // Readers may show these codes of Japanese and Korean CMaps as a yen or won sign or an
    // overline; the face's own glyph, by id, is what was meant.
    if (!options.EncodeOption || !font.horizontal->cmap ||
        font.horizontal->variant.use == FontUse::NamedResource)
        return false;
    const LanguageGroup language = font.face->language;
    if (unit == u'~') return language == LanguageGroup::Japanese;
    return unit == u'\\' &&
           (language == LanguageGroup::Japanese || language == LanguageGroup::Korean);
}

// Looks in the record's own face only, which must not be null. The width is filled in even when
// the glyph is not found, so the caller can still advance past it.
GlyphChoice FontStore::chooseOwn(const FontNameRecord& font, char32_t unit) {
    const FontFace& face = *font.face;
    GlyphChoice choice;
    const FaceGlyph glyph = face.GetGlyphIndex(unit, font.kind(), false);
    choice.found = glyph.found;
    choice.width = face.GetGlyphIdWidth(glyph.glyph, false);
    choice.horizontal = font.horizontal;
    // Being in the face is not enough: the entry's encoding must reach the character too. A
    // missing glyph stays on the original entry, since no variant of this face would show it.
    if (glyph.found && (!choice.horizontal->covers(unit) || wantsOwnGlyph(font, unit)))
        choice.horizontal = &uncoveredVariant(*choice.horizontal, unit);
    // For other units choice.vertical stays null, though the record has an upright entry. Glyph
    // indices skip the character test because they are not characters.
    if (font.vertical && (font.kind() == TextKind::GlyphIndices || IsVerticalUnit(unit))) {
        choice.vertical = font.vertical;
        if (glyph.found && !choice.vertical->covers(unit))
            choice.vertical = &uncoveredVariant(*choice.vertical, unit);
        const FaceGlyph upright = face.GetGlyphIndex(unit, font.kind(), true);
        choice.verticalAdvance = face.GetGlyphIdWidth(upright.glyph, true);
    }
    return choice;
}

GlyphChoice FontStore::choose(const FontNameRecord& font, char32_t unit) {
    // The base-14 font counts every unit as found, so it never reaches the fallback search, which
    // needs a face.
    if (!font.face) return {font.horizontal, nullptr, base14Width(unit), 0, true, false};
    GlyphChoice choice = chooseOwn(font, unit);
    // A glyph index has meaning only in its own face, so it is never looked up in another.
    if (choice.found || font.kind() == TextKind::GlyphIndices) return choice;
    const FontFace* other = faces_.findFallback(*font.face, unit);
    if (!other) return choice;
    const EmbeddingKind kind = embedding_.checkFallback(*other, TextKind::Unicode);
    const FontVariant variant{layoutFor(*other, kind, TextKind::Unicode), TextKind::Unicode,
                              font.horizontal->variant.use, false, 0};
    // The fallback keeps the style, use and direction of the request but takes the other face's
    // name. Its record is shared by later characters that fall back to the same face.
    FontNameRecord& fallback =
        recordFor({other->name, font.request.style}, other, variant, font.downward);
    choice = chooseOwn(fallback, unit);
    choice.fallback = true;
    return choice;
}

// The missing glyph is noted before the option is tested, so it is on record even when nothing is
// thrown. Only the first UTF-16 unit is kept: U+1F600 is noted as D83D, while the error text gives
// the full code point.
void FontStore::reportMissing(const FontNameRecord& font, char32_t unit) {
    std::array<char16_t, 2> units{};
    missingGlyph_ = {tabulon::unitsOf(unit, units).front(), font.request.name};
    if (!options.MissingGlyphOption) return;
    if (core_.options.isPdfA() && conformance_.pdfA.enforced())
        throw WriteError(PL_ERR_PDFA_MISSING_GLYPH);
    throw fontError(PL_ERR_GLYPH_NOT_FOUND, font.request.name,
                    tabulon::toUtf16(fmt::format(" U+{:04X}", unsigned{unit})));
}

// The object number is assigned once and marks the entry for writing; WriteFonts() skips entries
// without one. Outside any content there is no resource list to add to, and just the name and
// number are returned.
NamedFont FontStore::use(FontEntry& entry) {
    if (!entry.object) entry.object = core_.objects.NewObjectNumber();
    if (ContentContext* context = core_.content.CurrentContext()) {
        context->resources.fonts.add(entry.resourceName, entry.object);
        context->resources.procSets |= kProcSetText;
    }
    return {entry.resourceName, entry.object};
}

// Unlike use(), this leaves the current content's resources alone; the caller gets the name and
// object to list where they are needed.
NamedFont FontStore::LookupFontHandle(const PF_FontTD& font) {
    FontEntry& entry =
        *ApplyFont(font, TextKind::Unicode, FontUse::NamedResource, false).horizontal;
    if (!entry.object) entry.object = core_.objects.NewObjectNumber();
    return {entry.resourceName, entry.object};
}

NamedFont FontStore::base14Font() {
    FontEntry& entry = *applyBase14Font().horizontal;
    if (!entry.object) entry.object = core_.objects.NewObjectNumber();
    return {entry.resourceName, entry.object};
}

// Must come after WriteFonts(), which does nothing once finished_ is set. Records and indexes
// point to entries, and entries to faces, so each is cleared before what it points to. Pointers to
// entries held elsewhere are invalid afterwards.
void FontStore::FinishFonts() {
    finished_ = true;
    records_.clear();
    entryIndex_.clear();
    namedResources_.clear();
    entries_.clear();
    faces_.clear();
}

}  // namespace inkwell
