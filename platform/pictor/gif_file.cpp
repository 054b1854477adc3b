// Reading GIF, and composing its frames.
#include "platform/pictor/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <climits>
#include <memory>
#include <set>
#include <span>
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

/// Passes over the data of an image that has no pixels.
void skipImageData(GifFileType& gif) {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(&gif, &codeSize, &block) != GIF_OK) fail(gif);
    while (block != nullptr)
        if (DGifGetCodeNext(&gif, &block) != GIF_OK) fail(gif);
}

std::vector<RgbColour> colourTable(const ColorMapObject* colours) {
    std::vector<RgbColour> table;
    if (colours == nullptr) return table;
    for (const GifColorType colour : std::span(colours->Colors, colours->ColorCount))
        table.push_back({colour.Red, colour.Green, colour.Blue});
    return table;
}

/// What a graphic control extension says of the next image.
struct Control {
    int disposal = DISPOSAL_UNSPECIFIED;
    std::optional<unsigned> transparentIndex;
};

Control controlOf(ByteView extension) {
    GraphicsControlBlock block;
    if (DGifExtensionToGCB(extension.size(), extension.data(), &block) != GIF_OK) return {};
    Control control{.disposal = block.DisposalMode};
    if (block.TransparentColor != NO_TRANSPARENT_COLOR)
        control.transparentIndex = static_cast<unsigned>(block.TransparentColor);
    return control;
}

/// Reads an extension and gives what it says about the next image.
std::optional<Control> readExtension(GifFileType& gif) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(&gif, &code, &block) != GIF_OK) fail(gif);
    std::optional<Control> control;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr)
        control = controlOf({block + 1, block[0]});
    while (block != nullptr)
        if (DGifGetExtensionNext(&gif, &block) != GIF_OK) fail(gif);
    return control;
}

constexpr std::size_t kPaletteSize = 256;
constexpr std::uint8_t kOpaqueAlpha = 255;

/// The frames are held decoded, a byte a pixel; together they hold no more pixels than this.
constexpr std::size_t kMaxAnimationPixels = 4 * kMaxRasterPixels;

/// A pixel of the screen while frames are composed: 0 where no frame has painted, else one more
/// than the colour table's number times 256 and the index.
using ScreenPixel = std::uint32_t;

constexpr ScreenPixel painted(std::size_t table, unsigned index) {
    return static_cast<ScreenPixel>(table * kPaletteSize + index + 1);
}

using ColourTables = std::vector<const std::vector<RgbColour>*>;

/// A rectangle of the screen that a frame covers.
struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// The logical screen while frames are painted on it one after the other.
class Screen {
public:
    Screen(int width, int height)
        : width_(width), pixels_(static_cast<std::size_t>(width) * height) {}

    /// Paints every index of `indices` but the transparent one, in the colour table of `indices`.
    void paint(const Raster& indices, const Area& area, std::optional<unsigned> transparentIndex) {
        const std::size_t table = tableOf(indices.palette);
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x) {
                const unsigned value = indices.row(y)[x];
                if (value != transparentIndex) pixels_[at(area, x, y)] = painted(table, value);
            }
    }

    /// The pixels of an area, row after row.
    std::vector<ScreenPixel> copy(const Area& area) const {
        std::vector<ScreenPixel> pixels;
        for (int y = 0; y < area.height; ++y)
            pixels.insert(pixels.end(), &pixels_[at(area, 0, y)],
                          &pixels_[at(area, 0, y)] + area.width);
        return pixels;
    }

    /// Puts back the pixels that `copy` took.
    void restore(const Area& area, const std::vector<ScreenPixel>& pixels) {
        for (int y = 0; y < area.height; ++y)
            std::copy_n(&pixels[static_cast<std::size_t>(y) * area.width], area.width,
                        &pixels_[at(area, 0, y)]);
    }

    /// Leaves the area as no frame had painted it.
    void clear(const Area& area) {
        for (int y = 0; y < area.height; ++y)
            std::fill_n(&pixels_[at(area, 0, y)], area.width, ScreenPixel{0});
    }

    std::span<const ScreenPixel> pixels() const { return pixels_; }
    const ColourTables& tables() const { return tables_; }

