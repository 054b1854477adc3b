// Reading resources on first use.
#include "platform/contentex/interpreter/resource_store.h"

#include <algorithm>

#include "platform/contentex/colour/shading.h"

namespace tabulon::platform {
namespace {

// Looks up what a content stream names and reads it the first time it is asked for, then answers
// from maps keyed by the object's address. Colour spaces and pattern colours go through
// `remembered`, which keeps failures too. A pattern's colour comes from its shading or from the
// instructions of its tile, which `program` parses and keeps in a cache of limited size.
const CObj& defaultFont() {
    // Static, so that its address stays the same and all fonts that are no dictionary share one
    // entry in `fonts_`.
    static const CObj font =
        CObj::makeDictionary({{"Subtype", CObj::makeName("Type1")},
                              {"BaseFont", CObj::makeName("Helvetica")},
                              {"Encoding", CObj::makeName("WinAnsiEncoding")}});
    return font;
}

template <class Memo, class Read>
const auto& remembered(Memo& memo, const CObj& object, Read read) {
    // The entry is made empty before `read` runs. If that throws, the empty value stays and later
    // calls fail below without reading again.
    const auto [entry, isNew] = memo.try_emplace(&object);
    auto& value = entry->second;
    if (isNew) value = read();
    if (!value) throw ContentError("a colour space is broken");
    return *value;
}

/// The colour that a `g`, `rg` or `k` operator, or its stroking twin, sets.
std::optional<ContentColor> deviceColour(OperatorCode code, const Operands& operands) {
    switch (code) {
    case "g"_op:
    case "G"_op: return ColourSpace::device(1).toRgb(operands.numbers<1>());
    case "rg"_op:
    case "RG"_op: return ColourSpace::device(3).toRgb(operands.numbers<3>());
    case "k"_op:
    case "K"_op: return ColourSpace::device(4).toRgb(operands.numbers<4>());
    default: return std::nullopt;
    }
}

}  // namespace

Font& ResourceStore::font(const CObj& dictionary) {
    const CObj& object = dictionary.isDictionary() ? dictionary : defaultFont();
    std::unique_ptr<Font>& font = fonts_[&object];
    if (!font) {
        // The font's number is its index in `fontTable_`, so it must be taken before the entry is
        // appended. If loading throws, the pointer stays null and the next call tries again.
        font = Font::load(object, static_cast<int>(fontTable_.size()), cmaps_);
        fontTable_.push_back(font->traits().entry);
    }
    return *font;
}

const ColourSpace& ResourceStore::colourSpace(std::string_view name,
                                              const ResourceScope& resources) {
    static const std::array reserved{CObj::makeName("DeviceGray"), CObj::makeName("DeviceRGB"),
                                     CObj::makeName("DeviceCMYK"), CObj::makeName("Pattern")};
    // Built-in names win over entries of the same name in the resources.
    const auto* builtIn = std::ranges::find(reserved, name, &CObj::name);
    const CObj& object = builtIn != reserved.end() ? *builtIn : resources.find("ColorSpace", name);
    return remembered(colourSpaces_, object, [&] { return ColourSpace::load(object, resources); });
}

ContentColor ResourceStore::shadingColour(const CObj& shading, const ResourceScope& resources) {
    // Tested before the memo, so that no entry is made for a null object.
    if (shading.isNull()) throw ContentError("a pattern is missing");
    return remembered(colours_, shading, [&] { return meanColourOfShading(shading, resources); });
}

/// The first colour other than white that the tile paints with.
ContentColor ResourceStore::tileColour(const CObj& pattern) {
    const auto tile = program(pattern);
    for (const Program::Instruction& instruction : tile->instructions()) {
        const auto colour = deviceColour(instruction.code, tile->operandsOf(instruction));
        // A tile that sets `1 g` and then `1 0 0 rg` gives red, thinned over white.
        if (colour && *colour != ContentColor{1, 1, 1}) return overWhite(*colour, kTileCoverage);
    }
    return kUnknownPaint;
}

ContentColor ResourceStore::patternColour(const CObj& pattern, const ResourceScope& resources) {
    if (!pattern.isStream()) return shadingColour(pattern["Shading"], resources);
    return remembered(colours_, pattern, [&] { return tileColour(pattern); });
}

std::shared_ptr<const Program> ResourceStore::program(const CObj& stream) {
    if (const auto* kept = programs_.find(&stream)) return *kept;
    const auto parsed = std::make_shared<Program>();
    const VELLUM::Decoded content =
        VELLUM::streamData(stream, {.maxDecodedSize = kMaxContentBytes});
    // A failure here leaves the cache and the count untouched, so the stream is parsed anew next
    // time. Cache hits add nothing to the count either.
    parsed->parse(content);
    parsedBytes_ += content.data.size();
    return programs_.insert(&stream, parsed, parsed->memorySize());
}

}  // namespace tabulon::platform
