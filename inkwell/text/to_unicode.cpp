// Grouping codes into ranges and single mappings, and the text of the CMap.
#include "inkwell/text/to_unicode.h"

#include <fmt/format.h>

#include <vector>

#include "inkwell/core/escaping.h"

namespace inkwell {
namespace {

// A CMap allows at most 100 entries between one begin and end operator, so 250 singles come out as
// blocks of 100, 100 and 50.
constexpr std::size_t kEntriesPerBlock = 100;

/// Codes that share all but their last byte, with texts that are either consecutive single units
/// (`consecutive`) or listed one per code.
struct Mapping {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::size_t bytes = 2;  ///< Of each code.
    bool consecutive = false;
    // Points into the caller's maps, which must outlive the mapping. A consecutive run keeps just
    // its first text, while a listed run holds one for each code from `first` to `last`.
    std::vector<const std::u16string*> texts;
};

/// A range's source codes and, for single units, its destinations differ only in their last byte.
bool continues(const Mapping& run, std::uint32_t code, const std::u16string& text) {
    // Code 0x0100 after 0x00FF starts a new mapping, since the high byte changes there.
    if (code != run.last + 1 || (code & 0xFF) == 0) return false;
    const std::u16string& first = *run.texts.front();
    // Longer or empty texts can only be listed, so they never share a run with single units.
    if (first.size() != 1) return text.size() != 1;
    // With 0x41 mapped to U+0061, code 0x43 must map to U+0063 to stay in the run. A destination
    // whose low byte comes to 0 ends it, which also covers the wrap past U+FFFF.
    const char16_t wanted = static_cast<char16_t>(first[0] + (code - run.first));
    return text.size() == 1 && text[0] == wanted && (wanted & 0xFF) != 0;
}

template <class Code>
void group(const std::map<Code, std::u16string>& texts, std::size_t bytes,
           std::vector<Mapping>& mappings) {
    // Keeps this call from extending a mapping of an earlier one. Without it, four-byte code 0x42
    // could join a run that ended at two-byte code 0x41 and be written at the wrong length.
    const std::size_t begin = mappings.size();
    // The map yields codes in ascending order, so comparing with the last mapping alone is enough.
    for (const auto& [code, text] : texts) {
        if (mappings.size() > begin && continues(mappings.back(), code, text)) {
            Mapping& run = mappings.back();
            run.last = code;
            if (text.size() == 1)
                run.consecutive = true;
            else
                run.texts.push_back(&text);
            continue;
        }
        mappings.push_back({code, code, bytes, false, {&text}});
    }
}

void appendCode(std::string& out, std::uint32_t code, std::size_t bytes) {
    // Two hex digits for each byte, zero-padded: code 0x41 is <0041> in two bytes and <00000041>
    // in four. Readers take the code's length from the digits.
    fmt::format_to(std::back_inserter(out), "<{:0{}X}>", code, 2 * bytes);
}

void appendCodeSpace(std::string& out, const tabulon::platform::CMap* encoding, bool twoByte) {
    // Without an encoding, every code has the same length, and one range spans them all.
    if (!encoding) {
        out += twoByte ? "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                       : "1 begincodespacerange <00> <FF> endcodespacerange\n";
        return;
    }
    // Readers split the shown strings into codes by the ranges of the encoding itself.
    const auto& spaces = encoding->codeSpaces();
    fmt::format_to(std::back_inserter(out), "{} begincodespacerange\n", spaces.size());
    for (const auto& space : spaces) {
        appendCode(out, space.low.value, space.low.length);
        out += ' ';
        appendCode(out, space.high.value, space.high.length);
        out += '\n';
    }
    out += "endcodespacerange\n";
}

template <class Write>
void appendBlocks(std::string& out, const std::vector<const Mapping*>& entries,
                  std::string_view kind, Write&& write) {
    for (std::size_t start = 0; start < entries.size(); start += kEntriesPerBlock) {
        const std::size_t end = std::min(entries.size(), start + kEntriesPerBlock);
        fmt::format_to(std::back_inserter(out), "{} begin{}\n", end - start, kind);
        for (std::size_t i = start; i < end; ++i) write(*entries[i]);
        fmt::format_to(std::back_inserter(out), "end{}\n", kind);
    }
}

}  // namespace

std::string BuildToUnicodeCMap(const std::map<std::uint16_t, std::u16string>& texts, bool twoByte,
                               int number, const tabulon::platform::CMap* encoding,
                               const std::map<std::uint32_t, std::u16string>& fourByteTexts) {
    // With nothing to map, the result is an empty string instead of a CMap without entries.
    if (texts.empty() && fourByteTexts.empty()) return {};
    std::vector<Mapping> mappings;
    group(texts, twoByte ? 2 : 1, mappings);
    constexpr std::size_t kFourBytes = 4;
    group(fourByteTexts, kFourBytes, mappings);
    std::vector<const Mapping*> singles, ranges;
    // The pointers stay valid because `mappings` no longer grows from here on.
    for (const Mapping& mapping : mappings)
        (mapping.first == mapping.last ? singles : ranges).push_back(&mapping);

    std::string out = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap \n";
    fmt::format_to(std::back_inserter(out),
                   "/CIDSystemInfo <</Registry (F{0}+0) /Ordering (F{0}) /Supplement 0>> def\n"
                   "/CMapName /F{0}+0 def\n/CMapType 2 def\n",
                   number);
    appendCodeSpace(out, encoding, twoByte);
    appendBlocks(out, singles, "bfchar", [&](const Mapping& mapping) {
        appendCode(out, mapping.first, mapping.bytes);
        out += " <";
        AppendUtf16Hex(*mapping.texts.front(), out);
        out += ">\n";
    });
    appendBlocks(out, ranges, "bfrange", [&](const Mapping& mapping) {
        appendCode(out, mapping.first, mapping.bytes);
        out += ' ';
        appendCode(out, mapping.last, mapping.bytes);
        out += ' ';
        // One destination suffices, as readers count up from it: <0041> <0043> <0061> also gives
        // U+0062 and U+0063. Other runs need the array, with its texts in code order.
        if (mapping.consecutive) {
            out += '<';
            AppendUtf16Hex(*mapping.texts.front(), out);
            out += ">\n";
            return;
        }
        out += '[';
        for (const std::u16string* text : mapping.texts) {
            out += '<';
            AppendUtf16Hex(*text, out);
            out += '>';
        }
        out += "]\n";
    });
    out += "endcmap CMapName currentdict /CMap defineresource pop end end\n";
    return out;
}

}  // namespace inkwell
