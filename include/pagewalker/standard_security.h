// The key algorithms of the standard security handler (ISO 32000-1, 7.6), for reading and writing.
// Keys, passwords and entries are strings of bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <pagewalker/bytes.h>
#include <pagewalker/object.h>
#include <tabulon/export.h>

namespace VELLUM {

enum class CryptMethod { None = 0, Rc4 = 1, AesV2 = 2, AesV3 = 3 };

/// What, besides the password, a file key of revisions 2 to 4 is derived from.
struct KeyParameters {
    int revision = 2;
    int keyBytes = 5;  ///< 5 to 16.
    std::int32_t permissions = -1;
    std::string ownerEntry;  ///< /O.
    std::string fileId;      ///< The first string of the trailer's /ID.
    bool encryptMetadata = true;
};

/// The password cut or filled up to 32 bytes.
TABULON_API std::string padPassword(std::string_view password);

/// /O, from the revision and key length of `parameters` (Algorithm 3). An empty owner password
/// stands for the user password.
TABULON_API std::string computeOwnerEntry(const KeyParameters& parameters,
                                          std::string_view ownerPassword,
                                          std::string_view userPassword);

/// The file key (Algorithm 2).
TABULON_API std::string deriveFileKey(const KeyParameters& parameters,
                                      std::string_view userPassword);

/// /U, 32 bytes (Algorithms 4 and 5).
TABULON_API std::string computeUserEntry(const KeyParameters& parameters, std::string_view fileKey);

/// A file key and the cipher it is used with.
struct FileCipher {
    CryptMethod method = CryptMethod::None;
    std::string fileKey;
};

/// The key for the strings and the stream of one object (Algorithm 1).
TABULON_API std::string makeObjectKey(const FileCipher& cipher, CObjRef object);

/// Encrypts a string or the data of a stream in place. AES puts a fresh random initialisation
/// vector in front and pads, which adds 17 to 32 bytes.
TABULON_API void encryptObjectString(const FileCipher& cipher, CObjRef object, std::string& text);

/// Decrypts a string or the data of a stream into `plain`. False when AES data is not whole,
/// padded blocks; `plain` then holds the blocks that there are.
TABULON_API bool decryptObjectBytes(const FileCipher& cipher, CObjRef object, ByteView data,
                                    Bytes& plain);

}  // namespace VELLUM
