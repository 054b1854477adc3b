// Parsing content streams.
#include "platform/contentex/interpreter/program.h"

#include <pagewalker/parser.h>

#include <algorithm>

#include "platform/contentex/interpreter/inline_image.h"

namespace tabulon::platform {
namespace {

using VELLUM::Token;
using VELLUM::TokenKind;

// The lookup table is built from this list. Entries need one to three characters, as
// operatorCode() gives 0 for anything else.
constexpr std::array kOperators{
    "b"_op,   "B"_op,  "b*"_op, "B*"_op,  "BDC"_op, "BI"_op, "BMC"_op, "BT"_op, "BX"_op,
    "c"_op,   "cm"_op, "CS"_op, "cs"_op,  "d"_op,   "d0"_op, "d1"_op,  "Do"_op, "DP"_op,
    "EMC"_op, "ET"_op, "EX"_op, "f"_op,   "F"_op,   "f*"_op, "G"_op,   "g"_op,  "gs"_op,
    "h"_op,   "i"_op,  "j"_op,  "J"_op,   "K"_op,   "k"_op,  "l"_op,   "m"_op,  "M"_op,
    "MP"_op,  "n"_op,  "q"_op,  "Q"_op,   "re"_op,  "RG"_op, "rg"_op,  "ri"_op, "s"_op,
    "S"_op,   "SC"_op, "sc"_op, "SCN"_op, "scn"_op, "sh"_op, "T*"_op,  "Tc"_op, "Td"_op,
    "TD"_op,  "Tf"_op, "Tj"_op, "TJ"_op,  "TL"_op,  "Tm"_op, "Tr"_op,  "Ts"_op, "Tw"_op,
    "Tz"_op,  "v"_op,  "w"_op,  "W"_op,   "W*"_op,  "y"_op,  "'"_op,   "\""_op};

/// Every operator is met many times in a page: a table that a code hashes into finds it soonest.
constexpr std::size_t kOperatorSlots = 256;

// Multiplies modulo 2^32 and keeps the top 8 bits, which gives 0 to 255 and so must match
// `kOperatorSlots`. For "q", code 113, the slot is 214.
constexpr std::size_t slotOf(OperatorCode code) {
    constexpr std::uint32_t kSpread = 0x9E3779B1;
    return static_cast<std::uint32_t>(code * kSpread) >> 24;
}

/// 0, which no operator's code is, marks a free slot.
constexpr auto kOperatorTable = [] {
    std::array<OperatorCode, kOperatorSlots> table{};
    for (const OperatorCode code : kOperators) {
        // A taken slot sends the code to the next free one, wrapping round at the end.
        std::size_t slot = slotOf(code);
        while (table[slot] != 0) slot = (slot + 1) % kOperatorSlots;
        table[slot] = code;
    }
    return table;
}();

bool isOperator(std::string_view word) {
    const OperatorCode code = operatorCode(word);
    if (code == 0) return false;
    // Follows the same path as the filling and stops at the first free slot. The table must
    // therefore never be full, or an unknown word would search forever.
    for (std::size_t slot = slotOf(code); kOperatorTable[slot] != 0;
         slot = (slot + 1) % kOperatorSlots)
        if (kOperatorTable[slot] == code) return true;
    return false;
}

/// The operator at the start of a word that lacks a space, as in "Qq" or "l10"; empty if none.
std::string_view leadingOperator(std::string_view word) {
    constexpr std::size_t kMaxJoinedWord = 32;
    // Tries the longest prefix first. For "l10", "l1" is no operator, but "l" is and "10" starts
    // like a number, so "l" is returned. "qqq" gives nothing, because "qq" is neither an operator
    // nor a number.
    for (std::size_t length = 3; length > 0 && word.size() <= kMaxJoinedWord; --length) {
        if (length >= word.size() || !isOperator(word.substr(0, length))) continue;
        const std::string_view rest = word.substr(length);
        if (isOperator(rest) || rest.find_first_of("0123456789-.") == 0)
            return word.substr(0, length);
    }
    return {};
}

}  // namespace

// Collects operands until an operator claims them. Those from `firstPending_` on are still
// unclaimed, and addInstruction() moves that mark forward. The scanner is shared with the object
// parser and the inline image reader, so each goes on where the other stopped.
class ProgramParser {
public:
    ProgramParser(ByteView content, Program& program) : scanner_(content), program_(program) {}

    void parse() {
        for (Token token = scanner_.next(); token.kind != TokenKind::End; token = scanner_.next()) {
            if (++tokenCount_ > kMaxProgramTokens) {
                // What was parsed so far is kept and can still be run.
                program_.problem_ = "the content is too long";
                return;
            }
            add(token);
        }
    }

private:
    /// An inline image takes the memory of many plain operands.
    static constexpr std::size_t kTokensPerImage = 32;

    void add(const Token& token) {
        switch (token.kind) {
        case TokenKind::Integer:
        case TokenKind::Real: return program_.operands_.push_back({.number = token.number});
        case TokenKind::Name: return addText(Operand::Kind::Name, token);
        case TokenKind::LiteralString:
        case TokenKind::HexString: return addText(Operand::Kind::String, token);
        // A flag and not a depth: the first closing bracket ends the array, however many were
        // opened.
        case TokenKind::ArrayBegin: inArray_ = true; return;
        case TokenKind::ArrayEnd: inArray_ = false; return;
        case TokenKind::DictionaryBegin: return skipDictionary();
        case TokenKind::Keyword: return addKeyword(token.text);
        default: return;
        }
    }

