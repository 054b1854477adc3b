// Finding the end of an inline image.
#include "platform/contentex/interpreter/inline_image.h"

#include <algorithm>

namespace tabulon::platform {
namespace {

constexpr std::string_view kEndKeyword = "EI";
constexpr std::size_t kMaxAscii85Search = 64 << 10;

/// Named spaces are not at hand here; they have at least one component.
std::size_t leastComponents(const ImageSource& image) {
    const std::string_view space = image.entry("ColorSpace", "CS").name();
    if (space == "RGB" || space == "DeviceRGB") return 3;
    return space == "CMYK" || space == "DeviceCMYK" ? 4 : 1;
}

/// The length of the data if it has no filter, as far as the dictionary tells; otherwise 0.
std::size_t leastLength(const ImageSource& image) {
    if (!VELLUM::CFilter(image.object).empty() || image.width() <= 0 || image.height() <= 0)
        return 0;
    const int bits = std::clamp(image.bitsPerComponent(), 1, 16);
    return packedSize(image.width() * leastComponents(image), bits) * image.height();
}

/// Whether what follows an "EI" reads like content and not like more data.
bool continuesAsContent(std::string_view rest) {
    constexpr std::size_t kLookAhead = 12;
    if (!rest.empty() && VELLUM::isRegular(rest[0])) return false;
    rest = rest.substr(0, kLookAhead);
    rest = rest.substr(0, rest.find_first_of("(%"));
    return std::ranges::all_of(rest, [](std::uint8_t byte) {
        return (byte >= ' ' && byte <= '~') || (byte != 0 && VELLUM::isWhiteSpace(byte));
    });
}

bool isAscii85(const ImageSource& image) {
    const CObj& filter = image.entry("Filter", "F");
    return VELLUM::filterKindOf(filter.isArray() ? filter[0].name() : filter.name()) ==
           VELLUM::FilterKind::Ascii85;
}

std::size_t findEnd(const ImageSource& image, std::string_view data) {
    // ASCII85 can spell "EI" on a line of its own, but never holds a tilde before its end.
    std::size_t least =
        isAscii85(image) ? data.substr(0, kMaxAscii85Search).find('~') : leastLength(image);
    if (least > data.size()) least = 0;
    std::size_t end = data.find(kEndKeyword, least);
    while (end != data.npos && !continuesAsContent(data.substr(end + kEndKeyword.size())))
        end = data.find(kEndKeyword, end + 1);
    return std::min(end, data.size());
}

}  // namespace

ImageSource readInlineImage(CObj dictionary, VELLUM::TextScanner& scanner) {
    const auto data = std::make_shared<Bytes>();
    ImageSource image{.object = std::move(dictionary), .inlineData = data};

    // One blank follows "ID". Of CR LF, the LF belongs to it only if the data is too long with it.
    if (!scanner.rest().empty() && VELLUM::isWhiteSpace(scanner.rest()[0])) {
        const std::string_view rest = asText(scanner.rest());
        const std::size_t least = leastLength(image);
        const bool twoBlanks =
            rest.starts_with("\r\n") && (least == 0 || findEnd(image, rest.substr(2)) > least);
        scanner.seek(scanner.position() + (twoBlanks ? 2 : 1));
    }
    const std::size_t length = findEnd(image, asText(scanner.rest()));
    *data = toBytes(scanner.rest().first(length));
    scanner.seek(scanner.position() + length + kEndKeyword.size());
    return image;
}

}  // namespace tabulon::platform
