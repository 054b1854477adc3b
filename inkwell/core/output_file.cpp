// Opening, writing and closing the document's output.
#include "inkwell/core/output_file.h"

#include <filesystem>

#include "inkwell/core/error.h"
#include "inkwell/core/file_streams.h"

namespace inkwell {
namespace {

// The caller may have told the stream to throw.
template <class Operation>
bool succeeds(std::ostream& stream, Operation operation) {
    try {
        operation(stream);
    } catch (const std::ios::failure&) {
        return false;
    }
    return !stream.fail();
}

}  // namespace

void OutputFile::open(const std::string& path) {
    if (path.empty()) throw WriteError(PL_ERR_EMPTY_FILE_NAME);
    if (state_ != DocumentState::Constructed) throw WriteError(PL_ERR_CALL_ORDER);
    ownedOutputFile_ = OpenOutputFile(path);
    // Reopening and removal must find this file even if the working directory changes.
    std::error_code noWorkingDirectory;
    const auto absolute = std::filesystem::absolute(path, noWorkingDirectory);
    outputPath_ = noWorkingDirectory ? path : absolute.string();
    start(*ownedOutputFile_);
}

void OutputFile::open(std::ostream& stream) {
    if (state_ != DocumentState::Constructed) throw WriteError(PL_ERR_CALL_ORDER);
    start(stream);
}

void OutputFile::start(std::ostream& stream) {
    outputStream_ = &stream;
    // Offsets count from the header even when the caller's stream already holds bytes: so the
    // document is a file by itself, whether or not the stream can tell its position.
    position_ = 0;
    state_ = DocumentState::Open;
}

void OutputFile::close() {
    release(DocumentState::Closed);
}

void OutputFile::CloseTemporarily() {
    if (!ownedOutputFile_) throw WriteError(PL_ERR_EMPTY_POINTER);
    release(DocumentState::ClosedTemporarily);
}

void OutputFile::release(DocumentState next) {
    requireOpen();
    if (ownedOutputFile_) {
        ownedOutputFile_->close();
        failed_ |= ownedOutputFile_->fail();
    } else {
        failed_ |= !succeeds(*outputStream_, [](std::ostream& stream) { stream.flush(); });
    }
    ownedOutputFile_.reset();
    outputStream_ = nullptr;
    state_ = next;
    requireNoFailure();
}

void OutputFile::ReopenOutput() {
    if (state_ != DocumentState::ClosedTemporarily) return;
    const std::uint64_t written = position_;
    ownedOutputFile_ = OpenOutputFile(outputPath_, /*update=*/true);
    start(*ownedOutputFile_);
    const std::streamoff end = ownedOutputFile_->tellp();
    position_ = end < 0 ? 0 : static_cast<std::uint64_t>(end);
    // A file that has shrunk meanwhile has lost objects that we would go on to list.
    failed_ |= position_ < written;
    requireNoFailure();
}

void OutputFile::discard() noexcept {
    ownedOutputFile_.reset();
    outputStream_ = nullptr;
    state_ = DocumentState::Closed;
    if (!outputPath_.empty()) removeOutputFile(outputPath_);
}

void OutputFile::WriteToOutput(std::string_view bytes) {
    if (bytes.empty()) return;
    requireOpen();
    failed_ |= !succeeds(*outputStream_, [&](std::ostream& stream) {
        stream.write(bytes.data(), std::ssize(bytes));
    });
    requireNoFailure();
    position_ += bytes.size();
}

void OutputFile::requireOpen() const {
    if (state_ != DocumentState::Open) throw WriteError(PL_ERR_CALL_ORDER);
}

void OutputFile::requireNoFailure() const {
    if (failed_) throw WriteError(outputPath_.empty() ? PL_ERR_STREAM_WRITE : PL_ERR_FILE_WRITE);
}

}  // namespace inkwell
