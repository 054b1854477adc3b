// MD5, RC4 and AES against their published test vectors.
#include <gtest/gtest.h>

#include "common/aes_cipher.h"
#include "common/md5.h"
#include "common/rc4.h"
#include "tests/support/hex.h"

namespace tabulon::test {
namespace {

using Mode = AesCipher::Mode;
using Direction = AesCipher::Direction;
using Result = AesCipher::Result;

// Feeds known messages and keys through a digest and two ciphers and compares the output as hex
// text. The context and state objects carry progress between calls, so a message or keystream cut
// into several calls must give the same bytes as one call. What is encrypted is also turned back
// into its plain input. The AES object is reused: init sets mode, direction, key and vector anew,
// and the last test expects result codes, not output, when calls come in the wrong state or with
// bad sizes.
TEST(MD5, MatchesRfc1321WhereverTheInputIsSplit) {
    // The 56-letter message has no room for its padding in one 64-byte block: 56 + 1 marker byte +
    // 8 length bytes = 65, so the padding runs into a second block.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "8215ef0796a20bcaaae116d3876c664a"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [message, digest] : cases) {
        // The bound is inclusive, so the first or the second part may be empty, and the empty
        // message still gets one round of two empty updates.
        for (std::size_t split = 0; split <= message.size(); ++split) {
            MD5Context context;
            MD5Init(context);
            MD5Update(context, asBytes(message).first(split));
            MD5Update(context, asBytes(message).subspan(split));
            EXPECT_EQ(hexText(MD5Final(context)), digest) << message << " split at " << split;
        }
    }
}

TEST(MD5, WritesOnlyThePrefixEvenOverItsInput) {
    Bytes buffer = toBytes("abcdefg");
    // Input and output overlap: the digest of "abc" has to be finished before its first 5 bytes
    // replace "abcde". The 66 67 at the end is the untouched "fg".
    MD5Digest(ByteView(buffer).first(3), std::span(buffer).first(5));
    EXPECT_EQ(hexText(buffer), "900150983c6667");
}

TEST(RC4, MatchesRfc6229AcrossCalls) {
    for (const auto& [key, keystream] :
         {std::pair{"0102030405", "b2396305f03dc027ccc3524a0a1118a8"},
          {"0102030405060708090a0b0c0d0e0f10", "9ac7cc9a609d1ef7b2932899cde41b97"}}) {
        // RC4 XORs its keystream into the buffer, so a buffer of zeros ends up holding the
        // keystream itself.
        Bytes buffer(16);
        RC4State state;
        RC4Init(fromHex(key), state);
        RC4Crypt(std::span(buffer).first(5), state);
        RC4Crypt(std::span(buffer).subspan(5), state);
        EXPECT_EQ(hexText(buffer), keystream);
        // This call takes the key, not the used state, so the keystream starts again from its
        // first byte and cancels itself out to zeros.
        RC4Apply(buffer, fromHex(key));
        EXPECT_EQ(buffer, Bytes(16));
    }
}

TEST(Aes, MatchesNistSp80038aAndStripsItsPadding) {
    const std::string key128 = "2b7e151628aed2a6abf7158809cf4f3c";
    const std::tuple<Mode, std::string, std::string> cases[] = {
        {Mode::Ecb, key128, "3ad77bb40d7a3660a89ecaf32466ef97"},
        {Mode::Cbc, key128, "7649abac8119b246cee98e9b12e9197d"},
        {Mode::Cfb1, key128, "68b3"},
        {Mode::Cbc, "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
         "4f021db243bc633d7178183a9fa071e8"},
        {Mode::Cbc, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd6"},
    };
    const AesCipher::Block vector{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const Bytes plain = fromHex("6bc1bee22e409f96e93d7e117393172a");
    for (const auto& [mode, key, start] : cases) {
        AesCipher cipher;
        Bytes encrypted, decrypted;
        cipher.init(mode, Direction::Encrypt, fromHex(key), vector);
        ASSERT_EQ(cipher.padEncrypt(plain, encrypted), Result::Ok);
        // The input is already a whole block of 16 bytes, so the padding adds another full block.
        // The published vectors do not cover that block, hence the comparison of the start alone.
        EXPECT_EQ(encrypted.size(), 32U);
        EXPECT_EQ(hexText(encrypted).substr(0, start.size()), start);
        cipher.init(mode, Direction::Decrypt, fromHex(key), vector);
        ASSERT_EQ(cipher.padDecrypt(encrypted, decrypted), Result::Ok);
        EXPECT_EQ(decrypted, plain);
    }
}

TEST(Aes, RefusesMisuseAndCorruptData) {
    AesCipher cipher;
    Bytes out, unpadded;
    EXPECT_EQ(cipher.padEncrypt(Bytes(3), out), Result::NotReady);
    EXPECT_EQ(cipher.init(Mode::Cbc, Direction::Encrypt, Bytes(15)), Result::BadKeySize);
    cipher.init(Mode::Cbc, Direction::Encrypt, Bytes(16));
    EXPECT_EQ(cipher.padDecrypt(Bytes(16), out), Result::NotDecrypting);
    // processBlocks adds no padding. The last byte, 2, claims two bytes of padding, but the byte
    // before it is the letter s, so padDecrypt must refuse the block.
    cipher.processBlocks(asBytes("fifteen letters\x02"), unpadded);
    cipher.init(Mode::Cbc, Direction::Decrypt, Bytes(16));
    EXPECT_EQ(cipher.padDecrypt(unpadded, out), Result::CorruptData);
    EXPECT_EQ(cipher.padDecrypt(Bytes(17), out), Result::CorruptData);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace tabulon::test
