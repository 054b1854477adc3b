// The encoding of the text file.
#pragma once

#include <glyphpull/glyphpull.h>

#include "common/bytes.h"
#include "common/code_page.h"

namespace glyphpull {

class OutputEncoding {
public:
    /// Throws ExtractError for an unknown name.
    explicit OutputEncoding(const ExtractOptions& options);

    /// What the encoding lacks is substituted.
    std::string encode(std::u16string_view text) const;
    /// For UTF-8, UTF-16 and UTF-32 only.
    std::string byteOrderMark() const;

    /// Whether encoded text is longer than the character it starts with.
    bool IsMultiCharacterRun(std::string_view bytes) const;

private:
    enum class Kind { Windows31J, Utf8, Utf16, Other };

    Kind kind_ = Kind::Other;
    tabulon::ByteOrder order_ = tabulon::ByteOrder::Big;
    bool marked_ = false;
    std::optional<tabulon::CodePage> codePage_;
};

}  // namespace glyphpull
