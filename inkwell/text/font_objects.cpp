// The objects of the fonts that have been used, written when the document is closed.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <random>
#include <set>

#include "common/random.h"
#include "inkwell/core/error.h"
#include "inkwell/security/xmp_metadata.h"
#include "inkwell/text/font_store.h"
#include "inkwell/text/to_unicode.h"

namespace inkwell {
namespace {

// FontDescriptor flags (ISO 32000-1, 9.8.2).
constexpr int kFixedPitch = 1, kSerif = 2, kSymbolic = 4, kScript = 8, kNonsymbolic = 32,
              kItalic = 64;

constexpr int kTagLetters = 6;
constexpr int kLetters = 26;

/// Six capital letters and a plus sign. Each subset in a process gets the tag after the last one,
/// so that two subsets of one face never share a name.
std::string nextSubsetTag() {
    static std::mutex mutex;
    static std::string tag;
    const std::scoped_lock lock(mutex);
    if (tag.empty()) {
        std::array<std::uint8_t, kTagLetters> random{};
        tabulon::fillRandom(random);
        for (const std::uint8_t byte : random) tag += static_cast<char>('A' + byte % kLetters);
    }
    for (int i = kTagLetters - 1; i >= 0; --i) {
        if (tag[static_cast<std::size_t>(i)] != 'Z') {
            ++tag[static_cast<std::size_t>(i)];
            break;
        }
        tag[static_cast<std::size_t>(i)] = 'A';
    }
    return tag + "+";
}

/// One entry of /W: consecutive CIDs with a width each, or a range that shares one.
struct CIDWidthRun {
    std::uint16_t first = 0;
    std::uint16_t last = 0;  ///< 0 for the list form.
    std::vector<int> widths;
};

/// Lists runs of consecutive CIDs; three or more of one width become a range.
std::vector<CIDWidthRun> BuildCIDWidthArray(const UsedCodes& codes, int defaultWidth) {
    std::vector<CIDWidthRun> runs;
    int previous = -2;
    for (const auto& [cid, used] : codes) {
        if (used.width == defaultWidth) continue;
        const bool adjacent = cid == previous + 1;
        previous = cid;
        if (!runs.empty() && adjacent) {
            CIDWidthRun& run = runs.back();
            if (run.last != 0 && run.widths[0] == used.width) {
                run.last = cid;
                continue;
            }
            if (run.last == 0) {
                const std::size_t n = run.widths.size();
                if (n >= 2 && run.widths[n - 1] == used.width && run.widths[n - 2] == used.width) {
                    run.widths.resize(n - 2);
                    const auto start = static_cast<std::uint16_t>(cid - 2);
                    if (run.widths.empty()) runs.pop_back();
                    runs.push_back({start, cid, {used.width}});
                } else {
                    run.widths.push_back(used.width);
                }
                continue;
            }
        }
        runs.push_back({cid, 0, {used.width}});
    }
    return runs;
}

/// The position vector's height above the glyph origin that readers take by default.
constexpr int kVerticalOrigin = 880;

/// The /W2 entries of the upright glyphs whose advance or origin is not the default: consecutive
/// CIDs share a list of {advance, x and y of the position vector}. The vector puts the origin in
/// the middle of the glyph's width, where readers put it by default, and at the face's own height.
std::vector<CIDWidthRun> BuildCIDVerticalMetrics(const UsedCodes& codes,
                                                 const qlf::FS_FontInfo& face) {
    std::vector<CIDWidthRun> runs;
    int previous = -2;
    for (const auto& [cid, used] : codes) {
        const auto origin = face.getVerticalOrigin(used.glyph);
        const int height = origin ? static_cast<int>(std::lround(*origin)) : kVerticalOrigin;
        if (used.verticalAdvance == UsedGlyph::kDefaultVerticalAdvance && height == kVerticalOrigin)
            continue;
        if (runs.empty() || cid != previous + 1) runs.push_back({cid, 0, {}});
        previous = cid;
        runs.back().widths.insert(runs.back().widths.end(),
                                  {-used.verticalAdvance, used.width / 2, height});
    }
    return runs;
}

int truncated(float value) {
    return static_cast<int>(value);
}

class FontObjectWriter {
public:
    /// A Type 1 program goes in whole, so all entries of its face share one stream.
    using WholePrograms = std::map<const FontFace*, ObjectRef>;

