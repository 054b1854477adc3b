// Finding the objects of a file whose cross-reference cannot be trusted.
#pragma once

#include <vector>

#include "pagewalker/objects/cross_reference.h"

namespace VELLUM {

struct FileScan {
    // The last header of each number, and every trailer merged.
    CFileInfo info;
    // The numbers of the object streams, in the order of the file. What they hold can be listed
    // only once the file is decrypted.
    std::vector<int> objectStreams;
};

// Reads the file once from start to end. References in the trailer belong to `source`.
FileScan scanFile(ByteView file, const ObjectSource& source);

}  // namespace VELLUM
