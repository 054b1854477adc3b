// The key algorithms of the standard security handler, revisions 2 to 4 (ISO 32000-1, 7.6).
#include <pagewalker/standard_security.h>

#include <algorithm>
#include <stdexcept>

#include "common/aes_cipher.h"
#include "common/md5.h"
#include "common/random.h"
#include "common/rc4.h"
#include "pagewalker/objects/password_check.h"

namespace VELLUM {
namespace {

using tabulon::AesCipher;
using tabulon::asBytes;
using tabulon::asText;

constexpr std::size_t kEntrySize = 32;
constexpr std::size_t kDigestSize = 16;
constexpr std::string_view kPadding{
    "\x28\xBF\x4E\x5E\x4E\x75\x8A\x41\x64\x00\x4E\x56\xFF\xFA\x01\x08"
    "\x2E\x2E\x00\xB6\xD0\x68\x3E\x80\x2F\x0C\xA9\xFE\x64\x53\x69\x7A",
    kEntrySize};
constexpr std::string_view kAesSalt = "sAlT";
constexpr int kRehashRounds = 50;
constexpr int kRc4Rounds = 20;

std::string digestOf(std::string_view data, std::size_t length = kDigestSize) {
    return std::string(asText(tabulon::MD5Digest(asBytes(data))).substr(0, length));
}

void writeLittleEndian(std::string& out, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out += static_cast<char>(value >> (8 * i));
}

void applyRc4(std::string& data, std::string_view key) {
    tabulon::RC4Apply({reinterpret_cast<std::uint8_t*>(data.data()), data.size()}, asBytes(key));
}

// From revision 3 on, twenty passes with the key XORed by the pass's number. Keystreams commute, so
// this also decrypts.
std::string applyRc4Rounds(std::string data, std::string_view key, int revision) {
    for (int round = 0; round < (revision >= 3 ? kRc4Rounds : 1); ++round) {
        std::string roundKey(key);
        for (char& byte : roundKey) byte = static_cast<char>(byte ^ round);
        applyRc4(data, roundKey);
    }
    return data;
}

// A key from a digest that, from revision 3 on, is hashed again over `rehashedBytes` of itself.
std::string stretchKey(const KeyParameters& parameters, std::string_view material,
                       std::size_t rehashedBytes) {
    std::string key = digestOf(material, rehashedBytes);
    for (int round = 0; parameters.revision >= 3 && round < kRehashRounds; ++round)
        key = digestOf(key, rehashedBytes);
    return key.substr(0, static_cast<std::size_t>(parameters.keyBytes));
}

std::size_t keySize(const KeyParameters& parameters) {
    return static_cast<std::size_t>(parameters.keyBytes);
}

bool decryptAes(std::string_view key, ByteView data, Bytes& plain) {
    constexpr std::size_t kBlock = AesCipher::kBlockSize;
    // Some writers store an empty value as nothing, or as its initialisation vector alone.
    if (data.size() <= kBlock) return data.size() % kBlock == 0;
    AesCipher::Block vector;
    std::ranges::copy(data.first(kBlock), vector.begin());
    const ByteView blocks = data.subspan(kBlock);

    AesCipher cipher;
    cipher.init(AesCipher::Mode::Cbc, AesCipher::Direction::Decrypt, asBytes(key), vector);
    if (cipher.padDecrypt(blocks, plain) == AesCipher::Result::Ok) return true;
    cipher.processBlocks(blocks.first(blocks.size() / kBlock * kBlock), plain);
    return false;
}

void aesEncryptString(std::string& text, std::string_view key) {
    // A vector that every string shared would show which strings begin alike.
    AesCipher::Block vector;
    tabulon::fillRandom(vector);
    AesCipher cipher;
    cipher.init(AesCipher::Mode::Cbc, AesCipher::Direction::Encrypt, asBytes(key), vector);
    Bytes encrypted(vector.begin(), vector.end());
    if (cipher.padEncrypt(asBytes(text), encrypted) != AesCipher::Result::Ok)
        throw std::invalid_argument("the file key is too short for AES");
    text = asText(encrypted);
}

}  // namespace

std::string padPassword(std::string_view password) {
    std::string padded(password.substr(0, kEntrySize));
    return padded.append(kPadding.substr(0, kEntrySize - padded.size()));
}

std::string computeOwnerEntry(const KeyParameters& parameters, std::string_view ownerPassword,
                              std::string_view userPassword) {
    const std::string padded = padPassword(ownerPassword.empty() ? userPassword : ownerPassword);
    const std::string key = stretchKey(parameters, padded, keySize(parameters));
    return applyRc4Rounds(padPassword(userPassword), key, parameters.revision);
}

std::string deriveFileKey(const KeyParameters& parameters, std::string_view userPassword) {
    std::string material = padPassword(userPassword) + parameters.ownerEntry.substr(0, kEntrySize);
    writeLittleEndian(material, static_cast<std::uint32_t>(parameters.permissions), 4);
    material += parameters.fileId;
    if (!parameters.encryptMetadata) writeLittleEndian(material, 0xFFFFFFFF, 4);
    return stretchKey(parameters, material, keySize(parameters));
}

std::string computeUserEntry(const KeyParameters& parameters, std::string_view fileKey) {
    if (parameters.revision < 3)
        return applyRc4Rounds(std::string(kPadding), fileKey, parameters.revision);
    const std::string digest = digestOf(std::string(kPadding) + parameters.fileId);
    return applyRc4Rounds(digest, fileKey, parameters.revision)
        .append(kPadding.substr(0, kEntrySize - kDigestSize));
}

std::optional<std::string> authenticateUser(const KeyParameters& parameters,
                                            std::string_view userEntry, std::string_view password) {
    const std::size_t significant = parameters.revision < 3 ? kEntrySize : kDigestSize;
    std::string key = deriveFileKey(parameters, password);
    if (!userEntry.starts_with(computeUserEntry(parameters, key).substr(0, significant)))
        return std::nullopt;
    return key;
}

std::optional<std::string> checkOwnerPassword(const KeyParameters& parameters,
                                              std::string_view userEntry,
                                              std::string_view password) {
    // Writers disagree on how much of the digest is hashed again when the key is shorter than it.
    for (const std::size_t rehashedBytes : {keySize(parameters), kDigestSize}) {
        const std::string ownerKey = stretchKey(parameters, padPassword(password), rehashedBytes);
        const std::string userPassword = applyRc4Rounds(parameters.ownerEntry.substr(0, kEntrySize),
                                                        ownerKey, parameters.revision);
        if (auto key = authenticateUser(parameters, userEntry, userPassword)) return key;
    }
    return std::nullopt;
}

std::string makeObjectKey(const FileCipher& cipher, CObjRef object) {
    if (cipher.method == CryptMethod::AesV3) return cipher.fileKey;
    std::string material = cipher.fileKey;
    writeLittleEndian(material, static_cast<std::uint32_t>(object.number), 3);
    writeLittleEndian(material, static_cast<std::uint32_t>(object.generation), 2);
    const std::size_t length = material.size();
    if (cipher.method == CryptMethod::AesV2) material += kAesSalt;
    return digestOf(material, length);
}

void encryptObjectString(const FileCipher& cipher, CObjRef object, std::string& text) {
    if (cipher.method == CryptMethod::None) return;
    const std::string key = makeObjectKey(cipher, object);
    if (cipher.method == CryptMethod::Rc4) {
        applyRc4(text, key);
    } else {
        aesEncryptString(text, key);
    }
}

bool decryptObjectBytes(const FileCipher& cipher, CObjRef object, ByteView data, Bytes& plain) {
    plain.clear();
    if (cipher.method == CryptMethod::AesV2 || cipher.method == CryptMethod::AesV3)
        return decryptAes(makeObjectKey(cipher, object), data, plain);
    tabulon::append(plain, data);
    if (cipher.method == CryptMethod::Rc4)
        tabulon::RC4Apply(plain, asBytes(makeObjectKey(cipher, object)));
    return true;
}

}  // namespace VELLUM
