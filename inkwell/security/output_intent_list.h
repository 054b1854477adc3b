// The output intents that have been loaded, and the registered printing conditions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <inkwell/conformance.h>

#include "inkwell/security/checked_facts.h"

namespace inkwell {

/// Finds a registered condition by its identifier or its name. Of two with one name, it finds the
/// first.
std::optional<PL_OutIntentStdE> FindStdOutputIntent(std::string_view text);

struct OutputIntent {
    static OutputIntent fromApiRecord(const PL_OI_PropTD& properties);

    /// A registered condition, with the condition and info texts of `texts`.
    static OutputIntent standard(PL_OutIntentStdE condition, const OutputIntent& texts);

    bool SameCondition(const OutputIntent& other) const;
    bool serves(PL_OutputIntent_OptionE use) const { return (useBits & use) != 0; }

    std::u16string outputCondition;
    std::string identifier;
    std::string registryName;
    std::u16string info;
    unsigned profile = 0;  ///< A handle; 0 for none.
    IccSignature colorSpace = IccSignature::None;
    int useBits = 0;  ///< PL_OutputIntent_OptionE bits.
};

class OutputIntentList {
public:
    /// The handle of an entry for the same condition, which is added if there is none.
    unsigned Add(const OutputIntent& intent);

    /// PL_ERR_EMPTY_OUTPUT_INTENT for a bad handle.
    OutputIntent& GetOutputIntent(unsigned handle);

    bool HasColorSpace(IccSignature colorSpace, PL_OutputIntent_OptionE use) const;

    const std::vector<OutputIntent>& entries() const { return entries_; }

private:
    std::vector<OutputIntent> entries_;
};

}  // namespace inkwell
