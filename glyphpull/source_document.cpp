// The opening sequence and the page-range rule that all exports share.
#include "glyphpull/source_document.h"

#include "glyphpull/extract_error.h"

namespace glyphpull {

SourceDocument::SourceDocument(const std::string& path, std::string password)
    : file_(path), password_(std::move(password)) {
    constexpr int kMaxPages = 65535;
    openResult_ = Pdf_FileOpen(file_.bytes(), handle_, {ImageForm::Original}, passwordKind_);
    if (!isRestrictedResult(openResult_)) check(openResult_);
    check(Pdf_FileBegin(handle_, password_));
    check(Pdf_GetPageCount(handle_, pageCount_));
    if (pageCount_ > kMaxPages) throw ExtractError(EXTRACT_UNREADABLE);
}

bool SourceDocument::mayCopy() const {
    return !deniesCopying(openResult_) || isOwner(Pdf_SetSourcePassword(handle_, password_));
}

void SourceDocument::requireCopyRight() const {
    if (!mayCopy()) throw ExtractError(EXTRACT_DENIED);
}

ContentDocInfo SourceDocument::information() const {
    ContentDocInfo info;
    check(Pdf_GetInfoDic(handle_, info));
    return info;
}

void SourceDocument::requireFirstPage() const {
    check(Pdf_PageBegin(handle_, 1, PageMode::Everything));
    Pdf_PageEnd(handle_);
}

std::vector<std::u16string> SourceDocument::bookmarkTitles() const {
    int count = 0;
    check(Pdf_GetOutlineCount(handle_, count));
    std::vector<std::u16string> titles;
    for (int index = 0; index < count; ++index) {
        OutlineRecord entry;
        check(Pdf_GetOutline(handle_, entry, index));
        titles.push_back(std::move(entry.title));
    }
    return titles;
}

void SourceDocument::readPages(PageRange range, PageMode mode,
                               const std::function<void(const ContentRecord&)>& visit) const {
    const bool everyPage = range.first == 0 && range.last == 0;
    // Counted apart from the caller's numbers, which may be one and the same variable.
    int page = range.first > 0 ? range.first - 1 : range.first;
    const int last = everyPage ? pageCount_ : std::min(range.last, pageCount_);
    range.last = last;
    ContentRecord record;
    do {
        range.first = ++page;
        check(Pdf_PageBegin(handle_, page, mode));
        int cursor = 0;
        do {
            check(Pdf_GetContent(handle_, record, cursor));
            visit(record);
        } while (record.kind != ContentKind::PageEnd);
        Pdf_PageEnd(handle_);
    } while (page < last);
}

void SourceDocument::close() {
    ContentRecord record;
    Pdf_FileEnd(handle_, record);
    check(Pdf_FileClose(handle_));
}

}  // namespace glyphpull
