// Feeds arbitrary bytes to the reader of the setting file.
#include "gridcast/input/err_exception.h"
#include "gridcast/input/setting_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        gridcast::parseSettingFile({data, size});
    } catch (const gridcast::CErrException&) {
        // A refusal with a code is a good answer.
    }
    return 0;
}
