// The password check of revisions 5 and 6 (ISO 32000-2, 7.6.4.3).
#include <openssl/evp.h>

#include <array>
#include <numeric>
#include <stdexcept>

#include "common/aes_cipher.h"
#include "pagewalker/objects/password_check.h"

namespace VELLUM {
namespace {

using tabulon::AesCipher;
using tabulon::asBytes;
using tabulon::asText;

constexpr std::size_t kHashSize = 32;
constexpr std::size_t kSaltSize = 8;
constexpr std::size_t kEntrySize = kHashSize + 2 * kSaltSize;
constexpr std::size_t kMaxPasswordSize = 127;

std::string sha2(const EVP_MD* algorithm, std::string_view data) {
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    if (!EVP_Digest(data.data(), data.size(), digest.data(), &size, algorithm, nullptr))
        throw std::runtime_error("SHA-2 is not available");
    return std::string(asText(digest).substr(0, size));
}

Bytes encryptRepeated(std::string_view sequence, std::string_view hash) {
    constexpr int kRepeats = 64;
    constexpr std::size_t kBlock = AesCipher::kBlockSize;
    Bytes repeated;
    for (int i = 0; i < kRepeats; ++i) tabulon::append(repeated, asBytes(sequence));
    AesCipher::Block vector;
    std::ranges::copy(hash.substr(kBlock, kBlock), vector.begin());
    AesCipher cipher;
    cipher.init(AesCipher::Mode::Cbc, AesCipher::Direction::Encrypt,
                asBytes(hash.substr(0, kBlock)), vector);
    Bytes encrypted;
    cipher.processBlocks(repeated, encrypted);
    return encrypted;
}

// Algorithm 2.B; revision 5 stops after the first digest.
std::string hashPassword(int revision, const std::string& password, std::string_view salt,
                         const std::string& userEntry) {
    constexpr int kMinRounds = 64;
    constexpr int kExitMargin = 32;
    const std::array algorithms{EVP_sha256(), EVP_sha384(), EVP_sha512()};
    std::string hash = sha2(EVP_sha256(), password + std::string(salt) + userEntry);
    for (int round = 1; revision > kFirstAes256Revision; ++round) {
        const Bytes encrypted = encryptRepeated((password + hash).append(userEntry), hash);
        // 256 is 1 modulo 3, so the first block as a number has the remainder of its byte sum.
        const auto sum =
            std::accumulate(encrypted.begin(), encrypted.begin() + AesCipher::kBlockSize, 0U);
        hash = sha2(algorithms[sum % algorithms.size()], asText(encrypted));
        if (round >= kMinRounds && encrypted.back() <= round - kExitMargin) break;
    }
    return hash.substr(0, kHashSize);
}

}  // namespace

std::optional<std::string> unwrapAes256Key(int revision, std::string_view entry,
                                           std::string_view wrappedKey, std::string_view userEntry,
                                           std::string_view password) {
    if (entry.size() < kEntrySize || wrappedKey.size() < kHashSize) return std::nullopt;
    const auto hashWithSaltAt = [&](std::size_t offset) {
        return hashPassword(revision, std::string(password.substr(0, kMaxPasswordSize)),
                            entry.substr(offset, kSaltSize),
                            std::string(userEntry.substr(0, kEntrySize)));
    };
    if (!entry.starts_with(hashWithSaltAt(kHashSize))) return std::nullopt;

    AesCipher cipher;
    cipher.init(AesCipher::Mode::Cbc, AesCipher::Direction::Decrypt,
                asBytes(hashWithSaltAt(kHashSize + kSaltSize)));
    Bytes key;
    cipher.processBlocks(asBytes(wrappedKey.substr(0, kHashSize)), key);
    return std::string(asText(key));
}

}  // namespace VELLUM
