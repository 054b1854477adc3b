// What every exported function does around its back end.
#pragma once

#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "inkwell/api/c_pdf.h"
#include "inkwell/core/arguments.h"
#include "inkwell/core/text_value.h"

namespace inkwell {

/// Runs the body of an exported function. A failure is recorded in the document and its code
/// returned.
template <class Body>
PL_ERROR exported(C_Pdf* pdf, Body&& body) {
    if (!pdf) return PL_ERR_EMPTY_POINTER;
    try {
        body();
        return PL_OK;
    } catch (const WriteError& error) {
        return pdf->errors.record(error);
    } catch (const std::bad_alloc&) {
        // The caller gets a code, as for any other failure, and may free memory and go on.
        return pdf->errors.record(WriteError(PL_ERR_MEMORY));
    } catch (const std::length_error&) {
        // A container was asked to grow past what it can ever hold: the same want of memory.
        return pdf->errors.record(WriteError(PL_ERR_MEMORY));
    }
}

/// Runs an export that only asks whether something could be used. A file or stream that cannot
/// be had is recorded as by any export; the answer of `judge` is returned alone, since a
/// question must not mark the document as failed.
template <class Open, class Judge>
PL_ERROR answered(C_Pdf* pdf, Open&& open, Judge&& judge) {
    PL_ERROR answer = PL_OK;
    const PL_ERROR failure = exported(pdf, [&] {
        auto&& source = open();
        try {
            judge(source);
        } catch (const WriteError& refusal) {
            answer = refusal.code();
        }
    });
    return failure != PL_OK ? failure : answer;
}

/// Makes an object that the caller holds until it hands it back; `*object` is null after a failure.
template <class Object, class... Arguments>
PL_ERROR createdForCaller(Object** object, Arguments&&... arguments) {
    if (!object) return PL_ERR_EMPTY_POINTER;
    try {
        *object = std::make_unique<Object>(std::forward<Arguments>(arguments)...).release();
        return PL_OK;
    } catch (const std::bad_alloc&) {
        *object = nullptr;
        return PL_ERR_MEMORY;
    }
}

}  // namespace inkwell
