// Compiling and running calculator programs. Truth values are kept as 1 and 0.
#include "platform/contentex/colour/calculator.h"

#include <pagewalker/lexer.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "platform/contentex/colour/function.h"

namespace tabulon::platform {
namespace {

using Stack = Calculator::Stack;

// Compiles a calculator program into a flat list of steps and runs it on a stack of doubles. The
// compiler checks the syntax, resolves operator names to function pointers and turns conditional
// blocks into jumps, throwing `ContentError` for a broken program. Running therefore looks up no
// names and reports no errors: popping an empty stack gives 0, and pushing onto a full one does
// nothing. The operators are built from a few templates that take their operands from the stack
// and push the result.
constexpr std::size_t kMaxSteps = 16384;
constexpr int kMaxNesting = 100;
constexpr std::size_t kMaxStack = 1000;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

double pop(Stack& stack) {
    if (stack.empty()) return 0;
    const double top = stack.back();
    stack.pop_back();
    return top;
}

void push(Stack& stack, double value) {
    if (stack.size() < kMaxStack) stack.push_back(value);
}

std::int64_t whole(double value) {
    // The value is brought into the 32-bit range first, because casting a double that does not fit
    // is undefined. The cast drops the fraction: -2.7 becomes -2.
    return static_cast<std::int64_t>(confine(value, INT32_MIN, INT32_MAX));
}

std::ptrdiff_t popCount(Stack& stack) {
    const std::int64_t count = whole(pop(stack));
    // The limit is what remains after the count itself is popped, so callers can step back that
    // far from the end. Negative counts become 0.
    return std::clamp<std::ptrdiff_t>(count, 0, std::ssize(stack));
}

template <auto Operation>
void unary(Stack& stack) {
    push(stack, Operation(pop(stack)));
}

template <auto Operation>
void binary(Stack& stack) {
    // The second operand lies on top and must come off first: "5 3 sub" computes 5 - 3.
    // Comparisons yield a bool, which the cast turns into 1 or 0.
    const double b = pop(stack);
    push(stack, static_cast<double>(Operation(pop(stack), b)));
}

template <auto Operation>
void integral(Stack& stack) {
    // Operands fit 32 bits but are computed in 64, so that dividing -2147483648 by -1 does not
    // overflow.
    const std::int64_t b = whole(pop(stack));
    push(stack, static_cast<double>(Operation(whole(pop(stack)), b)));
}

void copy(Stack& stack) {
    const std::size_t count = popCount(stack);
    // The end is fixed before the first push, so copies are not copied again: 1 2 3 with a count
    // of 2 becomes 1 2 3 2 3.
    for (std::size_t i = stack.size() - count, end = stack.size(); i < end; ++i)
        push(stack, stack[i]);
}

void index(Stack& stack) {
    const std::size_t depth = popCount(stack);
    // Depth 0 is the top: with 7 8 9 on the stack, depth 1 gives 8. A depth clamped to the stack's
    // size points below the bottom and gives 0.
    push(stack, depth < stack.size() ? stack[stack.size() - 1 - depth] : 0);
}

void roll(Stack& stack) {
    // The shift is on top of the count, so it is popped first. Adding the count before the second
    // remainder makes negative shifts positive: for a b c, a shift of -1 becomes 2 and gives b c
    // a, while 1 gives c a b. A count of 0 must be skipped, as it would divide by zero.
    const std::int64_t shift = whole(pop(stack));
    if (const std::ptrdiff_t count = popCount(stack); count > 0)
        std::rotate(stack.end() - count, stack.end() - (shift % count + count) % count,
                    stack.end());
}

void exchange(Stack& stack) {
    if (stack.size() >= 2) std::iter_swap(stack.end() - 1, stack.end() - 2);
}

double degreesOf(double y, double x) {
    // `atan2` gives -180 to 180 degrees; adding 360 and taking the remainder moves that to 0 up to
    // but not including 360. For y = -1 and x = 0, -90 becomes 270.
    return std::fmod(std::atan2(y, x) / kRadiansPerDegree + 360, 360);
}

std::int32_t shifted(std::int64_t value, std::int64_t shift) {
    // Working on unsigned bits makes a right shift fill with zeros: -8 shifted by -1 gives
    // 2147483644.
    const auto bits = static_cast<std::uint32_t>(value);
    // Shifting a 32-bit number by 32 or more is undefined in C++, so that case is answered before
    // the shift.
    if (std::abs(shift) >= 32) return 0;
    return static_cast<std::int32_t>(shift >= 0 ? bits << shift : bits >> -shift);
}

struct Operator {
    std::string_view name;
    void (*call)(Stack&);
};

// Names are matched exactly, and a word not in this table breaks the program. "if" and "ifelse"
// are absent because `compileCondition` consumes them after their blocks. Division by zero gives 0
// in "div", "idiv" and "mod". "not" swaps 0 and 1 as truth values and takes the bitwise complement
// of other integers: 5 gives -6.
constexpr Operator kOperators[] = {
    {"abs", unary<[](double x) { return std::abs(x); }>},
    {"add", binary<std::plus{}>},
    {"and", integral<std::bit_and{}>},
    {"atan", binary<degreesOf>},
    {"bitshift", integral<shifted>},
    {"ceiling", unary<[](double x) { return std::ceil(x); }>},
    {"copy", copy},
    {"cos", unary<[](double x) { return std::cos(x * kRadiansPerDegree); }>},
    {"cvi", unary<[](double x) { return std::trunc(x); }>},
    {"cvr", unary<[](double x) { return x; }>},
    {"div", binary<[](double a, double b) { return b == 0 ? 0 : a / b; }>},
    {"dup", [](Stack& stack) { push(stack, stack.empty() ? 0 : stack.back()); }},
    {"eq", binary<std::equal_to{}>},
    {"exch", exchange},
    {"exp", binary<[](double a, double b) { return std::pow(a, b); }>},
    {"false", [](Stack& stack) { push(stack, 0); }},
    {"floor", unary<[](double x) { return std::floor(x); }>},
    {"ge", binary<std::greater_equal{}>},
    {"gt", binary<std::greater{}>},
    {"idiv", integral<[](std::int64_t a, std::int64_t b) { return b == 0 ? 0 : a / b; }>},
    {"index", index},
    {"le", binary<std::less_equal{}>},
    {"ln", unary<[](double x) { return std::log(x); }>},
    {"log", unary<[](double x) { return std::log10(x); }>},
    {"lt", binary<std::less{}>},
    {"mod", integral<[](std::int64_t a, std::int64_t b) { return b == 0 ? 0 : a % b; }>},
    {"mul", binary<std::multiplies{}>},
    {"ne", binary<std::not_equal_to{}>},
    {"neg", unary<std::negate{}>},
    {"not", unary<[](double x) { return x == 0   ? 1.0
                                        : x == 1 ? 0.0
                                                 : -x - 1; }>},
    {"or", integral<std::bit_or{}>},
    {"pop", [](Stack& stack) { pop(stack); }},
    {"roll", roll},
    {"round", unary<[](double x) { return std::floor(x + 0.5); }>},
    {"sin", unary<[](double x) { return std::sin(x * kRadiansPerDegree); }>},
    {"sqrt", unary<[](double x) { return std::sqrt(x); }>},
    {"sub", binary<std::minus{}>},
    {"true", [](Stack& stack) { push(stack, 1); }},
    {"truncate", unary<[](double x) { return std::trunc(x); }>},
    {"xor", integral<std::bit_xor{}>},
};

void require(bool condition) {
    if (!condition) throw ContentError("a colour function is broken");
}

}  // namespace

// Works by recursive descent and appends to the calculator's own steps. Targets are indexes into
// that list, so they hold when the vector grows.
class Calculator::Compiler {
public:
    Compiler(ByteView source, std::vector<Step>& steps) : scanner_(source), steps_(steps) {}

