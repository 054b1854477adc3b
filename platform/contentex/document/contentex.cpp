// The interpreter's calls: each turns the document's exceptions into a code and a reason.
#include "platform/contentex/contentex.h"

#include <utility>

#include "platform/contentex/document/document.h"
#include "platform/contentex/document/document_info.h"

namespace tabulon::platform {
namespace {

template <class Call>
int guarded(const ContentHandle& handle, Call call) {
    if (!handle) return kContentNotReady;
    try {
        call(*handle);
        return kContentOk;
    } catch (const ContentFailure& failure) {
        handle->errorText = failure.what();
        return failure.code;
    } catch (const std::bad_alloc&) {
        handle->errorText = "out of memory";
        return kContentOutOfMemory;
    } catch (const std::exception& error) {
        handle->errorText = error.what();
        return kContentDamaged;
    }
}

template <class Read>
int openWith(Read read, ContentHandle& handle, const ContentOpenOptions& options,
             PasswordKind& passwordKind) {
    passwordKind = PasswordKind::None;
    handle.reset(std::make_unique<ContentDocument>().release());
    int opened = kContentOk;
    const int result = guarded(handle, [&](ContentDocument& document) {
        opened = document.open(read(), options, passwordKind);
    });
    return result == kContentOk ? opened : result;
}

}  // namespace

void ContentDocumentDeleter::operator()(ContentDocument* document) const noexcept {
    std::default_delete<ContentDocument>()(document);
}

int Pdf_FileOpen(std::istream& input, ContentHandle& handle, const ContentOpenOptions& options,
                 PasswordKind& passwordKind) {
    return openWith([&] { return VELLUM::SourceBytes::fromStream(input); }, handle, options,
                    passwordKind);
}

int Pdf_FileOpen(ByteView file, ContentHandle& handle, const ContentOpenOptions& options,
                 PasswordKind& passwordKind) {
    return openWith([&] { return VELLUM::SourceBytes::borrowing(file); }, handle, options,
                    passwordKind);
}

PasswordRole Pdf_SetSourcePassword(const ContentHandle& handle, std::string_view password) {
    PasswordRole role = PasswordRole::Wrong;
    guarded(handle, [&](ContentDocument& document) { role = document.testPassword(password); });
    return role;
}

int Pdf_FileBegin(const ContentHandle& handle, std::string_view password) {
    return guarded(handle, [&](ContentDocument& document) { document.begin(password); });
}

int Pdf_GetPageCount(const ContentHandle& handle, int& count) {
    return guarded(handle, [&](const ContentDocument& document) {
        count = static_cast<int>(document.file().pageTree().pages.size());
    });
}

int Pdf_GetLostPages(const ContentHandle& handle, std::vector<VELLUM::LostPages>& lost) {
    return guarded(
        handle, [&](const ContentDocument& document) { lost = document.file().pageTree().lost; });
}

int Pdf_ArePagesUnlisted(const ContentHandle& handle, bool& unlisted) {
    return guarded(handle, [&](const ContentDocument& document) {
        unlisted = document.file().pageTree().unlisted;
    });
}

int Pdf_GetInfoDic(const ContentHandle& handle, ContentDocInfo& info) {
    return guarded(
        handle, [&](const ContentDocument& document) { info = readDocumentInfo(document.file()); });
}

int Pdf_MakeFontTblData(const ContentHandle& handle, FontTableData& table) {
    return guarded(handle,
                   [&](const ContentDocument& document) { table.fonts = document.fontTable(); });
}

int Pdf_GetOutlineCount(const ContentHandle& handle, int& count) {
    return guarded(handle, [&](ContentDocument& document) {
        count = static_cast<int>(document.outline().size());
    });
}

int Pdf_GetOutline(const ContentHandle& handle, OutlineRecord& record, int index) {
    return guarded(handle, [&](ContentDocument& document) {
        if (index < 0 || std::cmp_greater_equal(index, document.outline().size()))
            throw ContentFailure(kContentBadPage, "there is no such outline entry");
        record.title = textUpToNul((*document.outline()[index])["Title"]);
    });
}

int Pdf_PageBegin(const ContentHandle& handle, int pageNumber, PageMode mode) {
    return guarded(handle,
                   [&](ContentDocument& document) { document.beginPage(pageNumber, mode); });
}

int Pdf_GetContent(const ContentHandle& handle, ContentRecord& record, int& cursor) {
    return guarded(handle, [&](ContentDocument& document) { document.nextRecord(record, cursor); });
}

std::span<const std::string> Pdf_GetPageProblems(const ContentHandle& handle) {
    return handle ? handle->pageProblems() : std::span<const std::string>();
}

int Pdf_PageEnd(const ContentHandle& handle) {
    if (handle) handle->endPage();
    return kContentOk;
}

int Pdf_FileEnd(const ContentHandle& handle, ContentRecord& record) {
    record = {};
    return Pdf_PageEnd(handle);
}

int Pdf_FileClose(ContentHandle& handle) {
    handle.reset();
    return kContentOk;
}

std::string Pdf_GetErrorText(const ContentHandle& handle) {
    return handle ? handle->errorText : "the document is not open";
}

}  // namespace tabulon::platform
