// Builds values from tokens.
#include <pagewalker/parser.h>

#include <algorithm>
#include <array>

#include "pagewalker/objects/object_number.h"

namespace VELLUM {
namespace {

// Keywords of the file structure, which no array or dictionary may swallow.
bool endsObject(const Token& token) {
    constexpr std::array<std::string_view, 5> kKeywords{"endobj", "stream", "endstream", "obj",
                                                        "startxref"};
    return token.kind == TokenKind::Keyword &&
           std::ranges::find(kKeywords, token.text) != kKeywords.end();
}

bool opensContainer(const Token& token) {
    return token.kind == TokenKind::ArrayBegin || token.kind == TokenKind::DictionaryBegin;
}

}  // namespace

CObj ObjectParser::parseValue(const Token& first) {
    switch (first.kind) {
    case TokenKind::Integer: return parseIntegerOrReference(first);
    case TokenKind::Real: return CObj::makeReal(first.number);
    case TokenKind::Name: return CObj::makeName(first.value());
    case TokenKind::LiteralString:
    case TokenKind::HexString: return parseString(first);
    case TokenKind::ArrayBegin:
    case TokenKind::DictionaryBegin: return parseContainer(first.kind);
    default:
        if (first.isKeyword("true")) return CObj::makeBoolean(true);
        if (first.isKeyword("false")) return CObj::makeBoolean(false);
        return {};
    }
}

CObj ObjectParser::parseEntriesUntil(std::string_view keyword) {
    return parseEntries(keyword);
}

CObj ObjectParser::parseIntegerOrReference(const Token& number) {
    if (source_ && isObjectNumber(number)) {
        TextScanner ahead = scanner_;
        const auto target = toReference(number, ahead.next());
        if (target && ahead.skipKeyword("R")) {
            scanner_ = ahead;
            return CObj::makeReference(*target, *source_);
        }
    }
    return CObj::makeInteger(number.integer);
}

CObj ObjectParser::parseString(const Token& token) {
    CStringType string{token.value(), token.kind == TokenKind::HexString};
    if (decryptor_) decryptor_(string.bytes);
    return CObj::makeString(std::move(string));
}

CObj ObjectParser::parseContainer(TokenKind opening) {
    if (depth_ == kMaxNesting) {
        exceededLimit_ = true;
        skipContainer();
        return {};
    }
    ++depth_;
    CObj container = opening == TokenKind::ArrayBegin ? parseArray() : parseEntries({});
    --depth_;
    return container;
}

CObj ObjectParser::parseArray() {
    std::vector<CObj> items;
    for (;;) {
        const Token token = scanner_.next();
        if (token.kind == TokenKind::ArrayEnd || endsContainer(token)) break;
        if (token.kind == TokenKind::DictionaryEnd && depth_ > 1) {
            // The bracket is missing; this one closes the dictionary around the array.
            scanner_.seek(scanner_.position() - token.text.size());
            break;
        }
        CObj item = parseValue(token);
        if (admitValue()) items.push_back(std::move(item));
    }
    return CObj::makeArray(std::move(items));
}

CObj ObjectParser::parseEntries(std::string_view closingKeyword) {
    const auto closes = [&](const Token& token) {
        const bool isCloser = closingKeyword.empty() ? token.kind == TokenKind::DictionaryEnd
                                                     : token.isKeyword(closingKeyword);
        return isCloser || endsContainer(token);
    };
    std::vector<DictionaryEntry> entries;
    for (Token key = scanner_.next(); !closes(key); key = scanner_.next()) {
        if (key.kind != TokenKind::Name) {
            if (opensContainer(key)) skipContainer();
            continue;
        }
        const Token first = scanner_.next();
        if (closes(first)) break;
        CObj value = parseValue(first);
        if (admitValue()) entries.push_back({key.value(), std::move(value)});
    }
    return CObj::makeDictionary(std::move(entries));
}

void ObjectParser::skipContainer() {
    for (std::size_t open = 1; open > 0;) {
        const Token token = scanner_.next();
        if (endsContainer(token)) return;
        if (opensContainer(token)) ++open;
        if (token.kind == TokenKind::ArrayEnd || token.kind == TokenKind::DictionaryEnd) --open;
    }
}

// A keyword that ends the object is put back, for every enclosing container and the caller to see.
bool ObjectParser::endsContainer(const Token& token) {
    if (!endsObject(token)) return token.kind == TokenKind::End;
    scanner_.seek(scanner_.position() - token.text.size());
    return true;
}

bool ObjectParser::admitValue() {
    if (valueCount_ == kMaxValues) {
        exceededLimit_ = true;
        return false;
    }
    ++valueCount_;
    return true;
}

}  // namespace VELLUM
