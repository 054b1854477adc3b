// The page importer: the selected page's objects, resources and content, for the destination.
#include <pagewalker/page_importer.h>

#include "common/bytes.h"
#include "pagewalker/objects/import/dest_file.h"

namespace VELLUM {

int CVellumPage::setEncryptKey(const unsigned char* key, int length, int version) {
    constexpr int kShortestKey = 5;
    constexpr int kLongestKey = 16;
    constexpr int kAesVersion = 4;
    if (key == nullptr || length < kShortestKey || length > kLongestKey)
        return PageImportError::BadKeyLength;
    const bool aes = version == kAesVersion && length == kLongestKey;
    destCipher_ = {aes ? CryptMethod::AesV2 : CryptMethod::Rc4, std::string(key, key + length)};
    return 0;
}

Old2NewObjectVector CVellumPage::getOld2NewObjectVector() const {
    return {old2NewMap_.begin(), old2NewMap_.end()};
}

int CVellumPage::setStartObjNo(int first) {
    return importPageObjects(first, std::nullopt);
}

int CVellumPage_Encode::setStartObjNo(int first) {
    return importPageObjects(first, FilterParams{.kind = FilterKind::Ascii85});
}

int CVellumPage::importPageObjects(int first, const std::optional<FilterParams>& reencoding) try {
    emptyMap();
    old2NewMap_.insert(old2NewVector_.begin(), old2NewVector_.end());
    old2NewVector_.clear();
    if (recordOf(pageNo_) != nullptr && hasFileKey()) fillMap(first, reencoding);
    return 0;
} catch (const std::exception&) {
    // Later pages must not refer to objects that were never handed out.
    for (const auto& [oldKey, newKey] : addedPairs_) old2NewMap_.erase(oldKey);
    emptyMap();
    return PageImportError::Unexpected;
}

void CVellumPage::emptyMap() {
    clear();
    addedPairs_.clear();
    streams_.clear();
    lengthObjects_.reset();
}

void CVellumPage::fillMap(int first, const std::optional<FilterParams>& reencoding) {
    const auto objects = collectPageObjects(*recordOf(pageNo_)->resources, old2NewMap_);
    for (const auto& [oldKey, object] : objects)
        old2NewMap_.insert(addedPairs_.emplace_back(oldKey, ObjectKey{first++, 0}));

    for (const auto& [oldKey, newKey] : addedPairs_) {
        const CObj& object = *objects.at(oldKey);
        std::string& text = (*this)[newKey];
        if (object.isNull()) continue;
        const bool staysClear = objStreamFlag_ && !object.isStream();
        CDestFile dest(old2NewMap_, staysClear ? FileCipher{} : destCipher_,
                       {newKey.first, newKey.second});
        if (object.isStream()) {
            streams_[newKey] = dest.transcribeStream(object, reencoding);
        } else {
            dest.transcribe(object);
        }
        text = dest.takeText();
        text += '\n';
    }
}

bool CVellumPage::check(iterator entry) {
    lengthObjectFilt();
    const ObjectKey& key = entry->first;
    return !streams_.contains(key) && !lengthObjects_->contains(key) && key.second == 0;
}

void CVellumPage::lengthObjectFilt() {
    if (lengthObjects_) return;
    lengthObjects_.emplace();
    for (const auto& [stream, length] : streams_)
        if (length) lengthObjects_->insert(*length);
}

int CVellumPage::next(iterator& entry) {
    ++entry;
    return 0;
}

int CVellumPage::next(const_iterator& entry) {
    ++entry;
    return 0;
}

int CVellumPage::getPageRes(const std::string** text, int objectNumber) try {
    const pageRecord* page = recordOf(pageNo_);
    if (page == nullptr) return PageImportError::BadPage;
    const CObj& resources = *page->resources;
    const bool lost = resources.isNull() && page->dictionary->unresolved("Resources").isReference();
    if (lost || !hasFileKey()) return PageImportError::Unreadable;

    const bool inherited = page->dictionary->unresolved("Resources").isNull();
    CDestFile dest(old2NewMap_, objectNumber > 0 ? destCipher_ : FileCipher{}, {objectNumber, 0});
    dest.transcribe(resources);
    const bool none = resources.entries().empty() || (inherited && objectNumber == 0);
    pageResources_ = none ? "<< >>" : dest.takeText();
    *text = &pageResources_;
    return 0;
} catch (const std::exception&) {
    return PageImportError::Unexpected;
}

int CVellumPage::getPageContents(const std::string** text) try {
    const pageRecord* page = recordOf(pageNo_);
    if (page == nullptr) return PageImportError::BadPage;
    if (!hasFileKey()) return PageImportError::Unreadable;

    const Decoded contents =
        page->contents(kDefaultMaxDecodedSize, pageRecord::PlainStreams::Framed);
    if (contents.result == FilterResult::NotAStream ||
        contents.result == FilterResult::DecryptionFailed)
        return PageImportError::Unreadable;
    if (!contents.ok()) return static_cast<int>(contents.result);
    pageContents_ = tabulon::asText(contents.data);
    *text = &pageContents_;
    return 0;
} catch (const std::exception&) {
    return PageImportError::Unexpected;
}

}  // namespace VELLUM
