// Opening, unlocking and reading a document page by page.
#include "platform/contentex/document/document.h"

#include <fmt/format.h>

#include <utility>

#include "platform/contentex/document/document_info.h"
#include "platform/contentex/interpreter/page_interpreter.h"

namespace tabulon::platform {
namespace {

int codeOf(VELLUM::OpenResult failure) {
    if (failure == VELLUM::OpenResult::NotPdf) return kContentNotPdf;
    return failure == VELLUM::OpenResult::UnsupportedSecurity ? kContentUnsupportedSecurity
                                                              : kContentDamaged;
}

/// An image record without a picture.
ImgTD placeOf(const PlacedImage& image) {
    return {.origin = {image.box.left, image.box.bottom},
            .matrix = {1, 1, 0, 0, image.box.width(), image.box.height()},
            .clipKeys = image.clipKeys};
}

}  // namespace

int ContentDocument::open(VELLUM::SourceBytes source, const ContentOpenOptions& options,
                          PasswordKind& kind) {
    // Printing, changing, copying and annotating, in /P.
    constexpr int kRights = 0x3C;
    options_ = options;
    auto file = std::make_unique<VELLUM::CSourFile>(std::move(source));
    if (const VELLUM::OpenResult result = file->openSource(); result != VELLUM::OpenResult::Ok)
        throw ContentFailure(codeOf(result), describe(result));
    file_ = std::move(file);

    const VELLUM::CEncrypt& security = file_->security();
    kind = !security.encrypted()         ? PasswordKind::None
           : security.passwordRequired() ? PasswordKind::User
                                         : PasswordKind::Owner;
    const int denied = ~security.permissions() & kRights;
    return denied == 0 ? kContentOk : kContentRestricted + denied;
}

VELLUM::CSourFile& ContentDocument::openFile() {
    if (!file_) throw ContentFailure(kContentNotReady, "the document is not open");
    return *file_;
}

PasswordRole ContentDocument::testPassword(std::string_view password) {
    using Type = VELLUM::PassWordTypeOU;
    const Type type = openFile().checkPasswords(password);
    if (type == Type::UserAndOwner) return PasswordRole::UserAndOwner;
    if (grantsOwnerRights(type)) return PasswordRole::Owner;
    return type == Type::User || type == Type::UserOfOpenFile ? PasswordRole::User
                                                              : PasswordRole::Wrong;
}

void ContentDocument::begin(std::string_view password) {
    if (openFile().security().passwordRequired() && testPassword(password) == PasswordRole::Wrong)
        throw ContentFailure(kContentWrongPassword,
                             password.empty() ? "a password is needed" : "the password is wrong");
    if (file_->pageTree().pages.empty())
        throw ContentFailure(kContentDamaged, "the file is damaged: it has no pages");
    layers_.emplace(file_->catalog());
}

const VELLUM::CSourFile& ContentDocument::file() const {
    if (!layers_) throw ContentFailure(kContentNotReady, "the document has not been begun");
    return *file_;
}

std::span<const CObj* const> ContentDocument::outline() {
    if (!outline_) outline_ = listOutline(file().catalog());
    return *outline_;
}

void ContentDocument::beginPage(int pageNumber, PageMode mode) {
    endPage();
    items_.clear();
    const std::vector<VELLUM::pageRecord>& pages = file().pageTree().pages;
    if (pageNumber < 1 || std::cmp_greater(pageNumber, pages.size()))
        throw ContentFailure(kContentBadPage, fmt::format("there is no page {}", pageNumber));
    const VELLUM::pageRecord& page = pages[pageNumber - 1];
    const PageFrame frame = PageFrame::of(page);
    withPictures_ = mode != PageMode::WithoutPictures;
    const bool drawn = mode == PageMode::Everything || !withPictures_;
    const Graphics graphics = !drawn ? Graphics::None
                              : options_.imageForm == ImageForm::AsSeen
                                  ? Graphics::AsSeen
                                  : Graphics::WithOriginalImages;

    pageContent_.parse(page.contents(kMaxContentBytes));
    PageInterpreter(resources_, *layers_, items_, frame, graphics)
        .run(pageContent_, page, file_->catalog()["AcroForm"]);
    if (mode == PageMode::TextByPosition) items_.sortTextsByPosition();
    images_.beginPage();
    pageBox_ = frame.box;
}

void ContentDocument::nextRecord(ContentRecord& record, int& cursor) {
    if (!pageBox_) throw ContentFailure(kContentNotReady, "no page has been begun");
    record.rotation = 0;
    if (cursor <= 0) {
        cursor = 1;
        record.kind = ContentKind::PageHead;
        record.head = {*pageBox_};
        return;
    }
    for (const auto items = items_.items(); std::cmp_less_equal(cursor, items.size());) {
        const PageItems::Item& item = items[cursor++ - 1];
        record.kind = item.kind;
        if (item.kind != ContentKind::Image) return items_.copyOut(item, record);
        if (!withPictures_) {
            record.image = placeOf(items_.image(item));
            return;
        }
        std::string problem;
        const bool filled = images_.fill(items_.image(item), record.image, problem);
        if (!problem.empty()) items_.reportProblem(problem);
        if (filled) return;
    }
    record.kind = ContentKind::PageEnd;
}

}  // namespace tabulon::platform
