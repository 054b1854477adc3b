// Just enough of a JBIG2 encoder to make streams for tests and benchmarks.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "pagewalker/decoders/jbig2/generic_region.h"

namespace jbig2::test {

// Rows of '#' for black and '.' for white.
using Picture = std::vector<std::string>;

inline unsigned pixelOf(const Picture& picture, int x, int y) {
    const bool inside = y >= 0 && y < std::ssize(picture) && x >= 0 && x < std::ssize(picture[y]);
    return inside && picture[y][x] == '#' ? 1 : 0;
}

// The rows as the fax encoder takes them: a bit a pixel, 1 for white, each row in whole bytes.
inline std::string faxRows(const Picture& picture) {
    std::string rows;
    for (const std::string& row : picture) {
        for (std::size_t x = 0; x < row.size(); ++x) {
            if (x % 8 == 0) rows += '\0';
            if (row[x] == '.') rows.back() = static_cast<char>(rows.back() | 0x80 >> x % 8);
        }
    }
    return rows;
}

inline std::string bigEndian(std::int64_t value, int bytes) {
    std::string field;
    while (bytes-- > 0) field += static_cast<char>(value >> (8 * bytes));
    return field;
}

inline std::string segment(int number, int type, const std::string& data,
                           const std::vector<int>& references = {}) {
    std::string header = bigEndian(number, 4) + bigEndian(type, 1);
    header += static_cast<char>(references.size() << 5);
    for (const int reference : references) header += static_cast<char>(reference);
    return header + '\1' + bigEndian(std::ssize(data), 4) + data;
}

inline std::string pageSegment(std::int64_t width, std::int64_t height, int flags = 0x40,
                               int striping = 0) {
    return segment(0, 48,
                   bigEndian(width, 4) + bigEndian(height, 4) + bigEndian(0, 8) +
                       bigEndian(flags, 1) + bigEndian(striping, 2));
}

inline std::string regionField(int width, int height, int x = 0, int y = 0, int combination = 0) {
    return bigEndian(width, 4) + bigEndian(height, 4) + bigEndian(x, 4) + bigEndian(y, 4) +
           bigEndian(combination, 1);
}

// The nominal adaptive pixels of template 0.
inline const std::string kNominalPixels = "\x03\xFF\xFD\xFF\x02\xFE\xFE\xFE";

// Template 0's adaptive pixels A1 to A4, as offsets from the pixel that they are the context of.
using AdaptivePixels = std::array<std::pair<int, int>, 4>;
inline constexpr AdaptivePixels kNominalOffsets{{{3, -1}, {-3, -1}, {2, -2}, {-2, -2}}};

// T.88, E.2. Each kind of value has its own statistics, by name.
class ArithEncoder {
public:
    // Template 0.
    void bitmap(const Picture& picture, const AdaptivePixels& adaptive = kNominalOffsets) {
        // Where the adaptive pixels lie in the context.
        constexpr std::array<unsigned, 4> kBits{4, 10, 11, 15};
        Statistics& statistics = statisticsOf("generic");
        forEachPixel(picture, [&](int x, int y) {
            unsigned context = run(picture, x - 2, y - 2, 5) << 11 |
                               run(picture, x - 3, y - 1, 7) << 4 | run(picture, x - 4, y, 4);
            for (std::size_t i = 0; i < kBits.size(); ++i) {
                const auto [dx, dy] = adaptive[i];
                context = (context & ~(1U << kBits[i])) | pixelOf(picture, x + dx, y + dy)
                                                              << kBits[i];
            }
            encode(statistics[context], pixelOf(picture, x, y));
        });
    }

    // Refinement template 1, over a reference at the same place.
    void refinement(const Picture& picture, const Picture& reference) {
        Statistics& statistics = statisticsOf("refinement");
        forEachPixel(picture, [&](int x, int y) {
            const unsigned own = run(picture, x - 1, y - 1, 3) << 1 | run(picture, x - 1, y, 1);
            const unsigned known = run(reference, x, y - 1, 1) << 5 |
                                   run(reference, x - 1, y, 3) << 2 | run(reference, x, y + 1, 2);
            encode(statistics[own << 6 | known], pixelOf(picture, x, y));
        });
    }

