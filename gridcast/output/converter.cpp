// The exported converter: turns exceptions into result codes.
#include <gridcast/converter.h>

#include <filesystem>
#include <fstream>

#include "gridcast/input/err_exception.h"
#include "gridcast/output/converter_imp.h"

namespace gridcast {
namespace {

template <typename Operation>
PFXLErr guarded(CPFXLConverterImp& converter, Operation operation) {
    try {
        operation();
        return PFXLErr::Ok;
    } catch (const CErrException& failure) {
        converter.errorText = failure.what();
        return static_cast<PFXLErr>(failure.code());
    } catch (const std::bad_alloc&) {
        converter.errorText = "out of memory";
    } catch (const std::exception& failure) {
        converter.errorText = failure.what();
    } catch (...) {
        converter.errorText = "unknown failure";
    }
    return PFXLErr::Unexpected;
}

std::ifstream openForReading(const std::string& path) {
    std::error_code unknown;
    const bool folder = std::filesystem::is_directory(path, unknown);
    std::ifstream file(path, std::ios::binary);
    if (!file || folder)
        throw CErrException(
            ErrorCode::InputFailed,
            "cannot open: " + std::generic_category().message(folder ? EISDIR : errno));
    return file;
}

}  // namespace

CPFXLConverter::CPFXLConverter() : imp_(std::make_unique<CPFXLConverterImp>()) {}

CPFXLConverter::~CPFXLConverter() = default;

PFXLErr CPFXLConverter::PFXL_OpenPDFFile(const std::string& path, PWDTYPE& lock,
                                         std::span<const LOGFONT_EX> fonts) {
    return guarded(*imp_, [&] {
        imp_->close();
        std::ifstream file = openForReading(path);
        lock = imp_->OpenFromStream(file, fonts);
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

}  // namespace gridcast
