// Opening the caller's files and reading the caller's streams.
#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace inkwell {

// Paths are UTF-8. A file that cannot be opened gives PL_ERR_FILE_OPEN with its name.

std::unique_ptr<std::ifstream> OpenInputFile(const std::string& path);

/// Creates or empties the file; with `update` it must exist, and writing goes on at its end.
std::unique_ptr<std::ofstream> OpenOutputFile(const std::string& path, bool update = false);

/// Removes a file that we wrote, unless the path names a device, a pipe or the like.
void removeOutputFile(const std::string& path) noexcept;

/// Everything from the read position on. A stream that has failed or fails gives
/// PL_ERR_STREAM_READ.
std::string ReadStreamToString(std::istream& stream);

/// The same, or nothing when there are more than `most` bytes. A stream that can seek is measured
/// before anything is read; from any other, one block past `most` is read at the most.
std::optional<std::string> ReadStreamAtMost(std::istream& stream, std::size_t most);

/// The same, keeping the read position of a stream that can seek.
std::string CopyStreamBytes(std::istream& stream);

}  // namespace inkwell
