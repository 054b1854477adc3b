// The resource dictionary of a content stream.
#include "inkwell/core/resource_set.h"

namespace inkwell {
namespace {

// Gathers the resources that a content stream uses and writes them as its resource dictionary. The
// add methods give back the name to put into the content stream and list the object under it;
// adding the same object again gives the same name. WriteResources then goes through the
// categories in a fixed order and leaves out the empty ones. It reads only what has been listed so
// far, so it has to run after the last use.
constexpr std::pair<ProcSet, std::string_view> kProcSetNames[] = {
    {kProcSetPdf, "PDF"},       {kProcSetText, "Text"},     {kProcSetImageB, "ImageB"},
    {kProcSetImageC, "ImageC"}, {kProcSetImageI, "ImageI"},
};

constexpr std::pair<ColorSpaceKind, std::string_view> kDefaultColorSpaceNames[] = {
    {PL_CS_DEVICE_GRAY, "DefaultGray"},
    {PL_CS_DEVICE_RGB, "DefaultRGB"},
    {PL_CS_DEVICE_CMYK, "DefaultCMYK"},
};

// Handle 7 becomes "CS7". WriteResources builds the same name again from the handle, so both uses
// must go through this function.
std::string colorSpaceName(int handle) {
    return "CS" + std::to_string(handle);
}

// Numbers the objects of one family from 1, in the order of their first use.
std::string numberedName(std::map<ObjectRef, std::size_t>& numbers, std::string_view prefix,
                         ObjectRef object) {
    // The argument is computed before the insertion, so the first object gets 1 and the second 2.
    // For a known object nothing is inserted and its old number comes back.
    const std::size_t number = numbers.try_emplace(object, numbers.size() + 1).first->second;
    return std::string(prefix) + std::to_string(number);
}

}  // namespace

void WriteColorSpaceRef(TokenWriter& tokens, const ColorSpaceRef& space) {
    if (space.object) {
        tokens.WriteReference(space.object);
    } else {
        // The array closes itself at the end of this branch, giving for example [ /DeviceRGB ].
        const auto family = tokens.array();
        tokens.WriteName(colorFamilyName(space.kind));
    }
}

void ResourceList::add(const std::string& name, ObjectRef object) {
    // The set finds duplicates while the vector keeps the order of first use. A name listed twice
    // keeps its first object.
    if (names_.insert(name).second) entries_.emplace_back(name, object);
}

void ResourceList::write(Dictionary& resources, std::string_view key) const {
    if (entries_.empty()) return;
    // The subdictionary closes when `list` goes out of scope, before the caller starts the next
    // category.
    auto list = resources.dictionary(key);
    for (const auto& [name, object] : entries_) list.reference(name, object);
}

std::string ResourceSet::addColorSpace(const ColorSpaceRef& space) {
    // The first space given for a handle stays. The map is sorted by handle, so these entries are
    // not written in order of use.
    colorSpaces_.try_emplace(space.handle, space);
    return colorSpaceName(space.handle);
}

std::string ResourceSet::addExtGState(ObjectRef object) {
    std::string name = numberedName(extGStateNumbers_, "GS", object);
    extGStates_.add(name, object);
    return name;
}

std::string ResourceSet::addImage(ObjectRef object) {
    // Images are counted in their own map, so other names added to the public xObjects list do not
    // shift their numbers.
    std::string name = numberedName(imageNumbers_, "I", object);
    xObjects.add(name, object);
    return name;
}

void ResourceSet::WriteResources(TokenWriter& tokens) const {
    auto resources = tokens.dictionary();
    fonts.write(resources, "Font");
    writeProcSets(resources);
    xObjects.write(resources, "XObject");
    writeColorSpaces(resources);
    extGStates_.write(resources, "ExtGState");
    patterns.write(resources, "Pattern");
    shadings.write(resources, "Shading");
}

void ResourceSet::writeProcSets(Dictionary& resources) const {
    if (procSets == 0) return;
    TokenWriter& tokens = resources.key("ProcSet");
    const auto names = tokens.array();
    for (const auto& [bit, name] : kProcSetNames) {
        // With procSets at 5, bits 1 and 4 are set and the array holds /PDF and /ImageB.
        if (procSets & bit) tokens.WriteName(name);
    }
}

void ResourceSet::writeColorSpaces(Dictionary& resources) const {
    if (colorSpaces_.empty() && defaultColorSpaces_.empty()) return;
    auto list = resources.dictionary("ColorSpace");
    for (const auto& [handle, space] : colorSpaces_)
        WriteColorSpaceRef(list.key(colorSpaceName(handle)), space);
    // These keys share the dictionary with the "CS" names above, and follow the order of the
    // table, not that of the calls.
    for (const auto& [device, name] : kDefaultColorSpaceNames) {
        // at() throws for a device space that has no default, hence the test.
        if (hasDefaultColorSpace(device))
            WriteColorSpaceRef(list.key(name), defaultColorSpaces_.at(device));
    }
}

}  // namespace inkwell
