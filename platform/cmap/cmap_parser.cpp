// Reading the text of a CMap file.
#include <pagewalker/lexer.h>

#include <algorithm>

#include "common/unicode.h"
#include "platform/cmap/cmap.h"
#include "platform/cmap/predefined_cmaps.h"

namespace tabulon::platform {

using VELLUM::Token;
using VELLUM::TokenKind;

// Builds a CMap in one pass over the tokens of its file, keeping just the previous token as the
// operand of a keyword or the key of a definition. A keyword that opens a section hands the
// scanner to `readSection`, which collects codes and passes each pair to `addCodeSpace` or
// `addMapping`. What depends on the parent waits for `inherit` after the last token, since
// `usecmap` can still replace the parent until then. `parse` moves the map out, so a parser serves
// for one file.
class CMapParser {
public:
    CMapParser(ByteView data, std::shared_ptr<const CMap> parent) : scanner_(data) {
        map_.parent_ = std::move(parent);
    }

    CMap parse() && {
        Token previous;
        for (Token token = scanner_.next(); token.kind != TokenKind::End; token = scanner_.next()) {
            // In "/WMode 1 def" the number arrives while the name is the previous token, so the
            // definition is taken there and "def" itself does nothing.
            if (token.kind == TokenKind::Keyword)
                runKeyword(token.text, previous);
            else if (previous.kind == TokenKind::Name)
                define(previous.text, token);
            previous = token;
        }
        inherit();
        return std::move(map_);
    }

private:
    static constexpr std::size_t kMaxCodeSpaces = 100;
    static constexpr std::size_t kMaxTextBytes = 512;

    void runKeyword(std::string_view keyword, const Token& operand) {
        if (keyword == "usecmap") {
            // An unknown name leaves the parent that the caller gave in place.
            if (auto parent = predefinedCMap(operand.value())) map_.parent_ = std::move(parent);
        } else if (keyword == "begincodespacerange") {
            readSection(Codes::Range, &CMapParser::addCodeSpace);
        } else if (keyword == "begincidchar" || keyword == "beginbfchar") {
            readSection(Codes::Single, &CMapParser::addMapping);
        } else if (keyword == "begincidrange" || keyword == "beginbfrange") {
            readSection(Codes::Range, &CMapParser::addMapping);
        }
    }

    void define(std::string_view key, const Token& value) {
        if (key == "WMode" && value.isNumber()) map_.vertical_ = value.number != 0;
        if (key == "Registry" && value.isString()) map_.systemInfo_.registry = value.value();
        if (key == "Ordering" && value.isString()) map_.systemInfo_.ordering = value.value();
        if (key == "Supplement" && value.kind == TokenKind::Integer)
            map_.systemInfo_.supplement = static_cast<int>(value.integer);
    }

    /// The next token of a section; nothing at the keyword that ends it.
    std::optional<Token> nextInSection() {
        const std::size_t position = scanner_.position();
        const Token token = scanner_.next();
        if (token.kind != TokenKind::Keyword && token.kind != TokenKind::End) return token;
        // The keyword is put back so that every loop above meets it too and ends, and `parse` then
        // reads it. A section without its end keyword therefore still lets the next "begin"
        // keyword open its own section.
        scanner_.seek(position);
        return std::nullopt;
    }

    std::optional<CharacterCode> nextCode() {
        while (const auto token = nextInSection()) {
            if (!token->isString()) continue;
            const ByteView bytes = asBytes(token->value(scratch_));
            // Only the last four bytes of a longer string are kept, as the value has 32 bits.
            return CharacterCode::of(bytes.last(std::min(bytes.size(), CharacterCode::kMaxLength)));
        }
        return std::nullopt;
    }

    enum class Codes { Single, Range };

    void readSection(Codes codes, void (CMapParser::*add)(CharacterCode, CharacterCode)) {
        while (const auto low = nextCode()) {
            const auto high = codes == Codes::Range ? nextCode() : low;
            // The end takes the length of the start, which keeps both keys within the codes of one
            // length. A start without an end is dropped.
            if (high) (this->*add)(*low, {high->value, low->length});
        }
    }

