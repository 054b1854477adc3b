// Sizes and colour tables of pictures.
#include "platform/pictor/raster.h"

namespace tabulon::platform {

// Cuts at the first parenthesis, then drops all up to the last space: "int
// tabulon::platform::Raster::components() const" becomes "tabulon::platform::Raster::components".
std::string functionName(const std::source_location& where) {
    std::string_view name = where.function_name();
    name = name.substr(0, name.find('('));
    if (const std::size_t space = name.rfind(' '); space != std::string_view::npos)
        name.remove_prefix(space + 1);
    std::string shown(name);
    for (const std::string_view hidden : {"{anonymous}::", "(anonymous namespace)::"})
        for (std::size_t at = shown.find(hidden); at != std::string::npos; at = shown.find(hidden))
            shown.erase(at, hidden.size());
    return shown;
}

void checkRasterSize(std::int64_t width, std::int64_t height, int bitsPerPixel) {
    if (width <= 0 || height <= 0) throw RasterError("the picture has no pixels");
    const auto rows = static_cast<std::size_t>(height);
    const auto columns = static_cast<std::size_t>(width);
    // Dividing the limits avoids products that could overflow. 20000 by 20000 fails as 2^28 /
    // 20000 is 13421; 8000 by 8000 at 48 bits passes that test but needs 48000 bytes a row where
    // 33554 are allowed.
    if (columns > kMaxRasterPixels / rows ||
        packedSize(columns, bitsPerPixel) > kMaxRasterBytes / rows)
        throw RasterError("the picture is too large");
}

Raster Raster::blank(std::int64_t width, std::int64_t height, ColourModel model,
                     int bitsPerComponent) {
    Raster raster{.model = model, .bitsPerComponent = bitsPerComponent};
    checkRasterSize(width, height, raster.bitsPerPixel());
    // The check bounds both sides by 2^28, so they fit an int.
    raster.width = static_cast<int>(width);
    raster.height = static_cast<int>(height);
    raster.samples.resize(raster.rowSize() * raster.height);
    return raster;
}

int Raster::components() const {
    switch (model) {
    case ColourModel::Rgb: return 3;
    case ColourModel::Cmyk: return 4;
    default: return 1;
    }
}

std::vector<RgbColour> Raster::colourTable() const {
    std::vector<RgbColour> table = palette;
    // Gives one entry for each sample value: a short palette is filled up with black, a longer one
    // cut.
    table.resize(std::size_t{1} << bitsPerComponent);
    if (model == ColourModel::Gray) {
        for (std::size_t value = 0; value < table.size(); ++value) {
            // Spreads the values evenly from 0 to 255: 2 bits give 0, 85, 170 and 255.
            const auto level = static_cast<std::uint8_t>(value * 255 / (table.size() - 1));
            table[value] = {level, level, level};
        }
    }
    return table;
}

}  // namespace tabulon::platform
