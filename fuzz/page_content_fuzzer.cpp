// Feeds arbitrary bytes to the content interpreter as a PDF file.
#include "platform/contentex/contentex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabulon::platform;
    constexpr int kMaxPages = 2;
    ContentHandle handle;
    PasswordKind kind{};
    // Images as seen on the page, or as stored, as the extraction library reads them.
    const ImageForm form = size % 2 == 0 ? ImageForm::AsSeen : ImageForm::Original;
    Pdf_FileOpen({data, size}, handle, {form}, kind);
    Pdf_FileBegin(handle, "");
    ContentDocInfo info;
    Pdf_GetInfoDic(handle, info);
    int bookmarks = 0;
    Pdf_GetOutlineCount(handle, bookmarks);

    ContentRecord record;
    for (int page = 1; page <= kMaxPages; ++page) {
        Pdf_PageBegin(handle, page, page == 1 ? PageMode::Everything : PageMode::TextByPosition);
        int cursor = 0;
        while (Pdf_GetContent(handle, record, cursor) == kContentOk &&
               record.kind != ContentKind::PageEnd) {
        }
    }
    return 0;
}
