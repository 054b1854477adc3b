// Reads the setting file of table and picture regions; docs/setting-file.md has its format.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "gridcast/input/counted_ptr.h"
#include "gridcast/input/table_region.h"

namespace gridcast {

/// Picture regions by page number, in file order.
using RegionRectMap = std::map<int, std::vector<RegionRect>>;
using TableRegionList = std::vector<CountedPtr<const TableRegion>>;

struct RegionSettings {
    RegionRectMap regionRects;
    int pictureRegionCount = 0;  ///< Each RegionRect has its number.
    TableRegionList tableRegions;
    std::vector<std::string> warnings;  ///< Of a region that the end of the file cut short.
};

/// A file that is cut short gives the regions before the cut; a malformed record throws
/// CErrException.
RegionSettings parseSettingFile(tabulon::ByteView contents);
/// An empty path gives no regions. Also throws when the file cannot be read.
RegionSettings readSettingFile(const std::string& path);

}  // namespace gridcast
