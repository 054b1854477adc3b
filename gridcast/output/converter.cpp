// The exported converter: turns exceptions into result codes.
#include <gridcast/converter.h>

#include <fmt/format.h>
#include <pagewalker/source_bytes.h>
#include <pagewalker/source_file.h>

#include <filesystem>
#include <fstream>

#include "common/bytes.h"
#include "gridcast/input/err_exception.h"
#include "gridcast/output/converter_imp.h"

namespace gridcast {
namespace {

// Runs the operation and turns whatever it throws into a result code, leaving the message in the
// converter's errorText. A success does not clear that text here, so it tells something only after
// a call that failed.
template <typename Operation>
PFXLErr guarded(CPFXLConverterImp& converter, Operation operation) {
    try {
        operation();
        return PFXLErr::Ok;
    } catch (const CErrException& failure) {
        converter.errorText = failure.what();
        // The code is cast, not mapped, so the numbers of ErrorCode and PFXLErr have to agree.
        return static_cast<PFXLErr>(failure.code());
    } catch (const std::bad_alloc&) {
        // This handler must stand before the one for std::exception, from which bad_alloc derives.
        converter.errorText = "out of memory";
    } catch (const std::exception& failure) {
        converter.errorText = failure.what();
    } catch (...) {
        converter.errorText = "unknown failure";
    }
    return PFXLErr::Unexpected;
}

/// Far more than any document that comes through a pipe, and far less than the memory of a
/// machine that an endless input would fill.
constexpr std::size_t kMostStreamedBytes = std::size_t{1} << 30;

/// A regular file is mapped, so that only what is read of it takes memory; anything else, such as
/// a pipe or a device, is read to its end within a bound.
VELLUM::SourceBytes readInput(const std::string& path) {
    // With an error code, status reports a missing path through the file type instead of throwing,
    // and the failed open below then supplies the message.
    std::error_code unknown;
    const auto kind = std::filesystem::status(path, unknown).type();
    std::ifstream file(path, std::ios::binary);
    // A directory is tested for by its type, since on some platforms opening one as a stream
    // succeeds and only reading fails.
    if (!file || kind == std::filesystem::file_type::directory)
        throw CErrException(
            ErrorCode::InputFailed,
            "cannot open: " + std::generic_category().message(
                                  kind == std::filesystem::file_type::directory ? EISDIR : errno));
    if (kind == std::filesystem::file_type::regular) {
        try {
            return VELLUM::SourceBytes::fromFile(path);
        } catch (const VELLUM::CFileError& error) {
            // Rethrown as a CErrException so that guarded returns InputFailed with this message.
            throw CErrException(ErrorCode::InputFailed,
                                std::string("cannot read: ") + error.what());
        }
    }
    constexpr std::size_t kPieceSize = std::size_t{1} << 16;
    tabulon::Bytes bytes;
    while (file) {
        // The bound is tested before each piece is added, so the buffer never grows past 1 GiB, or
        // 16384 pieces of 64 KiB.
        if (bytes.size() >= kMostStreamedBytes)
            throw CErrException(
                ErrorCode::InputFailed,
                fmt::format("the input is not a file and goes on past {} GiB, more than a PDF "
                            "through a pipe may hold; save it to a file first",
                            kMostStreamedBytes >> 30));
        const std::size_t filled = bytes.size();
        // The buffer grows by a whole piece and is then cut back to what arrived: 100000 bytes
        // come as 65536 and 34464. The short read sets the stream's fail state, which ends the
        // loop.
        bytes.resize(filled + kPieceSize);
        file.read(reinterpret_cast<char*>(&bytes[filled]), kPieceSize);
        bytes.resize(filled + static_cast<std::size_t>(file.gcount()));
    }
    // Reaching the end also leaves the stream failed, so only the bad bit tells a read error from
    // a normal end.
    if (file.bad())
        throw CErrException(ErrorCode::InputFailed,
                            "cannot read: " + std::generic_category().message(errno));
    return VELLUM::SourceBytes::fromBytes(std::move(bytes));
}

}  // namespace

CPFXLConverter::CPFXLConverter() : imp_(std::make_unique<CPFXLConverterImp>()) {}

// Defined here, where CPFXLConverterImp is a complete type, as deleting it through its smart
// pointer requires.
CPFXLConverter::~CPFXLConverter() = default;

PFXLErr CPFXLConverter::PFXL_OpenPDFFile(const std::string& path, PWDTYPE& lock,
                                         std::span<const LOGFONT_EX> fonts) {
    return guarded(*imp_, [&] {
        // The previous document is closed before the new input is read, so it is gone even when
        // the path cannot be read. The caller's lock is assigned only on success.
        imp_->close();
        lock = imp_->OpenFromBytes(readInput(path), fonts);
    });
}

PFXLErr CPFXLConverter::PFXL_OpenFromStream(std::istream& input, PWDTYPE& lock,
                                            std::span<const LOGFONT_EX> fonts) {
    return guarded(*imp_, [&] { lock = imp_->OpenFromStream(input, fonts); });
}

PFXLErr CPFXLConverter::PFXL_ClosePDFFile() {
    return guarded(*imp_, [&] { imp_->close(); });
}

PFXLErr CPFXLConverter::PFXL_SetPDFPassword(const std::string& password) {
    return guarded(*imp_, [&] { imp_->document().BeginFile(password); });
}

PFXLBOOLTYPE CPFXLConverter::PFXL_IsOwnerPassword(const std::string& password) {
    bool owner = false;
    // The result code is dropped: a failure answers false, and its reason is found only in the
    // error text.
    guarded(*imp_, [&] { owner = imp_->document().IsOwnerPassword(password); });
    return owner;
}

PFXLBOOLTYPE CPFXLConverter::PFXL_IsCopyProtected() const {
    return imp_->isCopyProtected();
}

PFXLErr CPFXLConverter::PFXL_GetPDFPageCount(int& count) {
    return guarded(*imp_, [&] { count = imp_->document().GetPageCount(); });
}

PFXLErr CPFXLConverter::PFXL_SelectPages(OPTMODE mode, int first, int last) {
    return guarded(*imp_, [&] { imp_->selectPages(mode, first, last); });
}

void CPFXLConverter::PFXL_SetProgressCallback(ConvertProgressCallback callback) {
    imp_->progress = std::move(callback);
}

PFXLErr CPFXLConverter::PFXL_ConvertToExcel(std::uint32_t options, const std::string& outputPath,
                                            const std::string& settingPath) {
    // Two results are kept apart: what ConvertToExcel returns itself, and the code of an exception
    // that cut it short. The exception's code takes precedence, since outcome is then still Ok.
    PFXLErr outcome = PFXLErr::Ok;
    const PFXLErr failure =
        guarded(*imp_, [&] { outcome = imp_->ConvertToExcel(options, outputPath, settingPath); });
    return failure != PFXLErr::Ok ? failure : outcome;
}

PFXLErr CPFXLConverter::CPXLGetCellxs(int page, int angle, std::vector<int>& edges) {
    return guarded(*imp_, [&] { edges = imp_->columnEdges(page, angle); });
}

const std::string& CPFXLConverter::PFXL_GetErrorText() const {
    return imp_->errorText;
}

const std::vector<std::string>& CPFXLConverter::PFXL_GetWarnings() const {
    return imp_->warnings;
}

bool ReadsAsPdf(const std::string& path) {
    constexpr auto kHeaderReach = static_cast<std::streamsize>(VELLUM::kPdfHeaderReach);
    std::ifstream file(path, std::ios::binary);
    std::string start(kHeaderReach, '\0');
    file.read(start.data(), kHeaderReach);
    // A file shorter than the reach, or one that did not open, must not leave padding zeros to be
    // searched.
    start.resize(static_cast<std::size_t>(file.gcount()));
    constexpr std::string_view kCompoundFile = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    // This has to precede the header search, or a compound file that holds a PDF header within the
    // reach would be accepted.
    if (start.starts_with(kCompoundFile)) return false;
    if (VELLUM::findPdfHeader(tabulon::asBytes(start)) != std::string::npos) return true;
    // Without a header near the start, the file counts as a PDF if the parser can open it. Results
    // that report trouble with its encryption count too. A file that cannot be mapped throws and
    // answers false.
    try {
        VELLUM::CSourFile source(VELLUM::SourceBytes::fromFile(path));
        const VELLUM::OpenResult result = source.openSource();
        return result == VELLUM::OpenResult::Ok ||
               result == VELLUM::OpenResult::UnsupportedSecurity ||
               result == VELLUM::OpenResult::EncryptionLost;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace gridcast
