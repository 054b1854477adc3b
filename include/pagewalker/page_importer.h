// Importing pages of an existing PDF file into one that is being written.
#pragma once

#include <pagewalker/filters.h>
#include <pagewalker/pdf_version.h>
#include <pagewalker/source_file.h>
#include <pagewalker/standard_security.h>
#include <tabulon/export.h>

#include <array>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace VELLUM {

/// The importer's results, which it returns as int. 0 is success.
struct PageImportError {
    enum : int {
        NotPdf = 1000,  ///< No header of PDF 1.0 to 1.7, or a foreign node in the page tree.
        Damaged = 1001,
        BadBoxKind = 1006,
        UnsupportedSecurity = 3117,
        Unexpected = 6000,  ///< Such as a lack of memory.
        BadPage = 8000,     ///< No such page, none selected, or one without extent.
        Unreadable = 8001,  ///< An object is missing, or no password has opened the file.
        BadKeyLength = 8003,
    };
};

enum class EBox {
    Media = 0,
    Crop = 1,
    Bleed = 2,
    Trim = 3,
    Art = 4,
    Effective = 5,  ///< The crop box, or the media box if that has no extent, cut to the media box.
};

/// What the importer's password allows.
enum class PASSWORD_TYPE {
    Unrestricted = 0,
    Accepted = 3,  ///< The file needs a password, and this is its user's or its owner's.
    Refused = 4,   ///< Wrong, too long, or not the owner's of a file that opens without one.
};

struct SFileInfo {
    int pageCount = 0;
    int permissions = -1;
    bool restricted = false;
    bool passwordRequired = false;
    std::string text;  ///< Always "PDF-1.3"; see CVellumPage::getVersion() for the version.
};

/// Tells source files apart: equal for two importers of the same bytes.
struct CFileKey {
    std::string text;  ///< The /ID strings in hexadecimal, at most 256 characters.
    std::int64_t size = 0;
    int pages = 0;
    std::int32_t hash = 0;                  ///< Of six strings of the information dictionary.
    std::array<std::uint8_t, 16> digest{};  ///< MD5 of the whole file.

    auto operator<=>(const CFileKey&) const = default;
};

/// An object's number and generation.
using ObjectKey = std::pair<int, int>;
/// By new number, what goes between "obj" and "endobj". Empty for an object that the source lacks.
using ObjectTextMap = std::map<ObjectKey, std::string>;
/// Objects of the source, each with the number it was given.
using Old2NewObjectVector = std::vector<std::pair<ObjectKey, ObjectKey>>;

/// Hands out one page at a time: its content, its resources, and, as the entries of this map, the
/// objects that those need, renumbered and encrypted for the destination.
///
/// Call init(), and setEncryptKey() for an encrypted destination. Then, for each page: setPageNo(),
/// setStartObjNo(), getPageRes(), getPageContents(), and write the entries. An object is handed out
/// once; later pages refer to it by the number it got.
class TABULON_API CVellumPage : public ObjectTextMap {
public:
    /// Nothing is read before init(). The password is UTF-8.
    CVellumPage(const char* path, const std::string& password);
    /// The stream is read whole by init() and not used afterwards.
    CVellumPage(std::istream& source, const std::string& password);
    virtual ~CVellumPage();

    /// 0, NotPdf, Damaged, UnsupportedSecurity, Unreadable (no catalog to import) or Unexpected.
    /// A wrong password is no failure here: ask SetSourcePassword() or getSecurity().
    int init();
    /// Null before init().
    CSourFile* getSourceFile() const { return sourceFile_.get(); }

    /// @name The source file
    /// @{
    int getPageCount() const;
    /// Whether the file says that it is tagged.
    bool isMarked() const;
    /// The PDF/X and PDF/A flavour that the file claims, or else the version of its header.
    PL_Version getVersion() const;
    /// Reads the whole file, so keep the result.
    CFileKey getFileKey() const;
    bool GetSourceFileInfo(SFileInfo& info) const;
    /// @}

    /// @name Its security
    /// Restrictions are reported, not enforced.
    /// @{
    /// Tests the stored password. NotChecked for one of more than 32 bytes.
    PassWordTypeOU SetSourcePassword() const;
    PassWordTypeOU SetSourcePassword(const std::string& password);
    /// `permissions` is /P, or -4 without encryption.
    int getSecurity(PASSWORD_TYPE& type, int& permissions) const;
    /// @}

    /// @name Its output intents
    /// An absent entry or an index out of range gives an empty string.
    /// @{
    unsigned short getOutputIntentsCount() const;
    void getOPIInfo(unsigned short index, std::u16string& text) const;
    void getOPIOutputCondition(unsigned short index, std::u16string& text) const;
    std::string getOPIOutputConditionIdentifier(unsigned short index) const;
    std::string getOPIRegistryName(unsigned short index) const;
    /// With its slash: "/GTS_PDFX".
    std::string getOPIS(unsigned short index) const;
    /// The decoded ICC profile; empty when it is damaged.
    std::string getOPIDestOutputProfile(unsigned short index) const;
    /// @}

