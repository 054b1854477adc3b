// Sampled, exponential, stitching and calculator functions.
#include "platform/contentex/colour/function.h"

#include <algorithm>

#include "common/bit_cursor.h"
#include "platform/contentex/colour/calculator.h"

namespace tabulon::platform {
namespace {

using Values = Function::Values;

constexpr std::size_t kMaxValues = 32;
constexpr std::size_t kMaxSampledInputs = 8;
constexpr int kMaxDepth = 8;
constexpr std::size_t kMaxFunctions = 4096;

[[noreturn]] void throwBroken() {
    throw ContentError("a colour function is broken");
}

double rescale(double x, double fromLow, double fromHigh, double toLow, double toHigh) {
    if (fromHigh == fromLow) return toLow;
    return toLow + (x - fromLow) * (toHigh - toLow) / (fromHigh - fromLow);
}

Values numbersOr(const CObj& array, const Values& fallback) {
    Values numbers = array.numbers();
    return numbers.size() >= fallback.size() ? numbers : fallback;
}

/// Loads a function with those it is made of, within one budget for all.
class Loader {
public:
    std::unique_ptr<Function> load(const CObj& object, int depth);

    std::vector<std::unique_ptr<Function>> loadAll(const CObj& array, int depth) {
        std::vector<std::unique_ptr<Function>> functions;
        for (std::size_t i = 0; i < array.size(); ++i)
            functions.push_back(load(array[i], depth + 1));
        if (functions.empty()) throwBroken();
        return functions;
    }

private:
    Bytes data(const CObj& stream) {
        Bytes bytes = resourceData(stream);
        byteCount_ += bytes.size();
        if (byteCount_ > kMaxResourceBytes) throwBroken();
        return bytes;
    }

    std::size_t functionCount_ = 0;
    std::size_t byteCount_ = 0;
};

class DictionaryFunction : public Function {
protected:
    explicit DictionaryFunction(const CObj& object)
        : Function(numbersOr(object["Domain"], {0, 1}), object["Range"].numbers()) {
        if (domain_.size() > 2 * kMaxValues || range_.size() > 2 * kMaxValues) throwBroken();
    }

    std::size_t inputCount() const { return domain_.size() / 2; }
    std::size_t resultCount() const { return range_.size() / 2; }
};

class SampledFunction final : public DictionaryFunction {
public:
    SampledFunction(const CObj& object, Bytes samples)
        : DictionaryFunction(object),
          samples_(std::move(samples)),
          bits_(object["BitsPerSample"].integer()),
          decode_(numbersOr(object["Decode"], range_)) {
        if (bits_ < 1 || bits_ > 32 || inputCount() > kMaxSampledInputs) throwBroken();
        std::size_t total = 1;
        for (std::size_t i = 0; i < inputCount(); ++i) {
            sizes_.push_back(std::max(object["Size"][i].integer(), 1));
            encode_.insert(encode_.end(), {0, static_cast<double>(sizes_[i] - 1)});
            total *= sizes_[i];
            if (total > kMaxResourceBytes) throwBroken();
        }
        encode_ = numbersOr(object["Encode"], encode_);
    }

    std::size_t cost() const override { return (inputCount() + resultCount()) << inputCount(); }

private:
    /// From 0 to 1; 0 beyond the data.
    double sample(std::size_t index) const {
        BitCursor cursor(samples_);
        if (index * bits_ > cursor.remainingBits()) return 0;
        cursor.skip(index * bits_);
        return cursor.peek(bits_) / (std::ldexp(1, bits_) - 1);
    }

    /// Interpolates between the corners of the grid cell around the inputs.
    Values compute(Values inputs) const override {
        for (std::size_t i = 0; i < inputs.size(); ++i)
            inputs[i] = confine(rescale(inputs[i], domain_[2 * i], domain_[2 * i + 1],
                                        encode_[2 * i], encode_[2 * i + 1]),
                                0, static_cast<double>(sizes_[i] - 1));
        Values results(resultCount());
        for (std::size_t corner = 0; corner < std::size_t{1} << inputs.size(); ++corner) {
            double weight = 1;
            std::size_t index = 0;
            for (std::size_t i = inputs.size(); i-- > 0;) {
                const std::size_t above = corner >> i & 1;
                const double fraction = inputs[i] - std::floor(inputs[i]);
                weight *= above != 0 ? fraction : 1 - fraction;
                index = index * sizes_[i] + static_cast<std::size_t>(inputs[i]) + above;
            }
            for (std::size_t k = 0; weight > 0 && k < results.size(); ++k)
                results[k] += weight * sample(index * results.size() + k);
        }
        for (std::size_t k = 0; k < results.size(); ++k)
            results[k] = rescale(results[k], 0, 1, decode_[2 * k], decode_[2 * k + 1]);
        return results;
    }

