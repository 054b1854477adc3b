// Colour spaces (ISO 32000-1, 8.6), each reduced to a way of getting RGB.
#pragma once

#include <memory>

#include "platform/contentex/colour/function.h"
#include "platform/contentex/records.h"

namespace tabulon::platform {

/// Calibrated and ICC-based spaces count as the device space with as many components, so that the
/// colours in a workbook are the numbers that the document's author chose.
class ColourSpace {
public:
    enum class Family { Gray, Rgb, Cmyk, Lab, Indexed, Tint, Pattern };
    static constexpr std::size_t kMaxComponents = 32;

    struct Interval {
        double low = 0;
        double high = 1;
    };

    /// Looks names up in `resources`. Throws ContentError.
    static ColourSpace load(const CObj& object, const ResourceScope& resources);
    /// Gray, RGB or CMYK. Throws ContentError unless `components` is 1, 3 or 4.
    static const ColourSpace& device(std::size_t components);

    Family family() const { return family_; }
    /// For a pattern space, those of its underlying space, if it has one.
    std::size_t components() const { return components_; }
    Interval interval(std::size_t component) const;
    /// The steps that one `toRgb` takes at most.
    std::size_t cost() const;

    /// Values that are missing count as 0.
    ContentColor toRgb(std::span<const double> values) const;
    ContentColor initialColour() const;

private:
    ColourSpace(Family family, std::size_t components) : family_(family), components_(components) {}

    static ColourSpace load(const CObj& object, const ResourceScope& resources, int depth);
    void loadBase(const CObj& object, const ResourceScope& resources, int depth);
    void loadTable(const CObj& highestIndex, const CObj& table);
    ContentColor lookUp(double index) const;

    Family family_;
    std::size_t components_;
    /// Of a and b in Lab.
    std::vector<double> ranges_;
    std::shared_ptr<const ColourSpace> base_;
    std::shared_ptr<const Function> tint_;
    Bytes table_;
};

}  // namespace tabulon::platform
