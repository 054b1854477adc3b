// Reading a page through the interpreter's calls.
#include "tests/platform/page_records.h"

#include <algorithm>

namespace tabulon::platform {

// Opens a PDF held in memory and sorts the records of one page into a list for each kind, checking
// their consistency on the way. readContent builds a one-page PDF and passes it through openPdf
// and readPage. The calls keep a fixed order: open, begin the file, begin the page, draw records
// until the page end or an error, fetch fonts and problems, end the page.
std::vector<std::string> PageRecords::strings() const {
    std::vector<std::string> all;
    for (const TxtTD& text : texts) all.push_back(toUtf8(text.text));
    return all;
}

ContentHandle openPdf(const std::string& pdf, const ContentOpenOptions& options) {
    ContentHandle handle;
    PasswordKind kind{};
    if (Pdf_FileOpen(asBytes(pdf), handle, options, kind) != kContentOk ||
        Pdf_FileBegin(handle, "") != kContentOk)
        throw std::runtime_error(Pdf_GetErrorText(handle));
    return handle;
}

PageRecords readPage(const ContentHandle& handle, int page, PageMode mode) {
    PageRecords found;
    // Searches only the clips gathered so far, so a clip has to arrive before the first item that
    // names it, and exactly once.
    const auto expectKnown = [&](const std::vector<int>& keys) {
        for (const int key : keys)
            EXPECT_EQ(std::ranges::count(found.clips, key, &ClippingPathTD::id), 1);
    };
    EXPECT_EQ(Pdf_PageBegin(handle, page, mode), kContentOk);
    ContentRecord record;
    // The loop has no step of its own: Pdf_GetContent moves the cursor on. It stands at 1 after
    // the first record, which must be the page head, and no later record may be one.
    for (int cursor = 0; Pdf_GetContent(handle, record, cursor) == kContentOk &&
                         record.kind != ContentKind::PageEnd;) {
        EXPECT_EQ(record.kind == ContentKind::PageHead, cursor == 1);
        if (record.kind == ContentKind::PageHead) found.box = record.head.box;
        if (record.kind == ContentKind::Clip) found.clips.push_back(record.clip);
        if (record.kind == ContentKind::Path)
            expectKnown(found.paths.emplace_back(record.path).clipKeys);
        if (record.kind == ContentKind::Image)
            expectKnown(found.images.emplace_back(record.image).clipKeys);
        if (record.kind == ContentKind::Text) {
            EXPECT_EQ(record.text.advances.size(), record.text.text.size());
            EXPECT_TRUE(std::ranges::is_sorted(record.text.advances));
            found.texts.push_back(record.text);
        }
    }
    FontTableData table;
    Pdf_MakeFontTblData(handle, table);
    found.fonts.assign(table.fonts.begin(), table.fonts.end());
    std::ranges::copy(Pdf_GetPageProblems(handle), std::back_inserter(found.problems));
    Pdf_PageEnd(handle);
    return found;
}

PageRecords readPage(const std::string& pdf) {
    return readPage(openPdf(pdf), 1);
}

PageRecords readContent(std::string_view content, const PageSetup& setup) {
    // The temporary PDF lives until this whole expression is done, and so outlasts the handle that
    // reads from it.
    return readPage(onePagePdf(content, setup));
}

}  // namespace tabulon::platform