    // Magnitudes below 20; nothing for the out-of-band value.
    void integer(const std::string& kind, std::optional<int> value) {
        const unsigned magnitude = std::abs(value.value_or(0));
        const unsigned sign = !value || *value < 0 ? 1 : 0;
        if (magnitude < 4) {
            bits(kind, sign << 3 | magnitude, 4);
        } else {
            bits(kind, sign << 6 | 0b10 << 4 | (magnitude - 4), 7);
        }
    }

    // Each bit in the context of those before it, as symbol numbers are coded.
    void bits(const std::string& kind, unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i)
            encode(statisticsOf(kind)[(1U << count | value) >> (i + 1)], value >> i & 1);
    }

    // Ends the code. The bitmap statistics stay for the next one.
    std::string finish() {
        const std::uint32_t top = code_ + interval_;
        code_ |= 0xFFFF;
        if (code_ >= top) code_ -= 0x8000;
        for (int i = 0; i < 2; ++i) {
            code_ <<= bitsLeft_;
            byteOut();
        }
        std::string coded(bytes_.begin() + 1, bytes_.end());
        coded += bytes_.back() == 0xFF ? "\xAC" : "\xFF\xAC";
        Statistics retained = std::move(statisticsOf("generic"));
        *this = {};
        statistics_["generic"] = std::move(retained);
        return coded;
    }

private:
    static void forEachPixel(const Picture& picture, auto visit) {
        for (int y = 0; y < std::ssize(picture); ++y)
            for (int x = 0; x < std::ssize(picture[y]); ++x) visit(x, y);
    }

    static unsigned run(const Picture& picture, int x, int y, int count) {
        unsigned pixels = 0;
        for (int i = 0; i < count; ++i) pixels = pixels << 1 | pixelOf(picture, x + i, y);
        return pixels;
    }

    Statistics& statisticsOf(const std::string& kind) {
        return statistics_.try_emplace(kind, 1 << 16).first->second;
    }

    void encode(ContextState& context, unsigned bit) {
        const ProbabilityState& state = kProbabilityStates[static_cast<std::size_t>(context)];
        const bool likely = bit == (static_cast<unsigned>(context) & 1);
        interval_ -= state.qe;
        if (likely == (interval_ >= state.qe)) {
            code_ += state.qe;
        } else {
            interval_ = state.qe;
        }
        if (interval_ < 0x8000) context = likely ? state.afterLikely : state.afterUnlikely;
        for (; interval_ < 0x8000; interval_ <<= 1) {
            code_ <<= 1;
            if (--bitsLeft_ == 0) byteOut();
        }
    }

    void byteOut() {
        constexpr std::uint32_t kCarry = 1 << 27;
        if (bytes_.back() != 0xFF && code_ >= kCarry) {
            ++bytes_.back();
            code_ -= kCarry;
        }
        bitsLeft_ = bytes_.back() == 0xFF ? 7 : 8;
        bytes_.push_back(static_cast<std::uint8_t>(code_ >> (27 - bitsLeft_)));
        code_ &= (kCarry >> bitsLeft_) - 1;
    }

    std::map<std::string, Statistics> statistics_;
    Bytes bytes_{0};  // the first takes no part in the code
    std::uint32_t code_ = 0;
    std::uint32_t interval_ = 0x8000;
    int bitsLeft_ = 12;
};

// The data of a generic region segment.
inline std::string genericRegion(const Picture& picture, int x = 0, int y = 0, int combination = 0,
                                 const AdaptivePixels& adaptive = kNominalOffsets) {
    ArithEncoder encoder;
    encoder.bitmap(picture, adaptive);
    std::string offsets;
    for (const auto& [dx, dy] : adaptive) offsets += bigEndian(dx, 1) + bigEndian(dy, 1);
    const auto width = static_cast<int>(picture[0].size());
    return regionField(width, static_cast<int>(picture.size()), x, y, combination) + '\0' +
           offsets + encoder.finish();
}

}  // namespace jbig2::test
