// A stream buffer of zeros that counts what it hands out, for tests of reading limits.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <streambuf>

namespace tabulon::test {

/// `size` zeros, or zeros without end; a source that cannot seek stands for a pipe.
class ZeroSource : public std::streambuf {
public:
    explicit ZeroSource(std::optional<std::streamoff> size, bool seekable = true)
        : size_(size), seekable_(seekable && size) {}

    /// How many bytes the source has had to produce.
    std::size_t delivered() const { return delivered_; }

private:
    int_type underflow() override {
        if (size_ && position_ >= *size_) return traits_type::eof();
        const std::streamoff count =
            std::min<std::streamoff>(kBlock, size_ ? *size_ - position_ : kBlock);
        setg(block_.data(), block_.data(), block_.data() + count);
        position_ += count;
        delivered_ += static_cast<std::size_t>(count);
        return 0;
    }
    pos_type seekoff(off_type offset, std::ios::seekdir from, std::ios::openmode) override {
        if (!seekable_) return pos_type(-1);
        const std::streamoff base = from == std::ios::beg   ? 0
                                    : from == std::ios::end ? *size_
                                                            : position_ - (egptr() - gptr());
        return seekpos(base + offset, std::ios::in);
    }
    pos_type seekpos(pos_type to, std::ios::openmode) override {
        if (!seekable_ || to < 0 || to > *size_) return pos_type(-1);
        setg(nullptr, nullptr, nullptr);
        position_ = to;
        return to;
    }

    static constexpr std::streamoff kBlock = 4096;
    std::optional<std::streamoff> size_;
    bool seekable_;
    std::streamoff position_ = 0;
    std::size_t delivered_ = 0;
    std::array<char, kBlock> block_{};
};

}  // namespace tabulon::test
