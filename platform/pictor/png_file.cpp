// Reading and writing PNG.
#include "platform/pictor/png_file.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <utility>

#include "common/byte_cursor.h"
#include "platform/pictor/raster_conversion.h"

namespace tabulon::platform {
namespace {

/// Level 6 takes three times as long for a few percent.
constexpr int kCompressionLevel = 3;
/// Rows of a photograph differenced against the row above repeat little, and searching them for
/// long matches takes twice as long as the fastest level for a few percent. Runs alone would be
/// no faster, and would lose the repeats of flat colours and gradients.
constexpr int kContinuousToneLevel = 1;

/// zlib's largest tables find repeats sooner and end blocks less often than its default: faster
/// and smaller for half a megabyte more.
constexpr int kMemoryLevel = 9;

/// libpng's state for one file.
class PngSession {
public:
    enum class Direction { Read, Write };

    // The error callback jumps to the target that run() sets last, and the empty warning callback
    // lets reading or writing go on after a warning.
    explicit PngSession(Direction direction) : direction_(direction) {
        const auto create =
            direction == Direction::Read ? png_create_read_struct : png_create_write_struct;
        png = create(
            PNG_LIBPNG_VER_STRING, nullptr,
            [](png_structp failed, png_const_charp) { png_longjmp(failed, 1); },
            [](png_structp, png_const_charp) {});
        // For a null png this gives null too, so run() finds either failed allocation by looking
        // at info alone.
        info = png_create_info_struct(png);
        // Each side may be as long as the whole pixel limit, as in a picture of a single row. The
        // product of the sides is left to checkRasterSize.
        png_set_user_limits(png, kMaxRasterPixels, kMaxRasterPixels);
    }
    PngSession(const PngSession&) = delete;
    PngSession& operator=(const PngSession&) = delete;
    ~PngSession() {
        if (direction_ == Direction::Read)
            png_destroy_read_struct(&png, &info, nullptr);
        else
            png_destroy_write_struct(&png, &info);
    }

    /// libpng fails by jumping, so `calls` must hold nothing that has a destructor.
    template <class Calls>
    void run(Calls calls) {
        if (info == nullptr) throw std::bad_alloc();
        // The jump target is set anew for each run because it dies with this frame. When libpng
        // fails, setjmp returns a second time with 1, and the failure goes on as an exception from
        // here instead of passing through libpng's C frames.
        if (setjmp(png_jmpbuf(png)) != 0)
            throw RasterError(direction_ == Direction::Read ? "the PNG file is damaged"
                                                            : "the PNG file cannot be made");
        calls();
    }

