// Finding the objects of a file whose cross-reference cannot be trusted.
#include "pagewalker/objects/file_scan.h"

#include <algorithm>

#include <pagewalker/parser.h>
#include "common/ascii.h"
#include "common/bytes.h"
#include "pagewalker/objects/indirect_object.h"

namespace VELLUM {
namespace {

using tabulon::asBytes;
using tabulon::asText;
using tabulon::isAsciiDigit;

constexpr std::string_view kTrailerKeyword = "trailer";
constexpr std::size_t kNowhere = std::string_view::npos;

// Moves `at` back over the characters that pass a test; false when there is none.
template <class Test>
bool stepBackOver(std::string_view text, std::size_t& at, Test test) {
    const std::size_t from = at;
    while (at > 0 && test(text[at - 1])) --at;
    return at < from;
}

// The start of the "12 0 " before the keyword "obj".
std::size_t headerStart(std::string_view text, std::size_t keyword) {
    std::size_t at = keyword;
    stepBackOver(text, at, isWhiteSpace);
    const bool numbered = stepBackOver(text, at, isAsciiDigit<char>) &&
                          stepBackOver(text, at, isWhiteSpace) &&
                          stepBackOver(text, at, isAsciiDigit<char>);
    return numbered ? at : kNowhere;
}

// The offsets of everything that looks like an object header or a trailer, in order.
std::vector<std::size_t> findLandmarks(std::string_view text) {
    std::vector<std::size_t> landmarks;
    for (std::size_t at = text.find("obj"); at != kNowhere; at = text.find("obj", at + 1)) {
        const std::size_t start = headerStart(text, at);
        if (start != kNowhere) landmarks.push_back(start);
    }
    for (std::size_t at = text.find(kTrailerKeyword); at != kNowhere;
         at = text.find(kTrailerKeyword, at + 1)) {
        TextScanner after(asBytes(text.substr(at + kTrailerKeyword.size(), 64)));
        if (after.next().kind == TokenKind::DictionaryBegin) landmarks.push_back(at);
    }
    std::ranges::sort(landmarks);
    return landmarks;
}

class FileScanner {
public:
    FileScanner(ByteView file, const ObjectSource& source) : file_(file), source_(source) {}

    FileScan run() {
        const std::vector<std::size_t> landmarks = findLandmarks(asText(file_));
        for (std::size_t i = 0; i < landmarks.size(); ++i) {
            if (landmarks[i] < streamDataEnd_) continue;
            // Stopping at the next landmark keeps the scan linear whatever is left unclosed.
            const std::size_t end = i + 1 < landmarks.size() ? landmarks[i + 1] : file_.size();
            TextScanner scanner(file_.first(end), landmarks[i]);
            if (scanner.skipKeyword(kTrailerKeyword)) {
                noteTrailer(ObjectParser(scanner, &source_).parseValue());
            } else if (scan_.info.objects.size() < kMaxObjects) {
                noteObject(scanner);
            }
        }
        std::ranges::reverse(trailers_);
        scan_.info.trailer = mergeTrailers(trailers_);
        return std::move(scan_);
    }

private:
    void noteTrailer(const CObj& trailer) {
        if (trailer.isDictionary()) trailers_.push_back(trailer);
    }

    void noteObject(TextScanner& scanner) {
        const std::size_t offset = scanner.position();
        const auto id = probeObjectHeader(scanner);
        if (!id) return;
        scan_.info.objects[id->number] = {ObjectLocation::Kind::InFile, id->generation, offset};

        const CObj value = ObjectParser(scanner, &source_).parseValue();
        if (!skipStreamKeyword(scanner)) return;
        const CObj& type = value.unresolved("Type");
        if (type.isName("XRef")) noteTrailer(value);
        if (type.isName("ObjStm")) scan_.objectStreams.push_back(id->number);

        // The objects of a PDF file embedded without compression are not this file's.
        const std::int64_t length = value.unresolved("Length").longInteger(-1);
        if (isStreamLength(file_.subspan(scanner.position()), length)) {
            streamDataEnd_ = scanner.position() + static_cast<std::size_t>(length);
        }
    }

    ByteView file_;
    const ObjectSource& source_;
    FileScan scan_;
    std::vector<CObj> trailers_;
    std::size_t streamDataEnd_ = 0;
};

}  // namespace

FileScan scanFile(ByteView file, const ObjectSource& source) {
    return FileScanner(file, source).run();
}

}  // namespace VELLUM
