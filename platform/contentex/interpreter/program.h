// A content stream, parsed into operators with their operands.
#pragma once

#include <array>

#include "platform/contentex/images/image_source.h"

namespace tabulon::platform {

/// An operator's letters, packed so that a `switch` can tell operators apart.
using OperatorCode = std::uint32_t;

/// 0 for a word too long to be an operator.
constexpr OperatorCode operatorCode(std::string_view word) {
    OperatorCode code = 0;
    for (const char letter : word.size() <= 3 ? word : std::string_view())
        code = code << 8 | static_cast<std::uint8_t>(letter);
    return code;
}

constexpr OperatorCode operator""_op(const char* word, std::size_t length) {
    return operatorCode({word, length});
}

/// Brackets are dropped, so the elements of an array are operands like any other.
struct Operand {
    enum class Kind : std::uint8_t { Number, Name, String, Dictionary, InlineImage };

    double number = 0;
    /// Of a name's or string's bytes; an inline image's index. Dictionaries are not kept.
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    Kind kind = Kind::Number;
};

class Program;

/// The operands of one operator. Surplus ones in front are ignored; for one that is missing or of
/// the wrong kind the accessors throw ContentError.
class Operands {
public:
    Operands(const Program& program, std::span<const Operand> all) : program_(program), all_(all) {}

    std::span<const Operand> all() const { return all_; }
    const Operand& last() const { return all_.empty() ? throwBroken() : all_.back(); }
    Operands onlyLast() const { return {program_, {&last(), 1}}; }
    Operands withoutLast() const { return {program_, all_.first(&last() - all_.data())}; }

    template <std::size_t Count>
    std::array<double, Count> numbers() const {
        if (all_.size() < Count) throwBroken();
        std::array<double, Count> values{};
        for (std::size_t i = 0; i < Count; ++i)
            values[i] = expect(all_[all_.size() - Count + i], Operand::Kind::Number).number;
        return values;
    }
    double number() const { return numbers<1>()[0]; }
    Matrix matrix() const {
        const auto [a, b, c, d, e, f] = numbers<6>();
        return {a, b, c, d, e, f};
    }
    std::string_view name() const { return text(expect(last(), Operand::Kind::Name)); }
    std::string_view text(const Operand& operand) const;
    const ImageSource& inlineImage() const;

private:
    [[noreturn]] static const Operand& throwBroken();
    static const Operand& expect(const Operand& operand, Operand::Kind kind) {
        return operand.kind == kind ? operand : throwBroken();
    }

    const Program& program_;
    std::span<const Operand> all_;
};

class Program {
public:
    struct Instruction {
        OperatorCode code;
        std::uint32_t firstOperand;
        std::uint32_t operandCount;
    };

    /// Replaces the program, keeping its memory. Never fails: see `problem`.
    void parse(const VELLUM::Decoded& content);

    std::span<const Instruction> instructions() const { return instructions_; }
    Operands operandsOf(const Instruction& instruction) const {
        return {*this,
                std::span(operands_).subspan(instruction.firstOperand, instruction.operandCount)};
    }
    /// Why part of the content is missing; empty when all is there.
    std::string_view problem() const { return problem_; }
    std::size_t memorySize() const;

private:
    friend class Operands;
    friend class ProgramParser;

    std::vector<Instruction> instructions_;
    std::vector<Operand> operands_;
    std::string text_;
    std::vector<ImageSource> inlineImages_;
    std::string_view problem_;
};

inline std::string_view Operands::text(const Operand& operand) const {
    return {program_.text_.data() + operand.offset, operand.length};
}

}  // namespace tabulon::platform
