// The AES block cipher (FIPS 197) with block padding, over libcrypto.
#pragma once

#include <array>

#include "common/bytes.h"

namespace tabulon {

/// A key, mode and direction. Every call processes one whole message, starting from the
/// initialisation vector.
class AesCipher {
public:
    static constexpr std::size_t kBlockSize = 16;
    using Block = std::array<std::uint8_t, kBlockSize>;

    enum class Mode { Ecb, Cbc, Cfb1 };
    enum class Direction { Encrypt, Decrypt };
    enum class Result {
        Ok = 0,
        BadMode = -1,
        BadDirection = -2,
        BadKeySize = -3,
        NoKey = -4,
        NotReady = -5,  ///< not set up, or asked to encrypt when set up to decrypt
        NotDecrypting = -6,
        CorruptData = -7,  ///< not whole blocks, or bad padding
    };

    /// `key` has 16, 24 or 32 bytes.
    Result init(Mode mode, Direction direction, ByteView key, const Block& vector = {});

    /// Pads with n bytes of value n (1 to 16), encrypts, and appends the result to `output`.
    Result padEncrypt(ByteView input, Bytes& output) const;
    /// Decrypts, strips the padding, and appends the result. A failure leaves `output` alone.
    Result padDecrypt(ByteView input, Bytes& output) const;
    /// Encrypts or decrypts whole blocks without any padding, and appends the result.
    Result processBlocks(ByteView input, Bytes& output) const;

private:
    Mode mode_ = Mode::Ecb;
    Direction direction_ = Direction::Encrypt;
    Bytes key_;  ///< empty until set up
    Block vector_{};
};

}  // namespace tabulon
