// Recovering the file key of an encrypted file from one of its passwords.
#pragma once

#include <pagewalker/standard_security.h>

#include <optional>
#include <string>
#include <vector>

namespace VELLUM {

// Each gives the file key when the password is the right one.

// Revisions 2 to 4 (ISO 32000-1, Algorithms 6 and 7).
std::optional<std::string> authenticateUser(const KeyParameters& parameters,
                                            std::string_view userEntry, std::string_view password);
std::optional<std::string> checkOwnerPassword(const KeyParameters& parameters,
                                              std::string_view userEntry,
                                              std::string_view password);

// Revisions 5 and 6 (ISO 32000-2, Algorithm 2.A). For the user, `entry` is /U, `wrappedKey` /UE and
// `userEntry` empty; for the owner they are /O, /OE and /U.
std::optional<std::string> unwrapAes256Key(int revision, std::string_view entry,
                                           std::string_view wrappedKey, std::string_view userEntry,
                                           std::string_view password);

// The bytes that writers may have made of a UTF-8 password: the form that the revision prescribes,
// and the UTF-8 itself.
std::vector<std::string> passwordSpellings(int revision, std::string_view password);

inline constexpr int kFirstAes256Revision = 5;

}  // namespace VELLUM
