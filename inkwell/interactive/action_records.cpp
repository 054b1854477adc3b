// Action records: loading them from the caller's, and their dictionaries (ISO 32000-1, 12.6.4).
#include "inkwell/interactive/action_records.h"

#include "inkwell/core/arguments.h"
#include "inkwell/core/name_table.h"
#include "inkwell/core/text_value.h"
#include "inkwell/interactive/file_specs.h"
#include "inkwell/security/conformance.h"

namespace inkwell {
namespace {

/// A text that the action cannot do without.
std::u16string requiredText(const char16_t* text) {
    return UnicodeFromWide(&required(text));
}

std::vector<std::u16string> fieldNames(const char16_t* const* names, int count) {
    std::vector<std::u16string> fields;
    for (const char16_t* name : requiredArray(names, count))
        fields.push_back(UnicodeFromWide(name));
    return fields;
}

/// A destination, unless a name stands for it.
PF_DestTD destinationUnlessNamed(DocumentCore& core, const std::u16string& name,
                                 const PL_DestTD& destination, bool remote) {
    return name.empty() ? core.destinations.LoadDestination(destination, remote) : PF_DestTD();
}

constexpr std::string_view kMovieOperations[] = {"Play", "Stop", "Pause", "Resume"};

class EntryWriter {
public:
    EntryWriter(DocumentCore& core, Dictionary& dictionary) : core_(core), dict_(dictionary) {}

    void operator()(const PF_ActionUriTD& action) {
        dict_.name("S", "URI");
        dict_.string("URI", Utf8Text(action.uri));
        dict_.boolean("IsMap", action.isMap);
    }
    void operator()(const PF_ActionGotoTD& action) {
        dict_.name("S", "GoTo");
        writeTarget(action.name, action.destination);
    }
    void operator()(const PF_ActionGotoRTD& action) {
        dict_.name("S", "GoToR");
        dict_.string("F", Utf8Text(action.file));
        writeTarget(action.name, action.destination);
        dict_.boolean("NewWindow", action.newWindow);
    }
    void operator()(const PF_ActionNamedTD& action) {
        dict_.name("S", "Named");
        dict_.name("N", Utf8Text(action.name));
    }
    void operator()(const PF_ActionJspTD& action) {
        dict_.name("S", "JavaScript");
        dict_.textIfSet("JS", action.script);
    }
    void operator()(const PF_ActionImpDataTD& action) {
        dict_.name("S", "ImportData");
        dict_.string("F", Utf8Text(action.file));
    }
    void operator()(const PF_ActionSoundTD& action) {
        dict_.name("S", "Sound");
        dict_.real("Volume", action.volume);
        dict_.reference("Sound", addSoundFileObject(core_, ToFileSpecPath(Utf8Text(action.sound)),
                                                    action.format));
        dict_.boolean("Synchronous", action.synchronous);
        dict_.boolean("Repeat", action.repeat);
        dict_.boolean("Mix", action.mix);
    }
    void operator()(const PF_ActionMovieTD& action) {
        dict_.name("S", "Movie");
        dict_.text("T", action.title);
        dict_.name("Operation", nameOr(kMovieOperations, action.operation, kMovieOperations[0]));
    }
    void operator()(const PF_ActionLaunchTD& action) {
        dict_.name("S", "Launch");
        dict_.string("F", Utf8Text(action.file));
    }
    void operator()(const PF_ActionSHFieldTD& action) {
        dict_.name("S", "Hide");
        dict_.text("T", action.field);
        dict_.boolean("H", action.hide);
    }
    void operator()(const PF_ActionSubmitFormTD& action) {
        dict_.name("S", "SubmitForm");
        {
            auto spec = dict_.dictionary("F");
            spec.name("FS", "URL");
            spec.string("F", Utf8Text(action.url));
        }
        dict_.integer("Flags", action.flags);
        writeFields(action.fields);
    }
    void operator()(const PF_ActionResetFormTD& action) {
        dict_.name("S", "ResetForm");
        dict_.integer("Flags", action.flags);
        writeFields(action.fields);
    }
    void operator()(const PF_ActionThreadTD& action) {
        dict_.name("S", "Thread");
        dict_.stringIfSet("F", Utf8Text(action.file));
        dict_.integer("D", action.thread);
        dict_.integer("B", action.bead);
    }

private:
    void writeTarget(const std::u16string& name, const PF_DestTD& destination) {
        if (name.empty()) {
            dict_.key("D");
            core_.destinations.WriteDestinationArray(destination);
        } else {
            dict_.string("D", Utf8Text(name));
        }
    }

