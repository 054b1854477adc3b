// Reading GIF.
#include "platform/pictor/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace tabulon::platform {
namespace {

int readFromView(GifFileType* gif, GifByteType* out, int count) {
    ByteView& rest = *static_cast<ByteView*>(gif->UserData);
    const auto taken =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), rest.size());
    std::copy_n(rest.begin(), taken, out);
    rest = rest.subspan(taken);
    return static_cast<int>(taken);
}

struct CloseGif {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

/// Says where the reading failed: at the caller.
[[noreturn]] void fail(const GifFileType& gif,
                       std::source_location where = std::source_location::current()) {
    const char* reason = GifErrorString(gif.Error);  // null for codes that it does not know
    throw RasterError(
        std::string("the GIF file is damaged: ") + (reason ? reason : "unknown fault"), where);
}

/// The rows of one image, in their order also when the file interlaces them.
void readRows(GifFileType& gif, Raster& raster) {
    constexpr std::array<int, 4> kFirstRow{0, 4, 2, 1};
    constexpr std::array<int, 4> kRowStep{8, 8, 4, 2};
    const auto readRow = [&](int y) {
        if (DGifGetLine(&gif, raster.row(y).data(), raster.width) != GIF_OK) fail(gif);
    };
    if (!gif.Image.Interlace) {
        for (int y = 0; y < raster.height; ++y) readRow(y);
        return;
    }
    for (std::size_t pass = 0; pass < kFirstRow.size(); ++pass)
        for (int y = kFirstRow[pass]; y < raster.height; y += kRowStep[pass]) readRow(y);
}

void addPalette(const ColorMapObject* colours, Raster& raster) {
    if (colours == nullptr) return;
    for (const GifColorType colour : std::span(colours->Colors, colours->ColorCount))
        raster.palette.push_back({colour.Red, colour.Green, colour.Blue});
}

std::optional<std::array<unsigned, 4>> transparentIndex(ByteView extension) {
    GraphicsControlBlock control;
    if (DGifExtensionToGCB(extension.size(), extension.data(), &control) != GIF_OK ||
        control.TransparentColor == NO_TRANSPARENT_COLOR)
        return std::nullopt;
    return std::array<unsigned, 4>{static_cast<unsigned>(control.TransparentColor)};
}

/// Reads an extension and gives what it says about the next image's transparency.
std::optional<std::array<unsigned, 4>> readExtension(GifFileType& gif) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(&gif, &code, &block) != GIF_OK) fail(gif);
    std::optional<std::array<unsigned, 4>> key;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr)
        key = transparentIndex({block + 1, block[0]});
    while (block != nullptr)
        if (DGifGetExtensionNext(&gif, &block) != GIF_OK) fail(gif);
    return key;
}

}  // namespace

std::vector<Picture> readGifPictures(ByteView file) {
    int error = 0;
    const std::unique_ptr<GifFileType, CloseGif> gif(DGifOpen(&file, readFromView, &error));
    if (!gif) throw RasterError("the GIF file is damaged");
    std::vector<Picture> pictures;
    std::optional<std::array<unsigned, 4>> key;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (record != TERMINATE_RECORD_TYPE) {
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK) {
            if (pictures.empty()) fail(*gif);
            break;  // What follows the last whole image is lost.
        }
        if (record == EXTENSION_RECORD_TYPE) key = readExtension(*gif);
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif.get()) != GIF_OK) fail(*gif);
        Picture picture{
            .raster = Raster::blank(gif->Image.Width, gif->Image.Height, ColourModel::Palette, 8),
            .keyColour = std::exchange(key, std::nullopt)};
        addPalette(gif->Image.ColorMap != nullptr ? gif->Image.ColorMap : gif->SColorMap,
                   picture.raster);
        readRows(*gif, picture.raster);
        pictures.push_back(std::move(picture));
    }
    if (pictures.empty()) throw RasterError("the GIF file has no picture");
    return pictures;
}

}  // namespace tabulon::platform
