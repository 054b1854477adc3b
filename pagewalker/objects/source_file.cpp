// Opening a PDF file: header, cross-reference, security and page tree, with their fallbacks.
#include <pagewalker/source_file.h>

#include <algorithm>

#include "common/bytes.h"
#include "pagewalker/objects/object_store.h"

namespace VELLUM {
namespace {

using tabulon::asText;

constexpr std::string_view kHeaderMark = "%PDF-";
constexpr std::size_t kVersionLength = 3;

}  // namespace

std::size_t findPdfHeader(ByteView start) {
    return asText(start.first(std::min(start.size(), kPdfHeaderReach))).find(kHeaderMark);
}

std::string_view describe(OpenResult result) {
    switch (result) {
    case OpenResult::Ok: return "the file is open";
    case OpenResult::NotPdf: return "the file is not a PDF file";
    case OpenResult::UnsupportedSecurity:
        return "the file is encrypted in a way that is not supported";
    case OpenResult::EncryptionLost:
        return "the file is encrypted, but it is cut short or damaged where it says how";
    case OpenResult::Damaged: break;
    }
    return "the file is damaged beyond repair";
}

CSourFile::CSourFile(SourceBytes source) : source_(std::move(source)) {
    findHeader();
    store_ = std::make_unique<ObjectStore>(bytes().subspan(headerOffset_));
}

CSourFile::~CSourFile() = default;

void CSourFile::findHeader() {
    const std::size_t mark = findPdfHeader(bytes());
    if (mark == std::string_view::npos) return;
    headerOffset_ = mark;
    headerVersion_ = asText(bytes()).substr(mark + kHeaderMark.size(), kVersionLength);
}

OpenResult CSourFile::openSource() {
    const OpenResult result =
        store_->loadCrossReference() ? readStructure() : readRebuiltStructure();
    return result == OpenResult::Damaged && headerVersion_.empty() ? OpenResult::NotPdf : result;
}

OpenResult CSourFile::readStructure() {
    if (!store_->loadSecurity()) return OpenResult::UnsupportedSecurity;
    store_->listObjectStreamMembers();
    pageTree_ = walkPageTree(catalog().unresolved("Pages"));
    if (security().locked()) return OpenResult::Ok;

    const bool lostEveryPage = pageTree_.damaged && pageTree_.pages.empty();
    if (!lostEveryPage) return OpenResult::Ok;
    if (!store_->rebuilt()) return readRebuiltStructure();
    collectLoosePages();
    return pageTree_.pages.empty() ? OpenResult::Damaged : OpenResult::Ok;
}

OpenResult CSourFile::readRebuiltStructure() {
    store_->rebuildCrossReference();
    if (!trailer()["Encrypt"].isDictionary() && holdsEncryptionDictionary())
        return OpenResult::EncryptionLost;
    return readStructure();
}

// The standard security handler's dictionary is the only object with its filter and its two
// password hashes.
bool CSourFile::holdsEncryptionDictionary() const {
    return std::ranges::any_of(objectList(), [this](CObjRef reference) {
        const CObj& candidate = object(reference);
        return candidate["Filter"].isName("Standard") && candidate["O"].isString() &&
               candidate["U"].isString();
    });
}

// Without a page tree, the order of the object numbers is the best guess at that of the pages.
void CSourFile::collectLoosePages() {
    std::vector<CObj> pages;
    for (const CObjRef reference : objectList()) {
        if (object(reference)["Type"].isName("Page")) {
            pages.push_back(CObj::makeReference(reference, *store_));
        }
    }
    pageTree_ = walkPageTree(CObj::makeDictionary({{"Kids", CObj::makeArray(std::move(pages))}}));
    pageTree_.damaged = true;
    // A root that lists more, although its kids are lost, likely lost the last: a file cut short
    // loses its end.
    const std::size_t found = pageTree_.pages.size();
    const auto listed =
        std::min(static_cast<std::size_t>(std::max(catalog()["Pages"]["Count"].integer(0), 0)),
                 CPages::kMaxPages);
    if (listed > found) pageTree_.lost = {{found + 1, listed - found}};
    pageTree_.unlisted = listed == 0;
}

PassWordTypeOU CSourFile::checkPasswords(std::string_view password) {
    const bool wasLocked = security().locked();
    const PassWordTypeOU type = store_->checkPasswords(password);
    // Damage that shows only now leaves the page tree empty and marked as damaged.
    if (wasLocked && !security().locked()) readStructure();
    return type;
}

const CEncrypt& CSourFile::security() const {
    return store_->security();
}
const CObj& CSourFile::trailer() const {
    return store_->trailer();
}
const CObj& CSourFile::catalog() const {
    return store_->catalog();
}
const CObj& CSourFile::object(CObjRef reference) const {
    return store_->object(reference);
}
std::vector<CObjRef> CSourFile::objectList() const {
    return store_->objectList();
}
bool CSourFile::exceededLimit() const {
    return store_->exceededLimit();
}

}  // namespace VELLUM
