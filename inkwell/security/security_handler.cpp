// Encryption options, keys and the encryption dictionary.
#include "inkwell/security/security_handler.h"

#include <algorithm>
#include <climits>

namespace inkwell {
namespace {

// Turns requested passwords and permissions into keys, encrypts strings with them and writes the
// encryption dictionary. setOptions checks and stores a request before output starts;
// SetupEncryption later derives the keys from the stored options and registers the handler as the
// sink's cipher. encrypt and WriteEncryptDict then work from the derived values, not from the
// options.
constexpr int kRevisionRc4Short = 2;
constexpr int kRevisionRc4 = 3;
constexpr int kRevisionAes = 4;

constexpr int kShortestKey = 40;
constexpr int kLongestKey = 128;

// The permission bits that each revision reserves, and wants set.
constexpr int kReservedInRevision2 = ~0x3F;
// Bits 8 to 11, counted from 0, are left out because they are permissions of their own from
// revision 3 on, and so stay as the caller set them.
constexpr int kReservedFromRevision3 = ~0xF3F;

int bestRevision(const DocumentOptions& document) {
    if (document.atLeast(PL_PDF_1_6)) return kRevisionAes;
    return document.atLeast(PL_PDF_1_4) ? kRevisionRc4 : kRevisionRc4Short;
}

/// The /V of the encryption dictionary.
int algorithmOf(int revision) {
    return revision == kRevisionAes ? 4 : revision == kRevisionRc4 ? 2 : 1;
}

std::string passwordIn(std::span<const char> field, PL_ERROR ifInvalid) {
    const auto end = std::ranges::find(field, '\0');
    const bool printable =
        std::all_of(field.begin(), end, [](char c) { return c >= ' ' && c <= '~'; });
    // An empty password is valid, but a field without a terminating zero is refused.
    if (end == field.end() || !printable) throw WriteError(ifInvalid);
    return {field.begin(), end};
}

void WriteCryptFilterDict(Dictionary& encryption) {
    {
        // Both dictionaries end with this block, the inner one first, so that StrF and StmF go
        // into the outer one.
        auto filters = encryption.dictionary("CF");
        auto standard = filters.dictionary("StdCF");
        standard.name("Type", "CryptFilter");
        standard.name("CFM", "AESV2");
    }
    encryption.name("StrF", "StdCF");
    encryption.name("StmF", "StdCF");
}

}  // namespace

void EncryptOptions::normalize(const DocumentOptions& document) {
    // Revision 0, the default, and one too new for the document both become the best that its
    // version has: 4 turns into 3 in a PDF 1.4 document.
    if (revision < kRevisionRc4Short || revision > bestRevision(document))
        revision = bestRevision(document);
    // With revision 3, a length of 96 bits is kept, while 100 bits, not a whole number of bytes,
    // become 128.
    const bool usableLength =
        keyLength >= kShortestKey && keyLength <= kLongestKey && keyLength % CHAR_BIT == 0;
    if (revision == kRevisionRc4Short) {
        keyLength = kShortestKey;
    } else if (revision == kRevisionAes || !usableLength) {
        keyLength = kLongestKey;
    }
    permissions |= revision == kRevisionRc4Short ? kReservedInRevision2 : kReservedFromRevision3;
}

void SecurityHandler::setOptions(const PL_EncryptOptionTD& requested) {
    // Accepting them later would leave the caller believing in a protection that the file lacks.
    if (core_.output.state() != DocumentState::Constructed) throw WriteError(PL_ERR_CALL_ORDER);
    const std::string user = passwordIn(requested.userPassword, PL_ERR_USER_PASSWORD);
    const std::string owner = passwordIn(requested.ownerPassword, PL_ERR_MASTER_PASSWORD);
    // Two empty passwords are no clash, since permissions can be restricted without either.
    if (!user.empty() && user == owner) throw WriteError(PL_ERR_SAME_PASSWORDS);
    options_ = {user, owner, requested.permissions, requested.keyLength, requested.revision};
    options_.normalize(core_.options);
}

void SecurityHandler::InitEncryptDefaults() {
    options_.permissions = PL_PERMIT_ALL;
    options_.keyLength = core_.options.atLeast(PL_PDF_1_4) ? kLongestKey : kShortestKey;
}

void SecurityHandler::SetupEncryption() {
    if (!options_.wanted()) return;
    // InitEncryptDefaults sets the key length without regard to the revision, so the options have
    // to be fitted again.
    options_.normalize(core_.options);
    keyParameters_ = {.revision = options_.revision,
                      .keyBytes = options_.keyLength / CHAR_BIT,
                      .permissions = options_.permissions,
                      .fileId = core_.info.DocumentId};
    // The order matters: the file key is computed over the owner entry, and the user entry needs
    // the file key. The cipher is registered last, once all of them exist.
    keyParameters_.ownerEntry =
        VELLUM::computeOwnerEntry(keyParameters_, options_.ownerPassword, options_.userPassword);
    fileCipher_ = {
        options_.revision == kRevisionAes ? VELLUM::CryptMethod::AesV2 : VELLUM::CryptMethod::Rc4,
        VELLUM::deriveFileKey(keyParameters_, options_.userPassword)};
    userEntry_ = VELLUM::computeUserEntry(keyParameters_, fileCipher_.fileKey);
    core_.sink.setCipher(*this);
}

std::string SecurityHandler::encrypt(ObjectRef owner, std::string_view plain) const {
    std::string bytes(plain);
    VELLUM::encryptObjectString(fileCipher_, {owner.number, 0}, bytes);
    return bytes;
}

void SecurityHandler::WriteEncryptDict() const {
    const int revision = keyParameters_.revision;
    auto encryption = core_.tokens.dictionary();
    encryption.name("Filter", "Standard");
    encryption.integer("R", revision);
    encryption.key("O").WriteLiteralString(keyParameters_.ownerEntry);
    encryption.key("U").WriteLiteralString(userEntry_);
    encryption.integer("P", keyParameters_.permissions);
    encryption.integer("V", algorithmOf(revision));
    // Revision 2 can leave Length out, because the format assumes 40 bits without it.
    if (revision != kRevisionRc4Short)
        encryption.integer("Length", keyParameters_.keyBytes * CHAR_BIT);
    if (revision == kRevisionAes) WriteCryptFilterDict(encryption);
}

}  // namespace inkwell