    png_structp png = nullptr;
    png_infop info = nullptr;

private:
    Direction direction_;
};

void readFromView(png_structp png, png_bytep out, std::size_t count) {
    // A reference to the caller's own view: shortening it is what moves the reading position on,
    // so afterwards that view holds just the unread rest of the file.
    ByteView& rest = *static_cast<ByteView*>(png_get_io_ptr(png));
    // png_error does not return; it jumps back into run(), so the copy below can't read past the
    // end.
    if (count > rest.size()) png_error(png, "truncated");
    std::ranges::copy(rest.first(count), out);
    rest = rest.subspan(count);
}

// A successful append returns from inside the try, so png_error is reached after a failed
// allocation alone. The exception is caught here because it must not travel through libpng's C
// code.
void appendToBytes(png_structp png, png_bytep data, std::size_t count) {
    try {
        return append(*static_cast<Bytes*>(png_get_io_ptr(png)), {data, count});
    } catch (const std::bad_alloc&) {
        // Reported below: the jump must not leave a handler.
    }
    png_error(png, "out of memory");
}

// Call it after startReading: its png_read_update_info makes the getters describe the rows as they
// will be delivered, for example 8-bit RGB with alpha for an expanded palette. An alpha channel is
// not part of the model; readSamples sees to it.
Raster describedRaster(const PngSession& session) {
    const int type = png_get_color_type(session.png, session.info);
    // The palette type also has the colour bit set, so it must be tested before the mask.
    const ColourModel model = type == PNG_COLOR_TYPE_PALETTE       ? ColourModel::Palette
                              : (type & PNG_COLOR_MASK_COLOR) != 0 ? ColourModel::Rgb
                                                                   : ColourModel::Gray;
    Raster raster = Raster::blank(png_get_image_width(session.png, session.info),
                                  png_get_image_height(session.png, session.info), model,
                                  png_get_bit_depth(session.png, session.info));
    png_colorp colours = nullptr;
    int count = 0;
    // A true-colour file may carry a suggested palette, which is not asked for. The count then
    // stays 0 and the loop below does nothing.
    if (model == ColourModel::Palette) png_get_PLTE(session.png, session.info, &colours, &count);
    for (const png_color colour : std::span(colours, count))
        raster.palette.push_back({colour.red, colour.green, colour.blue});

    // libpng gives 0 when the chunk is absent or its unit is not the metre, and the raster then
    // stays without a resolution. A stored 3780 gives 3780 / 39.37, about 96 dots per inch.
    const Resolution resolution{
        png_get_x_pixels_per_meter(session.png, session.info) / kInchesPerMetre,
        png_get_y_pixels_per_meter(session.png, session.info) / kInchesPerMetre};
    if (resolution.x > 0 && resolution.y > 0) raster.resolution = resolution;
    return raster;
}

void readRows(PngSession& session, int height, int passes, std::span<std::uint8_t> pixels) {
    // Taken from the buffer, so the same loop serves plain samples and rows that still have alpha
    // between the colours.
    const std::size_t rowSize = pixels.size() / height;
    session.run([&] {
        // An interlaced file takes several passes over the same buffer. Each adds its own pixels
        // to the rows and leaves those of earlier passes, so the buffer must be kept between them.
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < height; ++y)
                png_read_row(session.png, &pixels[y * rowSize], nullptr);
    });
}

// PNG has alpha channels at 8 and 16 bits alone, so colours and alpha fill whole bytes here.
void splitAlpha(ByteView pixels, Raster& raster) {
    const std::size_t colourSize = raster.bitsPerPixel() / 8;
    const std::size_t pixelSize = pixels.size() / raster.pixelCount();
    raster.alpha.resize(raster.pixelCount());
    for (std::size_t i = 0; i < raster.alpha.size(); ++i) {
        std::copy_n(&pixels[i * pixelSize], colourSize, &raster.samples[i * colourSize]);
        // The first alpha byte is the high one. At 16-bit RGB a pixel takes 8 bytes and colourSize
        // is 6, so byte 6 is kept and byte 7 dropped, which brings the opacity to the plane's 8
        // bits.
        raster.alpha[i] = pixels[i * pixelSize + colourSize];
    }
}

// Counts a byte for each component, which holds because writePng sends rasters with a separate
// alpha channel here once fitsPng has found them to be 8 bits deep.
void interleaveAlpha(const Raster& raster, int y, std::span<std::uint8_t> out) {
    const ByteView row = raster.row(y);
    const std::size_t components = raster.components();
    const std::size_t width = raster.width;
    for (std::size_t x = 0; x < width; ++x) {
        std::copy_n(&row[x * components], components, &out[x * (components + 1)]);
        out[x * (components + 1) + components] = raster.alpha[y * width + x];
    }
}

/// The opacities of palette entries as they are found, each the same wherever its entry is.
class PaletteOpacities {
public:
    explicit PaletteOpacities(int bits) : table_(std::size_t{1} << bits), isKnown_(table_.size()) {}

    /// False when the entry had another opacity before.
    bool take(unsigned index, std::uint8_t alpha) {
        // The first opacity seen for an entry stands; a later pixel can confirm or contradict it
        // but not change it. PackedOpacities relies on this when it copies opacities into its
        // patterns.
        if (isKnown_[index] != 0) return table_[index] == alpha;
        isKnown_[index] = 1;
        table_[index] = alpha;
        return true;
    }
    bool isKnown(unsigned index) const { return isKnown_[index] != 0; }
    std::uint8_t operator[](unsigned index) const { return table_[index]; }
    // Callable on an expiring object alone, as it moves the table out. Entries that no pixel uses
    // are still 0 in it.
    Bytes table() && { return std::move(table_); }

private:
    // The constructor sizes isKnown_ from table_, so table_ has to be declared first.
    Bytes table_;
    Bytes isKnown_;
};

/// For samples of fewer than 8 bits, a whole byte of them at a time: the opacities that a byte's
/// entries have once each of them is known.
class PackedOpacities {
public:
    explicit PackedOpacities(int bits) : bits_(bits), perByte_(8 / bits), opacities_(bits) {}

