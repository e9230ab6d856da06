#pragma once
// The two bundle maps the build produces: which bundle holds each asset path
// ("ResPathMappingAB.b") and each bundle's dependencies and flags ("ABArelations.b"). A map found
// nowhere is empty. An entry naming a bundle that would not lie below the bundle folders (see
// RelativePathBelowRoot) is logged as an error and left out. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "core/data/ABundleInfoVO.h"
#include "core/data/Dictionary.h"

namespace Qolibs {

class ABPackFactory;

class ABMappingConfig {
public:
    using PathMap = Dictionary<std::string, std::string>;
    using RelationMap = Dictionary<std::string, ABundleInfoVO>;

    // Reads both maps through the factory's folders, then the package; replaces earlier maps.
    void InitConfig(ABPackFactory& factory);

    const std::optional<PathMap>& PathMapping() const { return mPathMapping; }
    const std::optional<RelationMap>& ABRelations() const { return mABRelations; }

    bool GetABPath(const std::string& filePath, std::string& abName) const;
    // The bundle's dependency list, when it has a record with a list; nullptr otherwise.
    const std::vector<std::string>* GetDepends(const std::string& abPath) const;
    void CollectStartUpAB(RelationMap& startUpABs) const;

private:
    std::optional<PathMap> mPathMapping;
    std::optional<RelationMap> mABRelations;
};

}  // namespace Qolibs
