// The standard security handler for output (ISO 32000-1, 7.6.3), on the reader's key algorithms.
#pragma once

#include <string>

#include <inkwell/encryption.h>
#include <pagewalker/standard_security.h>

#include "inkwell/core/document_core.h"

namespace inkwell {

struct EncryptOptions {
    bool wanted() const {
        return !userPassword.empty() || !ownerPassword.empty() || permissions != PL_PERMIT_ALL;
    }

    /// Makes revision, key length and permissions fit each other and the document's version.
    void normalize(const DocumentOptions& document);

    std::string userPassword, ownerPassword;
    int permissions = PL_PERMIT_ALL;
    int keyLength = 0;  ///< In bits.
    int revision = 0;
};

class SecurityHandler : public Cipher {
public:
    explicit SecurityHandler(DocumentCore& core) : core_(core) {}

    /// Checks the passwords and stores the options.
    void setOptions(const PL_EncryptOptionTD& requested);
    const EncryptOptions& options() const { return options_; }

    /// Back to all permissions and the longest key that the version has; the passwords stay.
    void InitEncryptDefaults();

    /// Derives the keys and starts encrypting, if the options ask for it. Needs the document's
    /// identifier.
    void SetupEncryption();

    /// Its method is None while the document is not encrypted.
    const VELLUM::FileCipher& fileCipher() const { return fileCipher_; }

    std::string encrypt(ObjectRef owner, std::string_view plain) const override;
    void WriteEncryptDict() const override;

private:
    DocumentCore& core_;
    EncryptOptions options_;

    // Fixed by SetupEncryption.
    VELLUM::KeyParameters keyParameters_;
    std::string userEntry_;
    VELLUM::FileCipher fileCipher_;
};

}  // namespace inkwell
