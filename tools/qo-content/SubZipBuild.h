#pragma once
// The "subZip" folder of a content build: the packages ("brisel.vornek.{0}.zip"), the package
// list, the package file list and "subZipVersion.json" that describes the two lists.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/io/BinaryUtil.h"
#include "core/data/FileVersionVo.h"

namespace qocontent {

struct SubZipPlan {
    std::map<std::string, int> packageOfPrefix;  // file-name prefix -> package number
    std::set<int> corePackages;
    std::map<int, std::filesystem::path> packageBytes;  // package number -> file served in its place
    bool hashedList = false;
};

// Packs every file of the content's file list (its files below `source`) whose name has a prefix
// of the plan into its package and writes the folder below `out`; answers the number of packages.
int BuildSubZips(const std::filesystem::path& source, const Qolibs::BinaryUtil::Dictionary<Qolibs::FileVersionVo>& contentList,
                 const std::filesystem::path& out, int version, const SubZipPlan& plan);

}  // namespace qocontent
