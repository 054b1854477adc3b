// The encryption dictionary of a file being read, and what it means for strings and streams.
#include <pagewalker/security_handler.h>

#include "common/bytes.h"
#include "pagewalker/objects/password_check.h"

namespace VELLUM {
namespace {

constexpr int kMinKeyBits = 40;
constexpr int kMaxKeyBits = 128;
constexpr int kCryptFilterVersion = 4;
constexpr int kAes256Version = 5;
constexpr int kLastRevision = 6;
constexpr std::string_view kIdentityFilter = "Identity";

// 0 for a length that the version cannot have.
int keyBitsOf(int version, int revision, int declared) {
    if (version == 1) return kMinKeyBits;
    if (version >= kCryptFilterVersion) return kMaxKeyBits;
    if (declared <= 0) return version == 2 || revision == 2 ? kMinKeyBits : kMaxKeyBits;
    return declared >= kMinKeyBits && declared <= kMaxKeyBits ? declared : 0;
}

std::string_view nameOrIdentity(const CObj& name) {
    return name.isName() ? name.name() : kIdentityFilter;
}

const CObj& firstOf(const CObj& arrayOrSingle) {
    return arrayOrSingle.isArray() ? arrayOrSingle[0] : arrayOrSingle;
}

}  // namespace

std::optional<CEncrypt> CEncrypt::load(const CObj& dictionary, std::string_view fileId) {
    CEncrypt record;
    if (!dictionary["Filter"].isName("Standard") || !record.readScheme(dictionary))
        return std::nullopt;
    record.encrypted_ = true;
    // /P is written both signed and unsigned.
    record.parameters_.permissions = static_cast<std::int32_t>(dictionary["P"].longInteger(-1));
    record.parameters_.ownerEntry = dictionary["O"].string();
    record.parameters_.fileId = fileId;
    record.userEntry_ = dictionary["U"].string();
    record.wrappedUserKey_ = dictionary["UE"].string();
    record.wrappedOwnerKey_ = dictionary["OE"].string();
    record.checkOpenPassword();
    return record;
}

bool CEncrypt::readScheme(const CObj& dictionary) {
    const int version = dictionary["V"].integer();
    const int revision = dictionary["R"].integer();
    const int keyBits = keyBitsOf(version, revision, dictionary["Length"].integer());
    if (version > kAes256Version || revision < 2 || revision > kLastRevision || keyBits == 0)
        return false;
    if ((version == kAes256Version) != (revision >= kFirstAes256Revision)) return false;

    parameters_.revision = revision;
    parameters_.keyBytes = keyBits / 8;
    if (version >= kCryptFilterVersion || revision >= 4)
        parameters_.encryptMetadata = dictionary["EncryptMetadata"].boolean(true);
    if (version < kCryptFilterVersion) {
        stringMethod_ = streamMethod_ = CryptMethod::Rc4;
        return true;
    }

    readCryptFilters(dictionary["CF"]);
    const auto forStrings = methodOfFilter(nameOrIdentity(dictionary["StrF"]));
    const auto forStreams = methodOfFilter(nameOrIdentity(dictionary["StmF"]));
    if (!forStrings || !forStreams) return false;
    stringMethod_ = *forStrings;
    streamMethod_ = *forStreams;
    return true;
}

// Filters with a method that does not suit the key are left out.
void CEncrypt::readCryptFilters(const CObj& filters) {
    const bool aes256 = revision() >= kFirstAes256Revision;
    for (const auto& [name, filter] : filters.entries()) {
        const CObj& method = filter.resolved()["CFM"];
        if (method.isNull() || method.isName("None")) cryptFilters_[name] = CryptMethod::None;
        if (!aes256 && method.isName("V2")) cryptFilters_[name] = CryptMethod::Rc4;
        if (!aes256 && method.isName("AESV2")) cryptFilters_[name] = CryptMethod::AesV2;
        if (aes256 && method.isName("AESV3")) cryptFilters_[name] = CryptMethod::AesV3;
    }
}

std::optional<CryptMethod> CEncrypt::methodOfFilter(std::string_view name) const {
    if (name == kIdentityFilter) return CryptMethod::None;
    const auto filter = cryptFilters_.find(name);
    return filter == cryptFilters_.end() ? std::nullopt : std::optional(filter->second);
}

std::optional<CryptMethod> CEncrypt::methodOfStream(const CObj& stream) const {
    if (!encrypted_ || stream["Type"].isName("XRef")) return CryptMethod::None;
    if (firstOf(stream["Filter"]).isName("Crypt"))
        return methodOfFilter(nameOrIdentity(firstOf(stream["DecodeParms"])["Name"]));
    if (!parameters_.encryptMetadata && stream["Type"].isName("Metadata")) return CryptMethod::None;
    return streamMethod_;
}

void CEncrypt::checkOpenPassword() {
    passwordRequired_ = !authenticate(Role::User, "");
    restricted_ = !passwordRequired_;
    if (passwordRequired_) authenticate(Role::Owner, "");
}

PassWordTypeOU CEncrypt::checkPasswords(std::string_view password) {
    if (!encrypted_) return PassWordTypeOU::Unrestricted;
    const bool owner = authenticate(Role::Owner, password);
    if (!passwordRequired_) {
        restricted_ = !owner || !password.empty();
        if (!owner) return PassWordTypeOU::UserOfOpenFile;
        return password.empty() ? PassWordTypeOU::Unrestricted : PassWordTypeOU::OwnerOfOpenFile;
    }
    const bool user = authenticate(Role::User, password);
    if (!owner && !user) return PassWordTypeOU::Wrong;
    restricted_ = !owner || !user;
    if (!restricted_) return PassWordTypeOU::UserAndOwner;
    return owner ? PassWordTypeOU::Owner : PassWordTypeOU::User;
}

bool CEncrypt::authenticate(Role role, std::string_view password) {
    for (const std::string& spelling : passwordSpellings(revision(), password)) {
        if (auto key = fileKeyFor(role, spelling)) {
            fileKey_ = std::move(*key);
            return true;
        }
    }
    return false;
}

std::optional<std::string> CEncrypt::fileKeyFor(Role role, std::string_view passwordBytes) const {
    if (revision() < kFirstAes256Revision) {
        const auto check = role == Role::User ? authenticateUser : checkOwnerPassword;
        return check(parameters_, userEntry_, passwordBytes);
    }
    if (role == Role::User)
        return unwrapAes256Key(revision(), userEntry_, wrappedUserKey_, {}, passwordBytes);
    return unwrapAes256Key(revision(), parameters_.ownerEntry, wrappedOwnerKey_, userEntry_,
                           passwordBytes);
}

bool CEncrypt::decryptObjectString(CObjRef object, std::string& text) const {
    if (stringMethod_ == CryptMethod::None || text.empty()) return true;
    Bytes plain;
    if (locked() ||
        !decryptObjectBytes({stringMethod_, fileKey_}, object, tabulon::asBytes(text), plain))
        return false;
    text = tabulon::asText(plain);
    return true;
}

ObjectSource::Decrypted CEncrypt::decryptStream(const CObj& stream, Bytes& buffer) const {
    const StoredStream* stored = stream.stream();
    if (!stored) return {.intact = false};
    const auto method = methodOfStream(stream);
    if (method == CryptMethod::None) return {stored->data};
    if (!method || locked()) return {.intact = false};
    const bool intact = decryptObjectBytes({*method, fileKey_}, stored->id, stored->data, buffer);
    return {buffer, intact};
}

}  // namespace VELLUM
