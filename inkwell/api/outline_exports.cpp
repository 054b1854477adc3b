// The exports of inkwell/outlines.h.
#include <inkwell/outlines.h>

#include "inkwell/api/exported.h"
#include "inkwell/core/precision.h"

using namespace inkwell;

namespace {

using Step = OutlineEntry::Step;
using Target = OutlineEntry::Target;

PL_ERROR addPlain(C_Pdf* pdf, Step step, const PL_DestTD* destination, const char16_t* title,
                  bool open) {
    // The entry is completed before it is added, so a failure in the title or the destination
    // leaves the outline as it was.
    return exported(pdf, [&] {
        OutlineEntry entry{.step = step, .target = Target::Plain, .open = open};
        entry.title.title = UnicodeFromWide(title);
        // The destination is optional; without it the entry keeps its default one.
        if (destination) entry.destination = pdf->destinations.LoadDestination(*destination);
        pdf->outlines.add(std::move(entry));
    });
}

/// The colour is written, as RGB, when the document closes.
OutlineTitle titleOf(const PL_OLTitleTD& title) {
    const PL_ColorTD& color = title.color;
    // Since the colour is written only later, values that cannot be written are refused now, while
    // the failing call can still be told. Three components are checked, as RGB has three.
    RequireWritableReals({color.c1, color.c2, color.c3});
    return {UnicodeFromWide(title.title), PF_ColorTD::FromApiColor(title.color), title.style};
}

PL_ERROR addLocal(C_Pdf* pdf, Step step, const PL_OLTitleTD& title, const unsigned char* name,
                  const PL_DestTD* destination, bool open) {
    return exported(pdf, [&] {
        // The title is converted while the entry is built, so a bad colour stops the call before
        // the destination is loaded.
        OutlineEntry entry{.step = step, .target = Target::Local, .title = titleOf(title)};
        entry.open = open;
        entry.namedDestination = bytesFrom(name);
        // A name takes precedence. If both a name and a destination are given, the destination is
        // not even loaded; it is used only when the name is empty.
        if (entry.namedDestination.empty() && destination)
            entry.destination = pdf->destinations.LoadDestination(*destination);
        pdf->outlines.add(std::move(entry));
    });
}

PL_ERROR addRemote(C_Pdf* pdf, Step step, const PL_OLTitleTD& title, PL_FileActionTypeE action,
                   const char16_t* file, const unsigned char* name, const PL_DestTD* destination,
                   bool open, PL_NewWindowE newWindow) {
    return exported(pdf, [&] {
        OutlineEntry entry{.step = step, .target = Target::Remote, .title = titleOf(title)};
        entry.file = UnicodeFromWide(file);
        entry.fileAction = action;
        entry.newWindow = newWindow;
        entry.open = open;
        // Without a file the name and the destination are ignored, and the entry keeps only its
        // title, action, window choice and open flag.
        if (!entry.file.empty()) {
            // Launching a file is checked against the PDF/A rules before the entry is added; other
            // file actions skip this check.
            if (action == PL_FILE_LAUNCH) pdf->conformance.pdfA.CheckPdfaActionType();
            entry.namedDestination = bytesFrom(name);
            // The same precedence as in addLocal, but LoadDestination is given true here because
            // the destination belongs to a remote entry.
            if (entry.namedDestination.empty() && destination)
                entry.destination = pdf->destinations.LoadDestination(*destination, true);
        }
        pdf->outlines.add(std::move(entry));
    });
}

}  // namespace

PL_ERROR pl_AddOutlineLevel(C_Pdf* pdf, const PL_DestTD* destination, const char16_t* title,
                            bool open) {
    // Differs from pl_AddOutline only in the step, which opens a level instead of adding an item.
    // Such a level is ended with pl_CloseOutlineLevel.
    return addPlain(pdf, Step::OpenLevel, destination, title, open);
}

PL_ERROR pl_AddOutline(C_Pdf* pdf, const PL_DestTD* destination, const char16_t* title, bool open) {
    return addPlain(pdf, Step::AddItem, destination, title, open);
}

PL_ERROR pl_AddOutlineLevel_Local(C_Pdf* pdf, const PL_OLTitleTD& title, const unsigned char* name,
                                  const PL_DestTD* destination, bool open) {
    // The name and the destination are alternatives, and addLocal picks the name if it is not
    // empty.
    return addLocal(pdf, Step::OpenLevel, title, name, destination, open);
}

PL_ERROR pl_AddOutline_Local(C_Pdf* pdf, const PL_OLTitleTD& title, const unsigned char* name,
                             const PL_DestTD* destination, bool open) {
    return addLocal(pdf, Step::AddItem, title, name, destination, open);
}

PL_ERROR pl_AddOutlineLevel_Remote(C_Pdf* pdf, const PL_OLTitleTD& title, PL_FileActionTypeE action,
                                   const char16_t* file, const unsigned char* name,
                                   const PL_DestTD* destination, bool open,
                                   PL_NewWindowE newWindow) {
    // The step is the only thing fixed here; the rest of the arguments go to addRemote unchanged.
    return addRemote(pdf, Step::OpenLevel, title, action, file, name, destination, open, newWindow);
}

PL_ERROR pl_AddOutline_Remote(C_Pdf* pdf, const PL_OLTitleTD& title, PL_FileActionTypeE action,
                              const char16_t* file, const unsigned char* name,
                              const PL_DestTD* destination, bool open, PL_NewWindowE newWindow) {
    return addRemote(pdf, Step::AddItem, title, action, file, name, destination, open, newWindow);
}

PL_ERROR pl_CloseOutlineLevel(C_Pdf* pdf) {
    // Closing a level is an entry too, with only its step set, so it takes its place in the order
    // of the calls.
    return exported(pdf, [&] { pdf->outlines.add({.step = Step::CloseLevel}); });
}
