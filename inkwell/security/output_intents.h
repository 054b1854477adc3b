// Loading output intents, putting them to use, and writing them.
#pragma once

#include <optional>
#include <string>

#include "inkwell/security/conformance.h"

namespace inkwell {

/// The document's ICC profiles, as output intents see them.
class IntentProfiles {
public:
    virtual ~IntentProfiles() = default;

    /// Nothing for a handle that names no profile.
    virtual std::optional<ProfileFacts> describeProfile(unsigned handle) const = 0;

    /// The profile's stream, which is written now unless it has been already. Throws if the
    /// document's version cannot have this profile.
    virtual ObjectRef embedProfile(unsigned handle) = 0;
};

class OutputIntents {
public:
    OutputIntents(DocumentCore& core, Conformance& conformance);

    void setProfiles(IntentProfiles& profiles) { profiles_ = &profiles; }

    // Both give a handle; `texts` supplies the intent's strings.
    unsigned LoadStdOutputIntent(PL_OutIntentStdE condition, const OutputIntent& texts);

    /// In PDF/X, an identifier that is registered may stand in for the profile.
    unsigned LoadGenOutputIntent(unsigned profile, OutputIntent texts);

    void SetOutputIntent(unsigned handle, PL_OutputIntent_OptionE use, bool imported = false);

    /// Loads and uses an intent of an imported file, and gives its handle. `subtype` is its /S
    /// without the slash, and `intent.profile` 0 if it has no profile that could be loaded.
    unsigned ImportOutputIntent(const OutputIntent& intent, std::string_view subtype);

private:
    std::optional<ProfileFacts> describe(unsigned profile) const;
    void writeCatalogEntry(Dictionary& catalog);
    void WriteOutputIntentDict(const OutputIntent& intent, std::string_view subtype);

    DocumentCore& core_;
    Conformance& conformance_;
    IntentProfiles* profiles_ = nullptr;
};

}  // namespace inkwell