    // Compares one byte of packed indexes with perByte_ opacities. A byte value takes the slow way
    // once at most: if that succeeds, all its entries are known and learn() marks it whole, so
    // learn() runs no more than 256 times for a picture.
    bool take(ByteView indexes, const std::uint8_t* alpha) {
        const unsigned byte = indexes[0];
        if (whole_[byte]) {
            for (int k = 0; k < perByte_; ++k)
                if (alpha[k] != pattern_[byte][k]) return false;
            return true;
        }
        for (int k = 0; k < perByte_; ++k)
            if (!opacities_.take(entry(byte, k), alpha[k])) return false;
        learn();
        return true;
    }
    // For the pixels of a row's last, partly used byte, whose padding must not count as indexes.
    // What it learns reaches the patterns at the next learn().
    bool takeOne(unsigned index, std::uint8_t alpha) { return opacities_.take(index, alpha); }
    int perByte() const { return perByte_; }
    Bytes table() && { return std::move(opacities_).table(); }

private:
    static constexpr unsigned kByteValues = 256;

    unsigned entry(unsigned byte, int k) const {
        // The leftmost pixel has the highest bits. With 2 bits, byte 0x27 and k = 1, the shift is
        // 8 - 2 * 2 = 4, and 0x27 >> 4 & 3 gives index 2.
        return byte >> (8 - bits_ * (k + 1)) & ((1U << bits_) - 1);
    }
    /// Fills in the bytes whose entries have all become known.
    void learn() {
        // Looks at every byte value, not just the one taken, since a newly known entry can
        // complete others: once entries 0 and 1 of a 1-bit picture are known, all 256 are whole.
        for (unsigned byte = 0; byte < kByteValues; ++byte) {
            if (whole_[byte]) continue;
            bool known = true;
            for (int k = 0; known && k < perByte_; ++k) known = opacities_.isKnown(entry(byte, k));
            if (!known) continue;
            whole_[byte] = true;
            for (int k = 0; k < perByte_; ++k) pattern_[byte][k] = opacities_[entry(byte, k)];
        }
    }