    Bytes samples_;
    int bits_;
    Values decode_;
    Values encode_;
    std::vector<std::size_t> sizes_;
};

class ExponentialFunction final : public DictionaryFunction {
public:
    explicit ExponentialFunction(const CObj& object)
        : DictionaryFunction(object),
          first_(numbersOr(object["C0"], {0})),
          last_(numbersOr(object["C1"], {1})),
          exponent_(object["N"].number(1)) {
        const std::size_t count = std::min(std::max(first_.size(), last_.size()), kMaxValues);
        first_.resize(count, 0);
        last_.resize(count, 1);
    }

    std::size_t cost() const override { return first_.size(); }

private:
    Values compute(Values inputs) const override {
        const double share = std::pow(inputs[0], exponent_);
        Values results;
        for (std::size_t k = 0; k < first_.size(); ++k)
            results.push_back(rescale(share, 0, 1, first_[k], last_[k]));
        return results;
    }

    Values first_;
    Values last_;
    double exponent_;
};

std::size_t totalCost(const std::vector<std::unique_ptr<Function>>& functions) {
    std::size_t total = 0;
    for (const auto& function : functions) total += function->cost();
    return total;
}

class StitchingFunction final : public DictionaryFunction {
public:
    StitchingFunction(const CObj& object, std::vector<std::unique_ptr<Function>> pieces)
        : DictionaryFunction(object),
          pieces_(std::move(pieces)),
          bounds_(object["Bounds"].numbers()),
          encode_(object["Encode"].numbers()) {
        if (bounds_.size() + 1 < pieces_.size() || encode_.size() < 2 * pieces_.size())
            throwBroken();
        bounds_.resize(pieces_.size() - 1);
        bounds_.insert(bounds_.begin(), domain_[0]);
        bounds_.push_back(domain_[1]);
    }

    std::size_t cost() const override { return totalCost(pieces_); }

private:
    Values compute(Values inputs) const override {
        std::size_t k = 0;
        while (k + 1 < pieces_.size() && inputs[0] >= bounds_[k + 1]) ++k;
        return pieces_[k]->evaluate(
            {rescale(inputs[0], bounds_[k], bounds_[k + 1], encode_[2 * k], encode_[2 * k + 1])});
    }

    std::vector<std::unique_ptr<Function>> pieces_;
    Values bounds_;  ///< the domain's ends included
    Values encode_;
};

class CalculatorFunction final : public DictionaryFunction {
public:
    CalculatorFunction(const CObj& object, ByteView source)
        : DictionaryFunction(object), calculator_(source) {}

    std::size_t cost() const override { return calculator_.size(); }

private:
    Values compute(Values stack) const override {
        calculator_.run(stack);
        if (stack.size() > resultCount())
            stack.erase(stack.begin(), stack.end() - std::ssize(range_) / 2);
        return stack;
    }

    Calculator calculator_;
};

class FunctionList final : public Function {
public:
    explicit FunctionList(std::vector<std::unique_ptr<Function>> functions)
        : Function({}, {}), functions_(std::move(functions)) {}

    std::size_t cost() const override { return totalCost(functions_); }

private:
    Values compute(Values inputs) const override {
        Values results;
        for (const auto& function : functions_)
            for (const double result : function->evaluate(inputs)) results.push_back(result);
        return results;
    }

    std::vector<std::unique_ptr<Function>> functions_;
};

std::unique_ptr<Function> Loader::load(const CObj& object, int depth) {
    if (depth > kMaxDepth || ++functionCount_ > kMaxFunctions) throwBroken();
    if (object.isArray()) return std::make_unique<FunctionList>(loadAll(object, depth));
    switch (object["FunctionType"].integer(-1)) {
    case 0: return std::make_unique<SampledFunction>(object, data(object));
    case 2: return std::make_unique<ExponentialFunction>(object);
    case 3: return std::make_unique<StitchingFunction>(object, loadAll(object["Functions"], depth));
    case 4: return std::make_unique<CalculatorFunction>(object, data(object));
    default: throwBroken();
    }
}

void confineAll(Values& values, const Values& limits) {
    if (limits.empty()) return;
    values.resize(limits.size() / 2);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = confine(values[i], limits[2 * i], limits[2 * i + 1]);
}

}  // namespace

std::unique_ptr<Function> Function::load(const CObj& object) {
    return Loader().load(object, 0);
}

Values Function::evaluate(Values inputs) const {
    confineAll(inputs, domain_);
    Values results = compute(std::move(inputs));
    confineAll(results, range_);
    return results;
}

}  // namespace tabulon::platform
