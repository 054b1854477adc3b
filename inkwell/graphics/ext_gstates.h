// Graphics-state dictionaries (ISO 32000-1, 8.4.5).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <inkwell/color.h>

#include "inkwell/security/conformance.h"

namespace inkwell {

class ExtGStates {
public:
    ExtGStates(DocumentCore& core, const Conformance& conformance)
        : core_(core), conformance_(conformance) {}

    /// Selects a dictionary with these parameters, writing it unless the current content has one.
    /// Does nothing before PDF 1.4.
    void SetGraphState(const PL_GraStateTD& state);

private:
    struct ExtGStateEntry {
        PL_GraStateTD state;
        ObjectRef object;
    };

    std::vector<ExtGStateEntry>& entriesOfCurrentContent();
    ObjectRef findOrAdd(const PL_GraStateTD& state);

    DocumentCore& core_;
    const Conformance& conformance_;
    std::map<std::uint64_t, std::vector<ExtGStateEntry>> entriesBySerial_;
};

}  // namespace inkwell
