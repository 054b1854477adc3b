// Which layers are shown when the document is opened (ISO 32000-1, 8.11).
#pragma once

#include <unordered_map>

#include "platform/contentex/pdf_values.h"

namespace tabulon::platform {

class OptionalContent {
public:
    explicit OptionalContent(const CObj& catalog);

    /// `condition` is a group or a membership dictionary; anything else is shown.
    bool isShown(const CObj& condition) const;

private:
    bool isOn(const CObj& group) const;
    bool meetsPolicy(const CObj& membership) const;
    bool evaluate(const CObj& expression, int& termsLeft) const;

    std::unordered_map<const CObj*, bool> states_;
};

}  // namespace tabulon::platform
