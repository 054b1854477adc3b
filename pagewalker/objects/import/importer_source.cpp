// The page importer: opening the source, and its security.
#include <pagewalker/page_importer.h>

#include <algorithm>

#include "common/bytes.h"

namespace VELLUM {
namespace {

constexpr std::size_t kMaxPasswordBytes = 32;
constexpr int kAllPermissions = -4;

// The first of the versions 1.0 to 1.7 that is named in the header's line.
std::optional<PL_Version> readHeaderVersion(const CSourFile& file) {
    constexpr std::ptrdiff_t kMaxLinesBeforeHeader = 11;
    constexpr std::size_t kMaxLineLength = 1023;
    const std::string_view text = tabulon::asText(file.bytes());
    if (std::ranges::count(text.substr(0, file.headerOffset()), '\n') > kMaxLinesBeforeHeader)
        return std::nullopt;
    std::string_view line = text.substr(file.headerOffset(), kMaxLineLength);
    line = line.substr(0, line.find('\n'));
    for (int minor = PL_PDF_1_0; minor <= PL_PDF_1_7; ++minor)
        if (line.find("%PDF-1." + std::to_string(minor)) != std::string_view::npos)
            return static_cast<PL_Version>(minor);
    return std::nullopt;
}

PASSWORD_TYPE passwordTypeOf(PassWordTypeOU outcome) {
    switch (outcome) {
    case PassWordTypeOU::Owner:
    case PassWordTypeOU::User: return PASSWORD_TYPE::Accepted;
    case PassWordTypeOU::NotChecked:
    case PassWordTypeOU::Wrong:
    case PassWordTypeOU::UserOfOpenFile: return PASSWORD_TYPE::Refused;
    default: return PASSWORD_TYPE::Unrestricted;
    }
}

}  // namespace

CVellumPage::CVellumPage(const char* path, const std::string& password)
    : sourcePath_(path != nullptr ? path : ""), password_(password) {}

CVellumPage::CVellumPage(std::istream& source, const std::string& password)
    : sourceStream_(&source), password_(password) {}

CVellumPage::~CVellumPage() = default;

int CVellumPage::init() try { return openSource(); } catch (const CFileError&) {
    return PageImportError::NotPdf;
} catch (const std::exception&) {
    return PageImportError::Unexpected;
}

int CVellumPage::openSource() {
    sourceFile_ = std::make_unique<CSourFile>(sourceStream_ != nullptr
                                                  ? SourceBytes::fromStream(*sourceStream_)
                                                  : SourceBytes::fromFile(sourcePath_));
    const auto version = readHeaderVersion(*sourceFile_);
    if (!version) return PageImportError::NotPdf;
    headerVersion_ = *version;
    const OpenResult opened = sourceFile_->openSource();
    if (opened == OpenResult::UnsupportedSecurity) return PageImportError::UnsupportedSecurity;

    SetSourcePassword();
    if (security().locked()) return 0;
    // Without a catalog a file whose structure was found still has nothing to import.
    if (!catalog().isDictionary())
        return opened == OpenResult::Damaged ? PageImportError::Damaged
                                             : PageImportError::Unreadable;
    // Pages are imported by number, and in an irregular tree the numbers are a guess.
    const CPages& tree = sourceFile_->pageTree();
    const bool irregular = tree.damaged || tree.untyped;
    return irregular && !security().passwordRequired() ? PageImportError::NotPdf : 0;
}

const CObj& CVellumPage::catalog() const {
    return sourceFile_ ? sourceFile_->catalog() : CObj::null();
}

const CObj& CVellumPage::trailer() const {
    return sourceFile_ ? sourceFile_->trailer() : CObj::null();
}

const CEncrypt& CVellumPage::security() const {
    static const CEncrypt notEncrypted;
    return sourceFile_ ? sourceFile_->security() : notEncrypted;
}

bool CVellumPage::hasFileKey() const {
    return !security().locked() && !passwordRefused_;
}

PassWordTypeOU CVellumPage::SetSourcePassword() const {
    if (!security().restricted() && !security().passwordRequired())
        return PassWordTypeOU::Unrestricted;
    if (password_.size() > kMaxPasswordBytes) return PassWordTypeOU::NotChecked;
    const PassWordTypeOU outcome = sourceFile_->checkPasswords(password_);
    passwordRefused_ = outcome == PassWordTypeOU::Wrong;
    return outcome;
}

PassWordTypeOU CVellumPage::SetSourcePassword(const std::string& password) {
    password_ = password;
    return SetSourcePassword();
}

int CVellumPage::getSecurity(PASSWORD_TYPE& type, int& permissions) const {
    type = passwordTypeOf(SetSourcePassword());
    permissions = security().encrypted() ? security().permissions() : kAllPermissions;
    return 0;
}

bool CVellumPage::GetSourceFileInfo(SFileInfo& info) const {
    info = {getPageCount(), security().permissions(), security().restricted(),
            security().passwordRequired(), "PDF-1.3"};
    return true;
}

}  // namespace VELLUM