    /// `standardByName`: a standard font that is not embedded is written as its name alone.
    FontObjectWriter(DocumentCore& core, FontEntry& entry, WholePrograms& wholePrograms,
                     bool standardByName)
        : core_(core),
          entry_(entry),
          wholePrograms_(wholePrograms),
          standardByName_(standardByName) {}

    void write() {
        if (!entry_.face) {
            writeBase14();
        } else if (entry_.subtype == FontSubtype::Type0) {
            writeType0();
        } else {
            writeSimple();
        }
    }

private:
    TokenWriter& tokens() { return core_.tokens; }
    bool embedded() const { return entry_.variant.layout == FontLayout::Subset || missingGlyphs(); }
    bool missingGlyphs() const { return entry_.variant.layout == FontLayout::MissingGlyphs; }
    const FontFace& face() const { return *entry_.face; }
    const qlf::FS_NewTextMetricEx& metrics() const { return face().info->getOutlineTextMetrics(); }

    /// The font dictionary, which comes after the objects that it refers to.
    template <class WriteRest>
    void writeFontDictionary(std::string_view subtype, std::string_view baseFont,
                             WriteRest&& writeRest) {
        core_.objects.write(ObjectKind::Font, entry_.object, [&] {
            auto font = tokens().dictionary();
            font.name("Type", "Font");
            font.name("Subtype", subtype);
            font.name("BaseFont", baseFont);
            font.name("Name", entry_.resourceName);
            writeRest(font);
        });
    }

    void writeBase14() {
        writeFontDictionary("Type1", kBase14FontName, [](Dictionary&) {});
    }

    int flags() const {
        int flags = kSerif | kScript;
        if (face().info->isFixedWidthFont()) flags |= kFixedPitch;
        flags |= face().coding == FontCoding::Plain ? kNonsymbolic : kSymbolic;
        if (face().info->getFontStyle().italic) flags |= kItalic;
        return flags;
    }

    ObjectRef writeProgram(const qlf::FontProgram& program, std::string_view subtype) {
        return core_.objects.add(ObjectKind::Direct, [&] {
            auto stream = tokens().dictionary();
            const std::array<std::string_view, 3> keys = {"Length1", "Length2", "Length3"};
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (program.lengths[i] > 0)
                    stream.integer(keys[i], static_cast<std::int64_t>(program.lengths[i]));
            if (!subtype.empty()) stream.name("Subtype", subtype);
            core_.streams.WriteStream(stream, program.data);
        });
    }

    std::optional<qlf::FontProgram> program() {
        std::vector<qlf::GlyphId> glyphs;
        for (const auto& [code, used] : entry_.usedCodes) glyphs.push_back(used.glyph);
        auto program = face().info->getEmbedFont(glyphs);
        if (!program) {
            const bool type1 = face().info->getFontFileType() == qlf::FontFileType::Type1;
            throw fontError(type1 ? PL_ERR_FONT_TYPE1_DATA : PL_ERR_FONT_TRUETYPE_DATA,
                            face().name);
        }
        return program;
    }

