/*
 * Loads the two bundle maps, filters them, and answers lookups from what is left. InitConfig has
 * to run first; until then, or when a map was not found, its optional is unset and the lookups
 * report nothing. Filtering happens once at load, so the lookups return names without checking
 * them again.
 */
#include "resources/bundle/ABMappingConfig.h"

#include <algorithm>

#include "core/config/AssetSetting.h"
#include "core/io/PathUtil.h"
#include "core/io/RelativePath.h"
#include "resources/bundle/ABPackFactory.h"

namespace Qolibs {
namespace {

std::string PackagePath(std::string_view fileName) {
    return PathUtil::GetStreamingAssetsPath(std::string(AssetSetting::ABRes) + "/", false) + std::string(fileName);
}

// Whether a bundle name of the map `fileName` stays below the bundle folders it is joined to.
bool IsSafeBundleName(const std::string& abname, std::string_view fileName) {
    return IsNameBelowRoot(abname, "Refused bundle name in " + std::string(fileName) + ": ");
}

// The entries `keep` accepts.
template <class V, class Keep>
std::optional<Dictionary<std::string, V>> Kept(std::optional<Dictionary<std::string, V>> map, Keep keep) {
    // An unset map stays unset, which keeps "not found" distinct from a map whose entries were all
    // dropped.
    if (!map) return map;
    Dictionary<std::string, V> kept;
    for (const auto& [key, value] : *map) {
        if (keep(key, value)) kept.TryAdd(key, value);
    }
    return kept;
}

}  // namespace

// The maps arrive by hot update, so a name in them may try to leave the bundle folders.
void ABMappingConfig::InitConfig(ABPackFactory& factory) {
    constexpr std::string_view paths = AssetSetting::ResPathMappingABFile;
    constexpr std::string_view relations = AssetSetting::ABArelationsFile;
    // The bundle name, the value here, is checked; the asset path is just a lookup key.
    mPathMapping = Kept(factory.LoadConfigFile<std::string>(std::string(paths), PackagePath(paths)),
                        [&](const std::string&, const std::string& abname) { return IsSafeBundleName(abname, paths); });
    mABRelations = Kept(factory.LoadConfigFile<ABundleInfoVO>(std::string(relations), PackagePath(relations)),
                        [&](const std::string& abname, const ABundleInfoVO& info) {
                            const auto safe = [&](const std::string& name) { return IsSafeBundleName(name, relations); };
                            // One refused dependency drops the whole record: if "a" depends on "b"
                            // and a refused name, "a" has no record left, while "b" keeps its own.
                            return safe(abname) && (!info.mDependsABs || std::ranges::all_of(*info.mDependsABs, safe));
                        });
}

// Leaves abName untouched when it returns false.
bool ABMappingConfig::GetABPath(const std::string& filePath, std::string& abName) const {
    if (!mPathMapping) return false;
    const std::string* found = mPathMapping->Find(filePath);
    if (!found) return false;
    abName = *found;
    return true;
}

// The pointer leads into the stored map, so it must not be used after another InitConfig.
const std::vector<std::string>* ABMappingConfig::GetDepends(const std::string& abPath) const {
    if (!mABRelations) return nullptr;
    const ABundleInfoVO* info = mABRelations->Find(abPath);
    if (!info || !info->mDependsABs) return nullptr;
    return &*info->mDependsABs;
}

void ABMappingConfig::CollectStartUpAB(RelationMap& startUpABs) const {
    // Cleared before the map is tested, so a missing map gives an empty result and not the
    // caller's old entries.
    startUpABs.Clear();
    if (!mABRelations) return;
    for (const auto& [name, info] : *mABRelations) {
        if (info.mIsStartupLoad) startUpABs.Add(name, info);
    }
}

}  // namespace Qolibs
