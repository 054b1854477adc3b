// Validating, sharing and writing functions.
#include "inkwell/graphics/functions.h"

#include "inkwell/core/arguments.h"

namespace inkwell {
namespace {

// Checks PDF functions, keeps them under shared handles and writes those in use. readFunction
// copies the caller's arrays into a FunctionEntry, add gives it an object number, MarkFunctionUsed
// flags it, and WriteFunctions writes what is flagged. FunctionTemplate works the other way: it
// offers a description whose arrays already have the lengths that readFunction expects. For a
// stitching function `inputs` is the number of functions joined, not of input values.
constexpr int kMostInputsOrOutputs = 1 << 16;
constexpr std::array kSampleWidths = {1, 2, 4, 8, 12, 16, 24, 32};

void require(bool holds) {
    if (!holds) throw WriteError(PL_ERR_FUNCTION_PARAMETERS);
}

void checkCounts(int inputs, int outputs) {
    // The upper limit also keeps lengths such as 2 * inputs well within an int.
    require(inputs >= 1 && inputs <= kMostInputsOrOutputs);
    require(outputs >= 0 && outputs <= kMostInputsOrOutputs);
}

int domainSize(const PL_FunctionTD& function) {
    // A stitching function has a single input value, so its domain is one pair however many
    // functions it joins.
    return function.type == PL_FUNCTION_STITCHING ? 2 : 2 * function.inputs;
}

bool isStream(PL_FunTypeE type) {
    return type == PL_FUNCTION_SAMPLED || type == PL_FUNCTION_POSTSCRIPT;
}

Reals copyOf(const float* values, int count) {
    return writableReals(requiredArray(values, count), PL_ERR_FUNCTION_PARAMETERS);
}

std::vector<int> copyOf(const int* values, int count) {
    const auto array = requiredArray(values, count);
    return {array.begin(), array.end()};
}

void checkSampleCount(const FunctionEntry& function, int outputs) {
    // Counts the whole sample points that the data can hold. Twelve bytes at 8 bits with 3 outputs
    // give 4: a size of {2, 2} leaves 1 and passes, {2, 3} leaves 0 and is refused. Dividing step
    // by step avoids a product of sizes that could overflow.
    std::size_t room = function.data.size() * 8 / function.bitsPerSample / outputs;
    for (const int samples : function.size) {
        require(samples >= 1);
        room /= samples;
    }
    require(room >= 1);
}

void readSampled(const PL_FunctionTD& from, FunctionEntry& to) {
    require(std::ranges::count(kSampleWidths, from.bitsPerSample) != 0);
    to.bitsPerSample = from.bitsPerSample;
    to.size = copyOf(from.size, from.inputs);
    checkSampleCount(to, from.outputs);
    if (from.given & PL_FUNCTION_ORDER) to.order = from.order;
    // Only 1 (linear) and 3 (cubic) exist in PDF.
    require(to.order == 1 || to.order == 3);
    if (from.given & PL_FUNCTION_ENCODE) to.encode = copyOf(from.encode, 2 * from.inputs);
    if (from.given & PL_FUNCTION_DECODE) to.decode = copyOf(from.decode, 2 * from.outputs);
}

void readExponential(const PL_FunctionTD& from, FunctionEntry& to) {
    require(IsWritableReal(from.exponent));
    to.exponent = from.exponent;
    // When C0 or C1 is not given, the list stays empty and the key is left out, so the reader's
    // default applies.
    if (from.given & PL_FUNCTION_C0) to.c0 = copyOf(from.c0, from.outputs);
    if (from.given & PL_FUNCTION_C1) to.c1 = copyOf(from.c1, from.outputs);
}

void readStitching(const PL_FunctionTD& from, FunctionEntry& to) {
    // Joining 3 functions takes 6 encode values, 3 handles and 2 bounds; a single function has no
    // bounds.
    to.encode = copyOf(from.encode, 2 * from.inputs);
    to.functions = copyOf(from.functions, from.inputs);
    to.bounds = copyOf(from.bounds, from.inputs - 1);
}

FunctionEntry readFunction(const PL_FunctionTD& from) {
    checkCounts(from.inputs, from.outputs);
    FunctionEntry to{.type = from.type, .domain = copyOf(from.domain, domainSize(from))};
    // PDF requires a range for the stream types; for the others it is optional.
    if (isStream(from.type) || from.given & PL_FUNCTION_RANGE)
        to.range = copyOf(from.range, 2 * from.outputs);
    if (isStream(from.type)) {
        // Has to come before readSampled, whose sample count divides by the outputs and measures
        // the copied data.
        require(from.outputs >= 1 && from.dataLength >= 1 && from.data);
        to.data.assign(static_cast<const char*>(from.data), from.dataLength);
    }
    switch (from.type) {
    case PL_FUNCTION_SAMPLED: readSampled(from, to); break;
    case PL_FUNCTION_EXPONENTIAL: readExponential(from, to); break;
    case PL_FUNCTION_STITCHING: readStitching(from, to); break;
    default: require(from.type == PL_FUNCTION_POSTSCRIPT);
    }
    return to;
}

void writeSampling(Dictionary& dictionary, const FunctionEntry& function) {
    TokenWriter& tokens = dictionary.key("Size");
    auto sizes = tokens.array();
    for (const int samples : function.size) tokens.WriteInteger(samples);
    // Closed by hand, because the entries that follow belong to the dictionary and not to this
    // array.
    sizes.close();
    dictionary.integer("BitsPerSample", function.bitsPerSample);
    if (function.order != 1) dictionary.integer("Order", function.order);
}

}  // namespace

FunctionTemplate::FunctionTemplate(PL_FunTypeE functionType, int inputCount, int outputCount)
    : PL_FunctionTD{functionType, inputCount, outputCount} {
    checkCounts(inputs, outputs);
    domain = reals(domainSize(*this));
    range = reals(2 * outputs);
    // One buffer serves both kinds of integer array: the sizes of a sampled function or the
    // handles of a stitching one. The description points into it, so it must not be resized later.
    integers_.resize(inputs);
    if (type == PL_FUNCTION_SAMPLED) {
        size = integers_.data();
        encode = reals(2 * inputs);
        decode = reals(2 * outputs);
    } else if (type == PL_FUNCTION_EXPONENTIAL) {
        c0 = reals(outputs);
        c1 = reals(outputs);
    } else if (type == PL_FUNCTION_STITCHING) {
        functions = integers_.data();
        bounds = reals(inputs - 1);
        encode = reals(2 * inputs);
    }
}

int Functions::CreateFunction(const PL_FunctionTD& description) {
    return add(readFunction(description));
}

int Functions::add(FunctionEntry function) {
    return entries_.findOrAdd(std::move(function), [this](FunctionEntry& added) {
        // The joined functions must be in the table already. Marking them now means that
        // WriteFunctions finds them flagged even though they come before this one in the table;
        // marked only during writing, they would already have been passed over.
        markUsed(added.functions);
        added.object = core_.objects.NewObjectNumber();
    });
}

ObjectRef Functions::MarkFunctionUsed(int handle) {
    FunctionEntry& function = entries_.at(handle);
    function.used = true;
    return function.object;
}

std::vector<ObjectRef> Functions::markUsed(std::span<const int> handles) {
    std::vector<ObjectRef> objects;
    for (const int handle : handles) objects.push_back(MarkFunctionUsed(handle));
    return objects;
}

void Functions::WriteFunctions() {
    for (const FunctionEntry& function : entries_) {
        if (!function.used) continue;
        core_.objects.write(isStream(function.type) ? ObjectKind::Direct : ObjectKind::ColorSpace,
                            function.object, [&] { writeFunction(function); });
    }
}

void Functions::writeFunction(const FunctionEntry& function) {
    auto dictionary = core_.tokens.dictionary();
    dictionary.integer("FunctionType", function.type);
    dictionary.reals("Domain", function.domain);
    writeIfSet(dictionary, "Range", function.range);
    if (function.type == PL_FUNCTION_SAMPLED) writeSampling(dictionary, function);
    if (function.type == PL_FUNCTION_EXPONENTIAL) dictionary.real("N", function.exponent);
    // A type that does not use one of these lists leaves it empty, so no test of the type is
    // needed.
    writeIfSet(dictionary, "C0", function.c0);
    writeIfSet(dictionary, "C1", function.c1);
    writeIfSet(dictionary, "Encode", function.encode);
    writeIfSet(dictionary, "Decode", function.decode);
    if (function.type == PL_FUNCTION_STITCHING) {
        dictionary.references("Functions", markUsed(function.functions));
        // Written even when empty, since PDF requires the key for a stitching function of one part
        // too.
        dictionary.reals("Bounds", function.bounds);
    }
    if (isStream(function.type)) core_.streams.WriteStream(dictionary, function.data);
}

}  // namespace inkwell