    /// @name Pages
    /// Pages count from 1. The forms without a number are for the selected page. Without the page
    /// the result is BadPage and the outputs are 0.
    /// @{
    /// Another page empties the map. After a failure no page is selected.
    int setPageNo(int page);
    /// An absent box is the media box. For an unknown kind the outputs stay as they are.
    int getPageBox(EBox kind, float& llx, float& lly, float& urx, float& ury) const;
    /// BadBoxKind for any but the five boxes of a page.
    int getPageBox(int page, EBox kind, float& llx, float& lly, float& urx, float& ury) const;
    /// With any option but Effective, the size queries do not cut the crop box to the media box.
    int setBoxOption(EBox option);
    /// As displayed: swapped when the page is turned by an odd number of quarters.
    int getPageSize(float& width, float& height) const;
    /// A page that does not exist gives 0 with a size of 0.
    int getPageSize(int page, float& width, float& height, EBox option) const;
    /// The origin and size before rotation.
    int getPageSizeEx(float& x, float& y, float& width, float& height) const;
    /// In degrees, as the file has it.
    int getPageRotate(int& rotation) const;
    int getPageRotate(int page, int& rotation) const;
    /// @}

    /// @name The destination
    /// @{
    /// The destination's file key, of 5 to 16 bytes, and its /V. Version 4 with 16 bytes means AES,
    /// anything else RC4.
    int setEncryptKey(const unsigned char* key, int length, int version);
    /// Says that every entry that passes check() will go into an object stream. That is encrypted
    /// as a whole, so their strings stay clear.
    void setObjStreamFlag(bool flag) { objStreamFlag_ = flag; }
    /// Objects that another importer of the same file has handed out. The next setStartObjNo() adds
    /// them to those known, so it is enough to pass the ones that are new to this importer.
    void setOld2NewObjectVector(const Old2NewObjectVector& pairs) { old2NewVector_ = pairs; }
    /// All objects handed out or known to be, by old number.
    Old2NewObjectVector getOld2NewObjectVector() const;
    /// Only those of the last setStartObjNo(): collecting these keeps a long import linear.
    const Old2NewObjectVector& getAddedOld2NewObjects() const { return addedPairs_; }
    /// @}

    /// @name Importing the selected page
    /// @{
    /// Replaces the entries by the objects that the page needs and that were not handed out before,
    /// numbered from `first` in the order of their old numbers. 0, or Unexpected.
    virtual int setStartObjNo(int first);
    /// The resource dictionary, with its strings encrypted for the object that will hold it. With
    /// `objectNumber` 0 the strings stay clear and only the page's own /Resources are looked at:
    /// resources that it inherits give "<< >>", as no resources do. The text lives until the next
    /// call. 0, BadPage or Unreadable.
    int getPageRes(const std::string** text, int objectNumber);
    /// The content streams, decoded, not encrypted, each followed by a carriage return; the data
    /// of a stream without filters keeps a line feed before and after it. The text lives until the
    /// next call. 0, BadPage, Unreadable or the FilterResult of a damaged stream.
    int getPageContents(const std::string** text);
    /// Whether an entry may go into an object stream: not a stream, nor the length of one.
    bool check(iterator entry);
    int next(iterator& entry);
    int next(const_iterator& entry);
    /// Finds the entries that are stream lengths. check() does this when it is due.
    void lengthObjectFilt();
    /// @}

protected:
    /// setStartObjNo(), with every stream also encoded by `reencoding` if that is given.
    int importPageObjects(int first, const std::optional<FilterParams>& reencoding);

private:
    int openSource();
    void fillMap(int first, const std::optional<FilterParams>& reencoding);
    void emptyMap();
    const pageRecord* recordOf(int page) const;
    const CObj& catalog() const;
    const CObj& trailer() const;
    const CEncrypt& security() const;
    const CObj& outputIntent(unsigned short index) const;
    bool hasFileKey() const;

    std::string sourcePath_;
    std::istream* sourceStream_ = nullptr;
    std::unique_ptr<CSourFile> sourceFile_;
    PL_Version headerVersion_ = PL_PDF_1_7;
    std::string password_;
    mutable bool passwordRefused_ = false;

    int pageNo_ = 0;
    EBox boxOption_ = EBox::Effective;
    std::string pageContents_;
    std::string pageResources_;

    FileCipher destCipher_;
    bool objStreamFlag_ = false;
    Old2NewObjectVector old2NewVector_;
    Old2NewObjectVector addedPairs_;
    std::map<ObjectKey, ObjectKey> old2NewMap_;
    // The entries that are streams, each with the object that holds its length, if one does.
    std::map<ObjectKey, std::optional<ObjectKey>> streams_;
    std::optional<std::set<ObjectKey>> lengthObjects_;
};

/// An importer whose streams come out in ASCII85, on top of the filters they have.
class TABULON_API CVellumPage_Encode : public CVellumPage {
public:
    using CVellumPage::CVellumPage;

    int setStartObjNo(int first) override;
};

}  // namespace VELLUM
