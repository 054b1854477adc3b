// The capture stack and its output column.
#include "inkwell/core/byte_sink.h"

#include "inkwell/core/error.h"

namespace inkwell {

// Appends written bytes to the string of the innermost open capture and tracks its line length.
// Captures point to strings they do not own, so a string has to outlive its capture, and every
// begin needs its end.
void ByteSink::BeginCapture(std::string& bytes, ObjectRef owner) {
    captures_.push_back({&bytes, owner, 0});
}

void ByteSink::EndCapture() {
    captures_.pop_back();
}

void ByteSink::WriteBytes(std::string_view bytes) {
    if (bytes.empty()) return;
    if (captures_.empty()) throw WriteError(PL_ERR_CALL_ORDER);
    Capture& top = captures_.back();
    top.bytes->append(bytes);
    const bool endsLine = bytes.back() == '\n' || bytes.back() == '\r';
    // Writing "abc" at column 4 gives 7; a chunk that ends in a line break gives 0.
    top.column = endsLine ? 0 : top.column + bytes.size();
}

ByteSink::Mark ByteSink::mark() const {
    if (captures_.empty()) return {};
    return {captures_.back().bytes->size(), captures_.back().column};
}

void ByteSink::rollBack(const Mark& mark) {
    if (captures_.empty()) return;
    Capture& top = captures_.back();
    // Without this, resize would lengthen a shorter string with zero bytes.
    if (top.bytes->size() < mark.size) return;
    top.bytes->resize(mark.size);
    top.column = mark.column;
}

}  // namespace inkwell