    /// `programKey` is empty for a font without a program.
    ObjectRef writeDescriptor(const std::string& fontName, int flags, std::string_view programKey,
                              ObjectRef program, std::string_view cidSet = {},
                              std::string_view glyphNames = {}) {
        const ObjectRef cidSetObject =
            cidSet.empty() ? ObjectRef() : core_.objects.add(ObjectKind::Direct, [&] {
                auto stream = tokens().dictionary();
                core_.streams.WriteStream(stream, cidSet);
            });
        return core_.objects.add(ObjectKind::Font, [&] {
            const qlf::FS_NewTextMetricEx& m = metrics();
            auto descriptor = tokens().dictionary();
            descriptor.name("Type", "FontDescriptor");
            descriptor.integer("Ascent", truncated(m.ascent));
            descriptor.integer("CapHeight", truncated(m.ascent));
            descriptor.integer("Descent", -truncated(m.descent));
            descriptor.integer("Flags", flags);
            {
                auto box = descriptor.array("FontBBox");
                for (const float value : m.box) tokens().WriteInteger(std::lround(value));
            }
            descriptor.name("FontName", fontName);
            descriptor.integer("ItalicAngle", truncated(m.italicAngle));
            descriptor.integer("StemV", 0);
            if (truncated(m.averageWidth) != 0)
                descriptor.integer("AvgWidth", truncated(m.averageWidth));
            if (truncated(m.maximumWidth) != 0)
                descriptor.integer("MaxWidth", truncated(m.maximumWidth));
            if (program) descriptor.reference(programKey, program);
            descriptor.stringIfSet("CharSet", glyphNames);
            if (cidSetObject) descriptor.reference("CIDSet", cidSetObject);
        });
    }

    /// PDF/A wants the licence of every font that is not a Type 1 font (ISO 19005-1, 6.3.5).
    ObjectRef writeRights(const std::string& fontName) {
        if (!core_.options.isPdfA()) return {};
        const qlf::FS_FontInfo& info = *face().info;
        return WriteMetadataStream(
            core_, BuildFontXmpPacket({fontName, info.getName(qlf::FontName::Copyright),
                                       info.getName(qlf::FontName::Manufacturer),
                                       info.getName(qlf::FontName::LicenseDescription)}));
    }

    /// Under PDF/A, the names of the glyphs of an embedded Type 1 program, which goes in whole.
    std::string charSet() const {
        if (!core_.options.isPdfA()) return {};
        const qlf::Type1Planes& planes = *face().info->planes();
        std::set<std::string> names;
        for (qlf::GlyphId glyph = 1; planes.getType1GlyphIDCode(glyph); ++glyph)
            names.insert(planes.getType1GlyphName(glyph));
        std::string text;
        for (const std::string& name : names) text += "/" + name;
        return text;
    }

    /// Whether a code on a predefined CMap stands for other text than the CMap's own character:
    /// the unit that is the code, or the surrogate pair that a four-byte code is.
    bool hasTextOfItsOwn() const {
        const auto differs = [](const auto& mapping) {
            const auto& [code, text] = mapping;
            const auto low = static_cast<char16_t>(code);
            if (code > 0xFFFF)
                return text != std::u16string{static_cast<char16_t>(code >> 16), low};
            return text != std::u16string(1, low);
        };
        return std::ranges::any_of(entry_.texts, differs) ||
               std::ranges::any_of(entry_.fourByteTexts, differs);
    }

    ObjectRef writeToUnicode() {
        // Readers take the text of a predefined Unicode CMap's codes from the CMap itself
        // (ISO 32000-1, 9.10.2); a map of the same text would only repeat it.
        if (entry_.cmap && !hasTextOfItsOwn()) return {};
        const std::string cmap =
            BuildToUnicodeCMap(entry_.texts, entry_.hasTwoByteCodes(), entry_.number,
                               entry_.cmap.get(), entry_.fourByteTexts);
        if (cmap.empty()) return {};
        return core_.objects.add(ObjectKind::Direct, [&] {
            auto stream = tokens().dictionary();
            core_.streams.WriteStream(stream, cmap);
        });
    }

    void writeWidths(Dictionary& font) {
        if (entry_.usedCodes.empty()) return;
        const int first = entry_.usedCodes.begin()->first;
        const int last = entry_.usedCodes.rbegin()->first;
        font.integer("FirstChar", first);
        font.integer("LastChar", last);
        auto widths = font.array("Widths");
        for (int code = first; code <= last; ++code) {
            const auto used = entry_.usedCodes.find(static_cast<std::uint16_t>(code));
            tokens().WriteInteger(used == entry_.usedCodes.end() ? 0 : used->second.width);
        }
    }

