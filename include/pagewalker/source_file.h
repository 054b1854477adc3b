// An open PDF file: its trailer, objects, security and pages.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <pagewalker/object.h>
#include <pagewalker/page_tree.h>
#include <pagewalker/security_handler.h>
#include <pagewalker/source_bytes.h>
#include <tabulon/export.h>

namespace VELLUM {

class ObjectStore;

enum class OpenResult {
    Ok = 0,
    NotPdf = 1000,
    Damaged = 1001,
    UnsupportedSecurity = 3117,
    /// The file holds the dictionary of its encryption, but not the trailer that names it, as when
    /// it is cut short: what it reads would be its ciphertext.
    EncryptionLost = 3118,
};

/// A sentence for a person, without a full stop.
TABULON_API std::string_view describe(OpenResult result);

/// How far into a file its header "%PDF-" may start: other bytes may come before it.
inline constexpr std::size_t kPdfHeaderReach = std::size_t{1} << 20;
/// Where the header starts in the first bytes of a file, as CSourFile looks for it; npos when it
/// is not within kPdfHeaderReach.
TABULON_API std::size_t findPdfHeader(ByteView start);

/// A PDF file, read as it comes: a broken cross-reference is rebuilt, a wrong stream length
/// measured, a missing object null. Objects are parsed on first use and kept, and everything handed
/// out lives as long as this does. For one thread at a time, const operations included.
///
///     CSourFile file(SourceBytes::fromFile(path));
///     if (file.openSource() != OpenResult::Ok) ...
///     if (file.security().locked()) file.checkPasswords(password);
///     for (const pageRecord& page : file.pageTree().pages) interpret(page.contents().data);
class TABULON_API CSourFile {
public:
    explicit CSourFile(SourceBytes source);
    ~CSourFile();
    CSourFile(const CSourFile&) = delete;
    CSourFile& operator=(const CSourFile&) = delete;

    /// Reads the cross-reference, the security handler and the page tree; call it once, first.
    /// A file that needs a password is Ok, but may show no pages until it has one.
    OpenResult openSource();

    const CEncrypt& security() const;
    /// Tests a UTF-8 password. The one that unlocks the file also renews catalog() and pageTree();
    /// a wrong one changes nothing. Unrestricted for a file that is not encrypted.
    PassWordTypeOU checkPasswords(std::string_view password);

    /// The whole file, including anything before its header.
    ByteView bytes() const { return source_.bytes(); }
    /// The offset of findPdfHeader in bytes(); 0 when it is missing.
    std::size_t headerOffset() const { return headerOffset_; }
    /// What follows "%PDF-", such as "1.4"; empty without a header.
    std::string_view headerVersion() const { return headerVersion_; }

    /// The trailer of the latest update, with /Info, /ID and /Root.
    const CObj& trailer() const;
    const CObj& catalog() const;
    const CPages& pageTree() const { return pageTree_; }

    /// An indirect object; null when it is missing or unreadable.
    const CObj& object(CObjRef reference) const;
    /// Every object in use, in ascending order.
    std::vector<CObjRef> objectList() const;
    /// Whether an object was cut short or left out because it passed a limit on nesting, size or
    /// work, so that what has been read may be incomplete.
    bool exceededLimit() const;

private:
    void findHeader();
    OpenResult readStructure();
    OpenResult readRebuiltStructure();
    void collectLoosePages();
    bool holdsEncryptionDictionary() const;

    SourceBytes source_;
    std::size_t headerOffset_ = 0;
    std::string_view headerVersion_;
    std::unique_ptr<ObjectStore> store_;
    CPages pageTree_;
};

}  // namespace VELLUM
