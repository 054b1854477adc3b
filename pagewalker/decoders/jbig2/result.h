// How JBIG2 decoding fails, and the limit on what one stream may cost.
#pragma once

#include <cstdint>

namespace jbig2 {

enum class JBIG2_RESULT {
    Ok = 0,
    NoPage = 1,
    TooManyReferences = 2,
    WrongReference = 3,
    TooLarge = 5,
    Corrupt = 6,
};

// Thrown by the procedures, and turned into a result at the decoder's entry.
struct Failure {
    JBIG2_RESULT result;
};

inline void require(bool condition, JBIG2_RESULT otherwise = JBIG2_RESULT::Corrupt) {
    if (!condition) throw Failure{otherwise};
}

// A few bytes of arithmetic code can ask for any amount of work, so all of it is paid for first.
// The unit is one pixel decoded, or one bit of memory.
class Budget {
public:
    explicit Budget(std::uint64_t units) : left_(units) {}

    void spend(std::uint64_t count, std::uint64_t unitsEach) {
        std::uint64_t units = 0;
        require(!__builtin_mul_overflow(count, unitsEach, &units) && units <= left_,
                JBIG2_RESULT::TooLarge);
        left_ -= units;
    }

private:
    std::uint64_t left_;
};

}  // namespace jbig2
