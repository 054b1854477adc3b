// Actions: what a link, an outline item, the opening of the document or a form field does. An
// action is made once, gets a handle, and is written at the end only if something uses it.
#pragma once

#include <inkwell/types.h>

/// Opens a web address.
struct PL_ActionUriTD {
    const char16_t* uri;
    bool isMap;  ///< Sends the position of the click along.
};

/// Goes to a view of this document: the named destination if `name` is given, else `destination`.
struct PL_ActionGotoTD {
    const char16_t* name;  ///< May be null.
    PL_DestTD destination;
};

/// Goes to a view of another PDF file. Its pages count from 1; the name wins if given.
struct PL_ActionGotoRTD {
    const char16_t* file;
    const char16_t* name;  ///< May be null.
    PL_DestTD destination;
    bool newWindow;
};

/// One of the viewer's own commands, such as "NextPage". PDF/A allows only the four page moves.
struct PL_ActionNamedTD {
    const char16_t* name;  ///< Refused with PL_ERR_NAME_LENGTH above 126 bytes as written.
};

struct PL_ActionJspTD {
    const char16_t* script;
};

/// Imports field values from a file.
struct PL_ActionImpDataTD {
    const char16_t* file;
};

/// Plays a sound file: WAVE, AIFF, AIFF-C or AU. Its header is read when the action is made, and
/// a file that cannot be read, or holds no such sound, gives PL_ERR_FILE_OPEN or
/// PL_ERR_STREAM_READ.
struct PL_ActionSoundTD {
    const char16_t* sound;
    float volume;  ///< -1 to 1.
    bool synchronous, repeat, mix;
};

enum PL_MovieOperationE : int {
    PL_MOVIE_PLAY = 0,
    PL_MOVIE_STOP = 1,
    PL_MOVIE_PAUSE = 2,
    PL_MOVIE_RESUME = 3,
};

/// Controls the movie annotation with that title.
struct PL_ActionMovieTD {
    const char16_t* title;
    PL_MovieOperationE operation;
};

/// Opens a file with the program that the system has for it.
struct PL_ActionLaunchTD {
    const char16_t* file;
    int option;  ///< Kept with the action, but not written.
};

/// Hides or shows a form field.
struct PL_ActionSHFieldTD {
    const char16_t* field;
    int hide;
};

/// Sends the values of form fields to a URL: all fields, or those named, as `flags` say (ISO
/// 32000-1, table 237).
struct PL_ActionSubmitFormTD {
    const char16_t* url;  ///< May be null if fields are named.
    const char16_t* const* fields;
    int count;
    int flags;
};

/// Resets the named form fields, or all but those when `flags` has bit 1.
struct PL_ActionResetFormTD {
    const char16_t* const* fields;
    int count;  ///< At least 1.
    int flags;
};

/// Starts reading an article: thread and bead by their index, in `file` or, empty, this document.
struct PL_ActionThreadTD {
    const char16_t* file;
    int thread;
    int bead;
};

// Each gives the new action's handle. Handles count from 1 and are never reused. A text that the
// action needs and that is null gives PL_ERR_EMPTY_POINTER.

TABULON_API PL_ERROR pl_Action_CreateUri(C_Pdf* pdf, const PL_ActionUriTD& action,
                                         unsigned& handle);
TABULON_API PL_ERROR pl_Action_CreateGoto(C_Pdf* pdf, const PL_ActionGotoTD& action,
                                          unsigned& handle);
TABULON_API PL_ERROR pl_Action_CreateGotoR(C_Pdf* pdf, const PL_ActionGotoRTD& action,
                                           unsigned& handle);
TABULON_API PL_ERROR pl_Action_CreateNamed(C_Pdf* pdf, const PL_ActionNamedTD& action,
                                           unsigned& handle);
TABULON_API PL_ERROR pl_Action_CreateJavaScript(C_Pdf* pdf, const PL_ActionJspTD& action,
                                                unsigned& handle);
TABULON_API PL_ERROR pl_Action_CreateImpData(C_Pdf* pdf, const PL_ActionImpDataTD& action,
                                             unsigned& handle);
TABULON_API PL_ERROR pl_Action_CreateSound(C_Pdf* pdf, const PL_ActionSoundTD& action,
                                           unsigned& handle);
TABULON_API PL_ERROR pl_Action_CreateMovie(C_Pdf* pdf, const PL_ActionMovieTD& action,
                                           unsigned& handle);
TABULON_API PL_ERROR pl_Action_CreateLaunch(C_Pdf* pdf, const PL_ActionLaunchTD& action,
                                            unsigned& handle);
TABULON_API PL_ERROR pl_Action_CreateSHField(C_Pdf* pdf, const PL_ActionSHFieldTD& action,
                                             unsigned& handle);
TABULON_API PL_ERROR pl_Action_CreateSubmitForm(C_Pdf* pdf, const PL_ActionSubmitFormTD& action,
                                                unsigned& handle);
TABULON_API PL_ERROR pl_Action_CreateResetForm(C_Pdf* pdf, const PL_ActionResetFormTD& action,
                                               unsigned& handle);
TABULON_API PL_ERROR pl_Action_CreateThread(C_Pdf* pdf, const PL_ActionThreadTD& action,
                                            unsigned& handle);

/// Runs a copy of `child`'s chain, as it is now, after the first action of `root`'s chain that was
/// made as `under` (or after `root` itself if there is none). Later changes to `child` do not reach
/// `root`. A chain cannot be added to itself.
TABULON_API PL_ERROR pl_Action_AddAction(C_Pdf* pdf, unsigned root, unsigned under, unsigned child);

/// Runs the action when the document opens; this wins over pl_PutOpenAction and
/// pl_PutOpenActionByName. An unknown handle is recorded as the failure PL_ERR_ACTION_PARENT and
/// leaves the open action as it was.
TABULON_API void pl_PutOpenActionByHandle(C_Pdf* pdf, unsigned handle);
