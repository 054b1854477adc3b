// The engine's side of the content interpreter: its calls, with failures turned into exceptions.
#include "gridcast/input/document_reader.h"

#include <fmt/format.h>

#include <algorithm>

#include "gridcast/input/err_exception.h"

namespace gridcast {

using namespace platform;

DocumentReader::DocumentReader(std::istream& input, std::vector<FontSubstitution> installedFonts) {
    open(Pdf_FileOpen(input, handle_, ContentOpenOptions{}, passwordKind_),
         std::move(installedFonts));
}

DocumentReader::DocumentReader(VELLUM::SourceBytes source,
                               std::vector<FontSubstitution> installedFonts)
    : source_(std::move(source)) {
    open(Pdf_FileOpen(source_.bytes(), handle_, ContentOpenOptions{}, passwordKind_),
         std::move(installedFonts));
}

void DocumentReader::open(int result, std::vector<FontSubstitution> installedFonts) {
    if (!isRestrictedResult(result)) check(result);
    copyProtected_ = deniesCopying(result);
    fonts_.LoadSubstitutions(std::move(installedFonts));
    if (passwordKind_ != PasswordKind::User) BeginFile("");
}

void DocumentReader::BeginFile(std::string_view password) {
    check(Pdf_FileBegin(handle_, password));
    MakeFontTable();
    std::vector<VELLUM::LostPages> lost;
    check(Pdf_GetLostPages(handle_, lost));
    check(Pdf_ArePagesUnlisted(handle_, unlisted_));
    lost_.clear();
    lostCount_ = 0;
    for (const VELLUM::LostPages& run : lost) {
        lost_.emplace_back(run, lostCount_);
        lostCount_ += static_cast<int>(run.count);
    }
}

bool DocumentReader::IsOwnerPassword(std::string_view password) const {
    return isOwner(Pdf_SetSourcePassword(handle_, password));
}

int DocumentReader::GetPageCount() const {
    int count = 0;
    check(Pdf_GetPageCount(handle_, count));
    return count + lostCount_;
}

bool DocumentReader::isLost(int pageNumber) const {
    return pageNumber >= 1 && readableNumber(pageNumber) == 0;
}

int DocumentReader::readableNumber(int pageNumber) const {
    // The last run that starts at or before the page.
    const auto after =
        std::ranges::upper_bound(lost_, static_cast<std::size_t>(std::max(pageNumber, 0)),
                                 std::less{}, [](const auto& run) { return run.first.first; });
    if (after == lost_.begin()) return pageNumber;
    const auto& [run, lostBefore] = *std::prev(after);
    const auto page = static_cast<std::size_t>(pageNumber);
    if (page < run.first + run.count) return 0;
    return pageNumber - lostBefore - static_cast<int>(run.count);
}

ContentDocInfo DocumentReader::GetInfoDic() const {
    ContentDocInfo info;
    check(Pdf_GetInfoDic(handle_, info));
    return info;
}

PageModel& DocumentReader::ReadPageContent(int pageNumber, int userRotation) {
    pageReader_.ResetPage();
    pageReader_.LoadPageRegions(pageNumber, userRotation);
    const int readable = readableNumber(pageNumber);
    if (isLost(pageNumber))
        throw CErrException(ErrorCode::InputFailed,
                            fmt::format("page {} could not be read", pageNumber));
    check(Pdf_PageBegin(handle_, readable,
                        pageReader_.omitImages ? PageMode::WithoutPictures : PageMode::Everything));
    int cursor = 0;
    do {
        check(Pdf_GetContent(handle_, record_, cursor));
        if (record_.kind == platform::ContentKind::Text && record_.text.fontIndex >= 0) {
            if (!fonts_.holds(record_.text.fontIndex)) MakeFontTable();
            fonts_.resolveFont(record_.text);
        }
        pageReader_.AddRecord(record_);
    } while (record_.kind != platform::ContentKind::PageEnd);
    check(Pdf_PageEnd(handle_));
    return pageReader_.page();
}

PageModel& DocumentReader::ReadPageUpright(int pageNumber) {
    PageModel& page = ReadPageContent(pageNumber);
    const int turn = pageReader_.UprightTurn();
    // Regions are given on the page as it is shown.
    const bool hasRegions = !page.regions.empty() || pageReader_.hasTableRegions();
    return turn == 0 || hasRegions ? page : ReadPageContent(pageNumber, turn);
}

void DocumentReader::CloseFile() {
    // A document that never got its password has nothing to end, and is closed all the same.
    Pdf_FileEnd(handle_, record_);
    check(Pdf_FileClose(handle_));
}

void DocumentReader::check(int result, std::source_location place) const {
    if (result != kContentOk)
        throw CErrException(ErrorCode::InputFailed, Pdf_GetErrorText(handle_), place);
}

void DocumentReader::MakeFontTable() {
    FontTableData table;
    check(Pdf_MakeFontTblData(handle_, table));
    fonts_.LoadFontTable(table);
}

}  // namespace gridcast
