// File specifications of external files.
#include "inkwell/interactive/file_specs.h"

#include <algorithm>

#include "common/ascii.h"
#include "inkwell/core/text_value.h"

namespace inkwell {

std::string ToFileSpecPath(std::string_view path) {
    std::string converted(path);
    std::ranges::replace(converted, '\\', '/');
    // The length is tested first, so an empty or one-character path is never indexed past its end.
    const bool hasDrive =
        converted.size() >= 2 && converted[1] == ':' && tabulon::isAsciiLetter(converted[0]);
    // The colon is dropped and the letter becomes a folder: "C:\docs\a.pdf" is "C:/docs/a.pdf" by
    // now and leaves as "/C/docs/a.pdf".
    if (hasDrive) converted = '/' + converted.substr(0, 1) + converted.substr(2);
    return converted;
}

std::string_view fileNameOf(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    // The result is a view into `path` and lives no longer than its text; a path that ends in a
    // separator gives an empty name.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void WriteFileSpecDictionary(TokenWriter& tokens, std::string_view path) {
    auto spec = tokens.dictionary();
    spec.name("Type", "Filespec");
    spec.string("F", path);
}

ObjectRef addLinkFileSpec(DocumentCore& core, std::u16string_view file) {
    std::string path = Utf8Text(file);
    std::ranges::replace(path, '\\', '/');
    return core.objects.add(ObjectKind::Annotation,
                            [&] { WriteFileSpecDictionary(core.tokens, path); });
}

}  // namespace inkwell
