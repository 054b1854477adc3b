// The annotations of the document's pages: the current one that the setters fill, and their
// writing when a page or the document is closed.
#pragma once

#include <map>
#include <unordered_map>

#include "inkwell/interactive/acro_form.h"
#include "inkwell/interactive/action_tree.h"
#include "inkwell/interactive/annotation_records.h"
#include "inkwell/interactive/appearance_forms.h"
#include "inkwell/security/conformance.h"
#include "inkwell/security/struct_tree.h"
#include "inkwell/text/text_writer.h"

namespace inkwell {

class Annotations : public PageExtension {
public:
    Annotations(DocumentCore& core, const Conformance& conformance, StructTree& structure,
                ActionTree& actions, FontStore& fonts, TextWriter& text, AcroFormState& acroForm,
                FormXObjects& forms);

    // Building

    /// PL_ERR_ANNOT_PARAMETER for an unknown kind, or page 0 while no page is open;
    /// PL_ERR_ANNOT_ORDER for a page that was not kept for annotations.
    void Bgn(PL_AnnotTypeE kind, int page, unsigned element);
    void End();
    void SetCommData(const PL_CommDataTD& data);

    /// PL_ERR_ANNOT_ORDER if there is none.
    AnnotRecord& GetCurrentAnnotation();

    /// The current annotation, which has to be of this kind (PL_ERR_ANNOT_PARAMETER).
    AnnotRecord& current(PL_AnnotTypeE kind);

    /// The page on which the current annotation is, from 0.
    int currentPageIndex() const;

    // The setters of each kind (annotation_setters.cpp)

    void AnnotSetLinkSrc(const char16_t* name);
    void AnnotSetLinkDest(const PL_AtLinkDestTD& target);
    void AnnotSetLinkDestByActHandle(const PL_AtLinkDestActionTD& target);
    void AnnotSetLinkByActHandle(unsigned action);
    void AnnotSetLinkOther(const char16_t* target, PL_LinkTypeE type, PL_NewWindowE newWindow);
    void AnnotSetLocalLink(const unsigned char* name, const PL_DestTD* destination);
    void AnnotSetRemoteLink(const char16_t* file, const unsigned char* name,
                            const PL_DestTD* destination, PL_NewWindowE newWindow);

    /// Text and Stamp.
    void AnnotSetIcon(PL_AnnotTypeE kind, const PL_AtTextTD& icon, const PL_MarkupDataTD* markup);
    void AnnotSetLine(const PL_AtLineTD& line, const PL_MarkupDataTD* markup);
    /// Square and Circle.
    void AnnotSetShape(PL_AnnotTypeE kind, const PL_AtSquareTD& shape,
                       const PL_MarkupDataTD* markup);
    void AnnotSetPolyLine(const PL_AtPolylineTD& polyline, const PL_MarkupDataTD* markup);
    void AnnotSetPolygon(const PL_AtPolygonTD& polygon, const PL_MarkupDataTD* markup);
    void AnnotSetCaret(const PL_AtCaretTD& caret, const PL_MarkupDataTD* markup);
    void AnnotSetInk(const PL_AtInkTD& ink, const PL_MarkupDataTD* markup);
    void AnnotSetTextMarkup(PL_AnnotTypeE kind, const PL_AtHighLTD& quads,
                            const PL_MarkupDataTD* markup);
    void AnnotSetAttFile(const PL_AtFAttcTD& file, const PL_MarkupDataTD* markup);
    void AnnotSetSound(const PL_AtSoundTD& sound, const PL_MarkupDataTD* markup);
    void AnnotSetMovie(const PL_AtMovieTD& movie);
    void AnnotSetFText(const PL_AtFTextTD& text, const PL_MarkupDataTD* markup);
    void AnnotSetPopUp(const PL_AtPopUpTD& popup, const PL_PopUpContentTD* contents);

    // Writing, at the end of the document

    void WriteAnnotations();
    void WritePendingLinks();
    void WriteAnnotArrays();

    /// Lists a form field's widget in the open page's /Annots, after its annotations.
    void addWidget(ObjectRef widget) { openWidgets_.push_back(widget); }

