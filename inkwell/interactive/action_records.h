// The actions that a document keeps until it is written, one record for each type.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include <inkwell/actions.h>

#include "inkwell/core/document_core.h"
#include "inkwell/interactive/sound_files.h"

namespace inkwell {

struct PF_ActionUriTD {
    std::u16string uri;
    bool isMap = false;
};

/// A named destination if the name is not empty, else the destination.
struct PF_ActionGotoTD {
    std::u16string name;
    PF_DestTD destination;
};

struct PF_ActionGotoRTD {
    std::u16string file;
    std::u16string name;
    PF_DestTD destination;  ///< Its page counts in the other file.
    bool newWindow = false;
};

struct PF_ActionNamedTD {
    std::u16string name;
};

struct PF_ActionJspTD {
    std::u16string script;
};

struct PF_ActionImpDataTD {
    std::u16string file;
};

struct PF_ActionSoundTD {
    std::u16string sound;
    SoundFormat format;  ///< As the file's header states it.
    float volume = 1;
    bool synchronous = false, repeat = false, mix = false;
};

struct PF_ActionMovieTD {
    std::u16string title;
    PL_MovieOperationE operation = PL_MOVIE_PLAY;
};

struct PF_ActionLaunchTD {
    std::u16string file;
    int option = 0;
};

struct PF_ActionSHFieldTD {
    std::u16string field;
    bool hide = false;
};

struct PF_ActionSubmitFormTD {
    std::u16string url;
    std::vector<std::u16string> fields;
    int flags = 0;
};

struct PF_ActionResetFormTD {
    std::vector<std::u16string> fields;
    int flags = 0;
};

struct PF_ActionThreadTD {
    std::u16string file;
    int thread = 0;
    int bead = 0;
};

using ActionRecord =
    std::variant<PF_ActionUriTD, PF_ActionGotoTD, PF_ActionGotoRTD, PF_ActionNamedTD,
                 PF_ActionJspTD, PF_ActionImpDataTD, PF_ActionSoundTD, PF_ActionMovieTD,
                 PF_ActionLaunchTD, PF_ActionSHFieldTD, PF_ActionSubmitFormTD, PF_ActionResetFormTD,
                 PF_ActionThreadTD>;

class Conformance;

/// Turns the caller's record into ours, after its checks: PL_ERR_EMPTY_POINTER for a missing text,
/// and the PDF/A rules for actions.
ActionRecord LoadAction(DocumentCore& core, const Conformance& conformance,
                        const PL_ActionUriTD& action);
ActionRecord LoadAction(DocumentCore& core, const Conformance& conformance,
                        const PL_ActionGotoTD& action);
ActionRecord LoadAction(DocumentCore& core, const Conformance& conformance,
                        const PL_ActionGotoRTD& action);
ActionRecord LoadAction(DocumentCore& core, const Conformance& conformance,
                        const PL_ActionNamedTD& action);
ActionRecord LoadAction(DocumentCore& core, const Conformance& conformance,
                        const PL_ActionJspTD& action);
ActionRecord LoadAction(DocumentCore& core, const Conformance& conformance,
                        const PL_ActionImpDataTD& action);
ActionRecord LoadAction(DocumentCore& core, const Conformance& conformance,
                        const PL_ActionSoundTD& action);
ActionRecord LoadAction(DocumentCore& core, const Conformance& conformance,
                        const PL_ActionMovieTD& action);
ActionRecord LoadAction(DocumentCore& core, const Conformance& conformance,
                        const PL_ActionLaunchTD& action);
ActionRecord LoadAction(DocumentCore& core, const Conformance& conformance,
                        const PL_ActionSHFieldTD& action);
ActionRecord LoadAction(DocumentCore& core, const Conformance& conformance,
                        const PL_ActionSubmitFormTD& action);
ActionRecord LoadAction(DocumentCore& core, const Conformance& conformance,
                        const PL_ActionResetFormTD& action);
ActionRecord LoadAction(DocumentCore& core, const Conformance& conformance,
                        const PL_ActionThreadTD& action);

/// Writes the entries of the action's dictionary that its type has, /S first.
void WriteActionEntries(DocumentCore& core, Dictionary& dictionary, const ActionRecord& action);

}  // namespace inkwell
