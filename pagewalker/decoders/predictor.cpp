// Undoing the TIFF and PNG predictors (ISO 32000-1, 7.4.4.4).
#include <algorithm>
#include <cstdlib>

#include "pagewalker/decoders/codecs.h"

namespace VELLUM {
namespace {

using Row = std::span<std::uint8_t>;

// Restores rows that were stored as differences from neighbouring samples. undoPredictor checks
// the parameters, derives a RowLayout, and sends the data to the TIFF or the PNG routine, both of
// which work in place. TIFF rows look only to the left, while each PNG row starts with a tag that
// selects its filter and may also need the restored row above. Rows are therefore undone from top
// to bottom and from left to right. If that succeeds, fitToRows brings the data to whole rows.
constexpr int kTiffPredictor = 2;
constexpr int kFirstPngPredictor = 10;
constexpr int kLastPngPredictor = 15;
constexpr int kMaxColors = 1 << 16;
constexpr int kMaxBits = 32;

// The order matters: a row's tag byte is cast straight to this type, so the values must run from 0
// to 4.
enum class PngFilter : std::uint8_t { None, Sub, Up, Average, Paeth };

struct RowLayout {
    explicit RowLayout(const FilterParams& params)
        : colors(static_cast<std::size_t>(params.colors)),
          bits(static_cast<unsigned>(params.bitsPerComponent)),
          samples(static_cast<std::size_t>(params.columns) * colors),
          pixelBytes(packedSize(colors, static_cast<int>(bits))),
          rowBytes(packedSize(samples, static_cast<int>(bits))) {}

