#include "resources/bundle/ABMappingConfig.h"

#include "core/AssetSetting.h"
#include "core/PathUtil.h"
#include "resources/bundle/ABPackFactory.h"

namespace Qolibs {
namespace {

std::string PackagePath(std::string_view fileName) {
    return PathUtil::GetStreamingAssetsPath(std::string(AssetSetting::ABRes) + "/", false) + std::string(fileName);
}

}  // namespace

void ABMappingConfig::InitConfig(ABPackFactory& factory) {
    mPathMapping = factory.LoadConfigFile<std::string>(std::string(AssetSetting::ResPathMappingABFile),
                                                       PackagePath(AssetSetting::ResPathMappingABFile));
    mABRelations = factory.LoadConfigFile<ABundleInfoVO>(std::string(AssetSetting::ABArelationsFile),
                                                         PackagePath(AssetSetting::ABArelationsFile));
}

bool ABMappingConfig::GetABPath(const std::string& filePath, std::string& abName) const {
    if (!mPathMapping) return false;
    const std::string* found = mPathMapping->Find(filePath);
    if (!found) return false;
    abName = *found;
    return true;
}

const std::vector<std::string>* ABMappingConfig::GetDepends(const std::string& abPath) const {
    if (!mABRelations) return nullptr;
    const ABundleInfoVO* info = mABRelations->Find(abPath);
    if (!info || !info->mDependsABs) return nullptr;
    return &*info->mDependsABs;
}

void ABMappingConfig::CollectStartUpAB(RelationMap& startUpABs) const {
    startUpABs.Clear();
    if (!mABRelations) return;
    for (const auto& [name, info] : *mABRelations) {
        if (info.mIsStartupLoad) startUpABs.Add(name, info);
    }
}

}  // namespace Qolibs