    void writeDifferences(Dictionary& font) {
        const qlf::Type1Planes& planes = *face().info->planes();
        auto encoding = font.dictionary("Encoding");
        encoding.name("Type", "Encoding");
        encoding.nameIfSet("BaseEncoding", entry_.encoding);
        auto differences = encoding.array("Differences");
        int next = -1;
        for (const auto& [code, used] : entry_.usedCodes) {
            if (code != next) tokens().WriteInteger(code);
            tokens().WriteName(planes.getType1GlyphName(used.glyph));
            next = code + 1;
        }
    }

    void writeSimple() {
        const bool standard =
            standardByName_ && entry_.isStandardFont() && entry_.variant.plane == 0;
        std::string name = face().baseFont;
        ObjectRef programObject;
        std::string_view programKey;
        if (embedded()) {
            name = nextSubsetTag() + name;
            const bool type1Program = face().info->getFontFileType() == qlf::FontFileType::Type1;
            programKey = type1Program ? "FontFile" : "FontFile3";
            ObjectRef& whole = wholePrograms_[entry_.face];
            if (!type1Program)
                programObject = writeProgram(*program(), "Type1C");
            else if (whole)
                programObject = whole;
            else
                programObject = whole = writeProgram(*program(), "");
        }
        ObjectRef descriptor, toUnicode;
        int fontFlags = flags();
        if (entry_.subtype == FontSubtype::TrueType && entry_.encoding == "WinAnsiEncoding")
            fontFlags = (fontFlags & ~kSymbolic) | kNonsymbolic;
        const bool wholeType1 = embedded() && programKey == "FontFile";
        if (!standard)
            descriptor = writeDescriptor(name, fontFlags, programKey, programObject, {},
                                         wholeType1 ? charSet() : std::string());
        const bool type1 = entry_.subtype == FontSubtype::Type1;
        const ObjectRef rights = type1 ? ObjectRef() : writeRights(name);
        // A standard font's dictionary is its name alone, since readers know the text of its
        // glyphs, except for ZapfDingbats: its glyph names are outside the sets that readers
        // derive text from (ISO 32000-1, 9.10.2).
        if (entry_.subtype == FontSubtype::Type1 &&
            (!standard || face().baseFont == kBase14FontName))
            toUnicode = writeToUnicode();
        writeFontDictionary(type1 ? "Type1" : "TrueType", name, [&](Dictionary& font) {
            if (standard) {
                font.nameIfSet("Encoding", entry_.encoding);
                font.referenceIfSet("ToUnicode", toUnicode);
                return;
            }
            if (entry_.subtype == FontSubtype::Type1 && !entry_.usedCodes.empty())
                writeDifferences(font);
            else
                font.nameIfSet("Encoding", entry_.encoding);
            writeWidths(font);
            font.reference("FontDescriptor", descriptor);
            font.referenceIfSet("ToUnicode", toUnicode);
            font.referenceIfSet("Metadata", rights);
        });
    }

    void writeWidthRuns(Dictionary& font, std::string_view key,
                        const std::vector<CIDWidthRun>& runs) {
        if (runs.empty()) return;
        auto array = font.array(key);
        for (const CIDWidthRun& run : runs) {
            tokens().WriteInteger(run.first);
            if (run.last != 0) {
                tokens().WriteInteger(run.last);
                tokens().WriteInteger(run.widths[0]);
            } else {
                auto list = tokens().array();
                for (const int width : run.widths) tokens().WriteInteger(width);
            }
            tokens().WriteNewline();
        }
    }

    /// One bit for each CID, from the top bit of the first byte; `cids` ascend.
    static std::string cidSetOf(const std::vector<qlf::GlyphId>& cids) {
        if (cids.empty()) return {};
        std::string bits(cids.back() / 8 + 1, '\0');
        for (const qlf::GlyphId cid : cids)
            bits[cid / 8] = static_cast<char>(bits[cid / 8] | 0x80 >> cid % 8);
        return bits;
    }

