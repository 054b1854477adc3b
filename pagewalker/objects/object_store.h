// The objects of one file: located, parsed, decrypted and kept.
#pragma once

#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

#include <pagewalker/parser.h>
#include <pagewalker/security_handler.h>
#include "pagewalker/objects/cross_reference.h"
#include "pagewalker/objects/file_scan.h"
#include "pagewalker/objects/object_stream.h"

namespace VELLUM {

class ObjectStore final : public ObjectSource {
public:
    // `file` starts at the header, which offsets count from.
    explicit ObjectStore(ByteView file);

    // Locates the objects by the file's cross-reference; false when that is broken.
    bool loadCrossReference();
    // Locates the objects by scanning the file instead.
    void rebuildCrossReference();
    bool rebuilt() const { return rebuilt_; }

    // Reads the trailer's /Encrypt; false when the scheme is not supported.
    bool loadSecurity();
    const CEncrypt& security() const { return security_; }
    PassWordTypeOU checkPasswords(std::string_view password);
    // Completes a rebuilt table with what the object streams hold, once they can be decrypted.
    void listObjectStreamMembers();

    const CObj& trailer() const { return info_.trailer; }
    // The trailer's /Root or, in a rebuilt file without a usable one, the last catalog there is.
    const CObj& catalog() const;
    std::vector<CObjRef> objectList() const;
    bool exceededLimit() const { return exceededLimit_; }

    const CObj& object(CObjRef reference) const override;
    Decrypted decrypt(const CObj& stream, Bytes& buffer) const override;

private:
    using Cache = std::unordered_map<int, CObj>;
    enum class Strings { Clear, Encrypted };

    const CObj& cached(int number) const;
    CObj load(int number, const ObjectLocation& location) const;
    std::optional<CObj> parseInFile(std::uint64_t offset, std::optional<int> number,
                                    Strings strings) const;
    CObj parseStream(CObj dictionary, CObjRef id, ByteView rest) const;
    CObj parseInObjectStream(int number, std::uint64_t streamNumber) const;
    CObj parseValue(TextScanner& scanner, ObjectParser::StringDecryptor decryptor = {}) const;
    const ObjectStream& objectStream(int number) const;
    const FileScan& fileScan() const;
    void forgetObjects();
    bool mayWork() const;

    ByteView file_;
    CFileInfo info_;
    bool rebuilt_ = false;
    CEncrypt security_;
    int encryptDictionaryNumber_ = 0;

    mutable Cache cache_;
    // Callers may still hold what was read before a rebuild or a password.
    std::list<Cache> retiredCaches_;
    mutable std::unordered_map<int, ObjectStream> objectStreams_;
    mutable std::optional<FileScan> fileScan_;
    mutable const CObj* catalog_ = nullptr;

    mutable std::vector<int> loading_;
    mutable std::size_t objectStreamBytes_ = 0;
    mutable std::size_t bytesParsed_ = 0;
    mutable std::size_t valuesBuilt_ = 0;
    mutable bool exceededLimit_ = false;
};

}  // namespace VELLUM
