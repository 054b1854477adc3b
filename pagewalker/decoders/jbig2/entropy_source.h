// The coded data of a symbol dictionary or text region, in either of its two codings.
#pragma once

#include "pagewalker/decoders/jbig2/arith_decoder.h"
#include "pagewalker/decoders/jbig2/huffman_table.h"

namespace jbig2 {

// One kind of integer: its table in Huffman coding, its contexts in arithmetic coding.
struct IntegerField {
    const Jbig2HuffmanTable* table = nullptr;
    Jbig2IntDecoder contexts;
};

class EntropySource {
public:
    EntropySource(ByteView data, bool huffman)
        : data_(data), huffman_(huffman), bits_(data), decoder_(data) {}

    bool isHuffman() const { return huffman_; }
    BitCursor& bits() { return bits_; }
    Jbig2ArithDecoder& decoder() { return decoder_; }

    // Nothing for the out-of-band value.
    std::optional<std::int64_t> readUnlessEnded(IntegerField& field) {
        return huffman_ ? field.table->decode(bits_) : field.contexts.decode(decoder_);
    }

    std::int64_t read(IntegerField& field) {
        const auto value = readUnlessEnded(field);
        require(value.has_value());
        return *value;
    }

    // A value that Huffman coding stores as plain bits.
    std::int64_t readPlain(IntegerField& field, unsigned bitCount) {
        return huffman_ ? bits_.read(bitCount) : read(field);
    }

    // In Huffman coding, the bytes from the next byte boundary on.
    ByteView takeBytes(std::int64_t count) {
        require(count >= 0);
        bits_.alignToByte();
        const std::size_t start = bits_.bytesUsed();
        bits_.skip(8 * static_cast<std::size_t>(count));
        return data_.subspan(start, static_cast<std::size_t>(count));
    }

private:
    ByteView data_;
    bool huffman_;
    BitCursor bits_;
    Jbig2ArithDecoder decoder_;
};

}  // namespace jbig2
