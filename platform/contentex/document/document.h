// An open document and the page being read: what a ContentHandle holds.
#pragma once

#include <pagewalker/source_file.h>

#include "platform/contentex/contentex.h"
#include "platform/contentex/images/image_store.h"
#include "platform/contentex/interpreter/optional_content.h"
#include "platform/contentex/interpreter/resource_store.h"
#include "platform/contentex/page/page_items.h"

namespace tabulon::platform {

/// A call that cannot be carried out.
struct ContentFailure : std::runtime_error {
    ContentFailure(int result, std::string_view reason)
        : std::runtime_error(std::string(reason)), code(result) {}

    int code;
};

/// Its operations throw ContentFailure.
class ContentDocument {
public:
    /// Answers `kContentOk` or a restricted result.
    int open(VELLUM::SourceBytes source, const ContentOpenOptions& options, PasswordKind& kind);
    PasswordRole testPassword(std::string_view password);
    void begin(std::string_view password);

    /// The file, once it has been begun.
    const VELLUM::CSourFile& file() const;
    std::span<const FontTableEntry> fontTable() const { return resources_.fontTable(); }
    std::span<const CObj* const> outline();

    void beginPage(int pageNumber, PageMode mode);
    void nextRecord(ContentRecord& record, int& cursor);
    void endPage() { pageBox_.reset(); }
    std::span<const std::string> pageProblems() const { return items_.problems(); }

    std::string errorText;

private:
    VELLUM::CSourFile& openFile();

    ContentOpenOptions options_;
    std::unique_ptr<VELLUM::CSourFile> file_;
    /// Present once the document has been begun.
    std::optional<OptionalContent> layers_;
    std::optional<std::vector<const CObj*>> outline_;
    ResourceStore resources_;
    ImageStore images_;

    /// Present while a page is begun.
    std::optional<RectTD> pageBox_;
    bool withPictures_ = true;
    Program pageContent_;
    PageItems items_;
};

}  // namespace tabulon::platform
