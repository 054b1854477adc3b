// Where a document's bytes go: a file of its own or the caller's stream.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace inkwell {

enum class DocumentState { Constructed, Open, ClosedTemporarily, Closed };

class OutputFile {
public:
    void open(const std::string& path);
    void open(std::ostream& stream);

    /// Ends the output for good; a write that turns out to have failed is reported here.
    void close();
    void CloseTemporarily();
    void ReopenOutput();

    /// Closes and removes a file opened by name.
    void discard() noexcept;

    /// After one failure, every later write fails the same way.
    void WriteToOutput(std::string_view bytes);

    /// From the first byte of the document, counted, because the stream need not be able to tell.
    std::uint64_t OutputPosition() const { return position_; }

    DocumentState state() const { return state_; }

    /// Whether the output is a file of its own rather than the caller's stream.
    bool namesAFile() const { return !outputPath_.empty(); }

    /// Throws PL_ERR_CALL_ORDER unless bytes can be written now.
    void requireOpen() const;

private:
    void start(std::ostream& stream);
    void release(DocumentState next);
    void requireNoFailure() const;

    DocumentState state_ = DocumentState::Constructed;
    std::string outputPath_;  ///< Absolute; empty for the caller's stream.
    std::unique_ptr<std::ofstream> ownedOutputFile_;
    std::ostream* outputStream_ = nullptr;
    std::uint64_t position_ = 0;
    bool failed_ = false;
};

}  // namespace inkwell
