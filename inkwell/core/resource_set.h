// The resources that one content stream uses, and their dictionary.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "inkwell/core/records.h"
#include "inkwell/core/token_writer.h"

namespace inkwell {

/// A colour space, as far as content streams and resource dictionaries need to know it.
struct ColorSpaceRef {
    ColorSpaceKind kind = PL_CS_DEVICE_GRAY;
    int components = 1;
    int handle = 0;    ///< 0 for the device space that g, rg or k imply.
    ObjectRef object;  ///< None for a device space.
};

/// Writes a colour space as a value: a reference, or an array that holds the family's name.
void WriteColorSpaceRef(TokenWriter& tokens, const ColorSpaceRef& space);

/// Named resources in the order of their first use.
class ResourceList {
public:
    /// Does nothing if the name is already listed.
    void add(const std::string& name, ObjectRef object);

    /// Writes the list as a subdictionary, unless it is empty.
    void write(Dictionary& resources, std::string_view key) const;

    const std::vector<std::pair<std::string, ObjectRef>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, ObjectRef>> entries_;
    std::unordered_set<std::string> names_;
};

/// Bits of ResourceSet::procSets.
enum ProcSet : unsigned {
    kProcSetPdf = 1,
    kProcSetText = 2,
    kProcSetImageB = 4,
    kProcSetImageC = 8,
    kProcSetImageI = 0x10
};

/// A resource is listed when it is used, with an object that is written by the end of the document.
class ResourceSet {
public:
    unsigned procSets = 0;
    ResourceList fonts;     ///< "F1", or a name of the font's own
    ResourceList xObjects;  ///< "I1" for images, "Fm1" for forms
    ResourceList patterns;  ///< "PAT1"
    ResourceList shadings;  ///< "SH1"

    /// Lists the space and gives its name, which is made from its handle.
    std::string addColorSpace(const ColorSpaceRef& space);

    /// Lists the graphics-state dictionary and gives its name, which is made from its place in the
    /// list.
    std::string addExtGState(ObjectRef object);

    /// Lists an image or an imported page and gives its name, "I" and its place among those.
    std::string addImage(ObjectRef object);

    /// Makes `space` stand in for the device space `device`.
    void setDefaultColorSpace(ColorSpaceKind device, const ColorSpaceRef& space) {
        defaultColorSpaces_[device] = space;
    }
    bool hasDefaultColorSpace(ColorSpaceKind device) const {
        return defaultColorSpaces_.contains(device);
    }

    /// Writes the resource dictionary as a value.
    void WriteResources(TokenWriter& tokens) const;

private:
    void writeProcSets(Dictionary& resources) const;
    void writeColorSpaces(Dictionary& resources) const;

    std::map<int, ColorSpaceRef> colorSpaces_;
    std::map<ColorSpaceKind, ColorSpaceRef> defaultColorSpaces_;
    ResourceList extGStates_;
    std::map<ObjectRef, std::size_t> extGStateNumbers_;
    std::map<ObjectRef, std::size_t> imageNumbers_;
};

}  // namespace inkwell
