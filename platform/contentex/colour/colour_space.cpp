// Reading colour spaces and converting their colours.
#include "platform/contentex/colour/colour_space.h"

#include <algorithm>

namespace tabulon::platform {
namespace {

constexpr int kMaxDepth = 8;

struct DeviceName {
    std::string_view name;
    std::size_t components;
};
constexpr DeviceName kDeviceNames[] = {
    {"DeviceGray", 1}, {"G", 1},    {"CalGray", 1}, {"DeviceRGB", 3},  {"RGB", 3},
    {"CalRGB", 3},     {"CMYK", 4}, {"CalCMYK", 4}, {"DeviceCMYK", 4},
};

[[noreturn]] void throwBroken() {
    throw ContentError("a colour space is broken");
}

ContentColor rgb(double red, double green, double blue) {
    const auto level = [](double value) { return static_cast<float>(confine(value, 0, 1)); };
    return {level(red), level(green), level(blue)};
}

/// The space's white becomes that of sRGB (IEC 61966-2-1).
ContentColor labToRgb(double lightness, double a, double b) {
    const auto expand = [](double t) {
        return t >= 6.0 / 29 ? t * t * t : 108.0 / 841 * (t - 4.0 / 29);
    };
    const auto encode = [](double linear) {
        return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    };
    const double middle = (lightness + 16) / 116;
    const double x = 0.9505 * expand(middle + a / 500);
    const double y = expand(middle);
    const double z = 1.0890 * expand(middle - b / 200);
    return rgb(encode(3.2406 * x - 1.5372 * y - 0.4986 * z),
               encode(-0.9689 * x + 1.8758 * y + 0.0415 * z),
               encode(0.0557 * x - 0.2040 * y + 1.0570 * z));
}

}  // namespace

const ColourSpace& ColourSpace::device(std::size_t components) {
    static const std::array<ColourSpace, 3> spaces{
        {{Family::Gray, 1}, {Family::Rgb, 3}, {Family::Cmyk, 4}}};
    const auto* space = std::ranges::find(spaces, components, &ColourSpace::components_);
    if (space == spaces.end()) throwBroken();
    return *space;
}

ColourSpace ColourSpace::load(const CObj& object, const ResourceScope& resources) {
    return load(object, resources, 0);
}

ColourSpace ColourSpace::load(const CObj& object, const ResourceScope& resources, int depth) {
    if (depth > kMaxDepth) throwBroken();
    const std::string_view name = object.isArray() ? object[0].name() : object.name();
    if (const auto* known = std::ranges::find(kDeviceNames, name, &DeviceName::name);
        known != std::end(kDeviceNames))
        return device(known->components);

    ColourSpace space(Family::Pattern, 0);
    if (name == "Pattern") {
        if (object.size() > 1) space.loadBase(object[1], resources, depth);
        if (space.base_) space.components_ = space.base_->components_;
    } else if (object.isName()) {
        space = load(resources.find("ColorSpace", name), resources, depth + 1);
    } else if (name == "ICCBased") {
        const CObj& alternate = object[1]["Alternate"];
        const bool byAlternate = alternate[0].isName("Lab") || object[1]["N"].isNull();
        space =
            byAlternate ? load(alternate, resources, depth + 1) : device(object[1]["N"].integer());
    } else if (name == "Lab") {
        space = {Family::Lab, 3};
        space.ranges_ = object[1]["Range"].numbers();
        if (space.ranges_.size() != 4) space.ranges_ = {-100, 100, -100, 100};
    } else if (name == "Indexed" || name == "I") {
        space = {Family::Indexed, 1};
        space.loadBase(object[1], resources, depth);
        space.loadTable(object[2], object[3]);
    } else if (name == "Separation" || name == "DeviceN") {
        space = {Family::Tint, std::max<std::size_t>(object[1].size(), 1)};
        if (space.components_ > kMaxComponents) throwBroken();
        space.loadBase(object[2], resources, depth);
        space.tint_ = Function::load(object[3]);
    } else {
        throwBroken();
    }
    return space;
}

void ColourSpace::loadBase(const CObj& object, const ResourceScope& resources, int depth) {
    base_ = std::make_shared<ColourSpace>(load(object, resources, depth + 1));
    if (base_->family_ == Family::Pattern) throwBroken();
}

void ColourSpace::loadTable(const CObj& highestIndex, const CObj& table) {
    constexpr int kLastIndex = 255;
    table_ = table.isStream() ? resourceData(table) : toBytes(table.string());
    table_.resize((std::clamp(highestIndex.integer(kLastIndex), 0, kLastIndex) + 1) *
                  base_->components_);
    table_.shrink_to_fit();
}

ColourSpace::Interval ColourSpace::interval(std::size_t component) const {
    if (family_ != Family::Lab) return {};
    if (component == 0) return {0, 100};
    return {ranges_[2 * component - 2], ranges_[2 * component - 1]};
}

std::size_t ColourSpace::cost() const {
    return components_ + (tint_ ? tint_->cost() : 0) + (base_ ? base_->cost() : 0);
}

ContentColor ColourSpace::lookUp(double index) const {
    const std::size_t size = base_->components_;
    const std::size_t last = table_.size() / size - 1;
    const std::size_t entry = std::lround(confine(index, 0, static_cast<double>(last)));
    std::array<double, kMaxComponents> values{};
    for (std::size_t i = 0; i < size; ++i) {
        const auto [low, high] = base_->interval(i);
        values[i] = low + (high - low) * table_[entry * size + i] / 255;
    }
    return base_->toRgb(std::span(values).first(size));
}

ContentColor ColourSpace::toRgb(std::span<const double> values) const {
    const auto value = [&](std::size_t i) {
        const auto [low, high] = interval(i);
        return confine(i < values.size() ? values[i] : 0, low, high);
    };
    switch (family_) {
    case Family::Gray: return rgb(value(0), value(0), value(0));
    case Family::Rgb: return rgb(value(0), value(1), value(2));
    case Family::Cmyk: {
        const double paper = 1 - value(3);
        return rgb((1 - value(0)) * paper, (1 - value(1)) * paper, (1 - value(2)) * paper);
    }
    case Family::Lab: return labToRgb(value(0), value(1), value(2));
    case Family::Indexed: return lookUp(values.empty() ? 0 : values[0]);
    case Family::Tint: return base_->toRgb(tint_->evaluate({values.begin(), values.end()}));
    case Family::Pattern: return base_ ? base_->toRgb(values) : ContentColor{};
    }
    return {};
}

ContentColor ColourSpace::initialColour() const {
    if (family_ == Family::Tint) return toRgb(std::vector<double>(components_, 1));
    return family_ == Family::Indexed ? lookUp(0) : ContentColor{};
}

}  // namespace tabulon::platform
