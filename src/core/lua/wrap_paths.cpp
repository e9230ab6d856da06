// PathUtil for the scripts: the same roots and resource paths the framework uses.
#include <string>

#include "core/io/PathUtil.h"
#include "core/lua/wrap_core.h"
#include "engine/lua/LuaRegistry.h"

namespace Qolibs {

void RegisterPathLua() {
    const engine::LuaModuleScope scope("qo_core");
    engine::LuaRegistry::Instance()
        .Class<PathUtil>("Qolibs.PathUtil")
        .StaticProperty("PathPrefix", [] { return std::string(PathUtil::PathPrefix); })
        .StaticProperty("DataPath", &PathUtil::DataPath)
        .StaticProperty("StreamingPath", &PathUtil::StreamingPath)
        .StaticProperty("StreamingPathByFileLoad", &PathUtil::StreamingPathByFileLoad)
        .StaticProperty("PersistentRPath", &PathUtil::PersistentRPath)
        .StaticProperty("PersistentWPath", &PathUtil::PersistentWPath)
        .StaticFunction("GetStreamingAssetsPath", [](std::string cusPath) { return PathUtil::GetStreamingAssetsPath(cusPath); })
        .StaticFunction("GetStreamingAssetsPath", [](std::string cusPath, bool isByFileLoad) {
            return PathUtil::GetStreamingAssetsPath(cusPath, isByFileLoad);
        })
        .StaticFunction("GetPersistentAssetsRPath", &PathUtil::GetPersistentAssetsRPath)
        .StaticFunction("GetPersistentAssetsWPath", &PathUtil::GetPersistentAssetsWPath)
        .StaticFunction("GetZipPersistentAssetsRPath", &PathUtil::GetZipPersistentAssetsRPath)
        .StaticFunction("GetZipPersistentAssetsWPath", &PathUtil::GetZipPersistentAssetsWPath)
        .StaticFunction("GetWebRequestPath", &PathUtil::GetWebRequestPath)
        .StaticFunction("GetExistFullPath", &PathUtil::GetExistFullPath)
        .StaticFunction("GetPathHasHash", &PathUtil::GetPathHasHash)
        .StaticFunction("GetPathAppendHash", &PathUtil::GetPathAppendHash)
        .StaticFunction("GetPathRemoveHash", &PathUtil::GetPathRemoveHash);
}

}  // namespace Qolibs
