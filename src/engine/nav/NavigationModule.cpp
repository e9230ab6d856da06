/*
 * Keeps the module in a function-local static, so OpenEngineModule runs once while the entry is
 * looked up on each call.
 */
#include "engine/nav/NavigationModule.h"

#include "engine/native/EngineModule.h"

namespace engine::navigation {

BuildMesh* BuildEntry(std::string& error) {
    static const DeferredLibrary module = OpenEngineModule(QO_NAV_MODULE);
    return reinterpret_cast<BuildMesh*>(EngineModuleEntry(module, QO_NAV_MODULE, kBuildMeshEntry, error));
}

}  // namespace engine::navigation
