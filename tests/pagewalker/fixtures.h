// Test data for the reader, and what mutool and qpdf make of it.
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pagewalker/filter_chain.h>
#include <pagewalker/source_file.h>

#include "common/bytes.h"
#include "tests/support/command.h"
#include "tests/support/hex.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_judges.h"
#include "tests/support/scratch_folder.h"

namespace VELLUM {

using namespace std::string_literals;
using namespace tabulon::test;
using tabulon::asBytes;
using tabulon::toBytes;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

inline std::string textOf(ByteView bytes) {
    return std::string(tabulon::asText(bytes));
}

// Packs binary digits, ignoring blanks, and fills the last byte with zeros.
std::string packBits(std::string_view digits);

// The same pseudo-random bytes for the same seed.
std::string noise(std::size_t size, unsigned seed = 1);

std::string replaced(std::string text, std::string_view from, std::string_view to);

// A file whose object 3 is this stream.
std::string fileWithStream(std::string_view entries, std::string_view data);

// What our reader and mutool decode from object 3 of a file.
Decoded decodedByUs(const std::string& file, const DecodeOptions& options = {});
std::string decodedByMutool(const std::string& file);

// A file as qpdf rewrites it with these options.
std::string rewritten(const std::string& file, std::vector<std::string> options);

class OpenFile : public CSourFile {
public:
    explicit OpenFile(std::string_view bytes)
        : CSourFile(SourceBytes::fromBytes(toBytes(bytes))), result(openSource()) {}

    // The content of every page, without the carriage return after it.
    std::vector<std::string> contents() const;

    const OpenResult result;
};

}  // namespace VELLUM
