// Gathers composed pages into sheets and writes them through the bridge.
#pragma once

#include <sheetbridge/sheet_bridge.h>

#include <optional>

#include "gridcast/input/temp_files.h"
#include "gridcast/output/sheet_model.h"
#include "gridcast/output/sheet_names.h"

namespace gridcast {

/// A failed bridge call throws CErrException.
class CPFXLExport {
public:
    /// The files of a sheet's pictures go from `files` as soon as the sheet is written.
    CPFXLExport(const platform::ContentDocInfo& info, const FontTable& fonts, TempFileList& files,
                bool sheetPerPage);

    /// Continues the current sheet with the page, or writes that sheet and starts the next.
    void addPage(SheetModel& model, PageSize size);
    void save(const std::string& path);

    /// Whether cells had to be folded into a sheet's last column.
    bool overflowed() const { return overflowed_; }
    std::size_t picturesLeftOut() const { return picturesLeftOut_; }

private:
    struct OpenSheet {
        SheetDraft draft;
        CountedPtr<const TableRegion> region;
        std::u16string header;
        std::u16string footer;
    };

    bool continuesSheet(const SheetModel& model, const std::vector<TableColumns>& tables) const;
    void limitPictures(std::vector<ILLCpp::CLLPicture>& pictures);
    void writeSheet();
    void check(ILLCpp::LLErr result, const std::string& what) const;

    ILLCpp::ILLCppInterface bridge_;
    const FontTable& fonts_;
    TempFileList& files_;
    bool sheetPerPage_;
    SheetNames names_;
    std::optional<OpenSheet> sheet_;
    std::size_t pictureCount_ = 0;
    std::size_t picturesLeftOut_ = 0;
    bool overflowed_ = false;
};

}  // namespace gridcast
