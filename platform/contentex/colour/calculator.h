// The PostScript calculator of type 4 functions (ISO 32000-1, 7.10.5).
#pragma once

#include <vector>

#include "common/bytes.h"

namespace tabulon::platform {

class Calculator {
public:
    using Stack = std::vector<double>;

    /// Throws ContentError for a program that is ill-formed or too long.
    explicit Calculator(ByteView source);

    /// Never fails: an empty stack gives zeros, and a full one takes no more.
    void run(Stack& stack) const;
    std::size_t size() const { return steps_.size(); }

private:
    class Compiler;

    struct Step {
        enum class Kind { Push, Call, Jump, JumpUnless };

        Kind kind;
        double number = 0;
        void (*call)(Stack&) = nullptr;
        /// Always a later step.
        std::size_t target = 0;
    };

    std::vector<Step> steps_;
};

}  // namespace tabulon::platform
