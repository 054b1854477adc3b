// Feeds arbitrary bytes to the reader of sound file headers.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "inkwell/interactive/sound_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    inkwell::ParseSoundFormat(file);
    return 0;
}
