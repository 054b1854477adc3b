// Turning the two integers of a reference or object header into a CObjRef.
#pragma once

#include <limits>
#include <optional>

#include <pagewalker/lexer.h>
#include <pagewalker/object.h>

namespace VELLUM {

inline bool isObjectNumber(const Token& token) {
    return token.kind == TokenKind::Integer && token.integer >= 0 &&
           token.integer <= std::numeric_limits<int>::max();
}

inline std::optional<CObjRef> toReference(const Token& number, const Token& generation) {
    if (!isObjectNumber(number) || !isObjectNumber(generation)) return std::nullopt;
    return CObjRef{static_cast<int>(number.integer), static_cast<int>(generation.integer)};
}

}  // namespace VELLUM
