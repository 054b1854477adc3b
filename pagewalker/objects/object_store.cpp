// The objects of one file: located, parsed, decrypted and kept.
#include "pagewalker/objects/object_store.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <pagewalker/filter_chain.h>
#include "pagewalker/objects/indirect_object.h"

namespace VELLUM {
namespace {

// References to references, and objects that need others to be read (/Length, object streams).
constexpr std::size_t kMaxReferenceDepth = 32;
constexpr std::size_t kMaxObjectStreamBytes = std::size_t{256} << 20;
// Objects that overlap would make parsing quadratic; a sound file is parsed about once.
constexpr std::size_t kMaxParsePasses = 16;
constexpr std::size_t kParseAllowance = std::size_t{16} << 20;
// Compression lets a small file describe more values than memory holds.
constexpr std::size_t kMaxValuesPerFileByte = 4;
constexpr std::size_t kValueAllowance = std::size_t{4} << 20;

// Marks an object as being read for the length of a scope.
class LoadingMark {
public:
    LoadingMark(std::vector<int>& loading, int number) : loading_(loading) {
        loading_.push_back(number);
    }
    ~LoadingMark() { loading_.pop_back(); }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    std::vector<int>& loading_;
};

}  // namespace

ObjectStore::ObjectStore(ByteView file) : file_(file) {}

bool ObjectStore::loadCrossReference() {
    const SectionReaders readers{
        .value =
            [this](std::size_t offset) {
                TextScanner scanner(file_, offset);
                return parseValue(scanner);
            },
        .indirectObject =
            [this](std::size_t offset) {
                return parseInFile(offset, std::nullopt, Strings::Clear).value_or(CObj());
            }};
    auto info = readCrossReference(file_, readers);
    if (info) info_ = std::move(*info);
    return info.has_value();
}

void ObjectStore::rebuildCrossReference() {
    const CFileInfo& scanned = fileScan().info;
    info_ = {scanned.objects, mergeTrailers({scanned.trailer, info_.trailer})};
    rebuilt_ = true;
    forgetObjects();
}

bool ObjectStore::loadSecurity() {
    const CObj& entry = trailer().unresolved("Encrypt");
    if (!security_.encrypted() && entry.resolved().isDictionary()) {
        auto security = CEncrypt::load(entry.resolved(), trailer()["ID"][0].string());
        if (!security) return false;
        security_ = std::move(*security);
        encryptDictionaryNumber_ = entry.reference().number;
        forgetObjects();
    }
    return true;
}

PassWordTypeOU ObjectStore::checkPasswords(std::string_view password) {
    const bool wasLocked = security_.locked();
    const PassWordTypeOU type = security_.checkPasswords(password);
    if (wasLocked && !security_.locked()) forgetObjects();
    return type;
}

// A scan sees only the headers in the file; of two definitions the later one holds.
void ObjectStore::listObjectStreamMembers() {
    if (!rebuilt_ || security_.locked()) return;
    const ObjectTable& headers = fileScan().info.objects;
    for (const int stream : fileScan().objectStreams) {
        const std::uint64_t streamOffset = headers.at(stream).place;
        for (const auto& [number, offset] : objectStream(stream).offsets()) {
            const auto header = headers.find(number);
            if (header != headers.end() && header->second.place >= streamOffset) continue;
            if (info_.objects.size() >= kMaxObjects) return;
            info_.objects[number] = {ObjectLocation::Kind::InObjectStream, 0,
                                     static_cast<std::uint64_t>(stream)};
        }
    }
}

void ObjectStore::forgetObjects() {
    retiredCaches_.push_back(std::exchange(cache_, {}));
    objectStreams_.clear();
    objectStreamBytes_ = 0;
    bytesParsed_ = 0;
    catalog_ = nullptr;
}

const CObj& ObjectStore::catalog() const {
    if (catalog_) return *catalog_;
    const auto leadsToPages = [](const CObj& catalog) { return catalog["Pages"].isDictionary(); };
    catalog_ = &trailer()["Root"];
    if (rebuilt_ && !leadsToPages(*catalog_)) {
        for (const CObjRef reference : objectList()) {
            const CObj& candidate = object(reference);
            if (candidate["Type"].isName("Catalog") && leadsToPages(candidate)) {
                catalog_ = &candidate;
            }
        }
    }
    return *catalog_;
}

std::vector<CObjRef> ObjectStore::objectList() const {
    std::vector<CObjRef> list;
    for (const auto& [number, location] : info_.objects) {
        if (number > 0 && location.kind != ObjectLocation::Kind::Free) {
            list.push_back({number, location.generation});
        }
    }
    std::ranges::sort(list);
    return list;
}

// Generations are not compared: writers get them wrong more often than they reuse a number.
const CObj& ObjectStore::object(CObjRef reference) const {
    for (std::size_t depth = 0; depth < kMaxReferenceDepth; ++depth) {
        const CObj& value = cached(reference.number);
        if (!value.isReference()) return value;
        reference = value.reference();
    }
    return CObj::null();
}

const CObj& ObjectStore::cached(int number) const {
    if (const auto known = cache_.find(number); known != cache_.end()) return known->second;
    const auto location = info_.objects.find(number);
    if (number == 0 || location == info_.objects.end()) return CObj::null();
    if (std::ranges::count(loading_, number) > 0) return CObj::null();
    if (loading_.size() == kMaxReferenceDepth) {
        exceededLimit_ = true;
        return CObj::null();
    }
    const LoadingMark mark(loading_, number);
    CObj value = load(number, location->second);
    return cache_.emplace(number, std::move(value)).first->second;
}

CObj ObjectStore::load(int number, const ObjectLocation& location) const {
    if (location.kind == ObjectLocation::Kind::Free) return {};
    if (location.kind == ObjectLocation::Kind::InObjectStream) {
        return parseInObjectStream(number, location.place);
    }
    const Strings strings = security_.encrypted() && number != encryptDictionaryNumber_
                                ? Strings::Encrypted
                                : Strings::Clear;
    if (auto value = parseInFile(location.place, number, strings)) return std::move(*value);

    // One wrong offset does not discredit the others, so only this object is looked for.
    const ObjectTable& headers = fileScan().info.objects;
    const auto header = headers.find(number);
    if (header == headers.end()) return {};
    return parseInFile(header->second.place, number, strings).value_or(CObj());
}

std::optional<CObj> ObjectStore::parseInFile(std::uint64_t offset, std::optional<int> number,
                                             Strings strings) const {
    if (!mayWork()) return std::nullopt;
    TextScanner scanner(file_, offset);
    const std::size_t start = scanner.position();
    const auto id = probeObjectHeader(scanner);
    bytesParsed_ += scanner.position() - start;
    if (!id || (number && id->number != *number)) return std::nullopt;

    ObjectParser::StringDecryptor decryptor;
    if (strings == Strings::Encrypted) {
        decryptor = [this, id](std::string& text) { security_.decryptObjectString(*id, text); };
    }
    CObj value = parseValue(scanner, std::move(decryptor));
    if (!value.isDictionary() || !skipStreamKeyword(scanner)) return value;
    return parseStream(std::move(value), *id, scanner.rest());
}

CObj ObjectStore::parseStream(CObj dictionary, CObjRef id, ByteView rest) const {
    const std::int64_t length = dictionary["Length"].longInteger(-1);
    ByteView data;
    bool cut = false;
    if (isStreamLength(rest, length)) {
        data = rest.first(static_cast<std::size_t>(length));
    } else {
        data = measureStreamData(rest);
        bytesParsed_ += data.size();
        // Without its end marker, the data runs to the end of the file.
        cut = data.size() == rest.size();
    }
    return CObj::makeStream({std::move(dictionary), data, id, this, cut});
}

CObj ObjectStore::parseInObjectStream(int number, std::uint64_t streamNumber) const {
    if (streamNumber > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return {};
    const ObjectStream& stream = objectStream(static_cast<int>(streamNumber));
    const auto member = stream.offsets().find(number);
    if (member == stream.offsets().end()) return {};
    TextScanner scanner(stream.data(), member->second);
    return parseValue(scanner);
}

CObj ObjectStore::parseValue(TextScanner& scanner, ObjectParser::StringDecryptor decryptor) const {
    if (!mayWork()) return {};
    const std::size_t start = scanner.position();
    ObjectParser parser(scanner, this, std::move(decryptor));
    CObj value = parser.parseValue();
    bytesParsed_ += scanner.position() - start;
    valuesBuilt_ += parser.valueCount();
    exceededLimit_ |= parser.exceededLimit();
    return value;
}

const ObjectStream& ObjectStore::objectStream(int number) const {
    // The empty entry also stops a stream whose own parameters lie inside it.
    const auto [entry, isNew] = objectStreams_.try_emplace(number);
    ObjectStream& result = entry->second;
    if (!isNew) return result;
    const CObj& stream = cached(number);
    Decoded decoded =
        streamData(stream, {.maxDecodedSize = kMaxObjectStreamBytes -
                                              std::min(kMaxObjectStreamBytes, objectStreamBytes_)});
    exceededLimit_ |= decoded.result == FilterResult::TooLarge;
    objectStreamBytes_ += decoded.data.size();
    result = ObjectStream(stream, std::move(decoded.data));
    return result;
}

const FileScan& ObjectStore::fileScan() const {
    if (!fileScan_) fileScan_ = scanFile(file_, *this);
    return *fileScan_;
}

bool ObjectStore::mayWork() const {
    const std::size_t size = file_.size() + objectStreamBytes_;
    if (bytesParsed_ <= size * kMaxParsePasses + kParseAllowance &&
        valuesBuilt_ <= file_.size() * kMaxValuesPerFileByte + kValueAllowance)
        return true;
    exceededLimit_ = true;
    return false;
}

ObjectSource::Decrypted ObjectStore::decrypt(const CObj& stream, Bytes& buffer) const {
    return security_.decryptStream(stream, buffer);
}

}  // namespace VELLUM