    void compile() {
        require(scanner_.next().isKeyword("{"));
        compileBlock(0);
    }

private:
    /// Up to and including the closing brace.
    void compileBlock(int depth) {
        // Each nested block is a recursive call, so this bounds the depth of the call stack.
        require(depth <= kMaxNesting);
        for (VELLUM::Token token = scanner_.next(); !token.isKeyword("}");
             token = scanner_.next()) {
            require(steps_.size() < kMaxSteps);
            if (token.isNumber()) {
                steps_.push_back({.kind = Step::Kind::Push, .number = token.number});
            } else if (token.isKeyword("{")) {
                compileCondition(depth + 1);
            } else {
                const auto* known = std::ranges::find(kOperators, token.text, &Operator::name);
                require(known != std::end(kOperators));
                steps_.push_back({.kind = Step::Kind::Call, .call = known->call});
            }
        }
    }

    void compileCondition(int depth) {
        std::size_t jump = steps_.size();
        // The target is not known until the block has been compiled, so it is filled in
        // afterwards. At run time this step pops the condition, which the program has pushed
        // before the block.
        steps_.push_back({Step::Kind::JumpUnless});
        compileBlock(depth);
        const bool hasElse = scanner_.peek().isKeyword("{");
        if (hasElse) {
            scanner_.next();
            // The extra 1 skips the jump that is about to be added. For "{2} {3} ifelse" from step
            // 0, the steps are a conditional jump to 3, push 2, a jump to 4 and push 3.
            steps_[jump].target = steps_.size() + 1;
            jump = steps_.size();
            steps_.push_back({Step::Kind::Jump});
            compileBlock(depth);
        }
        // This completes the jump still open: the conditional one for "if", or the one that skips
        // the second block for "ifelse".
        steps_[jump].target = steps_.size();
        // The operator follows its blocks, so it can only be checked now: two blocks demand
        // "ifelse", one demands "if".
        require(scanner_.skipKeyword(hasElse ? "ifelse" : "if"));
    }

    VELLUM::TextScanner scanner_;
    std::vector<Step>& steps_;
};

Calculator::Calculator(ByteView source) {
    // If compiling throws, the constructor fails and no half-compiled calculator exists.
    Compiler(source, steps_).compile();
}

void Calculator::run(Stack& stack) const {
    for (std::size_t next = 0; next < steps_.size();) {
        // The index moves on before the step runs, so that a jump can overwrite it. Compiled
        // targets always lie ahead, so no step runs twice and every run ends; a target equal to
        // the number of steps ends it at once.
        const Step& step = steps_[next++];
        switch (step.kind) {
        case Step::Kind::Push: push(stack, step.number); break;
        case Step::Kind::Call: step.call(stack); break;
        case Step::Kind::Jump: next = step.target; break;
        // Only 0 counts as false; any other number lets the block run.
        case Step::Kind::JumpUnless: next = pop(stack) == 0 ? step.target : next; break;
        }
    }
}

}  // namespace tabulon::platform