    void addText(Operand::Kind kind, const Token& token) {
        const std::string_view text = token.value(scratch_);
        // Offsets are stored rather than pointers, because `text_` may move as it grows. The
        // offset is its size before the new text is appended.
        program_.operands_.push_back({.offset = static_cast<std::uint32_t>(program_.text_.size()),
                                      .length = static_cast<std::uint32_t>(text.size()),
                                      .kind = kind});
        program_.text_ += text;
    }

    /// Only marked content has dictionaries, so one that is never closed ends at its operator.
    void skipDictionary() {
        // Stands in for the contents, which are dropped, so that the operator still finds an
        // operand in this place.
        program_.operands_.push_back({.kind = Operand::Kind::Dictionary});
        for (int depth = 1; depth > 0;) {
            const Token token = scanner_.next();
            if (token.kind == TokenKind::End) return;
            if (token.isKeyword("BDC") || token.isKeyword("DP"))
                return addInstruction(operatorCode(token.text), pendingCount());
            if (token.kind == TokenKind::DictionaryBegin) ++depth;
            if (token.kind == TokenKind::DictionaryEnd) --depth;
        }
    }

    void addInlineImage() {
        std::vector<ImageSource>& images = program_.inlineImages_;
        // The index is taken before the image is appended, so it points at the new entry.
        program_.operands_.push_back({.offset = static_cast<std::uint32_t>(images.size()),
                                      .kind = Operand::Kind::InlineImage});
        // The entries up to ID are parsed first, which leaves the scanner where the image reader
        // has to start.
        images.push_back(readInlineImage(objects_.parseEntriesUntil("ID"), scanner_));
        tokenCount_ += kTokensPerImage;
    }

    void addKeyword(std::string_view word) {
        if (!isOperator(word)) {
            // Taken before `word` is shortened. If "Qq" starts at 100, the scanner stands at 102
            // and is set back to 101, so "q" is read as the next word.
            const std::size_t start = scanner_.position() - word.size();
            word = leadingOperator(word);
            if (word.empty()) return skipUnknown();
            scanner_.seek(start + word.size());
        }
        // In `[(A) 5 Tc (B)] TJ`, Tc finds two pending operands. A TJ is added for (A), Tc takes
        // the 5, and (B) waits for the final TJ. Other operators end an array left open.
        const OperatorCode code = operatorCode(word);
        // Some producers change the spacing in the middle of a TJ array.
        if (inArray_ && (code == "Tc"_op || code == "Tw"_op) && pendingCount() > 0)
            addInstruction("TJ"_op, pendingCount() - 1);
        else
            inArray_ = false;
        // The image must be added before the instruction, so that BI claims it as its operand.
        if (code == "BI"_op) addInlineImage();
        if (code == "BX"_op || code == "EX"_op) tolerant_ = code == "BX"_op;
        addInstruction(code, pendingCount());
    }

    void skipUnknown() {
        // Within an array a stray word is passed over and the elements stay. Elsewhere the pending
        // operands are dropped, or the next operator would receive them.
        if (inArray_) return;
        if (!tolerant_ && program_.problem_.empty()) program_.problem_ = "an operator is unknown";
        program_.operands_.resize(firstPending_);
    }

    std::uint32_t pendingCount() const { return program_.operands_.size() - firstPending_; }

    // Claims operands from the front of the pending ones; any left over stay for the next
    // instruction.
    void addInstruction(OperatorCode code, std::uint32_t operandCount) {
        program_.instructions_.push_back({code, firstPending_, operandCount});
        firstPending_ += operandCount;
    }

    VELLUM::TextScanner scanner_;
    VELLUM::ObjectParser objects_{scanner_};
    Program& program_;
    std::string scratch_;
    std::size_t tokenCount_ = 0;
    std::uint32_t firstPending_ = 0;
    bool inArray_ = false;
    /// Between BX and EX, where unknown operators are no fault.
    bool tolerant_ = false;
};

void Program::parse(const VELLUM::Decoded& content) {
    instructions_.clear();
    operands_.clear();
    text_.clear();
    inlineImages_.clear();
    // Data from a damaged stream is still parsed. `problem_` is a view, so it must refer to text
    // that outlives the program, such as a literal.
    problem_ = content.ok() ? "" : "a content stream is damaged";
    ProgramParser(content.data, *this).parse();
}

std::size_t Program::memorySize() const {
    // Counts capacity rather than size, since parse() keeps the memory of earlier contents.
    std::size_t size = sizeof(Program) + instructions_.capacity() * sizeof(Instruction) +
                       operands_.capacity() * sizeof(Operand) + text_.capacity();
    for (const ImageSource& image : inlineImages_) size += sizeof image + image.inlineData->size();
    return size;
}

// Declared to return an operand so that it can stand in a conditional expression beside a real
// one.
const Operand& Operands::throwBroken() {
    throw ContentError("an operator lacks its operands");
}

const ImageSource& Operands::inlineImage() const {
    return program_.inlineImages_[expect(last(), Operand::Kind::InlineImage).offset];
}

}  // namespace tabulon::platform
