// The document's interactive form dictionary (ISO 32000-1, 12.7.2), and the default appearances
// (/DA) that its fields and free-text annotations share.
#pragma once

#include <string>
#include <vector>

#include "inkwell/text/font_store.h"

namespace inkwell {

/// A font that a default appearance names, as /DR lists it.
struct AppearanceFont {
    std::string name;  ///< Without its slash.
    ObjectRef object;
};

/// The text of a /DA entry: the font by its resource name, its size and its colour.
std::string DefaultAppearance(std::string_view fontName, float size, const PF_ColorTD& color,
                              PrecisionLevel precision);

class AcroFormState {
public:
    AcroFormState(DocumentCore& core, FontStore& fonts);

    /// The fields at the top of the form, in the order in which they were attached.
    std::vector<ObjectRef> fieldReferences;

    /// The form is written once a field is attached to it.
    bool AcroFormMark = false;

    /// Writes /DA for the font, and notes it. Where `zapfDingbatsAllowed`, as for check marks, that
    /// face is the standard font.
    void WriteDefaultAppearance(Dictionary& dictionary, const PF_FontTD& font,
                                bool zapfDingbatsAllowed);

    /// A font that a default appearance has named. The first becomes the form's own.
    void NoteDefaultAppearanceFont(const AppearanceFont& font);

    /// A font that the form's resources list, whether or not a default appearance names it.
    void listFont(const AppearanceFont& font);

private:
    void WriteAcroFormDict();
    void WriteAcroFormFontDict();

    DocumentCore& core_;
    FontStore& fonts_;
    std::string defaultFontName_;
    std::vector<AppearanceFont> listed_;  ///< Each name once, in the order of first use.
};

}  // namespace inkwell