private:
    std::size_t at(const Area& area, int x, int y) const {
        return static_cast<std::size_t>(area.top + y) * width_ + area.left + x;
    }

    /// Frames that share a colour table share its number.
    std::size_t tableOf(const std::vector<RgbColour>& palette) {
        const auto same = std::ranges::find_if(
            tables_, [&](const std::vector<RgbColour>* table) { return *table == palette; });
        if (same != tables_.end()) return static_cast<std::size_t>(same - tables_.begin());
        tables_.push_back(&palette);
        return tables_.size() - 1;
    }

    int width_;
    std::vector<ScreenPixel> pixels_;
    ColourTables tables_;
};

std::array<unsigned, 4> keyOf(unsigned index) {
    return {index};
}

/// The index that stands for what no frame painted: the shown frame's transparent one unless a
/// painted pixel uses it, else the first unused one.
std::optional<unsigned> keyIndex(const std::bitset<kPaletteSize>& used,
                                 std::optional<unsigned> transparentIndex) {
    if (transparentIndex && *transparentIndex < kPaletteSize && !used.test(*transparentIndex))
        return transparentIndex;
    for (unsigned index = 0; index < kPaletteSize; ++index)
        if (!used.test(index)) return index;
    return std::nullopt;
}

/// The picture of a composed screen.
Picture screenPicture(std::span<const ScreenPixel> screen, int width, int height,
                      const ColourTables& tables, std::optional<unsigned> transparentIndex) {
    const auto tableOf = [](ScreenPixel pixel) { return (pixel - 1) / kPaletteSize; };
    const auto indexOf = [](ScreenPixel pixel) { return (pixel - 1) % kPaletteSize; };
    std::set<std::size_t> usedTables;
    std::bitset<kPaletteSize> usedIndices;
    bool clear = false;
    for (const ScreenPixel pixel : screen) {
        if (pixel == 0) {
            clear = true;
            continue;
        }
        usedTables.insert(tableOf(pixel));
        usedIndices.set(indexOf(pixel));
    }
    const std::optional<unsigned> key =
        clear ? keyIndex(usedIndices, transparentIndex) : std::nullopt;
    if (usedTables.size() <= 1 && (!clear || key)) {
        Picture picture{.raster = Raster::blank(width, height, ColourModel::Palette, 8)};
        std::vector<RgbColour>& palette = picture.raster.palette;
        if (!usedTables.empty()) palette = *tables[*usedTables.begin()];
        const unsigned clearIndex = key.value_or(0);
        if (key) {
            palette.resize(std::max<std::size_t>(palette.size(), clearIndex + 1));
            picture.keyColour = keyOf(clearIndex);
        }
        for (std::size_t i = 0; i < screen.size(); ++i)
            picture.raster.samples[i] =
                static_cast<std::uint8_t>(screen[i] == 0 ? clearIndex : indexOf(screen[i]));
        return picture;
    }
    // Several colour tables, or all 256 indices painted besides clear pixels.
    Picture picture{.raster = Raster::blank(width, height, ColourModel::Rgb, 8)};
    Raster& raster = picture.raster;
    if (clear) raster.alpha.assign(screen.size(), kOpaqueAlpha);
    for (std::size_t i = 0; i < screen.size(); ++i) {
        if (screen[i] == 0) {
            raster.alpha[i] = 0;
            continue;
        }
        const std::vector<RgbColour>& table = *tables[tableOf(screen[i])];
        const std::size_t index = indexOf(screen[i]);
        const RgbColour colour = index < table.size() ? table[index] : RgbColour{};
        std::ranges::copy(std::array{colour.red, colour.green, colour.blue},
                          &raster.samples[3 * i]);
    }
    return picture;
}

/// The pixels of all frames, as their image descriptors give them, up to the first damage.
std::size_t framePixels(ByteView file) {
    int error = 0;
    const std::unique_ptr<GifFileType, CloseGif> gif(DGifOpen(&file, readFromView, &error));
    std::size_t pixels = 0;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    try {
        while (gif && record != TERMINATE_RECORD_TYPE) {
            if (DGifGetRecordType(gif.get(), &record) != GIF_OK) break;
            if (record == EXTENSION_RECORD_TYPE) readExtension(*gif);
            if (record != IMAGE_DESC_RECORD_TYPE) continue;
            if (DGifGetImageDesc(gif.get()) != GIF_OK) break;
            pixels += static_cast<std::size_t>(gif->Image.Width) * gif->Image.Height;
            skipImageData(*gif);
        }
    } catch (const RasterError&) {
        // The damage is reported when the frames are read.
    }
    return pixels;
}

}  // namespace

