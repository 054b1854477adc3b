// XMP packets (ISO 16684-1) and their streams.
#include "inkwell/security/xmp_metadata.h"

#include <fmt/format.h>

#include "common/unicode.h"

namespace inkwell {
namespace {

// Builds XMP packets as text and writes them as metadata streams. The helpers work from the inside
// out: each result is finished XML that the next one inserts as it is, so free text has to go
// through escaped exactly once, at the innermost step. A document's packet joins one description
// for each group of properties, and a font's packet has two. Only PDF/A documents get a document
// packet, which is built when the catalog is written.
struct Namespace {
    std::string_view prefix, uri;
};

constexpr Namespace kPdfAId = {"pdfaid", "http://www.aiim.org/pdfa/ns/id/"};
constexpr Namespace kPdf = {"pdf", "http://ns.adobe.com/pdf/1.3/"};
constexpr Namespace kXmp = {"xmp", "http://ns.adobe.com/xap/1.0/"};
// The same URI as xmp under another prefix. To an XML parser both prefixes give the same names, so
// the choice affects only the text. It has to follow kXmp, whose URI it takes.
constexpr Namespace kXap = {"xap", kXmp.uri};
constexpr Namespace kXmpRights = {"xmpRights", "http://ns.adobe.com/xap/1.0/rights/"};
constexpr Namespace kDublinCore = {"dc", "http://purl.org/dc/elements/1.1/"};
constexpr Namespace kExtension = {"pdfaExtension", "http://www.aiim.org/pdfa/ns/extension/"};
constexpr Namespace kSchema = {"pdfaSchema", "http://www.aiim.org/pdfa/ns/schema#"};
constexpr Namespace kProperty = {"pdfaProperty", "http://www.aiim.org/pdfa/ns/property#"};

constexpr std::string_view kDefaultLanguage = "x-default";

/// Fit for element text and for attribute values, without the characters that XML forbids.
std::string escaped(std::u16string_view text) {
    // One pass over the input, so the ampersand of a replacement is not replaced again; escaping a
    // text twice would do just that. Apostrophes can stay, because the attributes written here are
    // in double quotes.
    std::u16string xml;
    for (const char16_t unit : XmlCharacters(text)) {
        switch (unit) {
        case u'&': xml += u"&amp;"; break;
        case u'<': xml += u"&lt;"; break;
        case u'>': xml += u"&gt;"; break;
        case u'"': xml += u"&quot;"; break;
        case u'\r': xml += u"&#13;"; break;  // A parser would read a bare one as a line feed.
        default: xml += unit;
        }
    }
    return tabulon::toUtf8(xml);
}

// Goes through UTF-16 so that both overloads follow the same rules.
std::string escaped(std::string_view utf8) {
    return escaped(tabulon::toUtf16(utf8));
}

// The content is inserted unchanged. Callers pass escaped text, finished XML, or plain values that
// hold no special characters.
std::string property(std::string_view name, std::string_view xml) {
    return fmt::format("<{0}>{1}</{0}>\n", name, xml);
}

/// `container` is rdf:Alt, rdf:Bag or rdf:Seq.
std::string listProperty(std::string_view name, std::string_view container,
                         std::string_view items) {
    // The items must be complete rdf:li elements, as item, itemIn and resource give them.
    return fmt::format("<{0}>\n<{1}>\n{2}</{1}>\n</{0}>\n", name, container, items);
}

std::string item(std::u16string_view text) {
    return property("rdf:li", escaped(text));
}

// For rdf:Alt, where the items are told apart by language. Items of rdf:Bag and rdf:Seq need none
// and come from item.
std::string itemIn(std::string_view language, std::u16string_view text) {
    return fmt::format("<rdf:li xml:lang=\"{}\">{}</rdf:li>\n", escaped(language), escaped(text));
}

// An item that is a record of properties instead of text. The parse type saves a nested
// rdf:Description.
std::string resource(std::string_view properties) {
    return fmt::format("<rdf:li rdf:parseType=\"Resource\">\n{}</rdf:li>\n", properties);
}

// The list must name each prefix used in the properties, other than rdf, which packet declares
// around all descriptions. A prefix left out would make the packet unreadable to a namespace-aware
// parser. The empty rdf:about stands for the thing that carries the packet.
std::string description(std::initializer_list<Namespace> namespaces, std::string_view properties) {
    std::string xml = "<rdf:Description rdf:about=\"\"";
    for (const auto& [prefix, uri] : namespaces)
        xml += fmt::format("\nxmlns:{}=\"{}\"", prefix, uri);
    return fmt::format("{}>\n{}</rdf:Description>\n", xml, properties);
}

std::string packet(std::string_view descriptions) {
    // The bytes in the begin attribute are a byte order mark in UTF-8, from which a scanner can
    // tell the encoding. All the literals form one format string, so a brace added to them would
    // have to be doubled.
    return fmt::format(
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "{}"
        "</rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>",
        descriptions);
}

std::string identification(PdfAKind level) {
    return description({kPdfAId},
                       property("pdfaid:part", "1") + property("pdfaid:amd", "ISO 19005-1:2005") +
                           property("pdfaid:conformance", level == PdfAKind::A1a ? "A" : "B"));
}

std::string pdfProperties(const DocumentInfo& info) {
    // Producer and Trapped are always written, Keywords only if there are some. kTrapped goes in
    // unescaped and must stay plain text.
    std::string properties = property("pdf:Producer", escaped(kProducer));
    if (!info.keywords.empty()) properties += property("pdf:Keywords", escaped(info.keywords));
    return description({kPdf}, properties + property("pdf:Trapped", kTrapped));
}

std::string basicProperties(const DocumentInfo& info) {
    // Both dates come from the same value, so they always agree. CreatorTool is written even when
    // it is empty.
    return description({kXap}, property("xap:CreatorTool", escaped(info.creator)) +
                                   property("xap:ModifyDate", info.xmpDate) +
                                   property("xap:CreateDate", info.xmpDate));
}

// pdf:Trapped is newer than the XMP that PDF/A-1 refers to, so it has to be declared.
std::string trappedDeclaration() {
    const std::string trapped = property("pdfaProperty:category", "internal") +
                                property("pdfaProperty:description",
                                         "A name object indicating whether the document has been "
                                         "modified to include trapping information") +
                                property("pdfaProperty:name", "Trapped") +
                                property("pdfaProperty:valueType", "Text");
    // The declaration nests: the property's record goes into the schema's list, and the schema's
    // record into the list of schemas. URI and prefix are taken from kPdf so that they match what
    // pdfProperties uses.
    const std::string schema = property("pdfaSchema:namespaceURI", kPdf.uri) +
                               property("pdfaSchema:prefix", kPdf.prefix) +
                               property("pdfaSchema:schema", "Adobe PDF Schema") +
                               listProperty("pdfaSchema:property", "rdf:Seq", resource(trapped));
    return description({kExtension, kSchema, kProperty},
                       listProperty("pdfaExtension:schemas", "rdf:Bag", resource(schema)));
}

std::string dublinCoreProperties(const DocumentInfo& info, std::string_view language) {
    // The description is written even for an empty subject, while an empty title or author is left
    // out below.
    std::string properties =
        property("dc:format", "application/pdf") +
        listProperty("dc:description", "rdf:Alt", itemIn(kDefaultLanguage, info.subject));
    if (!info.title.empty()) {
        // The default item is the one that PDF/A compares with /Title.
        std::string titles = itemIn(kDefaultLanguage, info.title);
        // With the language de-DE the title appears twice, as x-default and as de-DE. Without this
        // test, a language of x-default would give two items for the same language.
        if (!language.empty() && language != kDefaultLanguage)
            titles += itemIn(language, info.title);
        properties += listProperty("dc:title", "rdf:Alt", titles);
    }
    if (!info.author.empty())
        properties += listProperty("dc:creator", "rdf:Seq", item(info.author));
    return description({kDublinCore}, properties);
}

}  // namespace

std::string BuildPdfaXmpPacket(const DocumentInfo& info, PdfAKind level,
                               std::string_view language) {
    // pdfProperties and trappedDeclaration belong together: the second declares a property that
    // the first writes. The language affects only the title.
    return packet(identification(level) + pdfProperties(info) + basicProperties(info) +
                  trappedDeclaration() + dublinCoreProperties(info, language));
}

std::string BuildFontXmpPacket(const FontRights& font) {
    // Fields the font leaves empty are still written, as empty elements.
    const std::string rights =
        property("xmpRights:Copyright", escaped(font.copyright)) +
        property("xmpRights:Marked", "True") +
        listProperty("xmpRights:Owner", "rdf:Bag", item(font.manufacturer)) +
        listProperty("xmpRights:UsageTerms", "rdf:Alt", itemIn(kDefaultLanguage, font.license));
    // Two descriptions, each declaring just the namespace that its own properties use.
    return packet(description({kXmpRights}, rights) +
                  description({kXmp}, property("xmp:Title", escaped(font.fontName))));
}

ObjectRef WriteMetadataStream(DocumentCore& core, std::string_view packet) {
    return core.objects.add(ObjectKind::Direct, [&] {
        auto dictionary = core.tokens.dictionary();
        // These entries go first, because the same dictionary is then handed on to be written with
        // the stream's data.
        dictionary.name("Type", "Metadata");
        dictionary.name("Subtype", "XML");
        core.streams.writeScannableStream(dictionary, packet);
    });
}

void writeDocumentMetadata(DocumentCore& core, Dictionary& catalog) {
    if (!core.options.isPdfA()) return;
    // The information and the language are read only now, so changes made before the catalog is
    // written still count.
    const std::string xmp = BuildPdfaXmpPacket(core.info, core.options.version.pdfA,
                                               core.catalog.settings.DocumentLanguage);
    catalog.reference("Metadata", WriteMetadataStream(core, xmp));
}

}  // namespace inkwell
