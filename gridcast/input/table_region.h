// The regions of a setting file. All coordinates are whole points.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "gridcast/input/geometry.h"
#include "gridcast/input/tolerant_float.h"

namespace gridcast {

struct RegionArea {
    bool on = false;
    float top = 0;
    float bottom = 0;
    float left = 0;  ///< Left and right count for the table area only.
    float right = 0;
};

/// Where a page header or footer stands; other values of the file mean no section code.
enum class HeaderAlignment { Left = 1, Centre = 2, Right = 3 };

/// Where one table lies on every page, and how its pages are put together.
struct TableRegion {
    int id =
        0;  ///< The sheet takes the region's name when this is positive and the name not empty.
    std::u16string name;
    RegionArea area;
    bool pageHeaderOn = false;  ///< The first line above the area becomes the page header.
    HeaderAlignment pageHeaderValue = HeaderAlignment::Left;
    bool pageFooterOn = false;  ///< The first line below the area becomes the page footer.
    HeaderAlignment pageFooterValue = HeaderAlignment::Left;
    RegionArea headingZone;      ///< Rows that every page repeats at the top of the table.
    RegionArea footingZone;      ///< And at its bottom.
    std::vector<float> columns;  ///< They replace the page's vertical rules.
    bool zonesOn = false;
    bool keepHeadingZone = false;
    bool keepFootingZone = false;
    bool multiPage = false;  ///< The table continues from page to page.
    std::vector<std::u16string> headerTexts;

    /// Whether the column edges make a column: it takes two, the outer ones included, so that with
    /// fewer the page's own columns stand.
    bool hasColumns() const { return columns.size() >= 2; }

    /// Whether a band lies within a zone that is switched on. Only the part of the band inside the
    /// area counts, so that a zone which starts at the area's top takes in the first row, whose
    /// rule may stand a little above it. The zone's whole points meet a rule on its edge although
    /// the page's coordinates are a little off them, as on a page 841.89 high.
    bool holds(const RegionArea& zone, float top, float bottom) const {
        if (area.on) {
            top = std::max(top, area.top);
            bottom = std::min(bottom, area.bottom);
        }
        return zone.on && TolerantFloat::AtMost(zone.top, top) &&
               TolerantFloat::AtMost(bottom, zone.bottom);
    }

    /// Whether a band lies within a heading or footing zone that is switched on and not kept.
    bool inDroppedZone(float top, float bottom) const {
        return inZoneLeftOut(top, bottom, !keepHeadingZone, !keepFootingZone);
    }
    /// Whether a band lies within a zone that is switched on and that a page leaves out.
    bool inZoneLeftOut(float top, float bottom, bool headingLeftOut, bool footingLeftOut) const {
        return (headingLeftOut && holds(headingZone, top, bottom)) ||
               (footingLeftOut && holds(footingZone, top, bottom));
    }
};

/// A part of a page that becomes one picture.
struct RegionRect {
    RectTD box;
    bool takesText = false;  ///< Paths inside always go into the picture, texts only with this.
    int number = 0;          ///< Its place among the picture regions of the setting file, from 1.
};

}  // namespace gridcast
