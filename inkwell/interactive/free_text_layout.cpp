// Lines of free text.
#include "inkwell/interactive/free_text_layout.h"

#include "common/unicode.h"

namespace inkwell {
namespace {

bool isLineBreak(char16_t unit) {
    return unit == u'\n' || unit == u'\r';
}

bool isBreak(char16_t unit) {
    return isLineBreak(unit) || unit == u' ';
}

/// The ideographs and kana between which a line may break anywhere.
bool isCjk(char16_t unit) {
    return unit > 0x2FFF && unit < 0xFB01;
}

/// The units of the character that starts at `position`: two for a surrogate pair.
std::size_t characterLength(std::u16string_view text, std::size_t position) {
    return tabulon::isHighSurrogate(text[position]) && position + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::vector<std::u16string> SplitTextTokens(std::u16string_view text) {
    std::vector<std::u16string> tokens;
    for (std::size_t position = 0; position < text.size();) {
        const char16_t unit = text[position];
        std::size_t end = position + 1;
        if (unit == u'\r' && end < text.size() && text[end] == u'\n') {
            ++end;  // CR LF is one line break
        } else if (!isBreak(unit) && !(isCjk(unit) && !tabulon::isHighSurrogate(unit))) {
            while (end < text.size() && !isBreak(text[end])) ++end;
        }
        tokens.emplace_back(text.substr(position, end - position));
        position = end;
    }
    return tokens;
}

std::vector<std::u16string> TakeLine(std::vector<std::u16string>& tokens, std::size_t& next,
                                     float boxWidth, bool wrap, const TextWidth& width) {
    std::vector<std::u16string> line;
    float lineWidth = 0;
    while (next < tokens.size()) {
        std::u16string& token = tokens[next];
        if (isLineBreak(token.front())) {
            ++next;
            break;
        }
        const float tokenWidth = width(token);
        if (!wrap || lineWidth + tokenWidth <= boxWidth || (token == u" " && !line.empty())) {
            line.push_back(token);
            lineWidth += tokenWidth;
            ++next;
            continue;
        }
        if (!line.empty()) break;
        // Too wide for a line of its own: break it between characters, the last one overflowing.
        // A line takes one character at least, however narrow the box.
        std::size_t end = 0;
        do {
            end += characterLength(token, end);
            lineWidth = width(std::u16string_view(token).substr(0, end));
        } while (end < token.size() && lineWidth < boxWidth);
        line.push_back(token.substr(0, end));
        if (end == token.size()) {
            ++next;
        } else {
            token.erase(0, end);
        }
        break;
    }
    return line;
}

float LineStartX(float lineWidth, float boxWidth, PL_TextAlignE align) {
    switch (align) {
    case PL_ALIGN_LEFT: return 3;
    case PL_ALIGN_CENTER: return (boxWidth - lineWidth) / 2;
    case PL_ALIGN_RIGHT: return boxWidth - lineWidth;
    }
    return 0;
}

}  // namespace inkwell
