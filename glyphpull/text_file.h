// The text file: bookmarks, pages and the block of file information.
#pragma once

#include "common/temporary_file.h"
#include "glyphpull/output_encoding.h"
#include "glyphpull/source_document.h"

namespace glyphpull {

/// Its operations throw std::system_error when the file cannot be written.
class TextFile {
public:
    TextFile(const std::string& path, const ExtractOptions& options);

    /// Writes all that the options ask for, and only then lets the file appear.
    void write(const SourceDocument& document, PageRange range);

private:
    bool has(ExtractFlag flag) const { return (flags_ & flag) != 0; }
    void addBookmarks(const SourceDocument& document);
    void addPages(const SourceDocument& document, PageRange range);
    void addInformation(const SourceDocument& document);
    void addText(std::u16string_view text) { addBytes(encoding_.encode(text)); }
    void addBytes(std::string_view bytes);

    ReplacementFile file_;
    int flags_;
    OutputEncoding encoding_;
    /// Between texts and after bookmark titles; empty when breaks are not wanted.
    std::string optionalBreak_;
    std::string space_;
    std::string pending_;
};

}  // namespace glyphpull
