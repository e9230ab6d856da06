// Qolibs.PhysicsInputUtil for the scripts. Navigation coordinates are integers: the binding refuses
// a fraction, as for every integer argument.
#include <memory>
#include <mutex>

#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"
#include "scene/lua/LuaSceneArgs.h"
#include "scene/lua/wrap_physics.h"
#include "scene/physics/PhysicsInputUtil.h"

namespace Qolibs {

void RegisterPhysicsInputUtilNavLua() {
    static std::once_flag once;
    std::call_once(once, [] {
        using P = PhysicsInputUtil;
        using Path = scene_args::Value<engine::NavMeshPath>;
        engine::RegisterEngineNavLua();
        engine::LuaRegistry::Instance()
            .Class<P>("Qolibs.PhysicsInputUtil")
            .StaticFunction("GetNavMeshHit",
                            [](int sx, int sy, int sz, int ex, int ey, int ez, int areaMask) {
                                return std::make_unique<engine::NavMeshHit>(P::GetNavMeshHit(sx, sy, sz, ex, ey, ez, areaMask));
                            })
            .StaticFunction("GetNavMeshPath",
                            [](int sx, int sy, int sz, int ex, int ey, int ez, int areaMask) {
                                return std::make_unique<engine::NavMeshPath>(P::GetNavMeshPath(sx, sy, sz, ex, ey, ez, areaMask));
                            })
            .StaticFunction("GetAreaMask", [](std::optional<std::string> areaName) { return P::GetAreaMask(areaName.value_or("")); })
            .StaticFunction("NavMeshPathToString", [](Path path, int decimalPlaces) { return P::NavMeshPathToString(*path, decimalPlaces); })
            .StaticFunction("GetNavMeshRandomPoint", [](scene_args::Value<engine::Vector3> center, float range, float minRange) {
                return std::make_unique<engine::Vector3>(P::GetNavMeshRandomPoint(*center, range, minRange));
            });
    });
}

}  // namespace Qolibs
