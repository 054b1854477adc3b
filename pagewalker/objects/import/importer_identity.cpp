// The page importer: what the source says of itself, and its fingerprint.
#include <pagewalker/filter_chain.h>
#include <pagewalker/page_importer.h>

#include <algorithm>
#include <limits>

#include "common/ascii.h"
#include "common/md5.h"

namespace VELLUM {
namespace {

struct Flavour {
    std::u16string_view mark;
    PL_Version version;
};

constexpr std::u16string_view kPdfX1a2001 = u"PDF/X-1a:2001";
constexpr Flavour kPdfXFlavours[] = {
    {u"PDF/X-1:2001", PL_PDFX_1_2001}, {kPdfX1a2001, PL_PDFX_1A_2001},
    {u"PDF/X-3:2002", PL_PDFX_3_2002}, {u"PDF/X-1a:2003", PL_PDFX_1A_2003},
    {u"PDF/X-2:2003", PL_PDFX_2_2003}, {u"PDF/X-3:2003", PL_PDFX_3_2003},
};
constexpr Flavour kPdfAFlavours[] = {{u"PDF/A-1a", PL_PDFA_1A}, {u"PDF/A-1b", PL_PDFA_1B}};
constexpr int kNoFlavour = 0;

bool containsText(const CObj& string, std::u16string_view mark) {
    return string.text().find(mark) != std::u16string::npos;
}

int flavourNamedBy(const CObj& claim, std::span<const Flavour> flavours, PL_Version unknown) {
    for (const auto& [mark, version] : flavours)
        if (containsText(claim, mark)) return version;
    return unknown;
}

bool hasIntent(const CObj& catalog, std::string_view subtype) {
    return std::ranges::any_of(catalog["OutputIntents"].items(), [&](const CObj& intent) {
        return intent.resolved()["S"].isName(subtype);
    });
}

int pdfXFlavour(const CObj& info, const CObj& catalog) {
    const CObj& claim = info["GTS_PDFXVersion"];
    if (!claim.isString()) return hasIntent(catalog, "GTS_PDFX") ? PL_PDFX_1A_2001 : kNoFlavour;
    const int flavour = flavourNamedBy(claim, kPdfXFlavours, PL_PDFX);
    const bool narrowed =
        flavour == PL_PDFX_1_2001 && containsText(info["GTS_PDFXConformance"], kPdfX1a2001);
    return narrowed ? PL_PDFX_1A_2001 : flavour;
}

int pdfAFlavour(const CObj& info, const CObj& catalog) {
    const CObj& claim = info["GTS_PDFAVersion"];
    if (!claim.isString()) return hasIntent(catalog, "GTS_PDFA1") ? PL_PDFA_1A : kNoFlavour;
    return flavourNamedBy(claim, kPdfAFlavours, PL_PDFA);
}

// The ELF hash, with signed bytes.
std::int32_t textHash(std::string_view text) {
    std::uint32_t hash = 0;
    for (const char byte : text) {
        hash = (hash << 4) + static_cast<std::uint32_t>(static_cast<std::int8_t>(byte));
        const std::uint32_t top = hash & 0xF0000000;
        hash ^= top >> 24 ^ top;
    }
    return static_cast<std::int32_t>(hash);
}

std::string identifierText(const CObj& id) {
    constexpr std::size_t kBytesPerLine = 80;
    constexpr std::size_t kMaxLength = 256;
    std::string text;
    std::size_t count = 0;
    for (const std::string_view part : {id[0].string(), id[1].string()}) {
        for (const std::uint8_t byte : tabulon::asBytes(part.substr(0, part.find('\0')))) {
            if (count > 0 && count % kBytesPerLine == 0) text += '\n';
            tabulon::appendHexDigits(text, byte);
            ++count;
        }
    }
    return text.substr(0, kMaxLength);
}

}  // namespace

bool CVellumPage::isMarked() const {
    return catalog()["MarkInfo"]["Marked"].boolean();
}

PL_Version CVellumPage::getVersion() const {
    const CObj& info = trailer()["Info"];
    if (!info.isDictionary()) return headerVersion_;
    const int x = pdfXFlavour(info, catalog());
    const int a = pdfAFlavour(info, catalog());
    // Two flavours share a bit only when both are based on PDF 1.4, and only then do they combine.
    if ((x & a) != 0) return static_cast<PL_Version>(x | a);
    if (x != kNoFlavour) return static_cast<PL_Version>(x);
    return a != kNoFlavour ? static_cast<PL_Version>(a) : headerVersion_;
}

CFileKey CVellumPage::getFileKey() const {
    std::string described;
    for (const char* key : {"Title", "Author", "Creator", "CreationDate", "ModDate", "Producer"})
        described += trailer()["Info"][key].string();
    const ByteView bytes = sourceFile_ ? sourceFile_->bytes() : ByteView();
    return {identifierText(trailer()["ID"]), static_cast<std::int64_t>(bytes.size()),
            getPageCount(), textHash(described), tabulon::MD5Digest(bytes)};
}

// Every entry counts, whether a direct dictionary or a reference, so that none is lost.
unsigned short CVellumPage::getOutputIntentsCount() const {
    return static_cast<unsigned short>(std::min<std::size_t>(
        catalog()["OutputIntents"].size(), std::numeric_limits<unsigned short>::max()));
}

const CObj& CVellumPage::outputIntent(unsigned short index) const {
    return hasFileKey() ? catalog()["OutputIntents"][index] : CObj::null();
}

void CVellumPage::getOPIInfo(unsigned short index, std::u16string& text) const {
    text = outputIntent(index)["Info"].text();
}

void CVellumPage::getOPIOutputCondition(unsigned short index, std::u16string& text) const {
    text = outputIntent(index)["OutputCondition"].text();
}

std::string CVellumPage::getOPIOutputConditionIdentifier(unsigned short index) const {
    return std::string(outputIntent(index)["OutputConditionIdentifier"].string());
}

std::string CVellumPage::getOPIRegistryName(unsigned short index) const {
    return std::string(outputIntent(index)["RegistryName"].string());
}

std::string CVellumPage::getOPIS(unsigned short index) const {
    const CObj& subtype = outputIntent(index)["S"];
    return subtype.isName() ? std::string("/").append(subtype.name()) : std::string();
}

std::string CVellumPage::getOPIDestOutputProfile(unsigned short index) const {
    const Decoded profile = streamData(outputIntent(index)["DestOutputProfile"]);
    return profile.ok() ? std::string(tabulon::asText(profile.data)) : std::string();
}

}  // namespace VELLUM
