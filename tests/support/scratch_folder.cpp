// A folder for one test's files.
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/temporary_file.h"

namespace tabulon::test {

// Creates a uniquely named folder, hands out paths in it and deletes it at the end. mkdtemp fills
// in the X's within path_ itself, so path_ holds the real name from then on.
ScratchFolder::ScratchFolder() : path_(temporaryFolder() + "/tabulon-test-XXXXXX") {
    if (::mkdtemp(path_.data()) == nullptr) throwFileError(path_);
}

ScratchFolder::~ScratchFolder() {
    // With an error code, remove_all reports failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::file(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

std::string ScratchFolder::write(std::string_view name, std::string_view contents) const {
    writeFile(file(name), asBytes(contents));
    return file(name);
}

std::vector<std::string> ScratchFolder::list() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename());
    // The iterator's order is unspecified, so sorting keeps comparisons stable.
    std::ranges::sort(names);
    return names;
}

std::string contentsOf(const std::string& path) {
    return std::string(asText(readFile(path)));
}

}  // namespace tabulon::test