    void writeFields(const std::vector<std::u16string>& fields) {
        const auto array = dict_.array("Fields");
        for (const std::u16string& field : fields) core_.tokens.WriteTextString(field);
    }

    DocumentCore& core_;
    Dictionary& dict_;
};

}  // namespace

ActionRecord LoadAction(DocumentCore&, const Conformance&, const PL_ActionUriTD& action) {
    return PF_ActionUriTD{requiredText(action.uri), action.isMap};
}

ActionRecord LoadAction(DocumentCore& core, const Conformance&, const PL_ActionGotoTD& action) {
    std::u16string name = UnicodeFromWide(action.name);
    const PF_DestTD destination = destinationUnlessNamed(core, name, action.destination, false);
    return PF_ActionGotoTD{std::move(name), destination};
}

ActionRecord LoadAction(DocumentCore& core, const Conformance&, const PL_ActionGotoRTD& action) {
    std::u16string file = requiredText(action.file);
    std::u16string name = UnicodeFromWide(action.name);
    const PF_DestTD destination = destinationUnlessNamed(core, name, action.destination, true);
    return PF_ActionGotoRTD{std::move(file), std::move(name), destination, action.newWindow};
}

ActionRecord LoadAction(DocumentCore&, const Conformance& conformance,
                        const PL_ActionNamedTD& action) {
    std::u16string name = requiredText(action.name);
    conformance.pdfA.CheckPdfaNamedAction(name);
    // The name is written when the document closes.
    TokenWriter::RequireWritableName(Utf8Text(name));
    return PF_ActionNamedTD{std::move(name)};
}

ActionRecord LoadAction(DocumentCore&, const Conformance& conformance,
                        const PL_ActionJspTD& action) {
    std::u16string script = requiredText(action.script);
    conformance.pdfA.CheckPdfaActionType();
    return PF_ActionJspTD{std::move(script)};
}

ActionRecord LoadAction(DocumentCore&, const Conformance& conformance,
                        const PL_ActionImpDataTD& action) {
    std::u16string file = requiredText(action.file);
    conformance.pdfA.CheckPdfaActionType();
    return PF_ActionImpDataTD{std::move(file)};
}

ActionRecord LoadAction(DocumentCore&, const Conformance& conformance,
                        const PL_ActionSoundTD& action) {
    std::u16string sound = requiredText(action.sound);
    conformance.pdfA.CheckPdfaActionType();
    const SoundFormat format = ReadSoundFile(Utf8Text(sound));
    return PF_ActionSoundTD{std::move(sound),   format,        action.volume,
                            action.synchronous, action.repeat, action.mix};
}

ActionRecord LoadAction(DocumentCore&, const Conformance& conformance,
                        const PL_ActionMovieTD& action) {
    std::u16string title = requiredText(action.title);
    conformance.pdfA.CheckPdfaActionType();
    return PF_ActionMovieTD{std::move(title), action.operation};
}

ActionRecord LoadAction(DocumentCore&, const Conformance& conformance,
                        const PL_ActionLaunchTD& action) {
    std::u16string file = requiredText(action.file);
    conformance.pdfA.CheckPdfaActionType();
    return PF_ActionLaunchTD{std::move(file), action.option};
}

ActionRecord LoadAction(DocumentCore&, const Conformance&, const PL_ActionSHFieldTD& action) {
    return PF_ActionSHFieldTD{requiredText(action.field), action.hide != 0};
}

ActionRecord LoadAction(DocumentCore&, const Conformance&, const PL_ActionSubmitFormTD& action) {
    if (!action.url && action.count == 0) throw WriteError(PL_ERR_EMPTY_POINTER);
    return PF_ActionSubmitFormTD{UnicodeFromWide(action.url),
                                 fieldNames(action.fields, action.count), action.flags};
}

ActionRecord LoadAction(DocumentCore&, const Conformance& conformance,
                        const PL_ActionResetFormTD& action) {
    if (action.count <= 0) throw WriteError(PL_ERR_EMPTY_POINTER);
    conformance.pdfA.CheckPdfaActionType();
    return PF_ActionResetFormTD{fieldNames(action.fields, action.count), action.flags};
}

ActionRecord LoadAction(DocumentCore&, const Conformance&, const PL_ActionThreadTD& action) {
    return PF_ActionThreadTD{requiredText(action.file), action.thread, action.bead};
}

void WriteActionEntries(DocumentCore& core, Dictionary& dictionary, const ActionRecord& action) {
    std::visit(EntryWriter(core, dictionary), action);
}

}  // namespace inkwell
