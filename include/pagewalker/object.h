// The values a PDF file is made of.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <pagewalker/bytes.h>
#include <tabulon/export.h>

namespace VELLUM {

class CObj;
struct DictionaryEntry;
struct StoredStream;

/// The number and generation of an indirect object. Number 0 names no object.
struct CObjRef {
    int number = 0;
    int generation = 0;

    auto operator<=>(const CObjRef&) const = default;
};

/// The bytes of a string object, decrypted and unescaped.
struct CStringType {
    std::string bytes;
    bool hexadecimal = false;  ///< How the file spelled it.
};

/// The file that references and streams belong to.
class TABULON_API ObjectSource {
public:
    virtual ~ObjectSource() = default;

    /// The object, never itself a reference; null when it is missing or unreadable.
    virtual const CObj& object(CObjRef reference) const = 0;

    struct Decrypted {
        ByteView data;       ///< In the file or in the caller's buffer.
        bool intact = true;  ///< False without a key, or when the ciphertext is damaged.
    };
    /// A stream's bytes without encryption but still under their filters.
    virtual Decrypted decrypt(const CObj& stream, Bytes& buffer) const = 0;
};

/// One immutable PDF value; copies share arrays, dictionaries and streams.
///
/// Reading never fails. Indexing follows references and gives null for whatever is absent, and a
/// value of the wrong kind gives the fallback, so `page["Resources"]["Font"]["F1"]` needs no
/// checks on the way. Whatever is reached from a document stays at one address for the document's
/// life, which makes `const CObj*` a good key for caches and visited sets.
class TABULON_API CObj {
public:
    enum class Kind {
        Null,
        Boolean,
        Integer,
        Real,
        Name,
        String,
        Array,
        Dictionary,
        Stream,
        Reference,
    };

    CObj() = default;
    static const CObj& null();
    static CObj makeBoolean(bool value);
    static CObj makeInteger(std::int64_t value);
    static CObj makeReal(double value);
    static CObj makeName(std::string name);
    static CObj makeString(CStringType string);
    static CObj makeArray(std::vector<CObj> items);
    /// Of entries with one key the last holds.
    static CObj makeDictionary(std::vector<DictionaryEntry> entries);
    static CObj makeStream(StoredStream stream);
    static CObj makeReference(CObjRef target, const ObjectSource& source);

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isNumber() const { return isInteger() || kind() == Kind::Real; }
    bool isName() const { return kind() == Kind::Name; }
    bool isName(std::string_view expected) const { return isName() && name() == expected; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    /// False for a stream, although a stream can be indexed by key like its dictionary.
    bool isDictionary() const { return kind() == Kind::Dictionary; }
    bool isStream() const { return kind() == Kind::Stream; }
    bool isReference() const { return kind() == Kind::Reference; }

    bool boolean(bool fallback = false) const;
    /// A number, truncated and clamped to the range of the result.
    int integer(int fallback = 0) const;
    std::int64_t longInteger(std::int64_t fallback = 0) const;
    double number(double fallback = 0) const;
    /// A name without its slash; empty for other kinds.
    std::string_view name() const;
    /// The bytes of a string; empty for other kinds.
    std::string_view string() const;
    bool isHexString() const;
    /// A text string (PDFDocEncoding, or UTF-16 or UTF-8 after its mark) as UTF-16.
    std::u16string text() const;

    /// The length of an array; 0 for other kinds.
    std::size_t size() const { return items().size(); }
    /// An array's element, resolved.
    const CObj& operator[](std::size_t index) const;
    /// An entry of a dictionary or stream, resolved. Keys have no slash.
    const CObj& operator[](std::string_view key) const { return unresolved(key).resolved(); }
    /// The elements of an array that holds only numbers; otherwise empty.
    std::vector<double> numbers() const;

    /// An array's elements as stored: call resolved() on each.
    std::span<const CObj> items() const;
    /// The same for a value that may be an array, a reference to one, or a single element.
    std::span<const CObj> itemsOrSelf() const;
    /// The entries of a dictionary or stream as stored, in order of their keys.
    std::span<const DictionaryEntry> entries() const;
    /// An entry as stored, which may be a reference.
    const CObj& unresolved(std::string_view key) const;
    /// The target of a reference; any other value is its own.
    const CObj& resolved() const;
    /// What a reference names, or a stream's own number; number 0 for other kinds.
    CObjRef reference() const;
    /// Null unless this is a stream. For its decoded data see streamData() in filter_chain.h.
    const StoredStream* stream() const;

private:
    struct Link {
        CObjRef target;
        const ObjectSource* source;
    };
    using Array = std::shared_ptr<const std::vector<CObj>>;
    using Dictionary = std::shared_ptr<const std::vector<DictionaryEntry>>;
    using Stream = std::shared_ptr<const StoredStream>;
    // In the order of Kind.
    using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, CStringType,
                               Array, Dictionary, Stream, Link>;

    explicit CObj(Value value) : value_(std::move(value)) {}

    Value value_;
};

struct DictionaryEntry {
    std::string key;
    CObj value;
};

/// A stream object as it lies in its file.
struct StoredStream {
    CObj dictionary;
    ByteView data;  ///< Still encrypted and filtered.
    CObjRef id;
    const ObjectSource* source = nullptr;
    bool cut = false;  ///< The file ends inside its data, as one cut short does.
};

}  // namespace VELLUM
