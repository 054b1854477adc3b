// The AES block cipher with block padding, over libcrypto.
#include "common/aes_cipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tabulon {
namespace {

/// libcrypto counts in ints, so long messages go through it in pieces.
constexpr std::size_t kPieceSize = std::size_t{1} << 30;

// Rows follow the order of Mode, and the column comes from the key size: 24 bytes give (24 - 16) /
// 8 = 1, AES-192. Sizes other than 16, 24 and 32 must be refused beforehand, as init does.
const EVP_CIPHER* algorithmFor(AesCipher::Mode mode, std::size_t keySize) {
    using Algorithm = const EVP_CIPHER* (*)();
    constexpr Algorithm kByModeAndKeySize[3][3] = {
        {EVP_aes_128_ecb, EVP_aes_192_ecb, EVP_aes_256_ecb},
        {EVP_aes_128_cbc, EVP_aes_192_cbc, EVP_aes_256_cbc},
        {EVP_aes_128_cfb1, EVP_aes_192_cfb1, EVP_aes_256_cfb1},
    };
    return kByModeAndKeySize[static_cast<int>(mode)][(keySize - 16) / 8]();
}

void require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("the AES cipher is not available");
}

}  // namespace

auto AesCipher::init(Mode mode, Direction direction, ByteView key, const Block& vector) -> Result {
    // Dropping the old key first means that a refused call leaves the object not set up, so
    // processBlocks answers NotReady instead of working with earlier settings.
    key_.clear();
    if (mode < Mode::Ecb || mode > Mode::Cfb1) return Result::BadMode;
    if (direction < Direction::Encrypt || direction > Direction::Decrypt)
        return Result::BadDirection;
    if (key.empty()) return Result::NoKey;
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) return Result::BadKeySize;
    mode_ = mode;
    direction_ = direction;
    key_ = toBytes(key);
    vector_ = vector;
    return Result::Ok;
}

auto AesCipher::processBlocks(ByteView input, Bytes& output) const -> Result {
    if (key_.empty()) return Result::NotReady;
    if (input.size() % kBlockSize != 0) return Result::CorruptData;

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    require(context &&
            EVP_CipherInit_ex(context.get(), algorithmFor(mode_, key_.size()), nullptr, key_.data(),
                              vector_.data(), direction_ == Direction::Encrypt));
    // padEncrypt and padDecrypt handle the padding themselves. With libcrypto's own padding on,
    // decryption would hold back the last block until a final call, which is not made here.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);

    const std::size_t start = output.size();
    output.resize(start + input.size());
    // The context carries the chaining state from one piece to the next, and a full piece is a
    // multiple of 16 bytes, so the split does not show in the result.
    for (std::size_t done = 0; done < input.size(); done += kPieceSize) {
        int count = static_cast<int>(std::min(kPieceSize, input.size() - done));
        require(
            EVP_CipherUpdate(context.get(), &output[start + done], &count, &input[done], count));
    }
    return Result::Ok;
}

auto AesCipher::padEncrypt(ByteView input, Bytes& output) const -> Result {
    if (direction_ != Direction::Encrypt) return Result::NotReady;
    // Between 1 and 16: 20 input bytes get 12 more, while 32 get a whole extra block, so that
    // there is always padding to strip.
    const std::size_t padding = kBlockSize - input.size() % kBlockSize;
    Bytes padded(input.size() + padding, static_cast<std::uint8_t>(padding));
    std::ranges::copy(input, padded.begin());
    return processBlocks(padded, output);
}

auto AesCipher::padDecrypt(ByteView input, Bytes& output) const -> Result {
    if (key_.empty()) return Result::NotReady;
    if (direction_ != Direction::Decrypt) return Result::NotDecrypting;
    Bytes plain;
    if (const Result result = processBlocks(input, plain); result != Result::Ok || plain.empty())
        return result;

    const std::uint8_t padding = plain.back();
    // The range is tested first because last(padding) must not exceed plain, which holds at least
    // 16 bytes here. A final byte of 3 requires the last three bytes to be 3.
    if (padding < 1 || padding > kBlockSize ||
        std::ranges::count(ByteView(plain).last(padding), padding) != padding)
        return Result::CorruptData;
    append(output, ByteView(plain).first(plain.size() - padding));
    return Result::Ok;
}

}  // namespace tabulon
