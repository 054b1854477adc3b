// The DCT filter, over libjpeg.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// It needs the declarations above.
#include <jerror.h>

#include <algorithm>
#include <array>

#include "common/bytes.h"
#include "pagewalker/decoders/codecs.h"

namespace VELLUM {
namespace {

// A progressive file can make every few bytes cost a pass over the whole image.
constexpr int kMaxScans = 256;

// Searched in both directions, so each code and each colour space may appear only once.
constexpr std::array<std::pair<ColourCode, J_COLOR_SPACE>, 5> kColourSpaces{{
    {ColourCode::Gray, JCS_GRAYSCALE},
    {ColourCode::Rgb, JCS_RGB},
    {ColourCode::YCbCr, JCS_YCbCr},
    {ColourCode::Cmyk, JCS_CMYK},
    {ColourCode::Ycck, JCS_YCCK},
}};

ColourCode colourCodeOf(J_COLOR_SPACE space) {
    for (const auto& [code, known] : kColourSpaces)
        if (known == space) return code;
    return ColourCode::None;
}

J_COLOR_SPACE colourSpaceOf(ColourCode code) {
    for (const auto& [known, space] : kColourSpaces)
        if (known == code) return space;
    // Codes without an entry, such as `None`, are treated as RGB.
    return JCS_RGB;
}

// Turns libjpeg's errors into results and keeps it off the standard error stream.
class ErrorTrap : public jpeg_error_mgr {
public:
    ErrorTrap() : jpeg_error_mgr() {
        // Fills in all the handlers, so the two replacements below must come after it.
        jpeg_std_error(this);
        // libjpeg requires that this does not return. It jumps to the latest `guard`, so any call
        // that can fail has to run inside one.
        error_exit = [](j_common_ptr info) { std::longjmp(of(info).exit_, 1); };
        emit_message = [](j_common_ptr info, int) {
            // At the end of its input libjpeg warns, makes up an end marker and carries on. The
            // flag stays set, so a later message does not hide this.
            of(info).inputEnded_ |= info->err->msg_code == JWRN_JPEG_EOF;
        };
    }

    // False when libjpeg failed. An error jumps out of `calls`, which must therefore hold nothing
    // that has a destructor.
    template <class Calls>
    bool guard(Calls calls) {
        // The jump target is valid only until this function returns, hence each call sets it anew.
        if (setjmp(exit_) != 0) return false;
        calls();
        return true;
    }

    bool inputEnded() const { return inputEnded_; }

private:
    // Holds because both codecs below point `err` at an `ErrorTrap`.
    static ErrorTrap& of(j_common_ptr info) { return *static_cast<ErrorTrap*>(info->err); }

    std::jmp_buf exit_{};
    bool inputEnded_ = false;
};

// Decodes in guarded stages: the header, the rows and the finish. Room checks and buffer growth
// lie between them, outside the guards, because they may throw or own memory that a jump would
// skip.
class JpegDecoder {
public:
    JpegDecoder() {
        // Must be set first, as even creating the decompressor can fail.
        info_.err = &errors_;
        // libjpeg calls this while it works. Scan 257 ends decoding through the same jump as any
        // other error.
        progress_.progress_monitor = [](j_common_ptr info) {
            if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
                info->err->error_exit(info);
        };
    }
    // Also works when creation failed or was not reached, since `info_` starts zeroed and libjpeg
    // then finds nothing to free.
    ~JpegDecoder() { jpeg_destroy_decompress(&info_); }
    // `info_` points at other members, so a copy would refer to the wrong object.
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    bool decode(ByteView input, const FilterParams& params, Decoded& out) {
        if (!errors_.guard([&] { readHeader(input, params); })) return false;
        const std::size_t stride = std::size_t{info_.output_width} * info_.output_components;
        // Comes before the buffer grows, because the dimensions are taken from the file.
        requireRoom(info_.output_height, stride, params);
        out.image = describeImage();
        const auto pixels = extend(out.data, info_.output_height * stride, params);
        if (!errors_.guard([&] { readRows(pixels.data(), stride); })) {
            // Rows finished before the failure are kept: 40 rows of 300 bytes leave 12000 bytes.
            // The image description still gives the full height.
            out.data.resize(info_.output_scanline * stride);
            return false;
        }
        // Whatever is wrong after the last row costs no pixel.
        errors_.guard([&] { jpeg_finish_decompress(&info_); });
        out.truncated = errors_.inputEnded();
        // After a made-up end marker the bytes left in the buffer are not the input's, so all of
        // the input counts as used. Otherwise 1000 bytes with 20 left give 980.
        out.consumed = input.size() - (out.truncated ? 0 : info_.src->bytes_in_buffer);
        return true;
    }

private:
    void readHeader(ByteView input, const FilterParams& params) {
        jpeg_create_decompress(&info_);
        // Creation clears the structure except for `err`, so this cannot be set earlier.
        info_.progress = &progress_;
        jpeg_mem_src(&info_, input.data(), input.size());
        jpeg_read_header(&info_, TRUE);
        // An Adobe marker in the file takes precedence over the parameter.
        if (params.colorTransform && !info_.saw_Adobe_marker)
            setColourTransform(*params.colorTransform);
        // The output size is needed for the room check and the buffer, before decompression
        // starts.
        jpeg_calc_output_dimensions(&info_);
    }

