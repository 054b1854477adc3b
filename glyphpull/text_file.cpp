// The sections of the text file.
#include "glyphpull/text_file.h"

#include <fmt/format.h>

#include "common/unicode.h"
#include "glyphpull/text_joiner.h"

namespace glyphpull {
namespace {

constexpr std::size_t kWriteSize = 64 << 10;

/// The line of stars that ends a section.
std::u16string endLine(std::string_view words) {
    return toUtf16(fmt::format("\r\n{0:*<32}{1}{0:*<32}\r\n", "", words));
}

}  // namespace

TextFile::TextFile(const std::string& path, const ExtractOptions& options)
    : file_(path),
      flags_(options.flags),
      encoding_(options),
      optionalBreak_(has(EXTRACT_NO_BREAKS) ? "" : encoding_.encode(u"\r\n")),
      space_(encoding_.encode(u" ")),
      pending_(encoding_.byteOrderMark()) {}

void TextFile::addBytes(std::string_view bytes) {
    pending_ += bytes;
    if (pending_.size() < kWriteSize) return;
    file_.write(asBytes(pending_));
    pending_.clear();
}

void TextFile::addBookmarks(const SourceDocument& document) {
    const std::vector<std::u16string> titles = document.bookmarkTitles();
    for (const std::u16string& title : titles) {
        addText(title);
        addBytes(optionalBreak_);
    }
    if (!titles.empty()) addText(endLine("Bookmark End") + u"\r\n");
}

void TextFile::addPages(const SourceDocument& document, PageRange range) {
    const bool byLayout = has(EXTRACT_LAYOUT);
    TextJoiner joiner(byLayout);
    const auto addRecord = [&](const ContentRecord& record) {
        if (record.kind == ContentKind::Text) {
            const std::string bytes = encoding_.encode(record.text.text);
            const Separator separator =
                joiner.next(record.text, encoding_.IsMultiCharacterRun(bytes));
            if (separator != Separator::Nothing)
                addBytes(separator == Separator::Break ? optionalBreak_ : space_);
            addBytes(bytes);
        } else if (record.kind == ContentKind::PageEnd) {
            addText(u"\r\n");
            addText(has(EXTRACT_PLAIN_PAGE_END)
                        ? u"\r\n"
                        : endLine(fmt::format("-{}- Page End", range.first)));
            joiner = TextJoiner(byLayout);
        }
    };
    document.readPages(range, byLayout ? PageMode::TextByPosition : PageMode::Text, addRecord);
}

void TextFile::addInformation(const SourceDocument& document) {
    const ContentDocInfo info = document.information();
    const std::pair<std::string_view, std::string> lines[] = {
        {"Title", toUtf8(info.title)},
        {"Subject", toUtf8(info.subject)},
        {"Author", toUtf8(info.author)},
        {"KeyWords", toUtf8(info.keywords)},
        {"Creator", toUtf8(info.creator)},
        {"Producer", toUtf8(info.producer)},
        {"Created", toUtf8(info.created)},
        {"Modified", toUtf8(info.modified)},
        {"Version", info.version},
        {"Paper Size", info.paperSize},
        {"Pages", fmt::to_string(document.pageCount())},
    };
    addText(
        u"\r\n"
        "**********************\r\n"
        "*  File Information  *\r\n"
        "**********************\r\n");
    for (const auto& [label, value] : lines)
        addText(toUtf16(fmt::format("{:<11}: {}\r\n", label, value)));
}

void TextFile::write(const SourceDocument& document, PageRange range) {
    if (has(EXTRACT_BOOKMARKS)) addBookmarks(document);
    addPages(document, range);
    if (!has(EXTRACT_PLAIN_PAGE_END)) addInformation(document);
    file_.write(asBytes(pending_));
    file_.commit();
}

}  // namespace glyphpull
