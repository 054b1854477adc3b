// Opening files for import, and writing and placing their pages.
#include "inkwell/import/imported_pages.h"

#include <utility>

#include "common/matrix.h"

namespace inkwell {
namespace {

using tabulon::kQuarterTurn;
using VELLUM::PassWordTypeOU;

constexpr float kDefaultMiterLimit = 10;
constexpr int kAesVersion = 4;
constexpr int kRc4Version = 2;

// The text state of a page's start (ISO 32000-1, table 104), which a placed page may assume.
constexpr std::pair<std::string_view, std::string_view> kInitialTextState[] = {
    {"0", "Tc"}, {"0", "Tw"}, {"100", "Tz"}, {"0", "TL"}, {"0", "Tr"}, {"0", "Ts"},
};

// Turns the area, of `width` by `height` with its lower left corner at the origin, clockwise by
// quarter turns, so that it lies in the positive quadrant again.
CmTD quarterTurns(int turns, double width, double height) {
    switch (turns) {
    case 1: return {0, -1, 1, 0, 0, width};
    case 2: return {-1, 0, 0, -1, width, height};
    case 3: return {0, 1, -1, 0, height, 0};
    default: return {};
    }
}

}  // namespace

void ImportedPages::ImpPdfInitial(std::istream& source, C_ImpPdf** handle, std::u16string name,
                                  std::unique_ptr<std::istream> owned) {
    auto created = std::make_unique<C_ImpPdf>(source, std::move(owned), std::move(name));
    C_ImpPdf& file = *created;
    *handle = created.release();

    if (core_.options.AsciiFilterOption) {
        file.importer = std::make_unique<VELLUM::CVellumPage_Encode>(source, "");
    } else {
        file.importer = std::make_unique<VELLUM::CVellumPage>(source, "");
    }
    VELLUM::CVellumPage& importer = *file.importer;
    if (importer.init() != 0) file.SetImportError(PL_ERR_IMPORT_FILE);

    file.version = importer.getVersion();
    if (const PL_ERROR code = conformance_.CheckImportedConformance(file.version); code != PL_OK)
        file.SetImportError(code);
    file.tagged = importer.isMarked();
    if (structure_.forbidsImport()) file.SetImportError(PL_ERR_TAG_IMPORT);
    if (core_.options.isPdfX() || core_.options.isPdfA()) ImportOutputIntents(file);

    file.pageCount = importer.getPageCount();
    if (file.pageCount == 0) file.SetImportError(PL_ERR_IMPORT_FILE);
    file.sourceKey = importer.getFileKey();

    VELLUM::PASSWORD_TYPE type{};
    if (importer.getSecurity(type, file.security.permissions) != 0)
        file.SetImportError(PL_ERR_IMPORT_FILE);
    switch (importer.SetSourcePassword("")) {
    case PassWordTypeOU::Owner:
    case PassWordTypeOU::Wrong: file.security.needsPassword = true; break;
    case PassWordTypeOU::User:
    case PassWordTypeOU::UserOfOpenFile: file.security.userRightsOnly = true; break;
    default: break;
    }
    handOverEncryptKey(file);
}

void ImportedPages::ImportOutputIntents(C_ImpPdf& file) {
    const VELLUM::CVellumPage& importer = *file.importer;
    for (unsigned short index = 0; index < importer.getOutputIntentsCount(); ++index) {
        OutputIntent intent;
        intent.identifier = importer.getOPIOutputConditionIdentifier(index);
        intent.registryName = importer.getOPIRegistryName(index);
        importer.getOPIInfo(index, intent.info);
        importer.getOPIOutputCondition(index, intent.outputCondition);
        intent.profile = profiles_.loadIfReadable(importer.getOPIDestOutputProfile(index));
        std::string subtype = importer.getOPIS(index);
        if (!subtype.empty()) subtype.erase(0, 1);
        file.outputIntents.push_back(outputIntents_.ImportOutputIntent(intent, subtype));
    }
}

// Without the key, strings and streams of the imported objects would be left clear in an
// encrypted file. The document's key exists once its output is open.
void ImportedPages::handOverEncryptKey(C_ImpPdf& file) const {
    const VELLUM::FileCipher& cipher = security_.fileCipher();
    if (file.keyHandedOver || cipher.method == VELLUM::CryptMethod::None) return;
    file.importer->setObjStreamFlag(core_.options.ObjectStreamOption);
    const int version = cipher.method == VELLUM::CryptMethod::AesV2 ? kAesVersion : kRc4Version;
    const auto* key = reinterpret_cast<const unsigned char*>(cipher.fileKey.data());
    if (file.importer->setEncryptKey(key, static_cast<int>(cipher.fileKey.size()), version) != 0)
        file.SetImportError(PL_ERR_IMPORT_FILE);
    file.keyHandedOver = true;
}

void ImportedPages::Check(C_ImpPdf& file) const {
    file.requireNoImportError();
    if (structure_.forbidsImport()) file.SetImportError(PL_ERR_TAG_IMPORT);
    if (const PL_ERROR code = conformance_.CheckImportedConformance(file.version); code != PL_OK)
        file.SetImportError(code);
    if (MapVersion(file.version).VersionIndex > core_.options.version.VersionIndex)
        file.SetImportError(PL_ERR_IMPORT_VERSION);
    if (file.restricted()) file.SetImportError(PL_ERR_IMPORT_RESTRICTED);
    if (core_.content.isInside(ContentKind::Pattern)) file.SetImportError(PL_ERR_IMPORT_IN_PATTERN);
}

void ImportedPages::SetPgNo(C_ImpPdf& file, int page) {
    file.requireNoImportError();
    file.SetPgNo(page, core_.options.precision);
}

void ImportedPages::Do(C_ImpPdf& file, float x, float y, float width, float height) {
    file.requireNoImportError();
    if (file.restricted()) file.SetImportError(PL_ERR_IMPORT_RESTRICTED);
    const PlacementArea& area = file.placement;
    const PrecisionLevel precision = core_.options.precision;
    if (file.currentPage == 0 || precision.isZero(area.width) || precision.isZero(area.height))
        throw fileError(PL_ERR_IMPORT_PAGE, file.fileName, u".");
    ContentContext& context = core_.content.requireContext();

    const ImportedPageKey key{file.currentPage, area, file.sourceKey};
    auto written = importedPageMap_.find(key);
    if (written == importedPageMap_.end()) {
        const ObjectRef form = core_.objects.NewObjectNumber();
        WritePage(file, form);
        written = importedPageMap_.emplace(key, form).first;
    }

    const int turns = tabulon::normalizeDegrees(file.rotation) / kQuarterTurn;
    double turnedWidth = area.width;
    double turnedHeight = area.height;
    if (turns % 2 != 0) std::swap(turnedWidth, turnedHeight);
    const CmTD placement = quarterTurns(turns, area.width, area.height) *
                           CmTD{width / turnedWidth, 0, 0, height / turnedHeight, x, y};

    ContentWriter& content = core_.content;
    content.PushState();
    content.EmitConcatMatrix(placement);
    resetGraphicsState();
    content.emitWithName(PL_OP_Do, context.resources.addImage(written->second));
    content.PopState();
}

// Inside "q" and "Q", so the caller's state, and what the writer knows of it, come back after.
void ImportedPages::resetGraphicsState() {
    core_.paths.EmitDashPattern({});
    core_.paths.SetLineWidthOp(1);
    core_.content.emitWithInteger(PL_OP_J, 0);
    core_.content.emitWithInteger(PL_OP_j, 0);
    core_.content.emit(PL_OP_M, {kDefaultMiterLimit});

    PF_ColorTD black{PL_CS_DEVICE_GRAY, {0, 0, 0, 0}};
    const OutputIntentList& intents = conformance_.intents;
    if (core_.options.isPdfX() && !intents.entries().empty()) {
        if (intents.HasColorSpace(IccSignature::Rgb, PL_OUTPUT_INTENT_PDFX)) {
            black = {PL_CS_DEVICE_RGB, {0, 0, 0, 0}};
        } else if (intents.HasColorSpace(IccSignature::Cmyk, PL_OUTPUT_INTENT_PDFX)) {
            black = {PL_CS_DEVICE_CMYK, {0, 0, 0, 1}};
        }
    }
    core_.colors.emitDeviceColor(black, PaintSide::Fill);
    core_.colors.emitDeviceColor(black, PaintSide::Stroke);

    // Text state operators may stand outside text objects.
    core_.content.FlushText();
    for (const auto& [value, op] : kInitialTextState) {
        core_.tokens.WriteToken(value);
        core_.tokens.WriteToken(op);
    }
}

void ImportedPages::handOverSharedObjects(C_ImpPdf& file) {
    const auto known = old2NewMap_.find(file.sourceKey);
    if (known == old2NewMap_.end() || file.pairsHandedOver == known->second.size()) return;
    const auto& pairs = known->second;
    file.importer->setOld2NewObjectVector(
        {pairs.begin() + static_cast<std::ptrdiff_t>(file.pairsHandedOver), pairs.end()});
    file.pairsHandedOver = pairs.size();
}

void ImportedPages::WritePage(C_ImpPdf& file, ObjectRef form) {
    handOverEncryptKey(file);
    handOverSharedObjects(file);
    VELLUM::CVellumPage& importer = *file.importer;
    if (importer.setStartObjNo(core_.objects.GetObjectCount()) != 0)
        file.SetImportError(PL_ERR_IMPORT_PAGE);
    core_.objects.ReserveObjectNumbers(static_cast<int>(importer.size()));

    const std::string* resources = nullptr;
    const std::string* contents = nullptr;
    const bool resourcesRead = importer.getPageRes(&resources, form.number) == 0;
    const bool contentsRead = importer.getPageContents(&contents) == 0;

    // The importer counts these objects as handed out, so they are written even if the page
    // cannot be.
    WriteImportedObjects(file);
    auto& pairs = old2NewMap_[file.sourceKey];
    const auto& added = importer.getAddedOld2NewObjects();
    pairs.insert(pairs.end(), added.begin(), added.end());
    file.pairsHandedOver = pairs.size();

    if (!resourcesRead) file.SetImportError(PL_ERR_IMPORT_RESOURCES);
    if (!contentsRead) file.SetImportError(PL_ERR_IMPORT_CONTENTS);
    WriteImportedPageForm(form, file.placement, *resources, *contents);
}

void ImportedPages::WriteImportedObjects(C_ImpPdf& file) {
    VELLUM::CVellumPage& importer = *file.importer;
    for (auto entry = importer.begin(); entry != importer.end(); importer.next(entry)) {
        // An object that the source lacks keeps its number free, and references to it read as
        // null (ISO 32000-1, 7.3.10).
        if (entry->second.empty()) continue;
        const ObjectKind kind = importer.check(entry) ? ObjectKind::Imported : ObjectKind::Direct;
        core_.objects.write(kind, {entry->first.first},
                            [&] { core_.tokens.WriteRaw(entry->second); });
    }
}

void ImportedPages::WriteImportedPageForm(ObjectRef form, const PlacementArea& area,
                                          const std::string& resources,
                                          const std::string& contents) {
    core_.objects.write(ObjectKind::Direct, form, [&] {
        TokenWriter& tokens = core_.tokens;
        auto dictionary = tokens.dictionary();
        dictionary.name("Type", "XObject");
        dictionary.name("Subtype", "Form");
        dictionary.rectangle("BBox", {area.x, area.y, area.x + area.width, area.y + area.height});
        if (area.x != 0 || area.y != 0)
            dictionary.matrix("Matrix", CmTD::translation(-area.x, -area.y));
        dictionary.key("Resources").WriteSeparator();
        tokens.WriteRaw(resources);
        tokens.WriteNewline();
        core_.streams.WriteStream(dictionary, contents);
    });
}

}  // namespace inkwell