    void setColourTransform(bool transformed) {
        // Changes what the stored components are taken to be, and libjpeg converts accordingly.
        // Images with one or two components are left alone.
        if (info_.num_components == 3) info_.jpeg_color_space = transformed ? JCS_YCbCr : JCS_RGB;
        if (info_.num_components == 4) info_.jpeg_color_space = transformed ? JCS_YCCK : JCS_CMYK;
    }

    void readRows(std::uint8_t* pixels, std::size_t stride) {
        jpeg_start_decompress(&info_);
        while (info_.output_scanline < info_.output_height) {
            // libjpeg advances `output_scanline` itself, so it serves as both the row index and
            // the loop counter.
            JSAMPROW row = pixels + info_.output_scanline * stride;
            jpeg_read_scanlines(&info_, &row, 1);
        }
    }

    ImageInfo describeImage() const {
        return {.width = static_cast<int>(info_.output_width),
                .height = static_cast<int>(info_.output_height),
                .bitsPerComponent = 8,
                .components = info_.output_components,
                .colourCode = colourCodeOf(info_.out_color_space),
                .quality = estimateQuality()};
    }

    // Inverts libjpeg's scaling of the standard table, whose first entry is 16.
    int estimateQuality() const {
        const JQUANT_TBL* table = info_.quant_tbl_ptrs[0];
        if (table == nullptr) return 50;
        // An entry of 40 gives 246 percent and quality 20, and an entry of 3 gives 15 percent and
        // quality 92. libjpeg rounds its entries, so the result is an estimate.
        const int percent = (100 * table->quantval[0] - 50) / 16;
        if (percent < 1) return 100;
        // Above 5000 percent the division would give 0, so 1 is the floor.
        return percent > 100 ? std::max(5000 / percent, 1) : (200 - percent) / 2;
    }

    ErrorTrap errors_;
    jpeg_progress_mgr progress_{};
    jpeg_decompress_struct info_{};
};

// Collects libjpeg's output. No exception may pass through libjpeg, so a lack of memory becomes one
// of its errors.
class Destination : public jpeg_destination_mgr {
public:
    Destination() : jpeg_destination_mgr() {
        init_destination = [](j_compress_ptr info) { grow(info); };
        // libjpeg calls this when the buffer is full. A new piece is appended, so earlier output
        // stays where it is in the sequence.
        empty_output_buffer = grow;
        term_destination = [](j_compress_ptr) {};
    }

    Bytes take() {
        // Cuts off the unused end of the last piece: 131072 bytes with 1000 free leave 130072.
        bytes_.resize(bytes_.size() - free_in_buffer);
        return std::move(bytes_);
    }

private:
    static boolean grow(j_compress_ptr info) {
        // The exception has been caught and `tryToGrow` has returned before the error jumps, so no
        // destructor is skipped.
        if (!static_cast<Destination*>(info->dest)->tryToGrow())
            ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
        return TRUE;
    }