    void addCodeSpace(CharacterCode low, CharacterCode high) {
        // A space of length 0 would match any bytes at once, and `firstCode` would return an empty
        // code without advancing. The limit counts inherited spaces as well.
        if (low.length > 0 && map_.codeSpaces_.size() < kMaxCodeSpaces)
            map_.codeSpaces_.push_back({low, high});
    }

    void addMapping(CharacterCode low, CharacterCode high) {
        if (!firstMapped_ && low.length > 0) firstMapped_ = low;
        const auto target = nextInSection();
        if (!target) return;
        if (target->kind != TokenKind::ArrayBegin) return addTarget(low, high, *target);
        // Each item of an array is the target of one code. For 01 to 02 with three items, the
        // first two go to 01 and 02; the third is read but not stored, so that the scanner still
        // gets past the array.
        for (auto item = nextInSection(); item && item->kind != TokenKind::ArrayEnd;
             item = nextInSection(), ++low.value)
            if (low.value <= high.value) addTarget(low, low, *item);
    }

    /// Producers mix up the CID and the Unicode operators, so every target serves as both.
    void addTarget(CharacterCode low, CharacterCode high, const Token& target) {
        // A range with one target counts once, however many codes it covers. Past the limit the
        // tokens are still read, but no longer stored.
        if (++mappingCount_ > CMap::kMaxMappings) return;
        std::u16string text;
        if (target.isString()) {
            const ByteView bytes = asBytes(target.value(scratch_).substr(0, kMaxTextBytes));
            // A single byte cannot be UTF-16, so it is taken as the character itself.
            text = bytes.size() == 1 ? std::u16string(1, bytes[0])
                                     : fromUtf16Bytes(bytes, ByteOrder::Big);
            // Only a text of one unit can double as a CID; a surrogate pair or a ligature's
            // letters leave the CIDs alone.
            if (text.size() == 1) map_.cids_.assign(low.key(), high.key(), text[0]);
        } else if (target.kind == TokenKind::Integer) {
            map_.cids_.assign(low.key(), high.key(), static_cast<std::uint32_t>(target.integer));
            appendCodePoint(text, static_cast<char32_t>(target.integer));
        } else {
            return;
        }
        // Texts are keyed by the bare value, because `unicode` is given no length. The codes 41
        // and 0041 share an entry here, and the later one holds.
        map_.texts_.assign(low.value, high.value, std::move(text));
    }

    void inherit() {
        if (const CMap* parent = map_.parent_.get()) {
            if (map_.systemInfo_.ordering.empty()) map_.systemInfo_ = parent->systemInfo_;
            for (const CMap::CodeSpace& space : parent->codeSpaces_)
                addCodeSpace(space.low, space.high);
        }
        // With no space declared here or in the parent, the first mapped code sets the length:
        // after 0041 all two-byte codes are accepted, since every byte of the upper bound is FF.
        if (map_.codeSpaces_.empty() && firstMapped_)
            addCodeSpace({0, firstMapped_->length}, {~0U, firstMapped_->length});
        // `firstCode` takes the first full match, so this order makes the shorter code win. Being
        // stable, the sort keeps the file's own spaces ahead of inherited ones of the same length.
        std::ranges::stable_sort(map_.codeSpaces_, {},
                                 [](const CMap::CodeSpace& space) { return space.low.length; });
    }

    VELLUM::TextScanner scanner_;
    CMap map_;
    std::string scratch_;
    std::size_t mappingCount_ = 0;
    /// Tells the length of codes in a file that declares no code space.
    std::optional<CharacterCode> firstMapped_;
};

CMap CMap::parse(ByteView data, std::shared_ptr<const CMap> parent) {
    return CMapParser(data, std::move(parent)).parse();
}

}  // namespace tabulon::platform
