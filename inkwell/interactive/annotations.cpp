// Opening annotations, their common data and markup, and when they are written.
#include "inkwell/interactive/annotations.h"

#include "inkwell/core/text_value.h"

namespace inkwell {

// Collects annotations as records and writes them when their page or the document closes. Bgn
// picks where a record goes, the open page's list or a page kept for later additions, and the
// setters then fill whichever record is current. The open page's records go out in pageClosing,
// after which writePageEntries lists the collected references. Kept pages wait for
// WriteAnnotations, which has to run before WriteAnnotArrays, because the arrays print the
// reference lists that it passes on for filling.
Annotations::Annotations(DocumentCore& core, const Conformance& conformance, StructTree& structure,
                         ActionTree& actions, FontStore& fonts, TextWriter& text,
                         AcroFormState& acroForm, FormXObjects& forms)
    : core_(core),
      conformance_(conformance),
      structure_(structure),
      actions_(actions),
      fonts_(fonts),
      text_(text),
      acroForm_(acroForm),
      appearanceForms_(core, forms) {
    core.pages.addExtension(*this);
}

// The checks come before the first change of state, so a call they reject leaves the current
// annotation as it was.
void Annotations::Bgn(PL_AnnotTypeE kind, int page, unsigned element) {
    conformance_.pdfA.CheckPdfaAnnotType(kind);
    if (kind < PL_ANNOT_LINK || kind > PL_ANNOT_CARET)
        throw parameterError(PL_ERR_ANNOT_PARAMETER, u"Subtype");
    const auto kept = keptPages_.find(page);
    if (page != 0 && kept == keptPages_.end()) throw WriteError(PL_ERR_ANNOT_ORDER);
    const auto open = core_.pages.openPage();
    if (page == 0 && !open) throw parameterError(PL_ERR_ANNOT_PARAMETER, u"LinkStr");

    // Has to be set before currentPageIndex() is called below, which would otherwise answer for
    // the open page. Page 3 gives index 2.
    annotationPage_ = page;
    core_.destinations.setAnnotationPage(page);
    // PDF/A wants every annotation printed, even one that is never given common data.
    AnnotRecord record{.kind = kind,
                       .flags = core_.options.isPdfA() ? PL_ANNOT_PRINT : 0,
                       .data = kindDataOf(kind)};
    record.object = core_.objects.NewObjectNumber();
    record.structParent = structure_.AddKid(element, record.object, currentPageIndex());
    if (page != 0) {
        // The iterator is valid here, since a nonzero page that was not found has already thrown.
        kept->second.records.push_back(std::move(record));
    } else {
        openPage_.push_back(std::move(record));
        currentIndex_ = openPage_.size() - 1;
    }
}

// Makes the open page the target again. currentIndex_ is left alone, so an annotation begun there
// before a visit to a kept page becomes current once more.
void Annotations::End() {
    annotationPage_ = 0;
    core_.destinations.setAnnotationPage(0);
}

int Annotations::currentPageIndex() const {
    if (annotationPage_ != 0) return annotationPage_ - 1;
    const auto open = core_.pages.openPage();
    return open ? open->index : core_.pages.PageCount();
}

// The reference points into a vector, so the next Bgn on the same page may invalidate it.
AnnotRecord& Annotations::GetCurrentAnnotation() {
    if (annotationPage_ != 0) {
        const auto kept = keptPages_.find(annotationPage_);
        if (kept != keptPages_.end() && !kept->second.records.empty())
            return kept->second.records.back();
    } else if (core_.pages.openPage() && currentIndex_ < openPage_.size()) {
        return openPage_[currentIndex_];
    }
    throw WriteError(PL_ERR_ANNOT_ORDER);
}

AnnotRecord& Annotations::current(PL_AnnotTypeE kind) {
    AnnotRecord& record = GetCurrentAnnotation();
    if (record.kind != kind) throw parameterError(PL_ERR_ANNOT_PARAMETER, u"Subtype");
    return record;
}

void Annotations::SetCommData(const PL_CommDataTD& data) {
    const PL_ColorTD& color = data.color;
    // Colour components are checked only if the caller marked them as given; otherwise they are
    // never read.
    if (!AreWritableReals({data.x1, data.y1, data.x2, data.y2}) ||
        (data.given & PL_COMM_COLOR && !AreWritableReals({color.c1, color.c2, color.c3, color.c4})))
        throw WriteError(PL_ERR_INVALID_PARAMETER);
    const PF_RectangleTD given = {data.x1, data.y1, data.x2, data.y2};
    conformance_.pdfX.CheckPdfxAnnotPosition(given, currentPageIndex());
    AnnotRecord& record = GetCurrentAnnotation();
    const bool borderGiven = (data.given & PL_COMM_BORDER) != 0;
    // Without a given border the width is 0, which DrawFreeText takes as no frame and no inset.
    const At_BorderTD border = borderGiven
                                   ? At_BorderTD::FromApiBorder(data.borderStyle, data.borderWidth,
                                                                data.dash, core_.options.precision)
                                   : At_BorderTD{PL_BORDER_SOLID, 0, {}};

    record.rectangle = given;
    record.color = data.given & PL_COMM_COLOR
                       ? PF_ColorTD{PL_CS_DEVICE_RGB,
                                    {data.color.c1, data.color.c2, data.color.c3, data.color.c4}}
                       : PF_ColorTD();
    record.borderGiven = borderGiven;
    record.border = border;
    record.contents = UnicodeFromWide(data.contents);
    record.flags = data.flags | (core_.options.isPdfA() ? PL_ANNOT_PRINT : 0);
    record.highlight = data.highlight;
    // Stays empty until both checks below have passed, so a record they reject carries no date.
    record.date.clear();

    conformance_.pdfA.CheckPdfaAnnotFlags(record.kind, record.flags);
    conformance_.pdfA.CheckPdfaAnnotColor(record.color.mode);
    record.date = core_.environment.now().pdfDate();

    const int pageIndex = currentPageIndex();
    // The conformance check above saw the caller's own coordinates; from here on the record holds
    // flipped ones. A flip that turns 100 and 200 into 700 and 600 reverses their order, hence the
    // normalizing afterwards.
    record.rectangle.y1 = core_.pages.flipYOnPage(pageIndex, record.rectangle.y1);
    record.rectangle.y2 = core_.pages.flipYOnPage(pageIndex, record.rectangle.y2);
    record.rectangle = record.rectangle.normalized();
}

void Annotations::ApplyMarkup(AnnotRecord& record, const PL_MarkupDataTD* markup) {
    if (!markup) {
        record.noMarkup = true;
        return;
    }
    // An opacity outside 0 to 1 is no opacity that readers know.
    const bool opacityGiven = (markup->given & PL_MARKUP_OPACITY) != 0;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (opacityGiven && !(markup->opacity >= 0 && markup->opacity <= 1))
        throw WriteError(PL_ERR_INVALID_PARAMETER);
    const PL_AtPopUpTD* popup = markup->popup;
    if (popup) RequireWritableReals({popup->x1, popup->y1, popup->x2, popup->y2});
    // Built aside and moved into the record last, so a failing check leaves the earlier markup in
    // place.
    MarkupData data{.title = UnicodeFromWide(markup->title),
                    .subject = UnicodeFromWide(markup->subject),
                    .opacity = opacityGiven ? markup->opacity : 1.0F,
                    .given = markup->given};
    if (popup) data.popup = PopupWindow{{popup->x1, popup->y1, popup->x2, popup->y2}, popup->open};
    conformance_.pdfA.CheckPdfaAnnotCA(
        data.opacity, data.popup ? std::optional(data.popup->rectangle) : std::nullopt);
    record.markup = std::move(data);
}

// With the list empty, GetCurrentAnnotation throws until Bgn adds a record to the new page.
void Annotations::pageBegan(const PageId& /*page*/) {
    openPage_.clear();
    currentIndex_ = 0;
    openReferences_.clear();
    openWidgets_.clear();
}

void Annotations::pageClosing(const PageId& page, bool keepAnnotations) {
    WriteAnnotationList(openPage_, page.index, openReferences_);
    openPage_.clear();
    // Has to follow the writing of the list, because it is the annotations' references to
    // appearances that queue the forms.
    appearanceForms_.WritePendingAppearanceForms();
    openReferences_.insert(openReferences_.end(), openWidgets_.begin(), openWidgets_.end());
    openWidgets_.clear();
    if (keepAnnotations) {
        // Keyed by page number, so index 0 is stored under 1. The array's object number is
        // reserved now for the page dictionary to refer to, and moving the references out leaves
        // openReferences_ empty.
        keptPages_[page.index + 1] = {
            core_.objects.NewObjectNumber(), std::exchange(openReferences_, {}), {}};
    }
}

// Needs pageClosing to have run for this page. A kept page refers to its array as a separate
// object, which can still grow; other pages list their references directly, or get no entry if
// there are none.
void Annotations::writePageEntries(const PageId& page, Dictionary& dictionary) {
    if (const auto kept = keptPages_.find(page.index + 1); kept != keptPages_.end()) {
        dictionary.reference("Annots", kept->second.annots);
    } else if (!openReferences_.empty()) {
        dictionary.references("Annots", openReferences_);
    }
    openReferences_.clear();
}

void Annotations::WriteAnnotations() {
    for (auto& [pageNumber, page] : keptPages_)
        WriteAnnotationList(page.records, pageNumber - 1, page.references);
    appearanceForms_.WriteRemainingAppearanceForms();
}

// An array is written even for a kept page without annotations, since the page dictionary already
// refers to its object.
void Annotations::WriteAnnotArrays() {
    for (const auto& [pageNumber, page] : keptPages_) {
        core_.objects.write(ObjectKind::Annotation, page.annots, [&] {
            const auto array = core_.tokens.array();
            for (const ObjectRef reference : page.references)
                core_.tokens.WriteReference(reference);
        });
    }
}

}  // namespace inkwell
