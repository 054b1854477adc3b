// The encryption of a file being read: its passwords, permissions and key.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <pagewalker/object.h>
#include <pagewalker/standard_security.h>
#include <tabulon/export.h>

namespace VELLUM {

/// What a password proved to be.
enum class PassWordTypeOU {
    NotChecked = 1,
    OwnerOfOpenFile = 2,  ///< The file opens without a password; this one is the owner's.
    Owner = 3,            ///< The file needs a password; this one is the owner's alone.
    User = 4,             ///< The file needs a password; this one is the user's alone.
    Wrong = 5,            ///< The file needs a password, and not this one.
    UserOfOpenFile = 6,   ///< The file opens without a password; this one is not the owner's.
    UserAndOwner = 7,     ///< The file needs a password; this one is both.
    Unrestricted = 8,     ///< Both passwords are empty, and so is this one.
};

constexpr bool grantsOwnerRights(PassWordTypeOU type) {
    return type == PassWordTypeOU::OwnerOfOpenFile || type == PassWordTypeOU::Owner ||
           type == PassWordTypeOU::UserAndOwner || type == PassWordTypeOU::Unrestricted;
}

/// The standard security handler, revisions 2 to 6. A default-built one stands for a file that is
/// not encrypted.
class TABULON_API CEncrypt {
public:
    /// Reads an encryption dictionary and tries the empty password. Nothing for another handler
    /// or for a version, revision or crypt method that is not supported.
    static std::optional<CEncrypt> load(const CObj& dictionary, std::string_view fileId);

    bool encrypted() const { return encrypted_; }
    int revision() const { return parameters_.revision; }
    /// /P; -1 when the file is not encrypted.
    std::int32_t permissions() const { return parameters_.permissions; }
    /// The empty password is not the user password.
    bool passwordRequired() const { return passwordRequired_; }
    /// The file is open, but not with a password that is both the user's and the owner's.
    bool restricted() const { return restricted_; }
    /// The file is encrypted and no password has opened it yet.
    bool locked() const { return encrypted_ && fileKey_.empty(); }

    /// Tests a UTF-8 password and keeps the file key it yields. A wrong one takes no key away.
    PassWordTypeOU checkPasswords(std::string_view password);

    /// Decrypts a string in place. False, with the text untouched, when that is not possible.
    bool decryptObjectString(CObjRef object, std::string& text) const;
    /// Decrypts a stream's data into `buffer`, unless the stream is one of those stored in clear.
    ObjectSource::Decrypted decryptStream(const CObj& stream, Bytes& buffer) const;

private:
    enum class Role { User, Owner };

    bool readScheme(const CObj& dictionary);
    void readCryptFilters(const CObj& filters);
    std::optional<CryptMethod> methodOfFilter(std::string_view name) const;
    std::optional<CryptMethod> methodOfStream(const CObj& stream) const;
    void checkOpenPassword();
    bool authenticate(Role role, std::string_view password);
    std::optional<std::string> fileKeyFor(Role role, std::string_view passwordBytes) const;

    bool encrypted_ = false;
    bool passwordRequired_ = false;
    bool restricted_ = false;
    KeyParameters parameters_;
    std::string userEntry_;
    std::string wrappedUserKey_;   // /UE
    std::string wrappedOwnerKey_;  // /OE
    std::map<std::string, CryptMethod, std::less<>> cryptFilters_;
    CryptMethod stringMethod_ = CryptMethod::None;
    CryptMethod streamMethod_ = CryptMethod::None;
    std::string fileKey_;
};

}  // namespace VELLUM