GifAnimation::GifAnimation(ByteView file) {
    if (framePixels(file) > kMaxAnimationPixels) throw RasterError("the GIF file is too large");
    int error = 0;
    const std::unique_ptr<GifFileType, CloseGif> gif(DGifOpen(&file, readFromView, &error));
    if (!gif) throw RasterError("the GIF file is damaged");
    width_ = gif->SWidth;
    height_ = gif->SHeight;
    Control control;
    const auto readFrame = [&] {
        if (DGifGetImageDesc(gif.get()) != GIF_OK) fail(*gif);
        const GifImageDesc& image = gif->Image;
        Frame frame{.left = std::max(image.Left, 0),
                    .top = std::max(image.Top, 0),
                    .disposal = control.disposal == DISPOSE_BACKGROUND ? Disposal::Clear
                                : control.disposal == DISPOSE_PREVIOUS ? Disposal::Undo
                                                                       : Disposal::Keep,
                    .transparentIndex = std::exchange(control, {}).transparentIndex};
        if (image.Width <= 0 || image.Height <= 0) {
            skipImageData(*gif);  // a frame that paints nothing
        } else {
            frame.raster = Raster::blank(image.Width, image.Height, ColourModel::Palette, 8);
            frame.raster.palette =
                colourTable(image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap);
            readRows(*gif, frame.raster);
            // A frame beyond the screen widens it, so that nothing of it is lost.
            width_ = std::max(width_, frame.left + frame.raster.width);
            height_ = std::max(height_, frame.top + frame.raster.height);
        }
        frames_.push_back(std::move(frame));
    };
    try {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        while (record != TERMINATE_RECORD_TYPE) {
            if (DGifGetRecordType(gif.get(), &record) != GIF_OK) fail(*gif);
            if (record == EXTENSION_RECORD_TYPE)
                if (const std::optional<Control> read = readExtension(*gif)) control = *read;
            if (record == IMAGE_DESC_RECORD_TYPE) readFrame();
        }
    } catch (const RasterError&) {
        if (frames_.empty()) throw;
        // What follows the last whole frame is lost.
    }
    if (frames_.empty()) throw RasterError("the GIF file has no picture");
    checkRasterSize(width_, height_, CHAR_BIT);
}

bool GifAnimation::coversScreen(const Frame& frame) const {
    return frame.left == 0 && frame.top == 0 && frame.raster.width == width_ &&
           frame.raster.height == height_;
}

Picture GifAnimation::frame(std::size_t index) const {
    const Frame& shown = frames_.at(index);
    // A frame that paints every pixel of the screen shows nothing of those before it.
    if (coversScreen(shown) && (index == 0 || !shown.transparentIndex)) {
        Picture picture{.raster = shown.raster};
        if (shown.transparentIndex) picture.keyColour = keyOf(*shown.transparentIndex);
        return picture;
    }

    checkRasterSize(width_, height_, CHAR_BIT * sizeof(ScreenPixel));
    const auto areaOf = [](const Frame& frame) {
        return Area{frame.left, frame.top, frame.raster.width, frame.raster.height};
    };
    Screen screen(width_, height_);
    for (const Frame& frame : std::span(frames_).first(index)) {
        const Area area = areaOf(frame);
        std::vector<ScreenPixel> before;
        if (frame.disposal == Disposal::Undo) before = screen.copy(area);
        screen.paint(frame.raster, area, frame.transparentIndex);
        if (frame.disposal == Disposal::Undo) screen.restore(area, before);
        if (frame.disposal == Disposal::Clear) screen.clear(area);
    }
    screen.paint(shown.raster, areaOf(shown), shown.transparentIndex);
    return screenPicture(screen.pixels(), width_, height_, screen.tables(), shown.transparentIndex);
}

}  // namespace tabulon::platform
