// The entries of the document catalog (ISO 32000-1, 7.7.2).
#include "inkwell/core/catalog.h"

#include <span>

#include "inkwell/core/text_value.h"

namespace inkwell {
namespace {

/// The name that a value of an enumeration is written as, and the first version that has it.
struct Choice {
    int value;
    std::string_view name;
    // Rows that name no version are open to every document.
    PL_Version since = PL_PDF_1_0;
};

// PL_PAGE_MODE_AUTO has no row, so looking it up yields no name and no PageMode entry.
constexpr Choice kPageModes[] = {
    {PL_PAGE_MODE_OUTLINES, "UseOutlines"},
    {PL_PAGE_MODE_THUMBS, "UseThumbs"},
    {PL_PAGE_MODE_FULL_SCREEN, "FullScreen"},
    {PL_PAGE_MODE_OPTIONAL_CONTENT, "UseOC", PL_PDF_1_5},
};

constexpr Choice kPageLayouts[] = {
    {PL_LAYOUT_SINGLE_PAGE, "SinglePage"},
    {PL_LAYOUT_ONE_COLUMN, "OneColumn"},
    {PL_LAYOUT_TWO_COLUMN_LEFT, "TwoColumnLeft"},
    {PL_LAYOUT_TWO_COLUMN_RIGHT, "TwoColumnRight"},
    {PL_LAYOUT_TWO_PAGE_LEFT, "TwoPageLeft", PL_PDF_1_5},
    {PL_LAYOUT_TWO_PAGE_RIGHT, "TwoPageRight", PL_PDF_1_5},
};

constexpr Choice kNonFullScreenModes[] = {
    {PL_NON_FULL_SCREEN_OUTLINES, "UseOutlines"},
    {PL_NON_FULL_SCREEN_THUMBS, "UseThumbs"},
    {PL_NON_FULL_SCREEN_OPTIONAL_CONTENT, "UseOC", PL_PDF_1_5},
};

// These values are bits that can be combined, so WriteViewerPreferences tests each row with a mask
// and does not use nameOf.
constexpr Choice kViewFlags[] = {
    {PL_VIEW_HIDE_TOOLBAR, "HideToolbar"},
    {PL_VIEW_HIDE_MENUBAR, "HideMenubar"},
    {PL_VIEW_HIDE_WINDOW_UI, "HideWindowUI"},
    {PL_VIEW_FIT_WINDOW, "FitWindow"},
    {PL_VIEW_CENTER_WINDOW, "CenterWindow"},
    {PL_VIEW_DISPLAY_DOC_TITLE, "DisplayDocTitle", PL_PDF_1_4},
};

// The crop box has no row because it is the PDF default for all four entries that use this table.
constexpr Choice kViewBoxes[] = {
    {PL_VIEW_BOX_MEDIA, "MediaBox", PL_PDF_1_4},
    {PL_VIEW_BOX_BLEED, "BleedBox", PL_PDF_1_4},
    {PL_VIEW_BOX_TRIM, "TrimBox", PL_PDF_1_4},
    {PL_VIEW_BOX_ART, "ArtBox", PL_PDF_1_4},
};

constexpr Choice kLabelStyles[] = {
    {PL_LABEL_DECIMAL, "D"},     {PL_LABEL_UPPER_ROMAN, "R"}, {PL_LABEL_LOWER_ROMAN, "r"},
    {PL_LABEL_UPPER_ALPHA, "A"}, {PL_LABEL_LOWER_ALPHA, "a"},
};

/// Empty for a value that is the default, unknown, or too new for the document.
std::string_view nameOf(int value, std::span<const Choice> choices,
                        const DocumentOptions& options) {
    // A value newer than the document is dropped, not replaced: PL_PAGE_MODE_OPTIONAL_CONTENT in a
    // PDF 1.4 document gives an empty name, and nameIfSet then writes no entry.
    const auto found = std::ranges::find(choices, value, &Choice::value);
    return found != choices.end() && options.atLeast(found->since) ? found->name
                                                                   : std::string_view();
}

// Decides whether a preferences object is created at all. It relies on zero being the unset value
// of each field.
bool anySet(const PL_ViewPrefTD& p) {
    return p.flags || p.nonFullScreenMode || p.direction || p.viewArea || p.viewClip ||
           p.printArea || p.printClip;
}

}  // namespace

void Catalog::WriteCatalog(ObjectRef pagesRoot) {
    auto catalog = tokens_.dictionary();
    catalog.name("Type", "Catalog");
    catalog.reference("Pages", pagesRoot);
    catalog.referenceIfSet("Outlines", settings.outlineRoot);
    writePresentation(catalog);
    writeOpenAction(catalog);
    WriteUriDictionary(catalog);
    WritePageLabels(catalog);
    destinations_.WriteNamesDictionary(catalog);
    const bool hasLanguage = options_.atLeast(PL_PDF_1_4) && !settings.DocumentLanguage.empty();
    // A tagged document gets the entry even when no language was set, and then with an empty
    // string. Otherwise it takes both a language and PDF 1.4.
    if (hasLanguage || options_.TaggedPdfMode) catalog.string("Lang", settings.DocumentLanguage);
    // Entries registered by other parts go into the same dictionary, after the catalog's own.
    for (const auto& writeEntries : furtherEntries_) writeEntries(catalog);
}

void Catalog::writePresentation(Dictionary& catalog) {
    if (anySet(settings.ViewerPreferences)) {
        catalog.reference("ViewerPreferences",
                          objects_.add(ObjectKind::Catalog, [&] { WriteViewerPreferences(); }));
    }
    // The automatic mode opens the outline panel only if there is an outline. An explicit choice
    // is kept either way.
    const bool showsOutline = settings.PageModeOption == PL_PAGE_MODE_AUTO && settings.outlineRoot;
    catalog.nameIfSet("PageMode",
                      nameOf(showsOutline ? PL_PAGE_MODE_OUTLINES : settings.PageModeOption,
                             kPageModes, options_));
    catalog.nameIfSet("PageLayout", nameOf(settings.PageLayoutOption, kPageLayouts, options_));
}

void Catalog::WriteViewerPreferences() {
    const PL_ViewPrefTD& chosen = settings.ViewerPreferences;
    auto preferences = tokens_.dictionary();
    for (const Choice& flag : kViewFlags)
        preferences.flagIfSet(flag.name,
                              (chosen.flags & flag.value) && options_.atLeast(flag.since));
    // PDF gives this entry a meaning only when the page mode is FullScreen, where it says what to
    // show on leaving that mode.
    if (settings.PageModeOption == PL_PAGE_MODE_FULL_SCREEN) {
        preferences.nameIfSet("NonFullScreenPageMode",
                              nameOf(chosen.nonFullScreenMode, kNonFullScreenModes, options_));
    }
    // Left to right is the PDF default and needs no entry.
    if (chosen.direction == PL_RIGHT_TO_LEFT) preferences.name("Direction", "R2L");
    preferences.nameIfSet("ViewArea", nameOf(chosen.viewArea, kViewBoxes, options_));
    preferences.nameIfSet("ViewClip", nameOf(chosen.viewClip, kViewBoxes, options_));
    preferences.nameIfSet("PrintArea", nameOf(chosen.printArea, kViewBoxes, options_));
    preferences.nameIfSet("PrintClip", nameOf(chosen.printClip, kViewBoxes, options_));
}

// At most one source is used, in a fixed order: an action object, then a name, then a destination.
// A destination to page 5 of a document with four pages is left out, so the catalog then has no
// OpenAction.
void Catalog::writeOpenAction(Dictionary& catalog) {
    if (settings.openActionObject) {
        catalog.reference("OpenAction", settings.openActionObject);
    } else if (!settings.OpenActionName.empty()) {
        // The entry takes an array or an action, but no name.
        auto action = catalog.dictionary("OpenAction");
        action.name("S", "GoTo");
        action.string("D", settings.OpenActionName);
    } else if (const auto& destination = settings.OpenActionDest;
               destination && destination->view.page <= pages_.PageCount()) {
        catalog.reference("OpenAction", objects_.add(ObjectKind::Direct, [&] {
            destinations_.WriteDestinationArray(*destination);
        }));
    }
}

void Catalog::WriteUriDictionary(Dictionary& catalog) {
    if (settings.BaseUri.empty()) return;
    catalog.reference("URI", objects_.add(ObjectKind::Catalog, [&] {
        tokens_.dictionary().string("Base", Utf8Text(settings.BaseUri));
    }));
}

void Catalog::WritePageLabels(Dictionary& catalog) {
    // Labels can be set before any page exists. Without pages no range could apply, so the whole
    // tree is left out.
    if (settings.pageLabels.empty() || pages_.PageCount() == 0) return;
    auto tree = catalog.dictionary("PageLabels");
    const auto ranges = tree.array("Nums");
    // PDF requires the tree to have a value for page index 0. If the only label given is for index
    // 4, a default label is written for 0 ahead of it.
    if (!settings.pageLabels.contains(0)) writePageLabel(0, {});
    for (const auto& [pageIndex, label] : settings.pageLabels) {
        // Indices count from 0: in a document of ten pages 9 is the last one written, and 10 is
        // skipped.
        if (pageIndex >= 0 && pageIndex < pages_.PageCount()) writePageLabel(pageIndex, label);
    }
}

void Catalog::writePageLabel(int pageIndex, const PageLabel& label) {
    // The Nums array alternates keys and values, so the page index has to stand directly before
    // its dictionary.
    tokens_.WriteInteger(pageIndex);
    auto dictionary = tokens_.dictionary();
    // Without a style PDF shows no number, and the label consists of the prefix alone.
    dictionary.nameIfSet("S", nameOf(label.style, kLabelStyles, options_));
    dictionary.textIfSet("P", label.prefix);
    // PDF assumes 1 when the entry is missing.
    if (label.start != 1) dictionary.integer("St", label.start);
}

}  // namespace inkwell
