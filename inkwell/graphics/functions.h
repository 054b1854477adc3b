// The document's functions (ISO 32000-1, 7.10).
#pragma once

#include <memory>
#include <string>

#include <inkwell/patterns.h>

#include "inkwell/core/document_core.h"
#include "inkwell/graphics/handle_table.h"
#include "inkwell/graphics/reals.h"

namespace inkwell {

/// A caller's description, together with the arrays that it points to.
class FunctionTemplate : public PL_FunctionTD {
public:
    /// PL_ERR_FUNCTION_PARAMETERS for a count that no function can have.
    FunctionTemplate(PL_FunTypeE functionType, int inputCount, int outputCount);
    FunctionTemplate(const FunctionTemplate&) = delete;
    FunctionTemplate& operator=(const FunctionTemplate&) = delete;

private:
    float* reals(int count) { return reals_.emplace_back(count).data(); }

    std::deque<Reals> reals_;
    std::vector<int> integers_;
};

/// Members that the type does not use stay empty.
struct FunctionEntry {
    PL_FunTypeE type = PL_FUNCTION_EXPONENTIAL;
    Reals domain, range;
    std::vector<int> size;
    int bitsPerSample = 0;
    int order = 1;
    Reals encode, decode, c0, c1;
    float exponent = 1;
    std::vector<int> functions;
    Reals bounds;
    std::string data;

    ObjectRef object;
    bool used = false;

    auto identity() const {
        return std::tie(type, domain, range, size, bitsPerSample, order, encode, decode, c0, c1,
                        exponent, functions, bounds, data);
    }
};

class Functions {
public:
    explicit Functions(DocumentCore& core) : core_(core) {}

    int CreateFunction(const PL_FunctionTD& description);
    int add(FunctionEntry function);

    /// The function's object, which is then written by WriteFunctions.
    ObjectRef MarkFunctionUsed(int handle);
    std::vector<ObjectRef> markUsed(std::span<const int> handles);

    void WriteFunctions();

private:
    void writeFunction(const FunctionEntry& function);

    DocumentCore& core_;
    SharingTable<FunctionEntry, PL_ERR_EMPTY_FUNCTION> entries_;
};

}  // namespace inkwell
