// A folder for one test's files.
#pragma once

#include <string>
#include <vector>

namespace tabulon::test {

/// A new, empty folder that is removed, with its contents, along with this object.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::string& path() const { return path_; }
    /// The path that `name` has in this folder.
    std::string file(std::string_view name) const;
    /// Writes a file and returns its path.
    std::string write(std::string_view name, std::string_view contents) const;
    /// The names of the entries, sorted.
    std::vector<std::string> list() const;

private:
    std::string path_;
};

std::string contentsOf(const std::string& path);

}  // namespace tabulon::test