    /// The CIDs of a missing-glyph entry: its codes, and 0.
    std::vector<qlf::GlyphId> missingCids() const {
        std::vector<qlf::GlyphId> cids{0};
        for (const auto& [code, used] : entry_.usedCodes) cids.push_back(code);
        return cids;
    }

    void writeType0() {
        const bool cffCids = face().info->getFontFileType() == qlf::FontFileType::CidKeyedCff;
        std::string name = face().baseFont;
        ObjectRef programObject;
        std::string cidSet;
        if (embedded()) {
            name = nextSubsetTag() + name;
            auto embeddedProgram = program();
            // A TrueType program is all clear text (ISO 32000-1, 9.9).
            if (!cffCids) embeddedProgram->lengths[0] = embeddedProgram->data.size();
            // The subset's own glyphs: those shown and those that they are built of.
            cidSet = cidSetOf(embeddedProgram->glyphs);
            if (missingGlyphs()) cidSet = cidSetOf(missingCids());
            programObject = writeProgram(*embeddedProgram, cffCids ? "CIDFontType0C" : "");
        } else {
            std::vector<qlf::GlyphId> cids;
            for (const auto& [cid, used] : entry_.usedCodes) cids.push_back(cid);
            cidSet = cidSetOf(cids);
        }
        // Every code of the missing glyphs, two bytes each, goes to glyph 0.
        const ObjectRef cidToGid =
            !missingGlyphs() ? ObjectRef() : core_.objects.add(ObjectKind::Direct, [&] {
                auto stream = tokens().dictionary();
                core_.streams.WriteStream(stream, std::string(2 * missingCids().size(), '\0'));
            });
        const int fontFlags = flags();
        const ObjectRef descriptor = writeDescriptor(
            name, fontFlags, cffCids ? "FontFile3" : "FontFile2", programObject, cidSet);
        const ObjectRef descendant = core_.objects.add(ObjectKind::Font, [&] {
            auto font = tokens().dictionary();
            font.name("Type", "Font");
            font.name("Subtype", cffCids ? "CIDFontType0" : "CIDFontType2");
            font.name("BaseFont", name);
            if (cidToGid)
                font.reference("CIDToGIDMap", cidToGid);
            else if (!cffCids && !entry_.cmap)
                font.name("CIDToGIDMap", "Identity");
            font.reference("FontDescriptor", descriptor);
            font.integer("DW", entry_.defaultWidth);
            writeWidthRuns(font, "W", BuildCIDWidthArray(entry_.usedCodes, entry_.defaultWidth));
            if (entry_.variant.vertical) {
                {
                    auto defaults = font.array("DW2");
                    tokens().WriteInteger(kVerticalOrigin);
                    tokens().WriteInteger(-UsedGlyph::kDefaultVerticalAdvance);
                }
                writeWidthRuns(font, "W2", BuildCIDVerticalMetrics(entry_.usedCodes, *face().info));
            }
            auto info = font.dictionary("CIDSystemInfo");
            info.string("Registry", entry_.systemInfo.registry);
            info.string("Ordering", entry_.systemInfo.ordering);
            info.integer("Supplement", entry_.systemInfo.supplement);
        });
        const ObjectRef toUnicode = writeToUnicode();
        const ObjectRef rights = writeRights(name);
        writeFontDictionary("Type0", name, [&](Dictionary& font) {
            font.name("Encoding", entry_.encoding);
            font.references("DescendantFonts", std::span(&descendant, 1));
            font.referenceIfSet("ToUnicode", toUnicode);
            font.referenceIfSet("Metadata", rights);
        });
    }

    DocumentCore& core_;
    FontEntry& entry_;
    WholePrograms& wholePrograms_;
    bool standardByName_;
};

}  // namespace

void FontStore::WriteFonts() {
    if (finished_) return;
    FontObjectWriter::WholePrograms wholePrograms;
    for (FontEntry& entry : entries_)
        if (entry.object)
            FontObjectWriter(core_, entry, wholePrograms, !options.embedding.embedStandardFonts)
                .write();
}

}  // namespace inkwell
