// Files encrypted with our own key algorithms, object by object.
#pragma once

#include <pagewalker/standard_security.h>

#include "tests/pagewalker/fixtures.h"

namespace VELLUM {

// The user password is "user", the owner's "owner". Revision 4 uses AES.
struct TestEncryption {
    // The permissions feed the key algorithms as -44 and appear in the trailer as the same 32 bits
    // read unsigned: 4294967296 - 44 = 4294967252. Change both together, or a reader derives
    // another key.
    TestEncryption(int revision, int keyBytes, std::string fileId = "0123456789abcdef")
        : parameters{.revision = revision,
                     .keyBytes = keyBytes,
                     .permissions = -44,
                     .fileId = std::move(fileId)} {
        // The owner entry must be in place before deriveFileKey reads the parameters, because the
        // file key is hashed from it too.
        parameters.ownerEntry = computeOwnerEntry(parameters, "owner", "user");
        cipher = {revision == 4 ? CryptMethod::AesV2 : CryptMethod::Rc4,
                  deriveFileKey(parameters, "user")};
    }

    // Revisions 2, 3 and 4 give versions 1, 2 and 4.
    int version() const { return parameters.revision == 4 ? 4 : parameters.revision - 1; }

    // The text is taken by value because it is encrypted in place. The generation is fixed at 0,
    // and the object number must be that of the object holding the string, as it enters the key.
    std::string encrypted(int objectNumber, std::string text) const {
        encryptObjectString(cipher, {objectNumber, 0}, text);
        return text;
    }

    // A direct /Encrypt dictionary, and /ID.
    std::string trailerEntries(std::string_view filters = "/StmF/StdCF/StrF/StdCF") const {
        // Doubled braces are fmt's escapes for single ones.
        return fmt::format(
            "/ID[<{0}><{0}>]/Encrypt<</Filter/Standard/V {1}/R {2}/Length {3}/P 4294967252"
            "/O<{4}>/U<{5}>/CF<</StdCF<</CFM/AESV2>>/Clear<</CFM/None>>>>{6}>>",
            hexText(asBytes(parameters.fileId)), version(), parameters.revision,
            8 * parameters.keyBytes, hexText(asBytes(parameters.ownerEntry)),
            hexText(asBytes(computeUserEntry(parameters, cipher.fileKey))), filters);
    }

    KeyParameters parameters;
    FileCipher cipher;
};

}  // namespace VELLUM
