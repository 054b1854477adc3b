// PDF functions (ISO 32000-1, 7.10), which give the colours of tints and shadings.
#pragma once

#include <memory>

#include "platform/contentex/pdf_values.h"

namespace tabulon::platform {

class Function {
public:
    using Values = std::vector<double>;

    virtual ~Function() = default;

    /// A function, or an array of functions with one result each. Throws ContentError.
    static std::unique_ptr<Function> load(const CObj& object);

    /// Inputs and results are cut to the domain and the range. Never fails.
    Values evaluate(Values inputs) const;

    /// The most steps that one evaluation takes.
    virtual std::size_t cost() const = 0;

protected:
    /// Each is a minimum and a maximum in turn.
    Function(Values domain, Values range) : domain_(std::move(domain)), range_(std::move(range)) {}

    virtual Values compute(Values inputs) const = 0;

    Values domain_;
    Values range_;
};

/// Like std::clamp, but defined for limits in the wrong order and for what is not a number.
inline double confine(double value, double lowest, double highest) {
    return value > lowest ? std::min(value, highest) : lowest;
}

}  // namespace tabulon::platform
