// The byte streams of the workbook library.
#include <bookwright/streams.h>

#include <array>
#include <fstream>

#include "common/mem_stream.h"

namespace Ledgerloom {
namespace {

using tabulon::asText;
using tabulon::Bytes;
using tabulon::ByteView;

/// An istream over bytes that someone else owns.
class ViewStream : private std::streambuf, public std::istream {
public:
    explicit ViewStream(ByteView bytes) : std::istream(this) {
        // The get area's type is not const, but nothing writes through it.
        char* first = const_cast<char*>(asText(bytes).data());
        setg(first, first, first + bytes.size());
    }

private:
    std::streampos seekoff(std::streamoff offset, seekdir origin, openmode side) override {
        const char* base = origin == beg ? eback() : origin == cur ? gptr() : egptr();
        return seekpos(base - eback() + offset, side);
    }

    std::streampos seekpos(std::streampos position, openmode /*side*/) override {
        if (position < 0 || position > egptr() - eback()) return -1;
        setg(eback(), eback() + std::streamoff(position), egptr());
        return position;
    }
};

/// The position of the end, or 0 if the stream has no positions. The read position stays.
std::size_t lengthOf(std::istream& stream) {
    std::streambuf& buffer = *stream.rdbuf();
    const std::streamoff here = buffer.pubseekoff(0, std::ios::cur, std::ios::in);
    const std::streamoff end = buffer.pubseekoff(0, std::ios::end, std::ios::in);
    if (here < 0 || end < 0) return 0;
    buffer.pubseekpos(here, std::ios::in);
    return static_cast<std::size_t>(end);
}

}  // namespace

LLOutputStream::LLOutputStream() = default;
LLOutputStream::LLOutputStream(int /*expectedSize*/)
    : owned_(std::make_unique<tabulon::MemStream>()), stream_(owned_.get()) {
    // Otherwise running out of memory would silently drop the rest of the bytes.
    owned_->exceptions(std::ios::badbit);
}
LLOutputStream::LLOutputStream(std::iostream& stream) : stream_(&stream) {}
LLOutputStream::~LLOutputStream() = default;

void LLOutputStream::write(ByteView bytes) {
    if (stream_ != nullptr) stream_->write(asText(bytes).data(), std::ssize(bytes));
    size_ += bytes.size();
}

void LLOutputStream::write(char byte) {
    write(&byte, 0, 1);
}

void LLOutputStream::write(const unsigned char* bytes, std::size_t offset, std::size_t count) {
    write(ByteView(bytes + offset, count));
}

void LLOutputStream::write(const char* bytes, std::size_t offset, std::size_t count) {
    write(tabulon::asBytes({bytes + offset, count}));
}

void LLOutputStream::overwrite(std::size_t position, ByteView bytes) {
    if (stream_ == nullptr) return;
    const std::streampos end = stream_->tellp();
    stream_->seekp(end - static_cast<std::streamoff>(size_ - position));
    stream_->write(asText(bytes).data(), std::ssize(bytes));
    stream_->seekp(end);
}

std::size_t LLOutputStream::read(std::span<std::uint8_t> bytes) {
    if (stream_ == nullptr) return 0;
    return stream_->rdbuf()->sgetn(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
}

Bytes LLOutputStream::toByteArray() {
    Bytes bytes(stream_ != nullptr ? lengthOf(*stream_) : 0);
    bytes.resize(read(bytes));
    return bytes;
}

void LLOutputStream::writeTo(LLOutputStream& other) {
    if (owned_) other.write(toByteArray());
}

int LLOutputStream::seek(std::int64_t offset, int origin) {
    constexpr std::array kOrigins{std::ios::beg, std::ios::cur, std::ios::end};
    if (origin < 0 || origin >= std::ssize(kOrigins)) return 1;
    if (stream_ != nullptr) stream_->seekg(offset, kOrigins[origin]);
    return 0;
}

std::int64_t LLOutputStream::tell() {
    return stream_ != nullptr ? std::streamoff(stream_->tellg()) : -1;
}

LLInputStream::LLInputStream() = default;
LLInputStream::LLInputStream(std::istream& stream) : stream_(&stream) {}
LLInputStream::LLInputStream(const unsigned char* bytes, std::size_t length)
    : owned_(std::make_unique<ViewStream>(ByteView(bytes, length))), stream_(owned_.get()) {}
LLInputStream::LLInputStream(const std::string& path)
    : owned_(std::make_unique<std::ifstream>(path, std::ios::binary)), stream_(owned_.get()) {}
LLInputStream::~LLInputStream() = default;

int LLInputStream::read() {
    return stream_ != nullptr ? stream_->get() : -1;
}

std::size_t LLInputStream::read(char* bytes, std::size_t offset, std::size_t count) {
    if (stream_ == nullptr) return 0;
    stream_->read(bytes + offset, static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(stream_->gcount());
}

int LLInputStream::skip(std::int64_t count) {
    return stream_ != nullptr && stream_->seekg(count, std::ios::cur).good() ? 0 : 1;
}

std::size_t LLInputStream::size() {
    return stream_ != nullptr ? lengthOf(*stream_) : 0;
}

void LLInputStream::close() {
    if (auto* file = dynamic_cast<std::ifstream*>(owned_.get()))
        file->close();
    else if (stream_ != nullptr)
        stream_->setstate(std::ios::failbit);
}

}  // namespace Ledgerloom
