// The converter: a PDF document in, an .xls workbook out.
//
//     gridcast::CPFXLConverter converter;
//     gridcast::PWDTYPE lock;
//     converter.PFXL_OpenPDFFile("statement.pdf", lock);
//     converter.PFXL_ConvertToExcel(gridcast::kDefaultOptions, "statement.xls");
//
// Paths, passwords and messages are UTF-8. No call throws: each answers with a PFXLErr, and
// PFXL_GetErrorText says why one failed. A converter serves one thread at a time.
#pragma once

#include <tabulon/export.h>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gridcast {

enum class PFXLErr {
    Ok = 0,
    /// The workbook was written, but a page had more than 255 columns. The last one holds the rest.
    TooManyColumns = -1,
    MalformedSettingFile = 1,
    InputFailed = 2,  ///< Missing, not a PDF, damaged, or a wrong password.
    Unexpected = 4,
    InvalidArgument = 5,  ///< No such page, or no document is open.
    OutputFailed = 6,
    InvalidRotation = 9,
};

enum class PWDTYPE {
    None = 0,   ///< Not encrypted.
    User = 1,   ///< Cannot be read before PFXL_SetPDFPassword has succeeded.
    Owner = 2,  ///< Encrypted, but readable without a password.
};

enum class OPTMODE { All = 0, Range = 1, Single = 2 };

using PFXLBOOLTYPE = bool;

/// @name The bits of the option word; all others are ignored.
/// @{
constexpr std::uint32_t kPathsAsPictures = 0x04;  ///< Lines are drawn, not read as borders.
constexpr std::uint32_t kSheetPerPage = 0x10;     ///< No page continues the sheet before it.
constexpr std::uint32_t kAlignByKind = 0x20;  ///< Text left and numbers right, wherever they stand.
constexpr std::uint32_t kOmitPictures = 0x40;
constexpr std::uint32_t kJoinCells = 0x80;  ///< The lines of one table cell become one cell.
constexpr std::uint32_t kDefaultOptions = kJoinCells;
/// @}

/// An installed font. A document's font that matches none becomes Arial, Times New Roman or the
/// like.
struct LOGFONT_EX {
    std::u16string baseName;    ///< The family.
    std::u16string matchName;   ///< The full name.
    std::u16string outputName;  ///< What the cells are to carry.
    std::u16string exactName;   ///< The PostScript name.
};

/// Called after each page. If it throws, the conversion ends with PFXLErr::Unexpected and writes
/// nothing.
using ConvertProgressCallback = std::function<void(int pagesDone, int pagesInTotal)>;

class CPFXLConverterImp;

class TABULON_API CPFXLConverter {
public:
    CPFXLConverter();
    CPFXLConverter(const CPFXLConverter&) = delete;
    CPFXLConverter& operator=(const CPFXLConverter&) = delete;
    ~CPFXLConverter();

    /// Opens a document in place of any earlier one, with all its pages selected. Where several of
    /// `fonts` match a name equally well, their order decides.
    PFXLErr PFXL_OpenPDFFile(const std::string& path, PWDTYPE& lock,
                             std::span<const LOGFONT_EX> fonts = {});
    /// The same for a stream, which is read to its end at once.
    PFXLErr PFXL_OpenFromStream(std::istream& input, PWDTYPE& lock,
                                std::span<const LOGFONT_EX> fonts = {});
    /// Releases the document and its temporary files, as the destructor does.
    PFXLErr PFXL_ClosePDFFile();

    /// Takes the user's or the owner's password. It may be tried again after a wrong one.
    PFXLErr PFXL_SetPDFPassword(const std::string& password);
    PFXLBOOLTYPE PFXL_IsOwnerPassword(const std::string& password);
    /// Whether the document denies copying to all but its owner. The caller enforces that.
    PFXLBOOLTYPE PFXL_IsCopyProtected() const;

    /// The pages that the document lists, with those that cannot be read, such as the pages past
    /// the end of a file cut short. Converting such a page only warns of it.
    PFXLErr PFXL_GetPDFPageCount(int& count);
    /// Pages count from 1. A range includes both ends, and may reach beyond the last page, which a
    /// warning of the conversion then tells.
    PFXLErr PFXL_SelectPages(OPTMODE mode, int first = 1, int last = 1);
    void PFXL_SetProgressCallback(ConvertProgressCallback callback);

    /// Converts the selected pages; with table regions in the setting file, all pages once for each
    /// region. The workbook appears whole or not at all: fails with InputFailed when none of the
    /// pages could be read, or when another program cut the file short or wrote to it meanwhile.
    PFXLErr PFXL_ConvertToExcel(std::uint32_t options, const std::string& outputPath,
                                const std::string& settingPath = {});

    /// The column edges that a page has when it is turned clockwise by `angle` degrees, from left
    /// to right, in twips (1/20 point): a starting point for the columns of a setting file.
    PFXLErr CPXLGetCellxs(int page, int angle, std::vector<int>& edges);

    /// Why the last call that failed did so.
    const std::string& PFXL_GetErrorText() const;
    /// What the last conversion could not carry over, such as a page that was read only in part or
    /// not at all.
    const std::vector<std::string>& PFXL_GetWarnings() const;

private:
    std::unique_ptr<CPFXLConverterImp> imp_;
};

/// Whether the converter would take the file for a PDF document: one with a header in its first
/// mebibyte, or one whose objects can be found although its header is missing or lies further in.
/// A compound file, such as an earlier workbook whose title quotes a header, is none.
TABULON_API bool ReadsAsPdf(const std::string& path);

}  // namespace gridcast
