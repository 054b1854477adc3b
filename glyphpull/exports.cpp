// The four exported functions, which turn every exception into a result.
#include <glyphpull/glyphpull.h>

#include <array>
#include <system_error>

#include "common/unicode.h"
#include "glyphpull/extract_error.h"
#include "glyphpull/image_files.h"
#include "glyphpull/text_file.h"

using namespace glyphpull;

namespace {

// Each exported function runs its work as a lambda inside one wrapper, which maps exceptions to
// result codes so that none reaches the caller. Small helpers check pointers and open the
// document, and they report trouble by throwing, so they must be called inside that lambda.
template <class Call>
int resultOf(Call call) noexcept {
    try {
        call();
        return EXTRACT_OK;
    } catch (const ExtractError& error) {
        return error.code;
    } catch (const std::system_error&) {
        return EXTRACT_CANNOT_OPEN;
    } catch (const std::bad_alloc&) {
        // The specific handlers must precede the one for std::exception, their common base, or it
        // would hide their codes.
        return EXTRACT_OUT_OF_MEMORY;
    } catch (const std::exception&) {
        return EXTRACT_ERROR;
    }
}

template <class Argument>
Argument* required(Argument* argument) {
    if (argument == nullptr) throw ExtractError(EXTRACT_ERROR);
    return argument;
}

SourceDocument open(const char* pdfPath, const char* password) {
    // A null password counts as an empty one, while a null path is an error.
    return {required(pdfPath), password == nullptr ? "" : password};
}

PageRange rangeOf(int* firstPage, int* lastPage) {
    return {*required(firstPage), *required(lastPage)};
}

/// Cuts between characters.
void fillSlot(std::span<char, EXTRACT_TEXT_SIZE> slot, std::string_view utf8) {
    // UTF-8 continuation bytes have 10 as their top two bits. At the end of the text this is
    // false, so text that fits is not shortened.
    const auto continues = [&](std::size_t i) {
        return i < utf8.size() && (utf8[i] & 0xC0) == 0x80;
    };
    // One byte is kept for the terminator. With a slot of 3 bytes, "aé" (3 bytes) starts at length
    // 2, where the next byte continues the é, so it is cut back to "a".
    std::size_t length = std::min(utf8.size(), slot.size() - 1);
    while (length > 0 && continues(length)) --length;
    slot[utf8.copy(slot.data(), length)] = '\0';
}

void fillRecord(FileInfoRecord& record, const SourceDocument& document) {
    constexpr std::array kPasswordKinds{"NoPassword", "UserPassword", "OwnerPassword"};
    document.requireFirstPage();
    // This and the page check come before the first write, so an exception from either leaves the
    // caller's record as it was.
    const ContentDocInfo info = document.information();
    fillSlot(record.version, info.version);
    fillSlot(record.title, toUtf8(info.title));
    fillSlot(record.subject, toUtf8(info.subject));
    fillSlot(record.author, toUtf8(info.author));
    fillSlot(record.keywords, toUtf8(info.keywords));
    fillSlot(record.creator, toUtf8(info.creator));
    fillSlot(record.producer, toUtf8(info.producer));
    fillSlot(record.created, toUtf8(info.created));
    fillSlot(record.modified, toUtf8(info.modified));
    // The names are indexed by the enumerator's value, so their order must match the enumeration.
    fillSlot(record.passwordKind, kPasswordKinds[static_cast<int>(document.passwordKind())]);
    fillSlot(record.paperSize, info.paperSize);
    record.pageCount = document.pageCount();
}

}  // namespace

int PDF_GetFileInfo(const char* pdfPath, FileInfoRecord* info, int /*reserved*/,
                    const char* password) {
    // The order in which the two arguments are evaluated is unspecified, so with a null record and
    // an unopenable file either failure may be reported.
    return resultOf([&] { fillRecord(*required(info), open(pdfPath, password)); });
}

int PDF_GetText(const char* pdfPath, const char* textPath, const ExtractOptions* options,
                int* firstPage, int* lastPage, const char* password) {
    return resultOf([&] {
        const PageRange range = rangeOf(firstPage, lastPage);
        // An empty range succeeds at once, before the paths are even checked for null.
        if (range.isEmpty()) return;
        TextFile file(required(textPath), options == nullptr ? ExtractOptions{} : *options);
        SourceDocument document = open(pdfPath, password);
        // Permission is checked before any page is written out.
        document.requireCopyRight();
        file.write(document, range);
        // Closing inside the lambda lets a failure here still become the result.
        document.close();
    });
}

int PDF_GetImage(const char* pdfPath, const char* baseName, int* firstPage, int* lastPage,
                 const char* password, int /*reserved*/, int resolution) {
    constexpr int kDefaultResolution = 72;
    return resultOf([&] {
        const PageRange range = rangeOf(firstPage, lastPage);
        if (range.isEmpty()) return;
        SourceDocument document = open(pdfPath, password);
        document.requireCopyRight();
        // A resolution of zero or less becomes 72.
        writeImageFiles(document, range, required(baseName),
                        resolution > 0 ? resolution : kDefaultResolution);
        document.close();
    });
}

int PDF_ExistImage(const char* pdfPath, const char* baseName, int* firstPage, int* lastPage,
                   const char* password) {
    // This value stays when the range is empty, when copying is not permitted, or when an
    // exception stops the count.
    int count = EXTRACT_FAILED;
    const int result = resultOf([&] {
        const PageRange range = rangeOf(firstPage, lastPage);
        if (range.isEmpty()) return;
        const SourceDocument document = open(pdfPath, password);
        if (document.mayCopy())
            count = countExistingImageFiles(document, range, required(baseName));
    });
    // Only the cannot-open code gets through; other failures are returned as the initial count
    // value.
    return result == EXTRACT_CANNOT_OPEN ? result : count;
}
