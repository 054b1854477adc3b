// Link annotations (ISO 32000-1, 12.5.6.5), and named links whose source and target meet by name.
#include "inkwell/core/text_value.h"
#include "inkwell/interactive/annotations.h"
#include "inkwell/interactive/file_specs.h"

namespace inkwell {
namespace {

using Type = LinkData::Type;

}  // namespace

// Named links take a path of their own, because a source can only be written once its target is
// known. Every other type is written here at once, and a type that was never set throws before
// anything is written.
void Annotations::WriteLinkAnnotation(AnnotRecord& record, int pageIndex,
                                      std::vector<ObjectRef>& references) {
    const LinkData& link = std::get<LinkData>(record.data);
    if (link.type == Type::Unset) throw parameterError(PL_ERR_ANNOT_PARAMETER, u"LinkType");
    if (link.type == Type::Named) {
        const bool isSource = link.role == LinkData::Role::Source;
        // The name is the only key that joins the two ends, so an empty one is refused before
        // either end is recorded.
        if ((isSource ? link.text : link.targetName).empty())
            throw parameterError(PL_ERR_ANNOT_PARAMETER, u"LinkStr");
        if (isSource) {
            writeNamedSource(record, pageIndex, references);
        } else {
            // A target adds nothing to `references`: it has no annotation of its own and only
            // lends its destination or action to the sources of its name.
            writeNamedTarget(record);
        }
        return;
    }
    references.push_back(record.object);
    core_.objects.write(ObjectKind::Annotation, record.object, [&] {
        auto dictionary = core_.tokens.dictionary();
        WriteAnnotCommon(dictionary, record);
        writeLinkAction(dictionary, link);
    });
}

void Annotations::writeLinkAction(Dictionary& dictionary, const LinkData& link) {
    // A remote link chooses its window with any value but 0, a launch link only with 1 and 2.
    const auto writeNewWindow = [&](Dictionary& action, bool anyValue) {
        // Without the key, the choice of window is left to the viewer.
        if (link.newWindow == PL_NEW_WINDOW_VIEWER) return;
        // A value outside the named constants therefore gives true on a remote link, and no key at
        // all on a launch link.
        if (anyValue || link.newWindow == PL_NEW_WINDOW_NO || link.newWindow == PL_NEW_WINDOW_YES)
            action.boolean("NewWindow", link.newWindow != PL_NEW_WINDOW_NO);
    };
    // A named destination, or the destination itself.
    const auto writeDestination = [&](Dictionary& action, bool named) {
        if (named) {
            action.string("D", link.gotoName);
            return;
        }
        // WriteDestinationArray supplies only the value, so the key has to come directly before
        // it.
        action.key("D");
        core_.destinations.WriteDestinationArray(link.destination);
    };
    switch (link.type) {
    // These links keep their annotation but get no "A" entry.
    case Type::NoAction:
    case Type::RemoteNoAction: return;
    case Type::GoToName:
    case Type::GoToDestination: {
        auto action = dictionary.dictionary("A");
        action.name("S", "GoTo");
        writeDestination(action, link.type == Type::GoToName);
        return;
    }
    case Type::RemoteName:
    case Type::RemoteDestination: {
        auto action = dictionary.dictionary("A");
        action.name("S", "GoToR");
        writeNewWindow(action, true);
        action.reference("F", addLinkFileSpec(core_, link.text));
        writeDestination(action, link.type == Type::RemoteName);
        return;
    }
    case Type::Launch: {
        auto action = dictionary.dictionary("A");
        action.name("S", "Launch");
        writeNewWindow(action, false);
        action.reference("F", addLinkFileSpec(core_, link.text));
        return;
    }
    case Type::Uri: {
        auto action = dictionary.dictionary("A");
        action.name("S", "URI");
        // A URI is written as the caller gave it, in UTF-8; it does not pass through
        // addLinkFileSpec, so its backslashes stay.
        action.string("URI", Utf8Text(link.text));
        return;
    }
    case Type::ByHandle:
        dictionary.reference("A", actions_.GetActionReference(link.action));
        return;
    // WriteLinkAnnotation has thrown for the one and returned for the other before it calls this
    // method.
    case Type::Unset:
    case Type::Named: return;
    }
}

void Annotations::writeNamedSource(AnnotRecord& record, int pageIndex,
                                   std::vector<ObjectRef>& references) {
    // The reference is listed now even if the body has to wait. The object number is fixed
    // already, so the annotation keeps its place among the references whenever its target turns
    // up.
    references.push_back(record.object);
    const std::u16string& name = std::get<LinkData>(record.data).text;
    if (const auto target = targets_.find(name); target != targets_.end()) {
        WriteNamedLinkBody(record, target->second);
    } else {
        // A waiting source is held in two tables joined by its serial: the name leads to serials
        // here, and the serial leads to the record in `sources_`. The counter may only advance in
        // the second statement, or the two would disagree: the first source is listed as 0, stored
        // as 0, and leaves the counter at 1.
        waitingSources_[name].push_back(sourcesSeen_);
        sources_.emplace(sourcesSeen_++, PendingSource{record, pageIndex});
    }
}

void Annotations::writeNamedTarget(const AnnotRecord& record) {
    const LinkData& link = std::get<LinkData>(record.data);
    // Only the first target of a name binds sources.
    const auto [target, added] = targets_.try_emplace(
        link.targetName, LinkTarget{link.targetDestination, link.targetAction});
    // The sources that came before were bound by the first target, and later ones find that same
    // target in `targets_`.
    if (!added) return;
    const auto waiting = waitingSources_.find(link.targetName);
    // With no source waiting, the target simply stays in `targets_` for writeNamedSource to find.
    if (waiting == waitingSources_.end()) return;
    // The serials are moved out first, since erasing the entry destroys the list that it holds.
    const std::vector<std::size_t> serials = std::move(waiting->second);
    waitingSources_.erase(waiting);
    for (const std::size_t serial : serials) {
        // The lookup needs no check: a serial enters both tables together in writeNamedSource, and
        // both give it up together here or in WritePendingLinks.
        const auto source = sources_.find(serial);
        WriteNamedLinkBody(source->second.record, target->second);
        sources_.erase(source);
    }
}

void Annotations::WriteNamedLinkBody(const AnnotRecord& record, const LinkTarget& target) {
    core_.objects.write(ObjectKind::Annotation, record.object, [&] {
        auto dictionary = core_.tokens.dictionary();
        WriteAnnotCommon(dictionary, record);
        // An action takes precedence; the target's destination is used only when there is none.
        if (target.action) {
            dictionary.reference("A", actions_.GetActionReference(*target.action));
            return;
        }
        auto action = dictionary.dictionary("A");
        action.name("S", "GoTo");
        action.key("D");
        core_.destinations.WriteDestinationArray(target.destination);
    });
}

void Annotations::WritePendingLinks() {
    // The exchange empties the member before anything is written, and its temporary lives until
    // the loop ends.
    for (const auto& [serial, source] : std::exchange(sources_, {})) {
        // A source that no target named leads to the top of its own page.
        const PF_DestTD top = {
            {PL_DEST_XYZ, PL_DEST_UNSET, PL_DEST_UNSET, PL_DEST_UNSET, 0, source.pageIndex + 1},
            core_.objects.GetPageObjectNumber(source.pageIndex)};
        // Page indexes count from 0 and the page number in the destination from 1, so a source
        // with index 0 leads to page 1.
        WriteNamedLinkBody(source.record, {top, std::nullopt});
    }
    // The serials left here have no source any more; a later target that found one would
    // dereference the end of `sources_`.
    waitingSources_.clear();
}

}  // namespace inkwell