    std::size_t colors;
    unsigned bits;
    std::size_t samples;
    std::size_t pixelBytes;
    std::size_t rowBytes;
};

void addLeft(Row row, std::size_t distance) {
    // The byte to the left is already restored when it is added. Sums wrap at 256, so 200 and 100
    // give 44.
    for (std::size_t i = distance; i < row.size(); ++i) row[i] += row[i - distance];
}

void addLeftWide(Row row, std::size_t distance) {
    const auto sampleAt = [&](std::size_t i) { return row[i] << 8 | row[i + 1]; };
    for (std::size_t i = distance; i + 1 < row.size(); i += 2) {
        // Samples are big-endian, and the carry must cross between their bytes: 0x00FF plus 0x0001
        // gives 0x0100, which adding byte by byte would miss.
        const int sum = sampleAt(i) + sampleAt(i - distance);
        row[i] = static_cast<std::uint8_t>(sum >> 8);
        row[i + 1] = static_cast<std::uint8_t>(sum);
    }
}

void addLeftPacked(Row row, const RowLayout& layout) {
    const int bits = static_cast<int>(layout.bits);
    // Padding bits at the end of a row are not samples, and a last row that was cut short holds
    // fewer samples than the layout says.
    const std::size_t count = std::min(layout.samples, row.size() * 8 / layout.bits);
    for (std::size_t i = layout.colors; i < count; ++i)
        packSample(row, i, bits,
                   unpackSample(row, i, bits) + unpackSample(row, i - layout.colors, bits));
}

bool undoTiffRows(Bytes& data, const RowLayout& layout) {
    // Lets through 1, 2, 4, 8 and 16 bits, the widths that the three branches below can handle.
    if (layout.bits > 16 || 16 % layout.bits != 0) {
        data.clear();
        return false;
    }
    for (std::size_t start = 0; start < data.size(); start += layout.rowBytes) {
        const Row row = Row(data).subspan(start, std::min(layout.rowBytes, data.size() - start));
        if (layout.bits == 8) {
            addLeft(row, layout.pixelBytes);
        } else if (layout.bits == 16) {
            addLeftWide(row, layout.pixelBytes);
        } else {
            addLeftPacked(row, layout);
        }
    }
    return true;
}

// Picks the neighbour closest to left + above - corner, with ties going to left, then above. For
// left 10, above 20 and corner 12 the distances are 8, 2 and 6, so the result is 20.
int paeth(int left, int above, int corner) {
    const int fromLeft = std::abs(above - corner);
    const int fromAbove = std::abs(left - corner);
    const int fromCorner = std::abs(left + above - 2 * corner);
    if (fromLeft <= fromAbove && fromLeft <= fromCorner) return left;
    return fromAbove <= fromCorner ? above : corner;
}

template <class Predict>
void addPrediction(Row row, ByteView above, std::size_t distance, Predict predict) {
    // The first pixel has no left or corner neighbour, so zeros stand in for them.
    for (std::size_t i = 0; i < std::min(distance, row.size()); ++i)
        row[i] += predict(0, above[i], 0);
    for (std::size_t i = distance; i < row.size(); ++i)
        row[i] += predict(row[i - distance], above[i], above[i - distance]);
}

bool undoPngRow(PngFilter filter, Row row, ByteView above, std::size_t distance) {
    switch (filter) {
    case PngFilter::None: return true;
    case PngFilter::Sub: addLeft(row, distance); return true;
    case PngFilter::Up:
        addPrediction(row, above, distance, [](int, int up, int) { return up; });
        return true;
    case PngFilter::Average:
        addPrediction(row, above, distance, [](int left, int up, int) { return (left + up) / 2; });
        return true;
    case PngFilter::Paeth:
        addPrediction(row, above, distance,
                      [](int left, int up, int corner) { return paeth(left, up, corner); });
        return true;
    }
    // Reached by a tag above 4, since the cast accepts values that have no enumerator.
    return false;
}

// Works in place: each row moves up over the tag bytes before it.
bool undoPngRows(Bytes& data, const RowLayout& layout) {
    // The first row has nothing above it and is predicted from zeros. The row above must be at
    // least as long as the current one, which holds because only the last row can be short.
    const Bytes zeroRow(std::min(layout.rowBytes, data.size()));
    ByteView above = zeroRow;
    std::size_t done = 0;
    bool sound = true;
    for (std::size_t tag = 0; sound && tag < data.size(); tag += layout.rowBytes + 1) {
        const auto filter = static_cast<PngFilter>(data[tag]);
        const Row coded = Row(data).subspan(tag + 1);
        const Row row = Row(data).subspan(done, std::min(layout.rowBytes, coded.size()));
        // The target lies before the source, so a forward copy is right even where they overlap.
        // With 3-byte rows, the tags at 0 and 4 are squeezed out and the rows land at 0 and 3.
        std::ranges::copy(coded.first(row.size()), row.begin());
        sound = undoPngRow(filter, row, above, layout.pixelBytes);
        // A row with an unknown tag is not counted, so the resize below keeps just the rows before
        // it.
        if (sound) done += row.size();
        above = row;
    }
    data.resize(done);
    return sound;
}

// Bytes that the data lacks become zeros.
void fitToRows(Bytes& data, const RowLayout& layout, const FilterParams& params) {
    // Without a row count, a partial row is rounded up: 10 bytes in rows of 4 become 3 rows and 12
    // bytes. With one, surplus rows are cut off.
    const std::size_t rows = params.rows > 0
                                 ? static_cast<std::size_t>(params.rows)
                                 : (data.size() + layout.rowBytes - 1) / layout.rowBytes;
    requireRoom(rows, layout.rowBytes, params);
    data.resize(rows * layout.rowBytes);
}

}  // namespace

FilterResult undoPredictor(Bytes& data, const FilterParams& params) {
    const bool png =
        params.predictor >= kFirstPngPredictor && params.predictor <= kLastPngPredictor;
    // Empty data and other predictor values pass through unchanged as a success, before the
    // remaining parameters are looked at.
    if (data.empty() || (!png && params.predictor != kTiffPredictor)) return FilterResult::Ok;
    // These bounds come before RowLayout because it converts to unsigned types, where a negative
    // value would turn huge, and because rowBytes serves as a divisor and a step.
    if (params.columns <= 0 || params.colors <= 0 || params.colors > kMaxColors ||
        params.bitsPerComponent <= 0 || params.bitsPerComponent > kMaxBits) {
        data.clear();
        return FilterResult::PredictorFailed;
    }
    const RowLayout layout(params);
    if (!(png ? undoPngRows(data, layout) : undoTiffRows(data, layout)))
        return FilterResult::PredictorFailed;
    fitToRows(data, layout, params);
    return FilterResult::Ok;
}

}  // namespace VELLUM