    bool tryToGrow() try {
        constexpr std::size_t kPieceSize = 1 << 16;
        bytes_.resize(bytes_.size() + kPieceSize);
        // Resizing may move the storage, so the pointer is taken afresh from the new buffer.
        next_output_byte = &bytes_[bytes_.size() - kPieceSize];
        free_in_buffer = kPieceSize;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }

    Bytes bytes_;
};

class JpegEncoder {
public:
    JpegEncoder() { info_.err = &errors_; }
    ~JpegEncoder() { jpeg_destroy_compress(&info_); }
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    Encoded encode(ByteView input, const FilterParams& params) {
        const std::size_t stride = static_cast<std::size_t>(params.columns) * params.colors;
        // The input is checked against the stated rows first, so libjpeg does not start on a
        // buffer that is refused.
        const bool encoded = holdsRows(input, params, stride) && errors_.guard([&] {
            configure(params);
            writeRows(input.data(), stride);
        });
        if (!encoded) return {.result = FilterResult::JpegEncodingFailed};
        return {destination_.take()};
    }

private:
    void configure(const FilterParams& params) {
        jpeg_create_compress(&info_);
        info_.dest = &destination_;
        info_.image_width = static_cast<JDIMENSION>(params.columns);
        info_.image_height = static_cast<JDIMENSION>(params.rows);
        info_.input_components = params.colors;
        info_.in_color_space = colourSpaceOf(params.colourCode);
        // Picks defaults from the input colour space, which must be set by now. It would overwrite
        // the settings below if it came later.
        jpeg_set_defaults(&info_);
        if (params.dotsPerInch > 0) {
            // Unit 1 means dots per inch.
            info_.density_unit = 1;
            info_.X_density = info_.Y_density = params.dotsPerInch;
        }
        if (params.dctOption) jpeg_set_colorspace(&info_, JCS_YCbCr);
        // Behind Adobe's segment CMYK is taken to be stored inverted, and libjpeg stores it as
        // given.
        if (info_.jpeg_color_space == JCS_CMYK) info_.write_Adobe_marker = FALSE;
        // `TRUE` limits the table entries to 255, as baseline JPEG requires.
        jpeg_set_quality(&info_, params.quality, TRUE);
    }

    void writeRows(const std::uint8_t* pixels, std::size_t stride) {
        jpeg_start_compress(&info_, TRUE);
        while (info_.next_scanline < info_.image_height) {
            // libjpeg only reads the row.
            JSAMPROW row = const_cast<JSAMPROW>(pixels + info_.next_scanline * stride);
            jpeg_write_scanlines(&info_, &row, 1);
        }
        // Flushes the remaining output and can fail, so it has to stay inside the guard.
        jpeg_finish_compress(&info_);
    }

    ErrorTrap errors_;
    Destination destination_;
    jpeg_compress_struct info_{};
};

// Some writers put a line end or other bytes before the start-of-image marker.
std::size_t startOfImage(ByteView input) {
    constexpr std::size_t kMaxLeadingJunk = 64;
    // Both marker bytes must lie within the first 64. A line end of two bytes in front gives 2.
    // Without a marker the input is passed on from its start, and libjpeg reports the error.
    const std::size_t marker = tabulon::asText(input).substr(0, kMaxLeadingJunk).find("\xFF\xD8");
    return marker == std::string_view::npos ? 0 : marker;
}

}  // namespace

void decodeJpeg(ByteView input, const FilterParams& params, Decoded& out) {
    const std::size_t start = startOfImage(input);
    if (JpegDecoder().decode(input.subspan(start), params, out)) {
        // The decoder counted from the marker, so the skipped bytes are added back.
        out.consumed += start;
    } else {
        out.result = FilterResult::JpegDecodingFailed;
    }
}

Encoded encodeJpeg(ByteView input, const FilterParams& params) {
    return JpegEncoder().encode(input, params);
}

}  // namespace VELLUM