    void pageBegan(const PageId& page) override;
    void pageClosing(const PageId& page, bool keepAnnotations) override;
    void writePageEntries(const PageId& page, Dictionary& dictionary) override;

private:
    /// Replaces the markup part, or with null marks the annotation as having none.
    void ApplyMarkup(AnnotRecord& record, const PL_MarkupDataTD* markup);

    LinkData& currentLink() { return std::get<LinkData>(current(PL_ANNOT_LINK).data); }

    /// A page whose /Annots array is written at the end, so that annotations can still be added.
    struct KeptPage {
        ObjectRef annots;
        std::vector<ObjectRef> references;
        std::vector<AnnotRecord> records;
    };

    /// A named link source that is written when its target is known.
    struct PendingSource {
        AnnotRecord record;
        int pageIndex;
    };

    struct LinkTarget {
        PF_DestTD destination;
        std::optional<unsigned> action;
    };

    // annotation_writer.cpp
    void WriteAnnotationList(std::vector<AnnotRecord>& records, int pageIndex,
                             std::vector<ObjectRef>& references);
    void WriteAnnotationObject(AnnotRecord& record, std::vector<ObjectRef>& references);
    void WriteAnnotCommon(Dictionary& dictionary, const AnnotRecord& record);
    void WriteKindBody(Dictionary& dictionary, AnnotRecord& record,
                       std::vector<ObjectRef>& references);
    void WriteMarkupEntries(Dictionary& dictionary, const AnnotRecord& record,
                            std::vector<ObjectRef>& references);
    void WriteBorderStyle(Dictionary& dictionary, const At_BorderTD& border);
    void writeLineEndings(Dictionary& dictionary, PL_LineEndingE start, PL_LineEndingE end);
    void writeInteriorColor(Dictionary& dictionary, const PF_ColorTD& color);
    void writeDifferences(Dictionary& dictionary, const PF_RectangleTD& differences);
    void writeBorderEffect(Dictionary& dictionary, PL_BorderEffectE effect, float intensity);
    void writeVertices(Dictionary& dictionary, const std::vector<PL_PointTD>& vertices);

    // appearances.cpp
    void WriteDefaultAppearance(Dictionary& dictionary, const FreeTextData& text);
    void WriteFreeTextAppearance(Dictionary& dictionary, const AnnotRecord& record);
    void DrawFreeText(const AnnotRecord& record, const PF_RectangleTD& box);
    void WriteInkAppearance(Dictionary& dictionary, const InkData& ink);
    bool isWritten(const AnnotRecord& record) const;

    // links.cpp
    void WriteLinkAnnotation(AnnotRecord& record, int pageIndex,
                             std::vector<ObjectRef>& references);
    void writeLinkAction(Dictionary& dictionary, const LinkData& link);
    void writeNamedSource(AnnotRecord& record, int pageIndex, std::vector<ObjectRef>& references);
    void writeNamedTarget(const AnnotRecord& record);
    void WriteNamedLinkBody(const AnnotRecord& record, const LinkTarget& target);

    // annotation_media.cpp
    void WriteEmbeddedFileSpec(Dictionary& dictionary, const FileAttachmentData& file);
    void WriteSoundObject(Dictionary& dictionary, const SoundData& sound);
    void WriteMovieEntries(Dictionary& dictionary, const MovieData& movie);

    DocumentCore& core_;
    const Conformance& conformance_;
    StructTree& structure_;
    ActionTree& actions_;
    FontStore& fonts_;
    TextWriter& text_;
    AcroFormState& acroForm_;
    AppearanceForms appearanceForms_;

    std::vector<AnnotRecord> openPage_;
    std::size_t currentIndex_ = 0;
    std::vector<ObjectRef> openReferences_;
    std::vector<ObjectRef> openWidgets_;
    std::map<int, KeptPage> keptPages_;  ///< By page number, from 1.
    int annotationPage_ = 0;             ///< From 1; 0 for the open page.

    std::map<std::size_t, PendingSource> sources_;  ///< Those still waiting, by their serial.
    std::size_t sourcesSeen_ = 0;
    std::unordered_map<std::u16string, std::vector<std::size_t>> waitingSources_;
    std::unordered_map<std::u16string, LinkTarget> targets_;
};

}  // namespace inkwell
