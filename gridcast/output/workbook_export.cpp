// Gathers composed pages into sheets and writes them through the bridge.
#include "gridcast/output/workbook_export.h"

#include "common/unicode.h"
#include "gridcast/input/err_exception.h"

namespace gridcast {
namespace {

/// The most that the drawing group of a workbook can count.
constexpr std::size_t kMaxPictures = 4095;
constexpr PageSize kA4{595, 842};

}  // namespace

CPFXLExport::CPFXLExport(const platform::ContentDocInfo& info, const FontTable& fonts,
                         TempFileList& files, bool sheetPerPage)
    : fonts_(fonts), files_(files), sheetPerPage_(sheetPerPage) {
    bridge_.init();
    check(bridge_.createNewDocument(), "cannot start a workbook");
    const ILLCpp::CLLDocProperty properties{.title = info.title,
                                            .subject = info.subject,
                                            .author = info.author,
                                            .company = info.company};
    check(bridge_.setDocumentProperty(&properties), "cannot set the workbook's properties");
}

void CPFXLExport::addPage(SheetModel& model, PageSize size) {
    std::vector<TableColumns> tables = model.tables();
    SheetPart whole = model.FillSheetRecord(size, fonts_);
    if (whole.rows.empty()) return;
    limitPictures(whole.pictures);

    // Each further part of a page too long for one sheet starts a sheet of its own.
    for (SheetPart& part : cutToSheetSize(std::move(whole))) {
        if (sheet_ && !(continuesSheet(model, tables) && sheet_->draft.hasRoomFor(part, size)))
            writeSheet();
        if (!sheet_) sheet_ = {SheetDraft(size), model.region, model.headerText, model.footerText};
        sheet_->draft.add(std::move(part), tables);
    }
}

bool CPFXLExport::continuesSheet(const SheetModel& model,
                                 const std::vector<TableColumns>& tables) const {
    if (sheetPerPage_ || model.region != sheet_->region) return false;
    return model.region ? model.region->multiPage : sheet_->draft.isContinuedBy(tables);
}

// Losing a picture is better than losing the workbook.
void CPFXLExport::limitPictures(std::vector<ILLCpp::CLLPicture>& pictures) {
    const std::size_t kept = std::min(pictures.size(), kMaxPictures - pictureCount_);
    picturesLeftOut_ += pictures.size() - kept;
    pictureCount_ += kept;
    pictures.resize(kept);
}

void CPFXLExport::writeSheet() {
    ILLCpp::CLLSheet record = sheet_->draft.finish();
    overflowed_ |= sheet_->draft.overflowed();
    const bool named = sheet_->region && sheet_->region->id > 0;
    record.name = names_.next(named ? sheet_->region->name : u"");
    record.pageHeader = std::move(sheet_->header);
    record.pageFooter = std::move(sheet_->footer);
    sheet_.reset();
    try {
        check(bridge_.writeExcelSheet(&record), "cannot add a sheet");
    } catch (const Ledgerloom::LLException& error) {
        // Such as a picture file that cannot be read.
        if (error.reason().empty()) throw;
        throw CErrException(ErrorCode::BridgeFailed, "cannot add a sheet: " + error.reason());
    }
    // The bridge keeps what it has read, also for later sheets that show the same file.
    for (const ILLCpp::CLLPicture& picture : record.pictures)
        files_.release(tabulon::toUtf8(picture.path));
}

void CPFXLExport::save(const std::string& path) {
    // A sheet is open from the first page with any content on. Without one there is no workbook.
    if (!sheet_) sheet_ = {SheetDraft(kA4)};
    writeSheet();
    check(bridge_.saveDocument(path.c_str()), "cannot write the workbook");
}

void CPFXLExport::check(ILLCpp::LLErr result, const std::string& what) const {
    if (result != ILLCpp::LLErr::Ok)
        throw CErrException(ErrorCode::BridgeFailed, what + ": " + bridge_.lastError());
}

}  // namespace gridcast
