// The information dictionary and the identifier's digest.
#include "inkwell/core/document_info.h"

#include <array>

#include "common/md5.h"
#include "common/unicode.h"

namespace inkwell {
namespace {

// Texts join the identifier's input only while it stays below this many code units.
constexpr std::size_t kIdInputLimit = 2048;

void writePdfXIdentification(Dictionary& info, PdfXKind kind) {
    constexpr std::array<std::string_view, 7> kNames = {"",
                                                        "PDF/X-1:2001",
                                                        "PDF/X-1a:2001",
                                                        "PDF/X-3:2002",
                                                        "PDF/X-1a:2003",
                                                        "PDF/X-2:2003",
                                                        "PDF/X-3:2003"};
    const auto nameOf = [&](PdfXKind flavour) {
        return kNames.at(static_cast<std::size_t>(flavour));
    };
    // ISO 15930-1 treats X-1a as a conformance level of X-1.
    const bool isLevel = kind == PdfXKind::X1a_2001;
    info.stringIfSet("GTS_PDFXVersion", nameOf(isLevel ? PdfXKind::X1_2001 : kind));
    if (isLevel) info.string("GTS_PDFXConformance", nameOf(kind));
}

}  // namespace

std::u16string XmlCharacters(std::u16string_view text) {
    std::u16string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (tabulon::isHighSurrogate(unit) && i + 1 < text.size() &&
            tabulon::isLowSurrogate(text[i + 1])) {
            kept.append(text.substr(i++, 2));
        } else if (unit == u'\t' || unit == u'\n' || unit == u'\r' ||
                   (unit >= u' ' && unit < u'\uFFFE' && !tabulon::isHighSurrogate(unit) &&
                    !tabulon::isLowSurrogate(unit))) {
            kept += unit;
        }
    }
    return kept;
}

void DocumentInfo::update(const PL_InfoTD& texts) {
    const auto take = [](std::u16string& entry, const char16_t* text) {
        if (text && *text) entry = text;
    };
    take(author, texts.author);
    take(creator, texts.creator);
    take(title, texts.title);
    take(subject, texts.subject);
    take(keywords, texts.keywords);
}

void DocumentInfo::BuildDocumentId(const Environment& environment) {
    const LocalTime now = environment.now();
    pdfDate = now.pdfDate();
    xmpDate = now.xmpDate();

    std::u16string input = tabulon::toUtf16(environment.newUuid() + pdfDate + pdfDate);
    for (const std::u16string* text : {&author, &creator, &keywords, &subject, &title}) {
        if (input.size() + text->size() < kIdInputLimit) input += *text;
    }
    DocumentId = tabulon::asText(
        tabulon::MD5Digest(tabulon::toUtf16Bytes(input, tabulon::ByteOrder::Little)));
}

void DocumentInfo::WriteInfoDict(TokenWriter& tokens, const VersionInfo& version) const {
    // PDF/A wants the metadata to say the same.
    const bool xmlOnly = version.pdfA != PdfAKind::None;
    const auto text = [&](std::u16string_view value) {
        return xmlOnly ? XmlCharacters(value) : std::u16string(value);
    };
    auto info = tokens.dictionary();
    info.textIfSet("Author", text(author));
    info.string("CreationDate", pdfDate);
    info.string("ModDate", pdfDate);
    info.textIfSet("Creator", text(creator));
    info.string("Producer", kProducer);
    info.textIfSet("Keywords", text(keywords));
    info.textIfSet("Title", text(title));
    info.textIfSet("Subject", text(subject));
    info.name("Trapped", kTrapped);
    writePdfXIdentification(info, version.pdfX);
}

}  // namespace inkwell
