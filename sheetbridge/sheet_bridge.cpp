// The bridge's interface, which turns failures into result codes.
#include <sheetbridge/sheet_bridge.h>

#include <stdexcept>

#include "sheetbridge/sheet_document.h"

namespace ILLCpp {
namespace {

using Ledgerloom::LLException;

// Turns a null pointer into an exception, which attempt() reports like any other failure when
// thrown inside it.
template <typename T>
T& required(T* object, const char* complaint) {
    if (object == nullptr) throw std::invalid_argument(complaint);
    return *object;
}

/// Runs an operation on the document. If it throws, notes why and returns `failure`.
template <typename Operation>
LLErr attempt(SheetDocument* document, LLErr failure, std::string& reason, Operation operation) {
    try {
        // The check is made inside the try, so a call before init() returns `failure` instead of
        // throwing.
        operation(required(document, "the bridge has not been initialised"));
        return LLErr::Ok;
    } catch (const LLException& error) {
        // A sheet can be refused for many reasons, which its caller tells apart by their codes.
        if (failure == LLErr::SheetFailed) throw;
        reason = error.reason().empty() ? error.what() : error.reason();
    } catch (const std::exception& error) {
        reason = error.what();
    }
    return failure;
}

}  // namespace

// Defaulted here, where SheetDocument is a complete type.
ILLCppInterface::ILLCppInterface() = default;
ILLCppInterface::ILLCppInterface(ILLCppInterface&&) noexcept = default;
ILLCppInterface& ILLCppInterface::operator=(ILLCppInterface&&) noexcept = default;
ILLCppInterface::~ILLCppInterface() = default;

// Must come before the other operations. A second call replaces the document held so far.
void ILLCppInterface::init() {
    document_ = std::make_unique<SheetDocument>();
}

LLErr ILLCppInterface::createNewDocument() {
    return attempt(document_.get(), LLErr::CreateFailed, lastError_,
                   [](SheetDocument& document) { document.create(); });
}

LLErr ILLCppInterface::setDocumentProperty(const CLLDocProperty* properties) {
    return attempt(document_.get(), LLErr::PropertyFailed, lastError_,
                   [&](SheetDocument& document) {
                       document.setProperties(required(properties, "no properties were given"));
                   });
}

LLErr ILLCppInterface::writeExcelSheet(CLLSheet* sheet) {
    return attempt(document_.get(), LLErr::SheetFailed, lastError_, [&](SheetDocument& document) {
        document.writeSheet(required(sheet, "no sheet was given"));
    });
}

// A null path is passed on as an empty one, leaving the outcome to the document's save().
LLErr ILLCppInterface::saveDocument(const char* path) {
    return attempt(document_.get(), LLErr::SaveFailed, lastError_,
                   [&](SheetDocument& document) { document.save(path != nullptr ? path : ""); });
}

}  // namespace ILLCpp