    int bits_;
    int perByte_;
    PaletteOpacities opacities_;
    std::array<bool, kByteValues> whole_{};
    std::array<std::array<std::uint8_t, 8>, kByteValues> pattern_{};
};

/// The opacity of each palette entry, if the picture's alpha follows from its indexes; else empty.
Bytes paletteAlphaOf(const Raster& raster) {
    // An empty result has two meanings for writePng: nothing to store, or one index seen with
    // different opacities. fitsPng then tells them apart by looking at the alpha plane.
    if (raster.model != ColourModel::Palette || raster.alpha.empty()) return {};
    const int bits = raster.bitsPerComponent;
    const auto width = static_cast<std::size_t>(raster.width);
    if (bits == 8) {
        PaletteOpacities opacities(bits);
        for (int y = 0; y < raster.height; ++y) {
            const ByteView row = raster.row(y);
            const std::uint8_t* alpha = &raster.alpha[y * width];
            for (std::size_t x = 0; x < width; ++x)
                if (!opacities.take(row[x], alpha[x])) return {};
        }
        return std::move(opacities).table();
    }
    PackedOpacities opacities(bits);
    const auto perByte = static_cast<std::size_t>(opacities.perByte());
    // With 10 pixels of 2 bits, a byte holds 4, so 2 whole bytes are compared at once and pixels 8
    // and 9 one by one.
    const std::size_t wholeBytes = width / perByte;
    for (int y = 0; y < raster.height; ++y) {
        const ByteView row = raster.row(y);
        const std::uint8_t* alpha = &raster.alpha[y * width];
        for (std::size_t i = 0; i < wholeBytes; ++i)
            if (!opacities.take(row.subspan(i, 1), alpha + i * perByte)) return {};
        for (std::size_t x = wholeBytes * perByte; x < width; ++x)
            if (!opacities.takeOne(unpackSample(row, x, bits), alpha[x])) return {};
    }
    return std::move(opacities).table();
}

// Asked when there are no palette opacities to store, so a palette with an alpha plane is one
// whose opacities don't follow from its indexes, and PNG has no palette type with an alpha
// channel. The plane has one byte a pixel, hence the demand for 8-bit samples beside it.
bool fitsPng(const Raster& raster) {
    if (raster.model == ColourModel::Cmyk) return false;
    if (!raster.alpha.empty())
        return raster.model != ColourModel::Palette && raster.bitsPerComponent == 8;
    return raster.model != ColourModel::Rgb || raster.bitsPerComponent >= 8;
}

int colourType(const Raster& raster) {
    // A palette picture gets no alpha bit even when it has an alpha plane: its opacities go into
    // the transparency chunk.
    if (raster.model == ColourModel::Palette) return PNG_COLOR_TYPE_PALETTE;
    return (raster.model == ColourModel::Rgb ? PNG_COLOR_MASK_COLOR : 0) |
           (raster.alpha.empty() ? 0 : PNG_COLOR_MASK_ALPHA);
}

png_uint_32 pixelsPerMetre(double dpi) {
    // Clamped before rounding, to stay within what the chunk's 31-bit number can hold. 72 dots per
    // inch become 2834.6 and are stored as 2835.
    return std::lround(std::clamp(dpi * kInchesPerMetre, 0.0, double{PNG_UINT_31_MAX}));
}

void writeHeader(PngSession& session, const Raster& raster, ByteView paletteAlpha) {
    // Filled before run() because the vector has a destructor that a jump would skip.
    // colourTable() pads with black to every index the depth allows, so 5 colours at 4 bits give
    // 16 entries, as many as paletteAlpha has.
    std::vector<png_color> colours;
    if (raster.model == ColourModel::Palette)
        for (const RgbColour colour : raster.colourTable())
            colours.push_back({colour.red, colour.green, colour.blue});
    session.run([&] {
        png_set_IHDR(session.png, session.info, raster.width, raster.height,
                     raster.bitsPerComponent, colourType(raster), PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (!colours.empty())
            png_set_PLTE(session.png, session.info, colours.data(),
                         static_cast<int>(colours.size()));
        if (!paletteAlpha.empty())
            png_set_tRNS(session.png, session.info, paletteAlpha.data(),
                         static_cast<int>(paletteAlpha.size()), nullptr);
        if (raster.resolution)
            png_set_pHYs(session.png, session.info, pixelsPerMetre(raster.resolution->x),
                         pixelsPerMetre(raster.resolution->y), PNG_RESOLUTION_METER);
        // Neighbouring values are close in 8-bit and 16-bit gray or RGB, so differences to the row
        // above compress well. Palette indexes and packed samples have no such nearness and go
        // unfiltered.
        const bool continuousTone = colours.empty() && raster.bitsPerComponent >= 8;
        png_set_compression_level(session.png,
                                  continuousTone ? kContinuousToneLevel : kCompressionLevel);
        png_set_compression_mem_level(session.png, kMemoryLevel);
        png_set_filter(session.png, PNG_FILTER_TYPE_BASE,
                       continuousTone ? PNG_FILTER_UP : PNG_FILTER_NONE);
        png_write_info(session.png, session.info);
    });
}

/// libpng allocates whatever length a chunk ahead of the image data claims, up to 2 GiB, before
/// it reads the chunk. Such a chunk that runs past the end of the file can never be read, so the
/// file is refused before that allocation.
void checkChunksAheadOfTheImage(ByteView file) {
    // A chunk is a length of 4 bytes, a type of 4, the data and a checksum of 4; the length counts
    // the data alone.
    constexpr std::size_t kSignatureSize = 8, kLengthAndType = 8, kCrcSize = 4;
    constexpr std::string_view kImageData = "IDAT";
    ByteCursor in(file);
    if (in.remaining() < kSignatureSize) return;  // libpng says what is wrong
    in.skip(kSignatureSize);
    while (in.remaining() >= kLengthAndType) {
        const auto length = in.big<std::uint32_t>();
        // Image data needs no check here: libpng fetches it piece by piece, and readFromView
        // reports where it breaks off.
        if (asText(in.take(4)) == kImageData) return;
        if (in.remaining() < std::size_t{length} + kCrcSize)
            throw RasterError("the file ends inside a chunk");
        in.skip(std::size_t{length} + kCrcSize);
    }
}

/// Reads the header and sets libpng up; `file` must outlast the reading. Gives the passes.
int startReading(PngSession& session, ByteView& file, bool transparencyAsAlpha) {
    int passes = 1;
    checkChunksAheadOfTheImage(file);
    session.run([&] {
        png_set_read_fn(session.png, &file, readFromView);
        png_read_info(session.png, session.info);
    });
    // Before libpng allocates its rows.
    checkRasterSize(png_get_image_width(session.png, session.info),
                    png_get_image_height(session.png, session.info),
                    png_get_bit_depth(session.png, session.info));
    session.run([&] {
        // Expanding turns a palette into 8-bit RGB with alpha and raises gray below 8 bits to 8.
        // Without a transparency chunk it is not set, so packed depths and palettes stay as
        // stored.
        if (transparencyAsAlpha && png_get_valid(session.png, session.info, PNG_INFO_tRNS) != 0)
            png_set_expand(session.png);
        passes = png_set_interlace_handling(session.png);
        png_read_update_info(session.png, session.info);
    });
    return passes;
}

/// Reads the samples into `raster`, and an alpha channel into its plane. Whether there was one.
bool readSamples(PngSession& session, int passes, Raster& raster) {
    // Without alpha, libpng's rows and the raster's are laid out alike, padded to whole bytes, and
    // can be read straight into the samples. With it, they go through a buffer that splitAlpha
    // takes apart.
    if ((png_get_color_type(session.png, session.info) & PNG_COLOR_MASK_ALPHA) == 0) {
        readRows(session, raster.height, passes, raster.samples);
        return false;
    }
    Bytes pixels(png_get_rowbytes(session.png, session.info) * raster.height);
    readRows(session, raster.height, passes, pixels);
    splitAlpha(pixels, raster);
    return true;
}

}  // namespace

std::optional<PngHeader> readPngHeader(ByteView file) {
    // The signature, then the header chunk's length and type, then its width and height.
    constexpr std::size_t kSignatureSize = 8;
    constexpr std::size_t kWidthAt = 16;
    constexpr std::size_t kHeightAt = 20;
    // 24 bytes are the least that hold both numbers. The test comes first, so that neither the
    // signature nor the sizes are read past the end.
    if (file.size() < kHeightAt + 4 || png_sig_cmp(file.data(), 0, kSignatureSize) != 0)
        return std::nullopt;
    const auto number = [&](std::size_t at) {
        // Big-endian: the bytes 00 00 03 20 give 3 * 256 + 32 = 800.
        return static_cast<int>(file[at] << 24 | file[at + 1] << 16 | file[at + 2] << 8 |
                                file[at + 3]);
    };
    return PngHeader{number(kWidthAt), number(kHeightAt)};
}

// Unlike readPngPicture, it has libpng expand the transparency chunk, so a palette picture that
// has one comes back as RGB with an alpha plane.
Raster readPng(ByteView file) {
    PngSession session(PngSession::Direction::Read);
    const int passes = startReading(session, file, true);
    Raster raster = describedRaster(session);
    readSamples(session, passes, raster);
    return raster;
}

Bytes writePng(const Raster& raster) {
    const Bytes paletteAlpha = paletteAlphaOf(raster);
    // Palette opacities are tried first, as they keep the picture small. What PNG can't hold, such
    // as CMYK or a palette index with two opacities, is converted and written by a second call,
    // which relies on toRgb giving a raster that fitsPng accepts.
    if (paletteAlpha.empty() && !fitsPng(raster)) return writePng(toRgb(raster));
    Bytes file;
    PngSession session(PngSession::Direction::Write);
    // The flush does nothing but must be given: with a null one libpng falls back to its own,
    // which treats the Bytes pointer as a C FILE.
    session.run([&] { png_set_write_fn(session.png, &file, appendToBytes, [](png_structp) {}); });
    writeHeader(session, raster, paletteAlpha);

    const bool hasAlphaChannel = !raster.alpha.empty() && paletteAlpha.empty();
    // One more byte for each pixel: 100 pixels of 8-bit RGB need 300 + 100. Left empty, it tells
    // the loop below to write the raster's rows directly.
    Bytes rowWithAlpha(hasAlphaChannel ? raster.rowSize() + raster.width : 0);
    session.run([&] {
        for (int y = 0; y < raster.height; ++y) {
            if (!rowWithAlpha.empty()) interleaveAlpha(raster, y, rowWithAlpha);
            png_write_row(session.png,
                          rowWithAlpha.empty() ? raster.row(y).data() : rowWithAlpha.data());
        }
        png_write_end(session.png, nullptr);
    });
    return file;
}

namespace {

/// The transparency chunk: a key, or an alpha plane built from the palette's opacities.
void applyTransparency(const PngSession& session, Picture& picture) {
    png_bytep paletteAlpha = nullptr;
    int count = 0;
    png_color_16p colour = nullptr;
    if (png_get_tRNS(session.png, session.info, &paletteAlpha, &count, &colour) == 0) return;
    Raster& raster = picture.raster;
    // Gray and RGB files name one transparent colour, at the depth of the samples. It fits the key
    // as it stands; components that are not set stay 0.
    if (raster.model != ColourModel::Palette) {
        picture.keyColour = raster.model == ColourModel::Gray
                                ? std::array<unsigned, 4>{colour->gray}
                                : std::array<unsigned, 4>{colour->red, colour->green, colour->blue};
        return;
    }
    // The chunk may be shorter than the palette, and the entries it leaves out are opaque, hence
    // the 255.
    Bytes table(std::size_t{1} << raster.bitsPerComponent, 255);
    std::copy_n(paletteAlpha, std::min<std::size_t>(count, table.size()), table.begin());
    const auto clear = std::ranges::count(table, 0);
    const auto opaque = std::ranges::count(table, 255);
    // With 2 bits, opacities 255, 0 fill up to 255, 0, 255, 255: one clear and three opaque make
    // four, and index 1 is the key. With 128, 0 the sum is 3, so the alpha plane is built.
    if (clear == 1 && clear + opaque == std::ssize(table)) {
        picture.keyColour = {static_cast<unsigned>(std::ranges::find(table, 0) - table.begin())};
        return;
    }
    // The samples stay palette indexes beside the plane, so paletteAlphaOf can later win the
    // opacities back from the two.
    raster.alpha.resize(raster.pixelCount());
    auto alpha = raster.alpha.begin();
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
            *alpha++ = table[unpackSample(raster.row(y), x, raster.bitsPerComponent)];
}

Bytes embeddedProfile(const PngSession& session) {
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    if (png_get_iCCP(session.png, session.info, &name, &compression, &profile, &length) == 0)
        return {};
    // Copied, because libpng owns the profile and frees it with the session.
    return {profile, profile + length};
}

}  // namespace

Picture readPngPicture(ByteView file) {
    PngSession session(PngSession::Direction::Read);
    // Without expansion the palette and its depth survive, and the transparency chunk is left for
    // applyTransparency, which is asked only when the file has no alpha channel.
    const int passes = startReading(session, file, false);
    Picture picture{.raster = describedRaster(session), .iccProfile = embeddedProfile(session)};
    if (!readSamples(session, passes, picture.raster)) applyTransparency(session, picture);
    return picture;
}

}  // namespace tabulon::platform
