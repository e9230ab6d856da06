#pragma once
// One module of the module split table: what content it covers in the split ("cut") and the
// whole package layout, and whether it ships in the package. A list exists from its first entry.
#include <optional>
#include <string>
#include <vector>

namespace Qolibs {

struct AssetsConfigVo {
    int ModuleType = -1;
    bool IsCutInStream = false;
    bool IsStartUpMatchVersion = false;
    bool IsWholeInStream = false;
    bool IsStartupAutoUpdate = false;
    std::optional<std::vector<std::string>> CutResList;
    std::optional<std::vector<std::string>> WholeResList;
};

}  // namespace Qolibs
