// The fonts, colour spaces, patterns and forms of a document, each read once.
#pragma once

#include <unordered_map>

#include "platform/contentex/bounded_cache.h"
#include "platform/contentex/colour/colour_space.h"
#include "platform/contentex/fonts/font.h"
#include "platform/contentex/interpreter/program.h"

namespace tabulon::platform {

/// Every object passed in belongs to the document, so that its address identifies it.
class ResourceStore {
public:
    /// Anything but a dictionary gives Helvetica.
    Font& font(const CObj& dictionary);
    std::span<const FontTableEntry> fontTable() const { return fontTable_; }

    /// These three throw ContentError for what is broken.
    const ColourSpace& colourSpace(std::string_view name, const ResourceScope& resources);
    ContentColor shadingColour(const CObj& shading, const ResourceScope& resources);
    /// One colour that stands for a coloured pattern.
    ContentColor patternColour(const CObj& pattern, const ResourceScope& resources);

    std::shared_ptr<const Program> program(const CObj& stream);
    /// How much content `program` has had to parse so far.
    std::size_t parsedBytes() const { return parsedBytes_; }

private:
    /// What is broken is kept as empty, so that it too is read only once.
    template <class Value>
    using Memo = std::unordered_map<const CObj*, std::optional<Value>>;

    ContentColor tileColour(const CObj& pattern);

    CMapStore cmaps_;
    std::unordered_map<const CObj*, std::unique_ptr<Font>> fonts_;
    std::vector<FontTableEntry> fontTable_;
    Memo<ColourSpace> colourSpaces_;
    Memo<ContentColor> colours_;
    BoundedCache<const CObj*, std::shared_ptr<const Program>> programs_{kFormCacheBytes};
    std::size_t parsedBytes_ = 0;
};

}  // namespace tabulon::platform
