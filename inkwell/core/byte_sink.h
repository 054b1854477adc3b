// Routes written bytes to the object or the content that is being built.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "inkwell/core/records.h"

namespace inkwell {

/// The security handler, as the core sees it.
class Cipher {
public:
    virtual ~Cipher() = default;

    /// A string or the data of a stream, encrypted with the key of the object that holds it.
    virtual std::string encrypt(ObjectRef owner, std::string_view plain) const = 0;

    /// Writes the encryption dictionary as the body of the current object.
    virtual void WriteEncryptDict() const = 0;
};

/// A stack of byte strings under construction, of which the top one takes all output. So an object
/// begun inside a form, or a form inside an object, never mixes with what encloses it.
class ByteSink {
public:
    /// Output goes to the end of `bytes` until the matching EndCapture. `owner` is given for the
    /// text of an object that will stand in the file by itself. Other captures end up inside a
    /// stream that is encrypted as a whole, so their strings stay plain.
    void BeginCapture(std::string& bytes, ObjectRef owner = {});
    void EndCapture();

    /// With no capture open this is a call out of order.
    void WriteBytes(std::string_view bytes);

    /// Where the current capture stands, so that what follows can be taken back.
    struct Mark {
        std::size_t size = 0;
        std::size_t column = 0;
    };
    Mark mark() const;
    /// Takes back what the current capture has received since `mark`.
    void rollBack(const Mark& mark);

    /// The length of the current line. Every capture has its own.
    std::size_t OutputColumn() const { return captures_.empty() ? 0 : captures_.back().column; }

    /// The object being written by itself, if that is what takes the output.
    ObjectRef owner() const { return captures_.empty() ? ObjectRef() : captures_.back().owner; }

    /// Whether strings and stream data written now have to pass through encrypt().
    bool encrypts() const { return cipher_ && owner(); }
    std::string encrypt(std::string_view plain) const { return cipher_->encrypt(owner(), plain); }

    void setCipher(const Cipher& cipher) { cipher_ = &cipher; }

    /// Null unless the document is encrypted.
    const Cipher* cipher() const { return cipher_; }

private:
    struct Capture {
        std::string* bytes;
        ObjectRef owner;
        std::size_t column;
    };

    std::vector<Capture> captures_;
    const Cipher* cipher_ = nullptr;
};

class ScopedCapture {
public:
    ScopedCapture(ByteSink& sink, std::string& bytes, ObjectRef owner = {}) : sink_(sink) {
        sink.BeginCapture(bytes, owner);
    }
    ~ScopedCapture() { sink_.EndCapture(); }
    ScopedCapture(const ScopedCapture&) = delete;
    ScopedCapture& operator=(const ScopedCapture&) = delete;

private:
    ByteSink& sink_;
};

}  // namespace inkwell
