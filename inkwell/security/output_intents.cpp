// Output intents (ISO 32000-1, 14.11.5).
#include "inkwell/security/output_intents.h"

namespace inkwell {
namespace {

// Loads output intents from registered conditions, ICC profiles or imported files, and writes them
// to the catalog. Loading only puts an intent on the list shared with the conformance checks and
// returns its handle. SetOutputIntent must then mark what it is for, since an intent without a use
// is not written. Importing does both steps, taking the use from the subtype.
constexpr std::string_view kPdfXSubtype = "GTS_PDFX";
constexpr std::string_view kPdfASubtype = "GTS_PDFA1";

}  // namespace

OutputIntents::OutputIntents(DocumentCore& core, Conformance& conformance)
    : core_(core), conformance_(conformance) {
    // The callback captures this object and reads the list when it runs, so the object must still
    // exist then, and intents loaded after construction are included.
    core.catalog.addEntries([this](Dictionary& catalog) { writeCatalogEntry(catalog); });
}

std::optional<ProfileFacts> OutputIntents::describe(unsigned profile) const {
    return profiles_ ? profiles_->describeProfile(profile) : std::nullopt;
}

// The colour space is checked before the intent is added, so one that the check refuses does not
// enter the list.
unsigned OutputIntents::LoadStdOutputIntent(PL_OutIntentStdE condition, const OutputIntent& texts) {
    const OutputIntent intent = OutputIntent::standard(condition, texts);
    conformance_.pdfA.CheckPdfaProfileColorSpace(intent.colorSpace);
    return conformance_.intents.Add(intent);
}

unsigned OutputIntents::LoadGenOutputIntent(unsigned profile, OutputIntent texts) {
    // What the profile says about itself replaces the identifier and colour space that the caller
    // gave.
    if (const auto facts = describe(profile)) {
        conformance_.pdfX.CheckPdfxProfile(*facts);
        conformance_.pdfA.CheckPdfaProfileColorSpace(facts->colorSpace);
        texts.profile = profile;
        texts.colorSpace = facts->colorSpace;
        texts.identifier = facts->productName;
        return conformance_.intents.Add(texts);
    }
    const auto registered = FindStdOutputIntent(texts.identifier);
    // Without a usable profile, a registered identifier is enough for PDF/X, and the full record
    // comes from the table.
    if (registered && core_.options.isPdfX()) return LoadStdOutputIntent(*registered, texts);

    // For PDF/A the missing profile matters only while the checks are enforced. Otherwise handle 0
    // is accepted, as an intent described by its texts alone, and any other handle is an error
    // because it led to no profile.
    const bool refused = core_.options.isPdfA() ? conformance_.pdfA.enforced() : profile != 0;
    if (refused) throw WriteError(PL_ERR_EMPTY_PROFILE);
    return conformance_.intents.Add(texts);
}

void OutputIntents::SetOutputIntent(unsigned handle, PL_OutputIntent_OptionE use, bool imported) {
    OutputIntent& intent = conformance_.intents.GetOutputIntent(handle);
    conformance_.pdfA.CheckPdfaIntentProfiles(intent, use, imported);
    // Uses accumulate, so one intent can serve PDF/X and PDF/A. The bit is set before the count
    // check, so that the list already shows this use.
    intent.useBits |= use;
    if (use & PL_OUTPUT_INTENT_PDFX) conformance_.pdfX.CheckPdfxIntentCount(imported);
}

unsigned OutputIntents::ImportOutputIntent(const OutputIntent& intent, std::string_view subtype) {
    const auto registered = FindStdOutputIntent(intent.identifier);
    // An imported intent needs a profile or a registered identifier. This test is also what allows
    // `registered` to be dereferenced below.
    if (intent.profile == 0 && !registered) throw WriteError(PL_ERR_PROFILE_LOAD);
    const unsigned handle = intent.profile != 0 ? LoadGenOutputIntent(intent.profile, intent)
                                                : LoadStdOutputIntent(*registered, intent);
    // An intent of another subtype is loaded and gets a handle, but no use is set here.
    if (subtype == kPdfXSubtype) SetOutputIntent(handle, PL_OUTPUT_INTENT_PDFX, /*imported=*/true);
    if (subtype == kPdfASubtype) SetOutputIntent(handle, PL_OUTPUT_INTENT_PDFA, /*imported=*/true);
    return handle;
}

void OutputIntents::writeCatalogEntry(Dictionary& catalog) {
    std::vector<ObjectRef> dictionaries;
    for (const OutputIntent& intent : conformance_.intents.entries()) {
        const auto write = [&](std::string_view subtype) {
            dictionaries.push_back(core_.objects.add(
                ObjectKind::Catalog, [&] { WriteOutputIntentDict(intent, subtype); }));
        };
        // An intent that serves both standards, in a document that follows both, gets two
        // dictionaries that differ in their subtype.
        if (core_.options.isPdfX() && intent.serves(PL_OUTPUT_INTENT_PDFX)) write(kPdfXSubtype);
        if (core_.options.isPdfA() && intent.serves(PL_OUTPUT_INTENT_PDFA)) write(kPdfASubtype);
    }
    // The entry is left out altogether rather than written as an empty array.
    if (!dictionaries.empty()) catalog.references("OutputIntents", dictionaries);
}

void OutputIntents::WriteOutputIntentDict(const OutputIntent& intent, std::string_view subtype) {
    auto dictionary = core_.tokens.dictionary();
    dictionary.name("Type", "OutputIntent");
    dictionary.name("S", subtype);
    dictionary.textIfSet("OutputCondition", intent.outputCondition);
    dictionary.stringIfSet("OutputConditionIdentifier", intent.identifier);
    dictionary.stringIfSet("RegistryName", intent.registryName);
    dictionary.textIfSet("Info", intent.info);
    // The profile is embedded only now, so an intent that was loaded but is not written embeds
    // nothing here.
    if (intent.profile != 0)
        dictionary.reference("DestOutputProfile", profiles_->embedProfile(intent.profile));
}

}  // namespace inkwell
